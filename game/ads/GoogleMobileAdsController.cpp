/*
 * Runs the banner, the medium rectangle (MREC) and the app-open advert on the banner SDK. Init
 * starts the SDK, passes on the consent answer and requests the app-open advert, which is shown
 * shortly after loading if the splash scene is still active. LoadBanner creates its view on demand
 * and keeps a countdown going that reloads it; whether an MREC view exists decides which kind of
 * banner the reload asks for. Settings are read from AdsController at each step, and banner clicks
 * are reported back to it through bannerClicked. Payments from all three formats end in
 * ReportPaid.
 */
#include "ads/GoogleMobileAdsController.h"

#include <cmath>
#include <random>

#include "ads/AdsController.h"
#include "ads/UMPManager.h"
#include "eng/async/Awaitables.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/platform/Screen.h"
#include "eng/platform/Settings.h"
#include "eng/render/Camera.h"
#include "eng/storage/Preferences.h"
#include "eng/ui/RectTransform.h"
#include "services/ads/BannerSdk.h"
#include "services/analytics/Analytics.h"
#include "services/attribution/Attribution.h"

namespace {

// Builds a random id in the version 4 UUID layout: the 4 stays fixed, each x becomes a random hex
// digit, and y becomes one of 8, 9, a or b.
std::string NewUuid() {
  static std::mt19937_64 random{std::random_device{}()};
  std::uniform_int_distribution<int> hex(0, 15);
  std::string s = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
  for (char& c : s) {
    if (c == 'x') c = "0123456789abcdef"[hex(random)];
    // The mask keeps the low two bits: a draw of 14 gives index 2, hence 'a'.
    if (c == 'y') c = "89ab"[hex(random) & 3];
  }
  return s;
}

}  // namespace

// --- Ad unit ids -------------------------------------------------------------------------------

std::string GoogleMobileAdsController::UnitId(const char* kind) const {
  // The kind "banner" in a debug build reads "ads.units.banner.debug". An empty setting is logged
  // and still returned, so callers get an empty id and no error.
  const std::string key = std::string("ads.units.") + kind + (isDebug ? ".debug" : ".production");
  std::string id = eng::Settings::Text(key, "");
  if (id.empty()) eng::Log::Warning("settings: ", key, " is empty; that advert cannot load");
  return id;
}
std::string GoogleMobileAdsController::BannerAdUnitId() const { return UnitId("banner"); }
std::string GoogleMobileAdsController::MrecBannerAdUnitId() const { return UnitId("mrec"); }
std::string GoogleMobileAdsController::AppOpenAdUnitId() const { return UnitId("appOpen"); }
// Debug builds have no separate unit here: both app-open variants read "ads.units.appOpen.debug".
std::string GoogleMobileAdsController::AppOpenAdLiftoffUnitId() const {
  return isDebug ? UnitId("appOpen") : UnitId("appOpenLiftoff");
}

// An advert that is held may still be too old to show, so the expiry time set by LoadAppOpenAd is
// checked along with the SDK's own answer.
bool GoogleMobileAdsController::AppOpenAdIsAvailable() const {
  return appOpenAd_ && appOpenAd_->CanShowAd() && Now() < appOpenAdExpireTime;
}

// --- Start -------------------------------------------------------------------------------------

void GoogleMobileAdsController::Init() {
  AdsController* ads = ADS();
  if (!ads || !ads->hien_qc) return;
  eng::Ref<GoogleMobileAdsController> self(this);
  services::BannerSdk::Current().Initialize([self] {
    if (!self) return;
    eng::Log::Info("Init google mobile ads complete!");
    // Privacy is set before the first request, so that the app-open load already goes out under
    // the player's answer.
    self->InitMediation();
    self->LoadAppOpenAd();
  });
}

void GoogleMobileAdsController::InitMediation() {
  // The player's own consent answer, not a blanket yes.
  services::BannerSdk::Current().SetPrivacy(true, UMPManager::ConsentGiven(), "v2.2.0");
}

// --- Banner ------------------------------------------------------------------------------------

void GoogleMobileAdsController::InitBanner() { LoadBanner(BannerType::Normal, true); }

