#pragma once
// The mediation advert SDK stand-in: rewarded videos (made available on its own once started),
// interstitials (loaded on request), a bottom banner, and impression data with revenue. Events
// are raised on the main thread, from the frame loop, through the advert network.
#include <optional>
#include <string>

#include "eng/core/Event.h"
#include "eng/core/Ref.h"
#include "eng/core/World.h"

namespace services {

class AdOverlay;

struct ImpressionData {
  std::string adNetwork;     // the network that served it
  std::string instanceName;  // the serving instance
  std::string adUnit;        // "rewarded_video", "interstitial" or "banner"
  std::optional<double> revenue;  // dollars; none when the network reports none
};

enum class MediationBannerPosition { Top, Bottom };

class MediationSdk final : public eng::WorldModule {
 public:
  static MediationSdk& Current();
  /// The mediation network kind reported with revenue.
  static constexpr const char* kMediationKind = "ironsource";

  /// Personalised adverts only with consent; the overlays say which they are.
  void SetConsent(bool consent) { consent_ = consent; }
  bool consent() const { return consent_; }
  /// Starts the SDK. A key that is not 9 hexadecimal digits is refused with an error line.
  bool Init(const std::string& appKey);
  bool initialized() const { return initialized_; }
  /// Logs what the integration check finds.
  void ValidateIntegration() const;
  /// Starts the advert-quality module.
  void InitQuality(const std::string& appKey);
  bool qualityStarted() const { return quality_; }

  bool IsRewardedVideoAvailable() const { return rewardedAvailable_; }
  void ShowRewardedVideo();
  bool IsInterstitialReady() const { return interstitialReady_; }
  void LoadInterstitial();
  void ShowInterstitial();
  int interstitialLoads() const { return interstitialLoads_; }

  void LoadBanner(MediationBannerPosition position);
  void DisplayBanner();
  void HideBanner();
  int bannerLoads() const { return bannerLoads_; }
  bool bannerOnScreen() const { return static_cast<bool>(banner_); }

  void OnApplicationPause(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  // Rewarded events.
  eng::Event<> rewardedAvailable, rewardedUnavailable, rewardedOpened, rewardedClicked, rewardedRewarded,
      rewardedClosed;
  eng::Event<std::string> rewardedShowFailed;
  // Interstitial events.
  eng::Event<> interstitialReady, interstitialOpened, interstitialClicked, interstitialShowSucceeded,
      interstitialClosed;
  eng::Event<std::string> interstitialLoadFailed, interstitialShowFailed;
  // Banner events.
  eng::Event<> bannerLoaded, bannerClicked, bannerScreenPresented, bannerScreenDismissed, bannerLeftApplication;
  eng::Event<std::string> bannerLoadFailed;
  /// Null data is possible, as with the real SDK.
  eng::Event<const ImpressionData*> impressionSuccess;

 private:
  void LoadRewarded();
  void ReportImpression(const char* adUnit, double revenue);
  bool consent_ = false;
  bool initialized_ = false;
  bool quality_ = false;
  bool paused_ = false;
  bool rewardedAvailable_ = false, rewardedLoading_ = false;
  bool interstitialReady_ = false, interstitialLoading_ = false;
  int interstitialLoads_ = 0, bannerLoads_ = 0;
  bool bannerLoaded_ = false;
  MediationBannerPosition bannerPosition_ = MediationBannerPosition::Bottom;
  eng::Ref<AdOverlay> banner_;
  std::string appKey_;
};

}  // namespace services
