#pragma once
// The advert network stand-in: one per world. It answers load requests after a delay (filled or
// not, by the fill rate or a test's script), shows adverts as overlays drawn above the game and
// raises every event on the main thread, from the frame loop. The two SDK roles the game talks
// to (MediationSdk, BannerSdk) sit on top of it.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "eng/core/Ref.h"
#include "eng/core/World.h"

namespace services {

class AdOverlay;

enum class AdFormat { Interstitial, Rewarded, Banner, Mrec, AppOpen };
const char* AdFormatName(AdFormat f);

struct AdNetworkSettings {
  double fillRate = 1.0;              // chance, 0 to 1, that a load is filled
  double loadDelaySeconds = 1.0;      // real seconds from a load request to its answer
  double showFailureRate = 0.0;       // chance, 0 to 1, that a ready advert fails to show
  double revenueUsd[5] = {0.008, 0.015, 0.0004, 0.002, 0.006};  // dollars per impression, by AdFormat
  double rewardedSeconds = 5.0;       // the rewarded video's countdown, real seconds
  double interstitialCloseAfter = 1.5;  // real seconds before an interstitial can be closed
  bool scripted = false;              // outcomes come from Script*; an empty script fills and shows
  std::uint32_t seed = 0;             // 0: drawn from the engine's random state
  /// Scripted outcomes, "format:outcome" ("interstitial:nofill", "rewarded:fail", "banner:fill").
  std::vector<std::string> script;

  /// From the "ads" section of the settings.
  static AdNetworkSettings FromSettings();
};

/// What became of a load or a show; tests script these.
enum class LoadOutcome { Fill, NoFill };
enum class ShowOutcome { Show, Fail };

/// How a full-screen overlay ended.
enum class OverlayEnd { WatchedToEnd, ClosedEarly };

class AdNetwork final : public eng::WorldModule {
 public:
  /// The current world's network (made on first use, with default settings).
  static AdNetwork& Current();

  int Order() const override { return 105; }
  void AfterUpdate() override;

  void Configure(const AdNetworkSettings& settings);
  const AdNetworkSettings& settings() const { return settings_; }

  /// Scripted outcomes, used in order by the next loads or shows of `format`.
  void ScriptLoad(AdFormat format, LoadOutcome outcome) { script(format).loads.push_back(outcome); }
  void ScriptShow(AdFormat format, ShowOutcome outcome) { script(format).shows.push_back(outcome); }

  /// Answers a load of `format` after the load delay: `done(true)` filled, `done(false, why)` not.
  /// An offline device never fills. Runs on the main thread, from AfterUpdate.
  void RequestLoad(AdFormat format, std::function<void(bool filled, const std::string& error)> done);
  /// Whether a show of `format` goes ahead (false: it fails to show).
  bool DecideShow(AdFormat format);

  /// Calls `fn` from the frame loop `seconds` of real time from now (0: the next frame).
  void After(double seconds, std::function<void()> fn);

  /// A made-up advertiser's name for a creative.
  std::string Advertiser();

  /// Revenue in dollars for one impression of `format`.
  double RevenueFor(AdFormat format) const;

  // The overlays on screen (full-screen ones hold the game's input and stop its clock).
  void Register(AdOverlay* overlay);
  void Unregister(AdOverlay* overlay);
  /// The topmost full-screen advert on screen, or null.
  AdOverlay* showingFullScreen() const;
  const std::vector<eng::Ref<AdOverlay>>& overlays() const { return overlays_; }

  /// Loads answered and shows decided so far, by outcome (for the whole-game figures).
  struct Counts {
    int filled = 0, noFill = 0, shown = 0, showFailed = 0;
  };
  const Counts& counts() const { return counts_; }

 private:
  struct Script {
    std::deque<LoadOutcome> loads;
    std::deque<ShowOutcome> shows;
  };
  struct Pending {
    double at;
    std::uint64_t seq;
    std::function<void()> fn;
  };
  Script& script(AdFormat f) { return scripts_[static_cast<int>(f)]; }
  bool Chance(double p);

  AdNetworkSettings settings_;
  Script scripts_[5];
  std::mt19937 random_{12345};
  bool seeded_ = false;
  std::vector<Pending> pending_;
  std::uint64_t seq_ = 0;
  std::vector<eng::Ref<AdOverlay>> overlays_;
  int fullScreens_ = 0;
  float savedTimeScale_ = 1;
  Counts counts_;
};

}  // namespace services
