/*
 * Decides whether an advert may be shown and passes the request to the mediation controller, which
 * reports back through callbacks. Interstitials and rewarded adverts need a connection, the
 * hien_qc switch and a ready advert. The timed interstitial is a loop: the countdown stops itself
 * when it fires, and the advert's close callback starts it again. FireBaseLoad settles the flags
 * first, since they decide whether the SDKs start directly or after the consent flow. Callbacks
 * and tasks hold a Ref to the controller, as they may run after it is gone.
 */
#include "ads/AdsController.h"

#include <cmath>
#include <optional>

#include "ads/FireBaseRemoteConfig.h"
#include "ads/GoogleMobileAdsController.h"
#include "ads/IronsourceAdsController.h"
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

void AdsController::ShowInterstitial(std::function<void()> onAdClose, std::string /*type*/) {
  IronsourceAdsController* mediation = IRONSOURCEADS();
  if (!IsInterstitialReady() || !Online() || !hien_qc || !mediation) {
    // The callback runs even without an advert, so whatever the caller hung on it goes on; Tick
    // relies on this to restart its timer.
    if (onAdClose) onAdClose();
    return;
  }
  eng::Log::Error("inter ad show");
  mediation->OnShowInterstialAd([onAdClose] {
    eng::Log::Error("inter ad closed");
    if (onAdClose) onAdClose();
  });
  // The count is kept in the preferences, so it carries on across sessions. It goes up when the
  // advert is requested, not when it closes.
  const int n = eng::Preferences::GetInt(kCountInter, 0) + 1;
  eng::Preferences::SetInt(kCountInter, n);
  // Milestone events go out at 5, 10 and 15 only; 20 is already excluded by n < 20. The tenth
  // advert sends af_inters_displayed_10_times as well as the plain event below.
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
    // Raised before the advert opens, so that ResumeCheck does not put a resume advert on top when
    // the player returns from this one.
    isShowReward = true;
    eng::Ref<AdsController> self(this);
    mediation->OnShowRewardedVideoAd(std::move(onUserEarnedReward), [self, onAdClosed] {
      // The caller's callback does not depend on the controller still being alive; only the
      // clearing of the flag does.
      if (onAdClosed) onAdClosed();
      if (self) eng::Run(ClearShowRewardLater(self));
    });
    Attribute("af_rewarded_ad_displayed");
    return;
  }
  if (ui) ui->ShowNoAdsAvailable();
}

eng::Task AdsController::ClearShowRewardLater(eng::Ref<AdsController> self) {
  // The flag outlasts the 0.1 s delay in ResumeCheck, so a resume that arrives together with the
  // closing still sees it. Real time is used so that a time scale of 0 cannot hold it up.
  co_await eng::WaitForSecondsRealtime(1.0f);
  if (self) self->isShowReward = false;
}

// --- Banners -----------------------------------------------------------------------------------

void AdsController::HideBanner() {
  // Either controller may be absent, so each is checked on its own and the other's banners are
  // still hidden.
  if (IronsourceAdsController* mediation = IRONSOURCEADS()) mediation->HideBanner();
  if (GoogleMobileAdsController* banners = GOOGLEADS()) {
    banners->HideBanner();
    banners->HideMrecBanner();
  }
}

// --- The interstitial timer --------------------------------------------------------------------

void AdsController::StartCountDownShowInter() {
  // Stopping the old routine first means there are never two countdowns adding to the same
  // counter.
  CancelCountDownShowInter();
  countDown_ = StartRoutine(CountDown(this));
}

void AdsController::CancelCountDownShowInter() {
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
    // The due time moves by exactly one second: if a tick due at 11.0 runs at 11.03, the next wait
    // is 0.97. After a long frame the wait clamps to 0 until the missed ticks are made up.
    due += 1.0;
    const double wait = due - eng::Time::timeAsDouble();
    co_await eng::WaitForSeconds(static_cast<float>(std::max(wait, 0.0)));
  }
}

void AdsController::Tick() {
  timeInterCountDown += 1;
  // The first tick comes at once, so with an interval of 25 the advert is due on the 25th tick,
  // about 24 seconds after a fresh start.
  if (timeInterCountDown < static_cast<float>(ads_interval)) return;
  timeInterCountDown = 0;
  // The countdown stands still while the advert is up. This must precede ShowInterstitial, which
  // may run the callback before it returns; cancelling afterwards would stop the countdown just
  // restarted.
  CancelCountDownShowInter();
  eng::Ref<AdsController> self(this);
  ShowInterstitial([self] { if (self) self->StartCountDownShowInter(); }, "");
}

// --- The resume advert -------------------------------------------------------------------------

void AdsController::OnApplicationPause(bool paused) { eng::Run(ResumeCheck(eng::Ref<AdsController>(this), paused)); }

