// The start of the advert services: the fetch's completion event, the remote settings read by
// type (with the offline values for numbers the document lacks), and the consent flow between
// them and the advert SDKs.
#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "ads/FireBaseRemoteConfig.h"
#include "ads/UMPManager.h"
#include "eng/core/Log.h"
#include "eng/input/Input.h"
#include "eng/ui/Button.h"
#include "eng/storage/Preferences.h"
#include "game/ads/AdsFixture.h"
#include "services/ads/BannerSdk.h"
#include "services/config/RemoteConfig.h"
#include "services/consent/Consent.h"

namespace {

// Adds the consent manager and a real fetch to the advert fixture. FetchDocument hands the
// settings over through the completion event, whose listener calls FireBaseLoad, so a test can
// check the fields as soon as it returns.
class StartUpTest : public AdsTest {
 protected:
  StartUpTest() {
    ump = eng::GameObject::Create("UMPManager")->AddComponent<UMPManager>();
    // Tests begin outside the consent region, so a form appears only after a switch to "EEA" or
    // with the debug geography.
    Region("other");
  }
  // Configures the service with a fresh settings object, so whatever else was set before goes back
  // to its default.
  static void Region(const std::string& region) {
    services::ConsentSettings s;
    s.region = region;
    services::ConsentInformation::Current().Configure(s);
  }
  // Serves `doc` from a file and runs the start-up fetch until its completion event.
  void FetchDocument(const nlohmann::json& doc, double minimumInterval = 0) {
    const std::string path = store.dir + "/remote.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // fetch reads it.
    std::ofstream(path) << doc.dump();
    services::RemoteConfigSettings s;
    s.url = "file://" + path;
    // With 0 a repeated fetch goes through; a large interval makes the second one hit the
    // throttle.
    s.minimumFetchIntervalSeconds = minimumInterval;
    services::RemoteConfig::DefaultInstance().Configure(s);
    // The component and its listener are made once and reused. A second listener would count each
    // event twice and load the settings twice.
    if (!remote) {
      eng::GameObject* go = eng::GameObject::Create("FireBase");
      remote = go->AddComponent<FireBaseRemoteConfig>();
      remote->onFireBaseRemoteConfigLoad.AddListener([this] {
        ++loads;
        ads->FireBaseLoad();
      });
    } else {
      remote->FetchDataAsync();
    }
    // Read after the fetch was started, so the event has to arrive during the frames below and not
    // from within the starting call.
    const int before = loads;
    // Frames deliver the event and the sleep gives the fetch real time. With at least 1 ms a
    // round, a fetch that never completes gives up after three seconds or a little more instead of
    // hanging.
    for (int i = 0; i < 3000 && loads == before; ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal assertion leaves just this helper; the calling test still runs on to its own checks.
    ASSERT_GT(loads, before) << "the completion event never came";
  }
  // The numbers differ from their offline values (ads_interval 40 against 25, is_open_ads 1
  // against 0), so a setting that was not read shows up. The fractions in 45.5, 12.9 and 35.7
  // reveal how each field converts its number.
  static nlohmann::json Document() {
    return {{"time_reload_collap_ad", 45.5}, {"ads_afk", 12.9},  {"ads_interval", 40},          {"rating_location", 3},
            {"resume_ads", false},          {"swipe_speed", 35.7}, {"rating_popup", false},     {"show_Fps", true},
            {"show_open_ads_first_open", true}, {"show_mrec_admob", false}, {"show_open_ads", false}, {"show_UMP", false},
            {"show_ironsource_banner", true}, {"show_admob_banner", false}, {"hien_qc", true},    {"is_open_ads", 1}};
  }

  UMPManager* ump = nullptr;
  // Null until the first FetchDocument, which uses this to tell a first fetch from a repeated one.
  FireBaseRemoteConfig* remote = nullptr;
  // Completion events seen so far, throttled fetches included.
  int loads = 0;
};

TEST_F(StartUpTest, TheFetchedSettingsArriveByTypeAndStartTheSdkWithoutAForm) {
  FetchDocument(Document());
  EXPECT_EQ(eng::Preferences::GetInt("Data_Ready"), 1);
  EXPECT_FLOAT_EQ(ads->timeReloadCollapAd, 45.5f);
  // 12.9 becomes 12; rounding would give 13.
  EXPECT_EQ(ads->ads_interval_afk, 12) << "doubles are truncated";
  EXPECT_EQ(ads->ads_interval, 40);
  EXPECT_EQ(ads->rating_location, 3);
  EXPECT_FALSE(ads->resume_ads);
  // The document holds tenths. The cut comes before the division, otherwise the result would be
  // 3.57.
  EXPECT_FLOAT_EQ(ads->swipe_speed, 3.5f) << "35.7 → 35 → 3.5";
  EXPECT_FALSE(ads->rating_popup);
  EXPECT_TRUE(ads->showFps);
  EXPECT_TRUE(ads->show_open_ads_first_open);
  EXPECT_FALSE(ads->show_mrec_admob);
  EXPECT_FALSE(ads->show_open_ads);
  EXPECT_FALSE(ads->ShowUMP);
  EXPECT_TRUE(ads->show_ironsource_banner);
  EXPECT_FALSE(ads->show_admob_banner);
  EXPECT_EQ(ads->is_open_ads, 1);
  EXPECT_TRUE(mediation->hasInitIronsource) << "show_UMP off: the SDKs start at once";
  // The consent service was not even asked for an update.
  EXPECT_EQ(services::ConsentInformation::Current().updates(), 0);
}

// One number to leave out: its key in the document, the field it fills, which may be spelt
// differently, and the expected fallback.
struct MissingCase {
  const char* key;
  const char* field;
  double offline;  // the value the field keeps
};

class MissingKey : public StartUpTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingKey, ANumberTheDocumentLacksKeepsItsOfflineValueWithOneWarning) {
  nlohmann::json doc = Document();
  doc.erase(GetParam().key);
  eng::LogCapture log;
  FetchDocument(doc);
  // The quotes are part of the searched text, so a longer key that merely contains this one does
  // not count.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, std::string("\"") + GetParam().key + "\""), 1);
  // Any field name not listed here falls through to timeReloadCollapAd, so a case for another
  // field needs its own branch.
  const double got = std::string(GetParam().field) == "ads_interval" ? ads->ads_interval
                     : std::string(GetParam().field) == "swipe_speed" ? ads->swipe_speed
                     : std::string(GetParam().field) == "is_open_ads" ? double(ads->is_open_ads)
                                                                       : ads->timeReloadCollapAd;
  EXPECT_DOUBLE_EQ(got, GetParam().offline);
  // The rest of the settings were still read, and the SDKs still started.
  EXPECT_FALSE(ads->rating_popup);
  EXPECT_EQ(ads->rating_location, 3);
  EXPECT_TRUE(mediation->hasInitIronsource);
}

// Offline values are in the field's unit, not the document's: swipe_speed 3 corresponds to 30 in a
// document. The keys become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(RemoteSettings, MissingKey,
                         ::testing::Values(MissingCase{"ads_interval", "ads_interval", 25},
                                           MissingCase{"swipe_speed", "swipe_speed", 3},
                                           MissingCase{"is_open_ads", "is_open_ads", 0},
                                           MissingCase{"time_reload_collap_ad", "timeReloadCollapAd", 30}),
                         [](const auto& info) { return std::string(info.param.key); });

