/*
 * Starts the mediation SDK and links its rewarded, interstitial and banner events to the callbacks
 * of whoever asked for an advert. SetAdsTrackingAndInitIronsource is the way in: it passes on
 * consent, starts the SDK and then subscribes to the events. A show call stores its callbacks and
 * opens the advert, and the matching SDK event runs them later. The banner has no callbacks and is
 * steered by two flags shared between its events and ShowBanner. Subscriptions are kept as
 * closures that OnDestroy runs to undo them, if the SDK still exists.
 */
#include "ads/IronsourceAdsController.h"

#include <cstdio>

#include "ads/AdsController.h"
#include "ads/GoogleMobileAdsController.h"
#include "ads/UMPManager.h"
#include "eng/async/Awaitables.h"
#include "eng/core/Log.h"
#include "eng/core/World.h"
#include "eng/core/Time.h"
#include "eng/platform/Application.h"
#include "eng/platform/Settings.h"
#include "services/ads/MediationSdk.h"
#include "services/analytics/Analytics.h"
#include "services/attribution/Attribution.h"

namespace {

bool Online() { return eng::Application::internetReachability() != eng::NetworkReachability::NotReachable; }

void Attribute(const std::string& name) { services::Attribution::Current().InAppEvent(name, {}); }

// Runs `fn` `seconds` of real time later, on the main thread, as a free-standing sequence.
eng::Task RealTimeLater(float seconds, std::function<void()> fn) {
  co_await eng::WaitForSecondsRealtime(seconds);
  if (fn) fn();
}

}  // namespace

void IronsourceAdsController::Awake() {
  // The base class runs first because it settles which copy is the instance, which the next test
  // relies on.
  SingletonPersistent<IronsourceAdsController>::Awake();
  // A copy that destroyed itself stops here.
  if (Instance() != this) return;
  appKey = eng::Settings::Text("ads.appKey", "");
  if (appKey.empty()) eng::Log::Warning("settings: ads.appKey is empty; the mediation SDK will refuse to start");
}

// Does its work once. An offline call, or one with adverts switched off, returns before the flag
// is set, so a later call can still succeed.
void IronsourceAdsController::SetAdsTrackingAndInitIronsource() {
  AdsController* ads = ADS();
  if (hasInitIronsource || !Online() || !ads || !ads->hien_qc) return;
  hasInitIronsource = true;
  if (GoogleMobileAdsController* banners = GOOGLEADS()) banners->Init();
  services::MediationSdk& sdk = services::MediationSdk::Current();
  // The player's own answer: a declined (or never given) consent gets non-personalised adverts.
  sdk.SetConsent(UMPManager::ConsentGiven());
  // Comes after SetConsent so that the SDK starts with the player's answer already known.
  sdk.Init(appKey);
  sdk.ValidateIntegration();
  sdk.InitQuality(appKey);
  // This listener has its own guard and is not among the closures in unsubscribe_. OnDestroy
  // therefore leaves it in place, and the test of self makes it do nothing once this object is
  // gone.
  if (!impressionSubscribed_) {
    impressionSubscribed_ = true;
    eng::Ref<IronsourceAdsController> self(this);
    sdk.impressionSuccess.AddListener([self](const services::ImpressionData* d) {
      if (self) self->ImpressionSuccessEvent(d);
    });
  }
  InitializeAndLoadRewardAds();
  RequestAndLoadInterstialAds();
  InitializeAndLoadBanner();
}

namespace {
// Adds a listener that calls handler with the live component and the event's arguments, and
// returns a closure that removes it again. Handlers take the component as a parameter, so they
// capture nothing and are skipped once it is destroyed.
template <class E, class F>
std::function<void()> Subscribe(E& event, eng::Ref<IronsourceAdsController> self, F handler) {
  int id = event.AddListener([self, handler](auto&&... args) {
    if (self) handler(*self.Get(), args...);
  });
  // Holds the event by reference, so the closure may be called only while the SDK that owns the
  // event exists; OnDestroy checks for that.
  return [&event, id] { event.RemoveListener(id); };
}
}  // namespace

