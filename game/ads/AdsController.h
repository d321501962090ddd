#pragma once
// AdsController: the one entry point through which game code asks for adverts. It keeps the
// advertising and tuning flags that remote configuration supplies, paces the timed
// interstitial, shows the resume advert, and once the remote settings are in starts the
// consent flow and through it the advert SDKs.
#include <cstdint>
#include <functional>
#include <string>

#include "core/SingletonPersistent.h"
#include "eng/async/Routine.h"

class AdsController : public SingletonPersistent<AdsController> {
 public:
  // Remote settings, at their values for a device without internet until remote configuration
  // overwrites them (FireBaseLoad).
  float timeReloadCollapAd = 30;  // seconds between banner reloads
  int ads_interval = 25;          // timer ticks (seconds) between timed interstitials
  int ads_interval_afk = 20;      // seconds without a touch before the idle interstitial
  bool resume_ads = true;
  bool rating_popup = true;
  int rating_location = 2;  // 1-based level at which the rating prompt is offered
  bool showFps = false;
  bool show_ironsource_banner = false;
  bool show_admob_banner = true;
  bool show_open_ads = true;
  bool show_open_ads_first_open = false;
  bool show_mrec_admob = true;
  bool ShowUMP = true;
  bool canShowResumeAppAds = false;  // start-up's loading is over, so resume adverts may run
  static constexpr float kOfflineSwipeSpeed = 3;
  float swipe_speed = kOfflineSwipeSpeed;  // the runner's steering speed
  bool hien_qc = true;                     // master switch: false means no advert of any kind
  std::int64_t is_open_ads = 0;            // exactly 1: the alternate app-open unit
  bool isShowReward = false;               // a rewarded advert is on screen (or closed < 1 s ago)
  bool bannerClicked = false;              // a banner or MREC was clicked since the last resume

  /// Shows an interstitial when one can be shown; `onAdClose` runs once it is over, or before
  /// this returns when none is shown. `type` is the placement label.
  virtual void ShowInterstitial(std::function<void()> onAdClose, std::string type);
  /// Shows a rewarded advert: `onUserEarnedReward` runs when it pays, `onAdClosed` when it
  /// closes. When none can be shown neither runs and the player is told so.
  virtual void ShowVideoReward(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed,
                               std::string type);
  virtual bool IsInterstitialReady();
  virtual void HideBanner();
  /// (Re)starts the timer of the timed interstitial: a tick at once, then one per second of game
  /// time; the count carries over a restart.
  virtual void StartCountDownShowInter();
  virtual void CancelCountDownShowInter();
  /// Takes the remote settings, then starts consent and the advert SDKs.
  virtual void FireBaseLoad();

  /// Ticks counted since the timer last fired.
  float countDownTicks() const { return timeInterCountDown; }
  bool countDownRunning() const { return countDown_.running(); }

  void OnApplicationPause(bool paused) override;

 private:
  static eng::Routine CountDown(AdsController* self);
  static eng::Task ResumeCheck(eng::Ref<AdsController> self, bool paused);
  static eng::Task ClearShowRewardLater(eng::Ref<AdsController> self);
  void Tick();
  void ReadRemoteSettings();
  void UseOfflineSettings();

  float timeInterCountDown = 0;
  eng::RoutineHandle countDown_;
};