// Unlike the numbers above, a missing flag does not fall back to an offline value.
TEST_F(StartUpTest, AFlagTheDocumentLacksReadsFalse) {
  nlohmann::json doc = Document();
  doc.erase("hien_qc");
  FetchDocument(doc);
  EXPECT_FALSE(ads->hien_qc) << "a configuration without the master switch turns adverts off";
  // show_UMP is off in this document too, which would otherwise start the SDKs at once; the master
  // switch wins.
  EXPECT_FALSE(mediation->hasInitIronsource);
}

TEST_F(StartUpTest, AThrottledFetchStillRaisesTheEvent) {
  FetchDocument(Document(), 3600);
  // Created after the first fetch, so the count covers the second one alone.
  eng::LogCapture log;
  FetchDocument(Document(), 3600);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(log.Count("Fetch throttled until "), 1);
}

TEST_F(StartUpTest, OfflineTheOfflineValuesHoldAndTheConsentFlowRuns) {
  // A value that is neither the offline nor the document's one, so the 25 below proves that the
  // load wrote the field.
  ads->ads_interval = 99;
  Offline();
  ads->FireBaseLoad();
  EXPECT_EQ(ads->ads_interval, 25);
  EXPECT_FLOAT_EQ(ads->swipe_speed, 3.0f);
  EXPECT_TRUE(ads->ShowUMP);
  // ShowUMP is true offline, so the load asks the consent service once instead of going straight
  // to the SDKs.
  EXPECT_EQ(services::ConsentInformation::Current().updates(), 1);
}

// --- Consent -----------------------------------------------------------------------------------

class ConsentFlow : public StartUpTest {
 protected:
  // Each callback appends its name, so the order of the calls can be compared as a list. The
  // frames let the flow run until it ends or waits at a form.
  void Init() {
    ump->InitUMP([this] { steps.push_back("callback"); }, [this] { steps.push_back("pause"); },
                 [this] { steps.push_back("resume"); });
    Frames(3);
  }
  services::ConsentForm* Form() { return services::ConsentInformation::Current().form(); }
  // Grows over repeated Init calls; clear it before checking a second run on its own.
  std::vector<std::string> steps;
};