// Reuses the existing view if there is one and only sends it a new request. With countDownReload
// set, each load schedules the next, so the banner refreshes until a setting turns it off.
void GoogleMobileAdsController::LoadBanner(BannerType type, bool countDownReload) {
  AdsController* ads = ADS();
  if (!ads || !ads->show_admob_banner || !ads->hien_qc) return;
  if (!bannerView_) ShowBanner();
  // ShowBanner can leave the pointer empty, so it is tested again before use.
  if (!bannerView_) return;
  services::AdRequest request;
  eng::Log::Info("Loading banner ad.");
  // A normal load carries a fresh id; a collapsible one names the screen edge the banner sits at.
  if (type == BannerType::Normal)
    request.extras["collapsible_request_id"] = NewUuid();
  else
    request.extras["collapsible"] = bannerPosition == BannerPosition::Top ? "top" : bannerPosition == BannerPosition::Bottom ? "bottom" : "";
  bannerView_->LoadAd(request);
  if (countDownReload) {
    // StartCountDownReloadAd does nothing while a countdown is held, so the old one has to go
    // first for the full interval to start over.
    StopCountDownReloadAd();
    StartCountDownReloadAd();
  }
}

// Creates the view and its listeners but requests no advert; LoadBanner does that. An existing
// view is destroyed first, so at most one banner view is held.
void GoogleMobileAdsController::ShowBanner() {
  AdsController* ads = ADS();
  if (!ads || !ads->show_admob_banner || !ads->hien_qc) return;
  eng::Log::Info("Creating banner view");
  HideBanner();
  bannerView_ = services::BannerView::Create(
      BannerAdUnitId(), services::AdSize::AdaptiveBanner,
      bannerPosition == BannerPosition::Top ? services::AdPosition::Top : services::AdPosition::Bottom);
  ListenToBanner(*bannerView_, "Banner view", "Collapsible Banner");
}

void GoogleMobileAdsController::HideBanner() {
  if (!bannerView_) return;
  eng::Log::Info("Destroying banner view.");
  bannerView_->Destroy();
  // The empty pointer is what tells LoadBanner to create a new view next time.
  bannerView_.reset();
}

void GoogleMobileAdsController::StartCountDownReloadAd() {
  if (countDownReloadBannerAd) return;
  AdsController* ads = ADS();
  // The interval is fixed when the countdown starts, so a changed timeReloadCollapAd applies from
  // the next one.
  countDownReloadBannerAd = StartRoutine(CountDownReload(this, ads ? ads->timeReloadCollapAd : 30.0f));
}

void GoogleMobileAdsController::StopCountDownReloadAd() {
  if (countDownReloadBannerAd) StopRoutine(countDownReloadBannerAd);
  countDownReloadBannerAd = {};
}

eng::Routine GoogleMobileAdsController::CountDownReload(GoogleMobileAdsController* self, float seconds) {
  co_await eng::WaitForSecondsRealtime(seconds);
  // The reload restarts the countdown, which ends this routine: forget it first.
  self->countDownReloadBannerAd = {};
  // With an interval of 30, a banner started by InitBanner loads as normal at 0 s and as
  // collapsible at about 30 s, 60 s and so on. While an MREC view exists, the reloads stay normal.
  self->LoadBanner(self->mrecBannerView_ ? BannerType::Normal : BannerType::Collapsible, true);
}

// --- MREC --------------------------------------------------------------------------------------

void GoogleMobileAdsController::InitMrecBanner(eng::Transform* t) { LoadMrecBanner(t); }

void GoogleMobileAdsController::LoadMrecBanner(eng::Transform* t) {
  AdsController* ads = ADS();
  if (!ads || !ads->show_admob_banner || !ads->show_mrec_admob || !ads->hien_qc) return;
  // The anchor only matters when the view is created; with a view already there, t is ignored and
  // the position stays.
  if (!mrecBannerView_) ShowMrecBanner(t);
  if (!mrecBannerView_) return;
  eng::Log::Info("Loading mrec banner ad.");
  mrecBannerView_->LoadAd({});
  // A banner on screen may be a collapsible one, so it is replaced by a fresh normal view while
  // the MREC is up. Passing false leaves a running reload countdown on its schedule.
  if (bannerView_) {
    HideBanner();
    LoadBanner(BannerType::Normal, false);
  }
}

