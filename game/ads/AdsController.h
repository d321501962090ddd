#pragma once
// AdsController: the one entry point through which game code asks for adverts.
#include <functional>
#include <string>

#include "core/SingletonPersistent.h"

class AdsController : public SingletonPersistent<AdsController> {
 public:
  // Remote settings, at their values for a device without internet until remote configuration
  // overwrites them.
  int ads_interval_afk = 20;  // seconds without a touch before the idle interstitial
  bool rating_popup = true;
  int rating_location = 2;  // 1-based level at which the rating prompt is offered
  bool showFps = false;
  static constexpr float kOfflineSwipeSpeed = 3;
  float swipe_speed = kOfflineSwipeSpeed;  // the runner's steering speed
  bool canShowResumeAppAds = false;  // set by the loading bar when it is full

  /// Shows an interstitial when one can be shown; `onAdClose` runs once it is over, or before
  /// this returns when none is shown. `type` is the placement label.
  virtual void ShowInterstitial(std::function<void()> onAdClose, std::string type);
};
