// The mediation and banner controllers: one start, rewarded and interstitial callbacks, the
// interstitial reload check, impression reports; banner reloads (collapsible while no MREC is
// up), the MREC's place and its normal banner, app-open rules on the first launch, expiry and
// once per run, and the paid event's micros.
#include "eng/core/Log.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/storage/Preferences.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/RectTransform.h"
#include "game/ads/AdsFixture.h"
#include "services/ads/BannerSdk.h"

namespace {

using services::AdFormat;

TEST_F(AdsTest, TheMediationSdkStartsOncePerRun) {
  mediation->SetAdsTrackingAndInitIronsource();
  mediation->SetAdsTrackingAndInitIronsource();
  EXPECT_TRUE(mediation->hasInitIronsource);
  EXPECT_TRUE(sdk().initialized());
  EXPECT_TRUE(sdk().qualityStarted());
  // The fixture's loads take 0.5 s, so one second is enough for the first rewarded video to become
  // available.
  Seconds(1);
  // Subscribed once: one rewarded availability gives one attribution event.
  const auto names = AttributionNames();
  // Were the second call to subscribe again, the same availability would be counted twice.
  EXPECT_EQ(std::count(names.begin(), names.end(), "af_rewarded_api_called"), 1);
}

// A refused start leaves hasInitIronsource false, so a later call can try again. Being offline and
// having hien_qc off are tried one at a time, and each is enough to refuse.
TEST_F(AdsTest, OfflineOrSwitchedOffTheSdkWaitsForALaterCall) {
  Offline();
  mediation->SetAdsTrackingAndInitIronsource();
  EXPECT_FALSE(mediation->hasInitIronsource);
  eng::Application::ForceReachability(eng::NetworkReachability::ReachableViaCarrierDataNetwork);
  ads->hien_qc = false;
  mediation->SetAdsTrackingAndInitIronsource();
  EXPECT_FALSE(mediation->hasInitIronsource);
  ads->hien_qc = true;
  mediation->SetAdsTrackingAndInitIronsource();
  EXPECT_TRUE(mediation->hasInitIronsource);
}

TEST_F(AdsTest, ARewardWithNoCallbackEverSetLogsAndRunsNothing) {
  StartSdks();
  eng::LogCapture captured;
  // The reward event is raised directly, with no rewarded video asked for, so there is no callback
  // to run; the controller must log that and carry on.
  sdk().rewardedRewarded.Invoke();
  EXPECT_EQ(captured.Count(eng::LogLevel::Error, "no ads earned event fired"), 1);
}

TEST_F(AdsTest, InterstitialsAreReloadedEveryThirtySecondsOfGameTime) {
  // StartSdks loads an interstitial itself, so the count is taken after it.
  StartSdks();
  // The first check passes once the game clock is past 30 s.
  const int before = sdk().interstitialLoads();
  ads->ShowInterstitial(nullptr, "Inter_afk");
  // The scripted network lets an interstitial close after 0.5 s, so 0.6 s is just long enough.
  Seconds(0.6);
  CloseShowing();
  Seconds(0.2);
  // Showing used up the loaded interstitial, and closing it does not load another; only the
  // periodic check does.
  EXPECT_FALSE(sdk().IsInterstitialReady());
  // With the start-up and the advert, the waits so far come to about 29.8 s, just short of the
  // check. The next 3 s carry the clock past 30 s and exactly one load follows.
  Seconds(28);
  EXPECT_EQ(sdk().interstitialLoads(), before);
  Seconds(3);
  EXPECT_EQ(sdk().interstitialLoads(), before + 1);
  // The reload needs its 0.5 s before the interstitial counts as ready.
  Seconds(1);
  EXPECT_TRUE(sdk().IsInterstitialReady());
}

TEST_F(AdsTest, ImpressionsReportRevenueToAnalyticsAndAttribution) {
  StartSdks();
  // One impression: the revenue sent, the number expected in both reports, and the four-decimal
  // text expected in the attribution extras.
  struct Case {
    std::optional<double> revenue;
    double value;
    const char* text;
  };
  // The cases are an ordinary revenue, none at all, which is reported as 0, and one too small for
  // four decimals: 0.00004 becomes "0.0000" in the text while the number keeps its full value.
  for (const Case& c : {Case{0.0125, 0.0125, "0.0125"}, Case{std::nullopt, 0, "0.0000"}, Case{0.00004, 0.00004, "0.0000"}}) {
    // Both recorders are emptied for each case, so the expected count of one holds every time
    // round.
    store.analytics->Clear();
    store.attribution->Clear();
    services::ImpressionData d{"SomeNetwork", "instance-3", "interstitial", c.revenue};
    sdk().impressionSuccess.Invoke(&d);
    const auto events = store.analytics->Events("ad_impression");
    ASSERT_EQ(events.size(), 1u);
    const services::AnalyticsParams want{{"ad_platform", std::string("ironSource")}, {"ad_source", std::string("SomeNetwork")},
                                         {"ad_unit_name", std::string("instance-3")}, {"ad_format", std::string("interstitial")},
                                         {"currency", std::string("USD")},           {"value", c.value}};
    // The sizes must match before the loop, which indexes both lists together; the order of the
    // parameters is checked as well.
    ASSERT_EQ(events[0].params.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(events[0].params[i].name, want[i].name);
      EXPECT_EQ(events[0].params[i].value, want[i].value) << want[i].name;
    }
    ASSERT_EQ(store.attribution->revenues().size(), 1u);
    const services::AdRevenueReport& r = store.attribution->revenues()[0];
    EXPECT_EQ(r.monetizationNetwork, "SomeNetwork");
    EXPECT_EQ(r.mediationNetwork, services::MediationSdk::kMediationKind);
    EXPECT_EQ(r.revenue, c.value);
    // The two reports differ on purpose in this check: here the platform is spelt "IronSource" and
    // ad_unit_name holds the advert format, while analytics gets "ironSource" and the instance
    // name.
    const services::AttributionExtras extras{{"ad_platform", "IronSource"}, {"ad_source", "SomeNetwork"},
                                             {"ad_unit_name", "interstitial"}, {"value", c.text}, {"currency", "USD"}};
    EXPECT_EQ(r.extras, extras);
  }
  store.analytics->Clear();
  // The event passes a pointer, which may be null; then nothing is reported.
  sdk().impressionSuccess.Invoke(nullptr);
  EXPECT_TRUE(store.analytics->entries().empty());
}

// Until a banner has loaded, each request asks the SDK again. Once one is loaded, showing and
// hiding reuse it, so the count of loads stays at two to the end.
TEST_F(AdsTest, TwoBannerRequestsBeforeTheLoadAskTwiceThenTheShownBannerStays) {
  ads->show_ironsource_banner = true;
  StartSdks();
  const int before = sdk().bannerLoads();
  mediation->ShowBanner();
  mediation->ShowBanner();
  EXPECT_EQ(sdk().bannerLoads(), before + 2);
  Seconds(1);
  EXPECT_TRUE(sdk().bannerOnScreen());
  mediation->ShowBanner();
  EXPECT_EQ(sdk().bannerLoads(), before + 2);
  // Hiding goes through the facade and takes the banner off the screen without throwing it away.
  ads->HideBanner();
  EXPECT_FALSE(sdk().bannerOnScreen());
  mediation->ShowBanner();
  EXPECT_TRUE(sdk().bannerOnScreen()) << "shown again without a new load";
  EXPECT_EQ(sdk().bannerLoads(), before + 2);
}

// --- The banner controller ---------------------------------------------------------------------

class BannerTest : public AdsTest {
 protected:
  // Sets the banner reload period to 5 s, which is why the tests below wait 5.1 s to get past one
  // reload. Each test calls InitBanner itself.
  BannerTest() {
    ads->timeReloadCollapAd = 5;
    banners->Init();
    Frames(2);
  }
  std::string Extra(const char* key) const {
    const auto& extras = banners->bannerView()->lastRequest().extras;
    auto it = extras.find(key);
    return it == extras.end() ? "<none>" : it->second;
  }
};

TEST_F(BannerTest, ReloadsAskForACollapsibleBannerWhileNoMrecIsUp) {
  banners->InitBanner();
  ASSERT_NE(banners->bannerView(), nullptr);
  // The first request is for a normal banner; only the reload asks for a collapsible one.
  EXPECT_EQ(Extra("collapsible"), "<none>");
  EXPECT_EQ(Extra("collapsible_request_id").size(), 36u);
  EXPECT_TRUE(banners->reloadCountingDown());
  Seconds(5.1);
  // The same view counts two loads, the first and the reload, so the reload did not make a new
  // view. The countdown then runs again for the next one.
  EXPECT_EQ(banners->bannerView()->loads(), 2);
  EXPECT_EQ(Extra("collapsible"), "bottom");
  EXPECT_TRUE(banners->reloadCountingDown());
}

TEST_F(BannerTest, ACollapsibleBannerOpensLargeOverTheGameAndItsFoldLeavesTheStrip) {
  // Measures the body's own height, so an opened banner and its folded strip can be compared.
  auto height = [](services::AdOverlay* o) { return eng::ui::RequireRect(o->body()->gameObject()).sizeDelta().y; };
  banners->InitBanner();
  Seconds(1);
  services::AdOverlay* first = banners->bannerView()->overlay();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->expanded()) << "the first load is a normal banner";
  EXPECT_EQ(first->foldButton(), nullptr);
  // The normal banner's height is the yardstick: the opened one must be over three times as tall,
  // and the folded one exactly this tall again.
  const float strip = height(first);