void GoogleMobileAdsController::ShowMrecBanner(eng::Transform* t) {
  AdsController* ads = ADS();
  if (!ads || !ads->show_admob_banner || !ads->show_mrec_admob || !ads->hien_qc) return;
  eng::Log::Info("Creating mrec banner view");
  HideMrecBanner();
  mrecBannerView_ = services::BannerView::Create(MrecBannerAdUnitId(), services::AdSize::MediumRectangle,
                                                 services::AdPosition::TopLeft);
  // The size in pixels comes from the view itself, so the view is created first and moved to its
  // place afterwards.
  const int w = static_cast<int>(mrecBannerView_->GetWidthInPixels());
  const int h = static_cast<int>(mrecBannerView_->GetHeightInPixels());
  // A medium rectangle is 300 units wide, so this is the number of pixels per unit: a 900-pixel
  // view gives 3.
  const float ratio = static_cast<float>(w) / 300.0f;
  // Without an anchor the view is centred on the screen.
  eng::Vec2 p{eng::Screen::width() / 2.0f, eng::Screen::height() / 2.0f};
  if (t) {
    // A UI object's world position is already in screen pixels; a scene object's goes through
    // the main camera.
    // A panel opened this frame has not been laid out yet: bring its boxes in line first.
    auto* rect = t->gameObject().GetComponent<eng::ui::RectTransform>();
    if (rect) rect->ForceUpdate();
    const eng::Vec3 world = t->position();
    eng::Camera* camera = eng::Camera::main();
    // Without a main camera, a scene object's world coordinates are used as they are.
    if (rect || !camera)
      p = {world.x, world.y};
    else {
      const eng::Vec3 s = camera->WorldToScreenPoint(world);
      p = {s.x, s.y};
    }
  }
  // Screen origin at the bottom left; the view is placed from the top left. Only the height
  // flips: measuring x from the right as well would mirror an anchor off the centre line.
  const int x = static_cast<int>(p.x - static_cast<float>(w / 2));
  // On a 1080x1920 screen with a 900x750 view and an anchor at (540, 960), x is 540 - 450 = 90 and
  // y is 1920 - 960 - 375 = 585. Divided by a ratio of 3, the view goes to (30, 195).
  const int y = static_cast<int>(eng::Screen::height() - p.y - static_cast<float>(h / 2));
  mrecBannerView_->SetPosition(static_cast<int>(x / ratio), static_cast<int>(y / ratio));
  ListenToBanner(*mrecBannerView_, "Mrec Banner view", "Mrec Banner");
}

// Clearing the pointer also lets the next banner reload ask for a collapsible banner again.
void GoogleMobileAdsController::HideMrecBanner() {
  if (!mrecBannerView_) return;
  eng::Log::Info("Destroying mrec banner view.");
  mrecBannerView_->Destroy();
  mrecBannerView_.reset();
}

// Has to be called once for each new view, since the listeners are tied to that view. The name and
// format are copied into strings the listeners own; v is a plain pointer and keeps nothing alive,
// so the view must still exist whenever a listener runs.
void GoogleMobileAdsController::ListenToBanner(services::BannerView& view, const char* name, const char* format) {
  eng::Ref<GoogleMobileAdsController> self(this);
  std::string x = name;
  services::BannerView* v = &view;
  view.OnBannerAdLoaded.AddListener([x, v] { eng::Log::Info(x, " loaded an ad with response : ", v->GetResponseInfo().ToString()); });
  view.OnBannerAdLoadFailed.AddListener([x](const std::string& e) { eng::Log::Error(x, " failed to load an ad with error : ", e); });
  view.OnAdImpressionRecorded.AddListener([x] { eng::Log::Info(x, " recorded an impression."); });
  view.OnAdClicked.AddListener([x, self] {
    eng::Log::Info(x, " was clicked.");
    if (!self) return;
    // ResumeCheck reads this when the player comes back from the advert's page and then skips the
    // resume advert.
    if (AdsController* ads = self->ADS()) ads->bannerClicked = true;
  });
  view.OnAdFullScreenContentOpened.AddListener([x] { eng::Log::Info(x, " full screen content opened."); });
  view.OnAdFullScreenContentClosed.AddListener([x] { eng::Log::Info(x, " full screen content closed."); });
  std::string f = format;
  view.OnAdPaid.AddListener([self, x, f, v](const services::AdValue& value) {
    if (self) self->ReportPaid(x.c_str(), f.c_str(), value, v->GetResponseInfo(), false);
  });
}

// --- App-open ----------------------------------------------------------------------------------

void GoogleMobileAdsController::LoadAppOpenAd() {
  AdsController* ads = ADS();
  if (!ads || !ads->show_open_ads || !ads->hien_qc) return;
  // The held advert is destroyed before the new request, so until the load succeeds
  // AppOpenAdIsAvailable returns false.
  if (appOpenAd_) {
    appOpenAd_->Destroy();
    appOpenAd_.reset();
  }
  eng::Log::Info("Loading the app open ad.");
  const std::string unit = ads->is_open_ads == 1 ? AppOpenAdLiftoffUnitId() : AppOpenAdUnitId();
  eng::Ref<GoogleMobileAdsController> self(this);
  services::AppOpenAd::Load(unit, {}, [self](std::shared_ptr<services::AppOpenAd> ad, std::optional<std::string> error) {
    // The answer arrives later, when this object may be gone.
    if (!self) return;
    if (!ad || error) {
      eng::Log::Error("app open ad failed to load an ad with error : ", error.value_or("no advert"));
      return;
    }
    eng::Log::Info("App open ad loaded with response : ", ad->GetResponseInfo().ToString());
    // Counted from the moment of loading, not of the request: an advert loaded at 10:00 is refused
    // from 14:00 on.
    self->appOpenAdExpireTime = Now() + std::chrono::hours(4);
    self->appOpenAd_ = ad;
    AdsController* facade = self->ADS();
    // With show_open_ads_first_open off, the first successful load finds IsFirst at 0, sets it to
    // 1 and shows nothing; later loads find 1 and go on to show. With the flag on, every load
    // does, and IsFirst is not written.
    if ((facade && facade->show_open_ads_first_open) || eng::Preferences::GetInt("IsFirst", 0) == 1)
      eng::Run(ShowAppOpenLater(self));
    else
      eng::Preferences::SetInt("IsFirst", 1);
  });
}