void IronsourceAdsController::InitializeAndLoadRewardAds() {
  services::MediationSdk& sdk = services::MediationSdk::Current();
  eng::Ref<IronsourceAdsController> self(this);
  unsubscribe_.push_back(Subscribe(sdk.rewardedAvailable, self, [](IronsourceAdsController&) { Attribute("af_rewarded_api_called"); }));
  unsubscribe_.push_back(Subscribe(sdk.rewardedUnavailable, self, [](IronsourceAdsController&) {}));
  unsubscribe_.push_back(Subscribe(sdk.rewardedOpened, self, [](IronsourceAdsController&) {}));
  unsubscribe_.push_back(Subscribe(sdk.rewardedClicked, self, [](IronsourceAdsController&) {}));
  // Only the reward is handled here. The close arrives as its own event and runs onAdClosed
  // separately, so a flow gets the reward callback only when the reward was earned.
  unsubscribe_.push_back(Subscribe(sdk.rewardedRewarded, self, [](IronsourceAdsController& c) {
    if (c.onUserEarnedReward)
      c.onUserEarnedReward();
    else
      eng::Log::Error("no ads earned event fired");
  }));
  unsubscribe_.push_back(Subscribe(sdk.rewardedClosed, self, [](IronsourceAdsController& c) {
    if (c.onAdClosed) c.onAdClosed();
  }));
  unsubscribe_.push_back(Subscribe(sdk.rewardedShowFailed, self, [](IronsourceAdsController& c, const std::string& error) {
    eng::Log::Info(" Reward video show fail : ", error);
    // The waiting flow goes on as after a close without the reward, so nothing waits forever.
    if (c.onAdClosed) c.onAdClosed();
  }));
}

void IronsourceAdsController::RequestAndLoadInterstialAds() {
  services::MediationSdk& sdk = services::MediationSdk::Current();
  eng::Ref<IronsourceAdsController> self(this);
  unsubscribe_.push_back(Subscribe(sdk.interstitialReady, self, [](IronsourceAdsController&) { Attribute("af_inters_api_called"); }));
  unsubscribe_.push_back(Subscribe(sdk.interstitialLoadFailed, self, [](IronsourceAdsController&, const std::string&) {}));
  unsubscribe_.push_back(Subscribe(sdk.interstitialOpened, self, [](IronsourceAdsController&) {}));
  unsubscribe_.push_back(Subscribe(sdk.interstitialClicked, self, [](IronsourceAdsController&) {}));
  unsubscribe_.push_back(Subscribe(sdk.interstitialShowSucceeded, self, [](IronsourceAdsController&) {}));
  unsubscribe_.push_back(Subscribe(sdk.interstitialShowFailed, self, [](IronsourceAdsController& c, const std::string& error) {
    // Reported as a close, so the continuation the facade handed in still runs.
    eng::Log::Warning("interstitial show failed: ", error);
    // The callback is copied before the wait, so a new OnShowInterstialAd within that tenth of a
    // second cannot replace the one about to run. An empty callback starts nothing.
    if (auto closed = c.onIntersAdsClosed) eng::Run(RealTimeLater(0.1f, closed));
  }));
  unsubscribe_.push_back(Subscribe(sdk.interstitialClosed, self, [](IronsourceAdsController& c) {
    // The same short wait as after a failed show, so the caller's continuation runs after the
    // SDK's close handler has returned.
    if (auto closed = c.onIntersAdsClosed) eng::Run(RealTimeLater(0.1f, closed));
  }));
}

void IronsourceAdsController::InitializeAndLoadBanner() {
  services::MediationSdk& sdk = services::MediationSdk::Current();
  eng::Ref<IronsourceAdsController> self(this);
  // A finished load marks the banner as both loaded and shown, so ShowBanner then returns early
  // until HideBanner clears the shown flag.
  unsubscribe_.push_back(Subscribe(sdk.bannerLoaded, self, [](IronsourceAdsController& c) {
    c.isBannerShowed = true;
    c.isBannerLoaded = true;
  }));
  // Clearing the flag makes the next permitted ShowBanner request a new load instead of displaying
  // a banner that is not there.
  unsubscribe_.push_back(Subscribe(sdk.bannerLoadFailed, self, [](IronsourceAdsController& c, const std::string&) { c.isBannerLoaded = false; }));
  unsubscribe_.push_back(Subscribe(sdk.bannerScreenPresented, self, [](IronsourceAdsController&) { eng::Log::Info("BannerAdScreenPresentedEvent"); }));
  unsubscribe_.push_back(Subscribe(sdk.bannerClicked, self, [](IronsourceAdsController&) {}));
  unsubscribe_.push_back(Subscribe(sdk.bannerScreenDismissed, self, [](IronsourceAdsController&) {}));
  unsubscribe_.push_back(Subscribe(sdk.bannerLeftApplication, self, [](IronsourceAdsController&) {}));
}

