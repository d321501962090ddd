#pragma once
// IronsourceAdsController: the game's wrapper of the mediation advert SDK. It starts the SDK
// once (and with it the banner controller), keeps the callbacks of the advert on screen and
// calls them on the SDK's reward and close events, reloads interstitials every 30 s of game
// time when none is ready, and reports each paid impression to analytics and attribution.
#include <functional>
#include <string>
#include <vector>

#include "core/SingletonPersistent.h"

namespace services {
struct ImpressionData;
}

class IronsourceAdsController : public SingletonPersistent<IronsourceAdsController> {
 public:
  bool hasInitIronsource = false;

  /// Starts the advert SDKs (once, and only online with adverts on).
  virtual void SetAdsTrackingAndInitIronsource();
  virtual bool IsRewardedVideoAdReady();
  virtual void OnShowRewardedVideoAd(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed);
  virtual bool IsInterstialAdReady();
  virtual void OnShowInterstialAd(std::function<void()> onIntersAdsClosed);
  void RequestAndLoadInterstialAds();
  void InitializeAndLoadBanner();
  virtual void ShowBanner();
  virtual void HideBanner();

  /// The mediation app key, from the settings ("ads.appKey").
  const std::string& AppKey() const { return appKey; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void InitializeAndLoadRewardAds();
  void ImpressionSuccessEvent(const services::ImpressionData* impression);

  std::function<void()> onUserEarnedReward;
  std::function<void()> onAdClosed;
  std::function<void()> onIntersAdsClosed;
  float timeStamp = 0;
  bool isBannerShowed = false;
  bool isBannerLoaded = false;
  std::string appKey;
  // Listener ids of the SDK events, removed when the controller goes.
  std::vector<std::function<void()>> unsubscribe_;
  bool impressionSubscribed_ = false;
};