eng::Task AdsController::ResumeCheck(eng::Ref<AdsController> self, bool paused) {
  co_await eng::WaitForSecondsRealtime(0.1f);
  // Going into the background leaves the flags alone, so a reward or banner click that took the
  // player out of the game is still known on return.
  if (!self || paused) co_return;
  if (!self->isShowReward && self->resume_ads && self->canShowResumeAppAds && !self->bannerClicked) {
    eng::Log::Info("Show Resume ads");
    IronsourceAdsController* mediation = self->IRONSOURCEADS();
    // This goes to the mediation directly and not through ShowInterstitial, so resume adverts
    // neither raise countInter nor send the displayed event.
    if (self->IsInterstitialReady() && Online() && self->hien_qc && mediation) {
      eng::Log::Info("Resume Ads");
      mediation->OnShowInterstialAd([] { eng::Time::SetTimeScale(1); });
    }
  }
  // Both flags are used up by one resume, whether or not an advert was shown, so they hold back
  // only that one.
  self->isShowReward = false;
  self->bannerClicked = false;
}

// --- Remote settings ---------------------------------------------------------------------------

void AdsController::FireBaseLoad() {
  if (Online()) {
    eng::Log::Info("firebase fetch");
    ReadRemoteSettings();
    // ShowUMP has just been overwritten by the remote settings, so this test must stay after the
    // read. Offline it is set to true, and the consent path is taken.
    if (!ShowUMP) {
      if (IronsourceAdsController* mediation = IRONSOURCEADS()) mediation->SetAdsTrackingAndInitIronsource();
      return;
    }
  } else {
    UseOfflineSettings();
  }
  eng::Log::Info("Show Cmp");
  if (!UMPManager::Instance) {
    eng::Log::Warning("no consent manager in the scene; the advert SDKs are started without the consent flow");
    if (IronsourceAdsController* mediation = IRONSOURCEADS()) mediation->SetAdsTrackingAndInitIronsource();
    return;
  }
  eng::Ref<AdsController> self(this);
  // The SDKs start from the first callback. The other two stop and restart game time, and the
  // interstitial countdown with it, as that waits in game seconds.
  UMPManager::Instance->InitUMP(
      [self] {
        if (!self) return;
        if (IronsourceAdsController* mediation = self->IRONSOURCEADS()) mediation->SetAdsTrackingAndInitIronsource();
      },
      [] { eng::Time::SetTimeScale(0); }, [] { eng::Time::SetTimeScale(1); });
}

void AdsController::ReadRemoteSettings() {
  services::RemoteConfig& config = services::RemoteConfig::DefaultInstance();
  // A number the configuration does not hold keeps the value a device without internet uses.
  auto number = [&](const char* key, double offline) {
    std::optional<double> v = config.GetValue(key).DoubleValue();
    if (!v) {
      eng::Log::Warning("remote configuration: \"", key, "\" is missing or not a number; using ", offline);
      return offline;
    }
    return *v;
  };
  // Flags have no offline fallback and no warning, unlike numbers: whatever BooleanValue returns
  // is taken.
  auto flag = [&](const char* key) { return config.GetValue(key).BooleanValue(); };
  // Fractions are cut toward zero, so 25.9 becomes 25.
  auto toInt = [](double d) { return static_cast<int>(std::trunc(d)); };

  timeReloadCollapAd = static_cast<float>(number("time_reload_collap_ad", 30));
  ads_interval_afk = toInt(number("ads_afk", 20));
  ads_interval = toInt(number("ads_interval", 25));
  rating_location = toInt(number("rating_location", 2));
  resume_ads = flag("resume_ads");
  const std::optional<double> swipe = config.GetValue("swipe_speed").DoubleValue();
  if (!swipe) eng::Log::Warning("remote configuration: \"swipe_speed\" is missing or not a number; using ", kOfflineSwipeSpeed);
  rating_popup = flag("rating_popup");
  // The remote value is in tenths: 35 gives 3.5, and 35.7 is cut to 35 first. The offline speed is
  // already in final units and must not be divided, which is why number() is not used here.
  swipe_speed = swipe ? static_cast<float>(toInt(*swipe)) / 10.0f : kOfflineSwipeSpeed;
  showFps = flag("show_Fps");
  show_open_ads_first_open = flag("show_open_ads_first_open");
  show_mrec_admob = flag("show_mrec_admob");
  show_open_ads = flag("show_open_ads");
  ShowUMP = flag("show_UMP");
  show_ironsource_banner = flag("show_ironsource_banner");
  show_admob_banner = flag("show_admob_banner");
  hien_qc = flag("hien_qc");
  const std::optional<std::int64_t> openAds = config.GetValue("is_open_ads").LongValue();
  if (!openAds) eng::Log::Warning("remote configuration: \"is_open_ads\" is missing or not a whole number; using 0");
  is_open_ads = openAds.value_or(0);
}

void AdsController::UseOfflineSettings() {
  // These values match the initial ones in the class, and the numbers also match the fallbacks in
  // ReadRemoteSettings; a change to one has to be made in all of them.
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