bool IronsourceAdsController::IsRewardedVideoAdReady() { return services::MediationSdk::Current().IsRewardedVideoAvailable(); }

void IronsourceAdsController::OnShowRewardedVideoAd(std::function<void()> reward, std::function<void()> closed) {
  // Both callbacks are stored before the show call, because a failure could be reported at once
  // and needs onAdClosed in place. They replace those of the previous show and stay set
  // afterwards.
  onUserEarnedReward = std::move(reward);
  onAdClosed = std::move(closed);
  services::MediationSdk::Current().ShowRewardedVideo();
}

bool IronsourceAdsController::IsInterstialAdReady() { return services::MediationSdk::Current().IsInterstitialReady(); }

void IronsourceAdsController::OnShowInterstialAd(std::function<void()> closed) {
  // Stored before the show for the same reason: a show that fails straight away must find this
  // continuation, not the previous one.
  onIntersAdsClosed = std::move(closed);
  services::MediationSdk::Current().ShowInterstitial();
}

void IronsourceAdsController::Update() {
  // Looks at the interstitial about every 30 units of game time: after a check at 12 the next
  // comes once the time passes 42. The stamp is renewed even when one is ready, and a failed load
  // is thus tried again at a later check.
  if (eng::Time::time() - timeStamp > 30) {
    timeStamp = eng::Time::time();
    services::MediationSdk& sdk = services::MediationSdk::Current();
    if (!sdk.IsInterstitialReady()) sdk.LoadInterstitial();
  }
}

// The first call only requests a load, and the bannerLoaded event sets the flags later. After a
// HideBanner the loaded flag is still set, so the next call displays the existing banner without a
// new load.
void IronsourceAdsController::ShowBanner() {
  AdsController* ads = ADS();
  if (!ads || !ads->show_ironsource_banner || isBannerShowed || !ads->hien_qc) return;
  services::MediationSdk& sdk = services::MediationSdk::Current();
  if (!isBannerLoaded) {
    sdk.LoadBanner(services::MediationBannerPosition::Bottom);
    return;
  }
  sdk.DisplayBanner();
  isBannerShowed = true;
}

void IronsourceAdsController::HideBanner() {
  // Only the shown flag is cleared; the loaded one stays, as hiding does not discard the banner.
  isBannerShowed = false;
  services::MediationSdk::Current().HideBanner();
}

void IronsourceAdsController::OnApplicationPause(bool paused) { services::MediationSdk::Current().OnApplicationPause(paused); }

void IronsourceAdsController::OnDestroy() {
  eng::World* world = eng::World::TryCurrent();
  // At shutdown the world or the SDK may already be gone, and the closures refer to events inside
  // the SDK. They are run only if it is still there, and dropped in either case.
  if (world && world->FindModule<services::MediationSdk>())
    for (auto& off : unsubscribe_) off();
  unsubscribe_.clear();
}

void IronsourceAdsController::ImpressionSuccessEvent(const services::ImpressionData* impression) {
  if (!impression) return;
  // An impression without a revenue figure is still reported, with a value of 0.
  const double r = impression->revenue.value_or(0.0);
  services::Analytics::Current().LogEvent("ad_impression", {{"ad_platform", std::string("ironSource")},
                                                             {"ad_source", impression->adNetwork},
                                                             {"ad_unit_name", impression->instanceName},
                                                             {"ad_format", impression->adUnit},
                                                             {"currency", std::string("USD")},
                                                             {"value", r}});
  char value[64];
  // The text in the extras is rounded to four decimals, so 0.01234 becomes "0.0123", while
  // report.revenue keeps the full number.
  std::snprintf(value, sizeof value, "%.4f", r);
  services::AdRevenueReport report;
  report.monetizationNetwork = impression->adNetwork;
  report.mediationNetwork = services::MediationSdk::kMediationKind;
  report.revenue = r;
  report.currency = "USD";
  report.extras = {{"ad_platform", "IronSource"},
                   {"ad_source", impression->adNetwork},
                   {"ad_unit_name", impression->adUnit},
                   {"value", value},
                   {"currency", "USD"}};
  services::Attribution::Current().AdRevenue(report);
}