eng::Task GoogleMobileAdsController::ShowAppOpenLater(eng::Ref<GoogleMobileAdsController> self) {
  co_await eng::WaitForSecondsRealtime(0.2f);
  // Availability, scene and showing state are all tested in ShowAppOpenAd, after the wait, as they
  // may have changed in the meantime.
  if (self) self->ShowAppOpenAd();
}

void GoogleMobileAdsController::ShowAppOpenAd() {
  if (!AppOpenAdIsAvailable() || isShowingAppOpenAd_) return;
  eng::Scene* active = eng::SceneManager::GetActiveScene();
  // A slow load can finish after the game has moved on; the advert is then kept but not put over
  // another scene.
  if (!active || active->name() != "SplashScene") return;
  // Listeners go on before Show, so that the opening, impression and payment events are not
  // missed.
  ListenToAppOpen(*appOpenAd_);
  appOpenAd_->Show();
}

void GoogleMobileAdsController::ListenToAppOpen(services::AppOpenAd& ad) {
  eng::Ref<GoogleMobileAdsController> self(this);
  services::AppOpenAd* a = &ad;
  ad.OnAdPaid.AddListener([self, a](const services::AdValue& value) {
    if (!self) return;
    AdsController* ads = self->ADS();
    // The label follows is_open_ads as it stands at payment, the same setting that chose the unit
    // at load.
    const char* format = ads && ads->is_open_ads == 1 ? "Open_Ad_Liftoff" : "Open_Ad";
    self->ReportPaid("App open ad", format, value, a->GetResponseInfo(), true);
  });
  ad.OnAdImpressionRecorded.AddListener([] { eng::Log::Info("App open ad recorded an impression."); });
  ad.OnAdClicked.AddListener([] { eng::Log::Info("App open ad was clicked."); });
  ad.OnAdFullScreenContentOpened.AddListener([] { eng::Log::Info("App open ad full screen content opened."); });
  ad.OnAdFullScreenContentClosed.AddListener([self] {
    eng::Log::Info("App open ad full screen content closed.");
    if (!self) return;
    self->isShowingAppOpenAd_ = true;
    self->LoadAppOpenAd();
    self->appOpenAdClose = true;
  });
  ad.OnAdFullScreenContentFailed.AddListener([self](const std::string& e) {
    eng::Log::Error("App open ad failed to open full screen content with error : ", e);
    if (!self) return;
    self->isShowingAppOpenAd_ = false;
    self->LoadAppOpenAd();
  });
}

// --- Revenue -----------------------------------------------------------------------------------

void GoogleMobileAdsController::ReportPaid(const char* who, const char* format, const services::AdValue& v,
                                           const services::ResponseInfo& info, bool usdForAttribution) {
  eng::Log::Info(who, " paid ", v.valueMicros, " ", v.currencyCode, ".");
  // The SDK counts in millionths of the currency unit: 1250000 becomes 1.25.
  const float value = static_cast<float>(v.valueMicros) / 1000000.0f;
  services::Analytics::Current().LogEvent("ad_impression", {{"ad_platform", std::string("Admob")},
                                                             {"ad_source", info.adSourceName},
                                                             {"ad_unit_name", info.adSourceId},
                                                             {"ad_format", std::string(format)},
                                                             {"currency", v.currencyCode},
                                                             {"value", static_cast<double>(value)}});
  // The same payment is reported twice, to analytics above and to attribution here, so a change to
  // the value or the unit id has to reach both.
  services::AdRevenueReport report;
  report.monetizationNetwork = "Admob";
  report.mediationNetwork = services::BannerSdk::kMediationKind;
  report.revenue = value;
  report.currency = usdForAttribution ? "USD" : v.currencyCode;
  report.extras = {{"ad_type", format}, {"ad_unit", info.adSourceId}, {"af_quantity", "1"}};
  services::Attribution::Current().AdRevenue(report);
}
