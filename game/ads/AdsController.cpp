/*
 * Decides when adverts appear and hands the actual showing to the mediation controller.
 * FireBaseLoad fills the settings, from remote configuration or from fixed offline values, and
 * then starts mediation with or without the consent step. The show calls, the one-second countdown
 * and the resume check test the connection, the hien_qc switch and advert readiness before showing
 * anything. Two flags link these paths: isShowReward and bannerClicked mark that the player left
 * the game for an advert, and the next resume check reads and clears them.
 */
#include "ads/AdsController.h"

#include <cmath>
#include <optional>

#include "ads/FireBaseRemoteConfig.h"
#include "ads/GoogleMobileAdsController.h"
#include "ads/IronsourceAdsController.h"
#include "ads/RemoteAdSettings.h"
#include "ads/UMPManager.h"
#include "eng/async/Awaitables.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/platform/Application.h"
#include "eng/storage/Preferences.h"
#include "services/attribution/Attribution.h"
#include "services/config/RemoteConfig.h"
#include "ui/UIManager.h"

namespace {

bool Online() { return eng::Application::internetReachability() != eng::NetworkReachability::NotReachable; }

void Attribute(const std::string& name) { services::Attribution::Current().InAppEvent(name, {}); }

constexpr const char* kCountInter = "countInter";

}  // namespace

// --- Interstitials -----------------------------------------------------------------------------

bool AdsController::IsInterstitialReady() {
  IronsourceAdsController* mediation = IRONSOURCEADS();
  return mediation && mediation->IsInterstialAdReady();
}

// Callers may continue their flow from onAdClose alone, since it also runs when no advert can be
// shown. In that case it runs inside this call, so callers must have their state ready beforehand.
void AdsController::ShowInterstitial(std::function<void()> onAdClose, std::string /*type*/) {
  IronsourceAdsController* mediation = IRONSOURCEADS();
  if (!IsInterstitialReady() || !Online() || !hien_qc || !mediation) {
    if (onAdClose) onAdClose();
    return;
  }
  eng::Log::Error("inter ad show");
  mediation->OnShowInterstialAd([onAdClose] {
    eng::Log::Error("inter ad closed");
    if (onAdClose) onAdClose();
  });
  const int n = eng::Preferences::GetInt(kCountInter, 0) + 1;
  eng::Preferences::SetInt(kCountInter, n);
  // The counter is kept in the preferences, so it spans sessions. The milestone events go out at
  // 5, 10 and 15; 20 already fails n < 20.
  if (n % 5 == 0 && n != 0 && n < 20) Attribute("af_inters_displayed_" + std::to_string(n) + "_times");
  Attribute("af_inters_displayed");
}

// --- Rewarded adverts --------------------------------------------------------------------------

void AdsController::ShowVideoReward(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed,
                                    std::string /*type*/) {
  UIManager* ui = UIM();
  if (!Online() || !hien_qc) {
    if (ui) ui->ShowNoAdsAvailable();
    return;
  }
  IronsourceAdsController* mediation = IRONSOURCEADS();
  if (mediation && mediation->IsRewardedVideoAdReady()) {
    // Set before the advert opens, because the advert can pause and resume the app and ResumeCheck
    // must then find the flag up.
    isShowReward = true;
    eng::Ref<AdsController> self(this);
    mediation->OnShowRewardedVideoAd(std::move(onUserEarnedReward), [self, onAdClosed] {
      if (onAdClosed) onAdClosed();
      if (self) eng::Run(ClearShowRewardLater(self));
    });
    Attribute("af_rewarded_ad_displayed");
    return;
  }
  if (ui) ui->ShowNoAdsAvailable();
}

eng::Task AdsController::ClearShowRewardLater(eng::Ref<AdsController> self) {
  // Longer than the 0.1 s ResumeCheck waits, so the flag outlasts a resume that comes with the
  // close. With a close at 0 s and a resume at 0.05 s, the check reads the flag at 0.15 s and it
  // drops at 1 s.
  co_await eng::WaitForSecondsRealtime(1.0f);
  if (self) self->isShowReward = false;
}

// --- Banners -----------------------------------------------------------------------------------

void AdsController::HideBanner() {
  if (IronsourceAdsController* mediation = IRONSOURCEADS()) mediation->HideBanner();
  if (GoogleMobileAdsController* banners = GOOGLEADS()) {
    banners->HideBanner();
    banners->HideMrecBanner();
  }
}

// --- The interstitial timer --------------------------------------------------------------------

void AdsController::StartCountDownShowInter() {
  CancelCountDownShowInter();
  countDown_ = StartRoutine(CountDown(this));
}

void AdsController::CancelCountDownShowInter() {
  // The count in timeInterCountDown is left alone, so only Tick sets it back to zero.
  if (countDown_) StopRoutine(countDown_);
  countDown_ = {};
}

eng::Routine AdsController::CountDown(AdsController* self) {
  // The first tick comes with the next frame, then one a second of game time, counted from the
  // start so that frame lengths do not add up.
  co_await eng::NextFrame{};
  double due = eng::Time::timeAsDouble();
  for (;;) {
    self->Tick();
    due += 1.0;
    const double wait = due - eng::Time::timeAsDouble();
    // If the tick due at 11.0 runs at 11.02, the next is due at 12.0 and the wait is 0.98 s. After
    // a long stall the wait would be negative; clamped to zero, it lets the missed ticks catch up
    // one by one.
    co_await eng::WaitForSeconds(static_cast<float>(std::max(wait, 0.0)));
  }
}