  Seconds(5.5);  // the reload asks for a collapsible one, which opens large
  // The overlay is fetched again because the reload may have put up a different one.
  services::AdOverlay* opened = banners->bannerView()->overlay();
  ASSERT_NE(opened, nullptr);
  ASSERT_TRUE(opened->expanded());
  ASSERT_NE(opened->foldButton(), nullptr);
  EXPECT_GT(height(opened), 3 * strip);

  opened->foldButton()->onClick.Invoke();
  EXPECT_FALSE(opened->expanded());
  EXPECT_FLOAT_EQ(height(opened), strip);
  // The button still exists after the fold but is inactive, so the player is not offered a second
  // fold.
  EXPECT_FALSE(opened->foldButton()->gameObject().activeSelf());
  opened->Fold();  // a second fold changes nothing
  EXPECT_FLOAT_EQ(height(opened), strip);
}

// Hiding drops the banner view altogether, but the reload countdown goes on and makes a new one.
TEST_F(BannerTest, AHiddenBannerComesBackAtTheNextReload) {
  banners->InitBanner();
  Seconds(1);
  ads->HideBanner();
  EXPECT_EQ(banners->bannerView(), nullptr);
  // With the second before it this makes 5.2 s, just past the 5 s reload; the next second gives
  // the new banner time to load.
  Seconds(4.2);
  ASSERT_NE(banners->bannerView(), nullptr);
  Seconds(1);
  EXPECT_TRUE(banners->bannerView()->onScreen());
}

