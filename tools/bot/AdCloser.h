#pragma once
// The bot's hand for what comes over the game: it watches full-screen adverts and closes them
// with the close button (a rewarded video watched to the end on some, closed early on others),
// answers the consent form and folds a collapsible banner that opened large, all by scripted
// taps, with choices drawn from a seed.
#include <cstdint>
#include <random>

#include "eng/core/Math.h"
#include "eng/core/Ref.h"
#include "eng/input/Input.h"

namespace eng {
class World;
}
namespace eng::ui {
class Button;
}

namespace bot {

struct AdCounts {
  int interstitials = 0, appOpens = 0, rewardedWatched = 0, rewardedClosedEarly = 0;
  int consentAccepted = 0, consentDeclined = 0;
  int bannersFolded = 0;
};

class AdCloser {
 public:
  explicit AdCloser(std::uint32_t seed) : random_(seed), foldRandom_(seed ^ 0x9e3779b9u) {}
  /// Taps for this frame; true while something covers the game (the rest of the bot waits).
  bool BeforeFrame(eng::World& world, long frame, eng::ScriptedInput& script);
  const AdCounts& counts() const { return counts_; }

 private:
  int Frames(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  void Tap(eng::ui::Button& button, long frame, eng::ScriptedInput& script);
  bool FoldBanner(eng::World& world, long frame, eng::ScriptedInput& script);

  std::mt19937 random_;
  std::mt19937 foldRandom_;  // its own draws, so folding leaves the other choices as they were
  AdCounts counts_;
  const void* current_ = nullptr;  // the overlay or form being handled
  long seen_ = 0;                  // frame it came up
  int wait_ = 0;                   // frames to wait before the tap (after it can be closed)
  bool watch_ = true;              // a rewarded video is watched to the end
  bool accept_ = true;             // the consent form's answer
  long tapped_ = -1000;
};

}  // namespace bot