// The region would ask for consent, but the failed update ends the flow before the game is paused,
// so there is nothing to resume.
TEST_F(ConsentFlow, AnUpdateErrorGoesStraightToTheCallbackWithoutPausing) {
  Region("EEA");
  Offline();
  Init();
  EXPECT_EQ(steps, (std::vector<std::string>{"callback"}));
  EXPECT_EQ(Form(), nullptr);
}

TEST_F(ConsentFlow, NoFormOutsideTheRegionStillPausesAndResumesFirst) {
  Init();
  EXPECT_EQ(steps, (std::vector<std::string>{"pause", "resume", "callback"}));
  EXPECT_TRUE(services::ConsentInformation::Current().CanRequestAds());
  EXPECT_TRUE(UMPManager::ConsentGiven()) << "no consent is asked for here";
}

// accept picks the button to press; personalised is the answer expected everywhere afterwards.
struct AnswerCase {
  const char* name;
  bool accept;
  bool personalised;
};

class ConsentAnswer : public ConsentFlow, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ConsentAnswer, TheFormResumesTheGameBeforeTheSdksStartWithTheRealAnswer) {
  Region("EEA");
  Init();
  ASSERT_NE(Form(), nullptr);
  // The callback must wait for the answer, so nothing follows the pause while the form is open.
  EXPECT_EQ(steps, (std::vector<std::string>{"pause"}));
  // A finger on the dimmed backdrop, above the card.
  world.input().PointerDown(0, {270, 900});
  Frames(1);
  EXPECT_EQ(eng::Input::touchCount(), 0) << "the form holds the game's pointer";
  world.input().PointerUp(0, {270, 900});
  Frames(1);
  ASSERT_NE(Form(), nullptr) << "a tap beside the buttons answers nothing";
  (GetParam().accept ? Form()->acceptButton() : Form()->declineButton())->onClick.Invoke();
  Frames(1);
  EXPECT_EQ(steps, (std::vector<std::string>{"pause", "resume", "callback"}));
  EXPECT_EQ(Form(), nullptr);
  EXPECT_EQ(UMPManager::ConsentGiven(), GetParam().personalised);

  // The facade's own callback starts the SDKs with that answer; the adverts say which kind.
  mediation->SetAdsTrackingAndInitIronsource();
  Seconds(1.5);
  // The same answer has to reach the mediation SDK, the banner SDK and the advert on screen; a
  // refusal lost on the way would show as true in the Declined case.
  EXPECT_EQ(sdk().consent(), GetParam().personalised);
  EXPECT_EQ(services::BannerSdk::Current().gdprConsent(), GetParam().personalised);
  ads->ShowVideoReward(nullptr, nullptr, "XCoin");
  ASSERT_NE(Showing(), nullptr);
  EXPECT_EQ(Showing()->personalised(), GetParam().personalised);
}

INSTANTIATE_TEST_SUITE_P(Consent, ConsentAnswer,
                         ::testing::Values(AnswerCase{"Accepted", true, true}, AnswerCase{"Declined", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentFlow, TheStoredAnswerSkipsTheFormNextTime) {
  Region("EEA");
  Init();
  ASSERT_NE(Form(), nullptr);
  Form()->declineButton()->onClick.Invoke();
  Frames(1);
  Region("EEA");  // the next start reads the stored answer
  // Drops the first run's steps, so the list below describes the second run alone.
  steps.clear();
  Init();
  EXPECT_EQ(Form(), nullptr);
  EXPECT_EQ(steps, (std::vector<std::string>{"pause", "resume", "callback"}));
  // A stored refusal counts as an answer: it skips the form and still reads as no consent.
  EXPECT_FALSE(UMPManager::ConsentGiven());
}

// The region stays "other" from the constructor, so the form can come only from the debug
// geography.
TEST_F(ConsentFlow, DebugSettingsForceTheRegionAndCarryTheTestDevices) {
  ump->_isDebug = true;
  ump->_testDeviceIds = {"333422B3F7088CEC57E7E9C24342C760"};
  Init();
  const auto& params = services::ConsentInformation::Current().lastParameters();
  ASSERT_TRUE(params.debug.has_value());
  EXPECT_EQ(params.debug->geography, services::DebugGeography::EEA);
  EXPECT_EQ(params.debug->testDeviceHashedIds, ump->_testDeviceIds);
  EXPECT_FALSE(params.tagForUnderAgeOfConsent);
  EXPECT_NE(Form(), nullptr) << "outside the region, the debug geography still asks";

  // The device ids stay set: the flag alone decides, at each Init, whether debug settings are
  // sent.
  ump->_isDebug = false;
  Form()->acceptButton()->onClick.Invoke();
  Init();
  EXPECT_FALSE(services::ConsentInformation::Current().lastParameters().debug.has_value());
}

}  // namespace