TEST_F(BannerTest, AnMrecReplacesTheBannerWithANormalOneAndSitsOverItsAnchor) {
  banners->InitBanner();
  Seconds(1);
  // An anchor at the centre of the screen, as a UI object's world position (screen pixels).
  eng::GameObject* anchor = eng::GameObject::Create("Mrec Anchor");
  // (270, 480) is the middle of the fixture's 540 by 960 screen.
  anchor->transform().SetPosition({270, 480, 0});
  banners->InitMrecBanner(&anchor->transform());
  ASSERT_NE(banners->mrecBannerView(), nullptr);
  // A count of 1 means a new view: a reload of the old one would have counted 2.
  EXPECT_EQ(banners->bannerView()->loads(), 1) << "the banner is made again";
  EXPECT_EQ(Extra("collapsible"), "<none>");
  const services::BannerView& mrec = *banners->mrecBannerView();
  const float w = mrec.GetWidthInPixels(), h = mrec.GetHeightInPixels();
  // The advert is 300 dp wide, so w / 300 is the number of pixels in a dp. Were w 450, the left
  // edge would lie (540 - 450) / 2 = 45 pixels in, and 45 / 1.5 gives 30 dp.
  EXPECT_FLOAT_EQ(mrec.positionDp().x, static_cast<float>(static_cast<int>((540 - w) / 2 / (w / 300))));
  // World y grows upwards while the advert's y is measured down from the top, so the anchor is
  // first turned round (960 - 480); half the height then centres the advert on it.
  EXPECT_FLOAT_EQ(mrec.positionDp().y, static_cast<float>(static_cast<int>((960 - 480 - static_cast<int>(h) / 2) / (w / 300))));
  // A reload falls due in this time, and it must still ask for a normal banner.
  Seconds(5.1);
  EXPECT_EQ(Extra("collapsible"), "<none>") << "no collapsible reload while the MREC is up";
  // With the MREC gone, the next reload is free to be collapsible again.
  banners->HideMrecBanner();
  Seconds(5.1);
  EXPECT_EQ(Extra("collapsible"), "bottom");
}