void AdsController::Tick() {
  timeInterCountDown += 1;
  // With an interval of 25 the 25th tick gets through. An interval of 1 or less fires on every
  // tick.
  if (timeInterCountDown < static_cast<float>(ads_interval)) return;
  timeInterCountDown = 0;
  // Must come before ShowInterstitial: without an advert the callback restarts the countdown
  // inside that call, and a later cancel would stop the new one. While an advert is up, no ticks
  // are counted.
  CancelCountDownShowInter();
  eng::Ref<AdsController> self(this);
  ShowInterstitial([self] { if (self) self->StartCountDownShowInter(); }, "");
}

// --- The resume advert -------------------------------------------------------------------------

void AdsController::OnApplicationPause(bool paused) { eng::Run(ResumeCheck(eng::Ref<AdsController>(this), paused)); }

// Runs for pauses as well as resumes, but a pause ends after the wait without touching the flags.
// The Ref is taken by value so that the coroutine holds its own copy across the wait.
eng::Task AdsController::ResumeCheck(eng::Ref<AdsController> self, bool paused) {
  co_await eng::WaitForSecondsRealtime(0.1f);
  if (!self || paused) co_return;
  if (!self->isShowReward && self->resume_ads && self->canShowResumeAppAds && !self->bannerClicked) {
    eng::Log::Info("Show Resume ads");
    IronsourceAdsController* mediation = self->IRONSOURCEADS();
    // The same conditions as in ShowInterstitial, but mediation is called directly, so resume
    // adverts add nothing to countInter and send no attribution event.
    if (self->IsInterstitialReady() && Online() && self->hien_qc && mediation) {
      eng::Log::Info("Resume Ads");
      mediation->OnShowInterstialAd([] { eng::Time::SetTimeScale(1); });
    }
  }
  // Cleared on every resume, whether or not an advert was shown, so one banner click holds back
  // one resume advert and not the following ones.
  self->isShowReward = false;
  self->bannerClicked = false;
}

// --- Remote settings ---------------------------------------------------------------------------

void AdsController::FireBaseLoad() {
  if (Online()) {
    eng::Log::Info("firebase fetch");
    // Has to run before ShowUMP is tested, since it overwrites that flag.
    ReadRemoteSettings();
    if (!ShowUMP) {
      if (IronsourceAdsController* mediation = IRONSOURCEADS()) mediation->SetAdsTrackingAndInitIronsource();
      return;
    }
  } else {
    // Sets ShowUMP to true, so the offline path always goes on to the consent step below.
    UseOfflineSettings();
  }
  eng::Log::Info("Show Cmp");
  if (!UMPManager::Instance) {
    eng::Log::Warning("no consent manager in the scene; the advert SDKs are started without the consent flow");
    if (IronsourceAdsController* mediation = IRONSOURCEADS()) mediation->SetAdsTrackingAndInitIronsource();
    return;
  }
  eng::Ref<AdsController> self(this);
  UMPManager::Instance->InitUMP(
      [self] {
        if (!self) return;
        if (IronsourceAdsController* mediation = self->IRONSOURCEADS()) mediation->SetAdsTrackingAndInitIronsource();
      },
      [] { eng::Time::SetTimeScale(0); }, [] { eng::Time::SetTimeScale(1); });
}

// Leaves canShowResumeAppAds, isShowReward and bannerClicked alone, as they are run-time state and
// not settings. A new ads_interval counts from the next tick, because Tick reads it each time.
void AdsController::ReadRemoteSettings() {
  services::RemoteConfig& config = services::RemoteConfig::DefaultInstance();
  const RemoteAdSettings r = ReadRemoteAdSettings([&](const std::string& key) { return config.GetValue(key); });
  timeReloadCollapAd = r.timeReloadCollapAd;
  ads_interval_afk = r.ads_interval_afk;
  ads_interval = r.ads_interval;
  rating_location = r.rating_location;
  resume_ads = r.resume_ads;
  rating_popup = r.rating_popup;
  swipe_speed = r.swipe_speed;
  showFps = r.showFps;
  show_open_ads_first_open = r.show_open_ads_first_open;
  show_mrec_admob = r.show_mrec_admob;
  show_open_ads = r.show_open_ads;
  ShowUMP = r.ShowUMP;
  show_ironsource_banner = r.show_ironsource_banner;
  show_admob_banner = r.show_admob_banner;
  hien_qc = r.hien_qc;
  is_open_ads = r.is_open_ads;
}

// These values equal the member initialisers in the header; a changed default has to be changed in
// both places.
void AdsController::UseOfflineSettings() {
  timeReloadCollapAd = 30;
  ads_interval_afk = 20;
  ads_interval = 25;
  rating_location = 2;
  resume_ads = true;
  swipe_speed = kOfflineSwipeSpeed;
  rating_popup = true;
  showFps = false;
  show_open_ads_first_open = false;
  show_mrec_admob = true;
  show_open_ads = true;
  ShowUMP = true;
  show_ironsource_banner = false;
  show_admob_banner = true;
  hien_qc = true;
  is_open_ads = 0;
}