TEST_F(BannerTest, AnMrecIsCentredOnItsAnchorWhereverTheAnchorIs) {
  // Anchors in screen pixels from the bottom left of a 540 by 960 screen; off the centre line the
  // advert must stay on the anchor's side, not be mirrored across.
  for (const eng::Vec2 p : {eng::Vec2{270, 480}, eng::Vec2{400, 300}, eng::Vec2{150, 700}}) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    eng::GameObject* anchor = eng::GameObject::Create("Mrec Anchor");
    anchor->transform().SetPosition({p.x, p.y, 0});
    banners->InitMrecBanner(&anchor->transform());
    ASSERT_NE(banners->mrecBannerView(), nullptr);
    const services::BannerView& mrec = *banners->mrecBannerView();
    // The sizes are cut to whole pixels before they are halved, as in the position being checked.
    // A width of 451 halves to 225, and keeping the fraction could shift the result by a dp.
    const int w = static_cast<int>(mrec.GetWidthInPixels()), h = static_cast<int>(mrec.GetHeightInPixels());
    const float ratio = static_cast<float>(w) / 300;
    EXPECT_FLOAT_EQ(mrec.positionDp().x, static_cast<float>(static_cast<int>(static_cast<float>(static_cast<int>(p.x) - w / 2) / ratio)));
    EXPECT_FLOAT_EQ(mrec.positionDp().y, static_cast<float>(static_cast<int>(static_cast<float>(static_cast<int>(960 - p.y) - h / 2) / ratio)));
    // Taken down so that the next anchor starts with no MREC up.
    banners->HideMrecBanner();
  }
}

TEST_F(BannerTest, AnAnchorOnAPanelOpenedThisFrameIsReadWhereItIsLaidOut) {
  // A UI anchor 100 canvas units above the bottom centre (50 pixels on a 540 by 960 screen), on
  // a panel built hidden and opened in the frame that asks for the MREC.
  eng::GameObject* canvas = eng::GameObject::Create("Panel");
  // The panel is hidden before its canvas is added, so nothing on it has been active when the
  // frames below run.
  canvas->SetActive(false);
  canvas->AddComponent<eng::ui::Canvas>();
  eng::ui::RectTransform* anchor = eng::ui::CreateUiObject("Mrec", &eng::ui::RequireRect(*canvas));
  anchor->SetAnchors({0.5f, 0}, {0.5f, 0});
  anchor->SetAnchoredPosition({0, 100});
  Frames(2);
  // No frame runs between opening the panel and asking for the MREC, so the position must be
  // worked out during the call itself and not left to the next frame's layout.
  canvas->SetActive(true);
  banners->InitMrecBanner(&anchor->transform());
  ASSERT_NE(banners->mrecBannerView(), nullptr);
  const services::BannerView& mrec = *banners->mrecBannerView();
  const int w = static_cast<int>(mrec.GetWidthInPixels()), h = static_cast<int>(mrec.GetHeightInPixels());
  const float ratio = static_cast<float>(w) / 300;
  // The anchor is at the horizontal centre, 270 pixels from either side.
  EXPECT_FLOAT_EQ(mrec.positionDp().x, static_cast<float>(static_cast<int>(static_cast<float>(540 - 270 - w / 2) / ratio)));
  // 100 canvas units at half scale are 50 pixels, so the anchor lies 960 - 50 = 910 pixels below
  // the top.
  EXPECT_FLOAT_EQ(mrec.positionDp().y, static_cast<float>(static_cast<int>(static_cast<float>(960 - 50 - h / 2) / ratio)));
}

TEST_F(BannerTest, PaidEventsConvertMicrosToDollars) {
  struct Case {
    long long micros;
    const char* currency;
    double value;
  };
  banners->InitBanner();
  Seconds(1);
  // The expected value is divided as float and then widened, as the report is. 2500 / 1000000
  // worked out in double differs from it in the last digits, and the checks below are exact.
  for (const Case& c : {Case{2500, "EUR", double(2500.0f / 1000000.0f)}, Case{1, "USD", double(1.0f / 1000000.0f)}}) {
    store.analytics->Clear();
    store.attribution->Clear();
    banners->bannerView()->OnAdPaid.Invoke({c.micros, c.currency});
    const auto events = store.analytics->Events("ad_impression");
    ASSERT_EQ(events.size(), 1u);
    // The parameters are read by position: 0 is the platform, 3 the format, 4 the currency and 5
    // the value.
    EXPECT_EQ(std::get<std::string>(events[0].params[0].value), "Admob");
    EXPECT_EQ(std::get<std::string>(events[0].params[3].value), "Collapsible Banner");
    // The currency is passed on as it came: 2500 micros of EUR are reported as 0.0025 EUR, with no
    // exchange into dollars.
    EXPECT_EQ(std::get<std::string>(events[0].params[4].value), c.currency);
    EXPECT_EQ(std::get<double>(events[0].params[5].value), c.value);
    ASSERT_EQ(store.attribution->revenues().size(), 1u);
    EXPECT_EQ(store.attribution->revenues()[0].currency, c.currency);
    EXPECT_EQ(store.attribution->revenues()[0].extras[0], (std::pair<std::string, std::string>{"ad_type", "Collapsible Banner"}));
  }
}

TEST_F(BannerTest, AClickedBannerMarksTheFacade) {
  banners->InitBanner();
  Seconds(1);
  // Raises the click event as the network would; the facade's flag must follow.
  banners->bannerView()->OnAdClicked.Invoke();
  EXPECT_TRUE(ads->bannerClicked);
}

// --- App-open adverts --------------------------------------------------------------------------

class AppOpenTest : public AdsTest {
 protected:
  // Loads an empty scene under the start-up scene's name. The controllers were made before it by
  // the base fixture and have to outlive the load.
  AppOpenTest() {
    // App-open adverts show only over the start-up scene.
    eng::SceneManager::RegisterBuilder("SplashScene", [](eng::Scene&) {});
    eng::SceneManager::LoadScene("SplashScene");
    Frames(2);
  }
  // Kept out of the constructor so that a test can first set the stored IsFirst and the facade's
  // switches, which decide what happens when the first advert loads. One second covers the 0.5 s
  // load.
  void Start() {
    banners->Init();
    Seconds(1);
  }
};

// One launch: what is stored and allowed beforehand, whether the advert should show, and what
// IsFirst should hold afterwards.
struct FirstOpenCase {
  const char* name;
  bool isFirstStored, showFirstOpen;
  bool shown;
  int isFirstAfter;
};

class AppOpenFirstLaunch : public AppOpenTest, public ::testing::WithParamInterface<FirstOpenCase> {};

TEST_P(AppOpenFirstLaunch, ShowsAfterTheFirstLoadOnlyWhenAllowed) {
  const FirstOpenCase& c = GetParam();
  // A fresh install has no such key at all, so it is written only for the later launch.
  if (c.isFirstStored) eng::Preferences::SetInt("IsFirst", 1);
  ads->show_open_ads_first_open = c.showFirstOpen;
  Start();
  EXPECT_EQ(Showing() != nullptr, c.shown);
  EXPECT_EQ(eng::Preferences::GetInt("IsFirst"), c.isFirstAfter);
}

// A fresh install shows nothing and sets IsFirst to 1. When the first-open switch is on, it shows
// the advert and IsFirst still reads 0. A later launch shows it even with the switch off.
INSTANTIATE_TEST_SUITE_P(AppOpen, AppOpenFirstLaunch,
                         ::testing::Values(FirstOpenCase{"FreshInstall", false, false, false, 1},
                                           FirstOpenCase{"FreshInstallAllowed", false, true, true, 0},
                                           FirstOpenCase{"LaterLaunch", true, false, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppOpenTest, AtMostOneAppOpenAdvertARunAndItTellsTheLoadingBar) {
  // Marks a later launch, so the advert shows as soon as it has loaded.
  eng::Preferences::SetInt("IsFirst", 1);
  // The flag is static and outlasts each test's controllers, so it is reset by hand before it is
  // watched.
  GoogleMobileAdsController::appOpenAdClose = false;
  Start();
  ASSERT_NE(Showing(), nullptr);
  EXPECT_EQ(Showing()->kind(), services::AdOverlay::Kind::AppOpen);
  Seconds(0.6);
  CloseShowing();
  Frames(1);
  EXPECT_TRUE(GoogleMobileAdsController::appOpenAdClose);
  GoogleMobileAdsController::appOpenAdClose = false;
  Seconds(1);
  EXPECT_NE(banners->appOpenAd(), nullptr) << "another one is loaded";
  // A loaded advert is at hand and the scene is the right one, so only the limit of one per run
  // can refuse this.
  banners->ShowAppOpenAd();
  EXPECT_EQ(Showing(), nullptr) << "but never shown in this run";
}

TEST_F(AppOpenTest, AnExpiredOrOffSceneAppOpenAdvertIsNotShown) {
  ads->show_open_ads_first_open = false;
  Start();  // first launch: loaded, kept, not shown
  ASSERT_NE(banners->appOpenAd(), nullptr);
  // Puts the expiry one second in the past, so the loaded advert counts as too old although it is
  // still held.
  banners->appOpenAdExpireTime = GoogleMobileAdsController::Clock::now() - std::chrono::seconds(1);
  banners->ShowAppOpenAd();
  EXPECT_EQ(Showing(), nullptr);
  // Moves the expiry an hour ahead, so that after the scene change age can no longer be the reason
  // for the refusal.
  banners->appOpenAdExpireTime = GoogleMobileAdsController::Clock::now() + std::chrono::hours(1);
  eng::SceneManager::RegisterBuilder("MasterScene", [](eng::Scene&) {});
  eng::SceneManager::LoadScene("MasterScene");
  Frames(2);
  banners->ShowAppOpenAd();
  EXPECT_EQ(Showing(), nullptr);
}

TEST_F(AppOpenTest, TheAlternateUnitReportsItsOwnFormat) {
  eng::Preferences::SetInt("IsFirst", 1);
  // Set before Start, because the unit is chosen when the advert is loaded.
  ads->is_open_ads = 1;
  Start();
  ASSERT_NE(banners->appOpenAd(), nullptr);
  EXPECT_EQ(banners->appOpenAd()->unitId(), banners->AppOpenAdLiftoffUnitId());
  const auto events = store.analytics->Events("ad_impression");
  // The advert was loaded and shown once, so one impression is expected, with its format at
  // position 3.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(std::get<std::string>(events[0].params[3].value), "Open_Ad_Liftoff");
  ASSERT_EQ(store.attribution->revenues().size(), 1u);
  EXPECT_EQ(store.attribution->revenues()[0].currency, "USD");
}

}  // namespace
