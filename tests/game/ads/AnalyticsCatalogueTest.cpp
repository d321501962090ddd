// The analytics vocabulary as it lands in the durable sink: each operation's line, name,
// parameters in order and value formats byte for byte (the time stamp aside); and the
// "days_playing" property counted from the first run's stored date.
#include <fstream>
#include <functional>

#include "ads/FirebaseAnalyticsController.h"
#include "eng/core/Log.h"
#include "eng/storage/Preferences.h"
#include "game/ads/AdsFixture.h"
#include "services/ads/BannerSdk.h"

namespace {

using Clock = FirebaseAnalyticsController::Clock;

// Swaps the recording analytics of the base fixture for the real file sink, so tests compare the
// text that reaches the disk. Attribution stays recorded by the base fixture.
class AnalyticsCatalogue : public AdsTest {
 protected:
  AnalyticsCatalogue() {
    // The sink has to be in place before the controller's first frame, or the days_playing line
    // sent there would go to the recorder and not to the file.
    previous = services::Analytics::Install(std::make_shared<services::AnalyticsFileSink>());
    fa = eng::GameObject::Create("FirebaseAnalyticsController")->AddComponent<FirebaseAnalyticsController>();
    Frames(1);  // its first frame sends days_playing
  }
  // Runs before the base fixture and its store are torn down, so the earlier sink is back in place
  // while the store still exists. Now is static and would carry a changed clock into later tests,
  // so it is put back as well.
  ~AnalyticsCatalogue() override {
    services::Analytics::Install(previous);
    FirebaseAnalyticsController::Now = [] { return Clock::now(); };
  }
  // The lines written so far, each without its leading time stamp.
  std::vector<std::string> Lines() const {
    // Reads the whole file again on each call, so a line counts only once it can be read back from
    // the disk. A file that cannot be opened gives an empty list.
    std::vector<std::string> out;
    std::ifstream in(store.dir + "/analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const auto at = line.find(",\"kind\"");
      // The match starts at the comma before "kind". Cutting one character after it and adding a
      // new brace drops the stamp and leaves a whole object, {"kind":...}. A line without that key
      // is kept as it is, so a comparison shows it in full.
      out.push_back(at == std::string::npos ? line : "{" + line.substr(at + 1));
    }
    return out;
  }

  std::shared_ptr<services::Analytics> previous;
  FirebaseAnalyticsController* fa = nullptr;
};

// The action is kept as a function and runs only when its row is reached, so clock readings inside
// it, as in LevelWin, are taken at the moment of sending.
struct Row {
  const char* name;
  std::function<void(FirebaseAnalyticsController&)> send;
  const char* line;
};

TEST_F(AnalyticsCatalogue, EveryOperationWritesItsLine) {
  // Feeds the TotalEarn row, which reads the stored total. No total spent is stored, and its row
  // expects "0".
  eng::Preferences::SetInt("totalEarn", 42);
  // The source is spelled differently by the two advert calls: AdsShow writes it in lower case as
  // a parameter, while AdsViewed uses the enumerator's own spelling as the event name. Coin
  // amounts and user properties are written as strings, level times and the percentage as numbers.
  // The 0.4 widens from single to double precision, hence its long tail of digits.
  const std::vector<Row> rows = {
      {"AdsShow", [](auto& f) { f.AdsShow(AdsSource::Suggest); },
       R"({"kind":"event","name":"ads_show","params":{"source":"suggest"}})"},
      {"AdsShowDrawFail", [](auto& f) { f.AdsShow(AdsSource::Draw_fail); },
       R"({"kind":"event","name":"ads_show","params":{"source":"draw_fail"}})"},
      {"AdsViewed", [](auto& f) { f.AdsViewed(AdsSource::Suggest, 3); },
       R"({"kind":"event","name":"Suggest","params":{"level":"lv3"}})"},
      {"AdsViewedRemoveAd", [](auto& f) { f.AdsViewed(AdsSource::Remove_Ad, 12); },
       R"({"kind":"event","name":"Remove_Ad","params":{"level":"lv12"}})"},
      {"EarnCoin", [](auto& f) { f.EarnCoin(150, "win"); },
       R"({"kind":"event","name":"coin_earn","params":{"value":"150","position":"win"}})"},
      {"SpentCoin", [](auto& f) { f.SpentCoin(300, "shop", "Hair_7"); },
       R"({"kind":"event","name":"coin_spent","params":{"value":"300","position":"shop","item":"Hair_7"}})"},
      {"LevelStart", [](auto& f) { f.LogEventLevelStart(); }, R"({"kind":"event","name":"level_start","params":{}})"},
      {"LevelWin", [](auto& f) { f.LogEventLevelWin(eng::Time::time() - 2.5f); },
       R"({"kind":"event","name":"level_win","params":{"time":2.5}})"},
      {"LevelLose", [](auto& f) { f.LogEventLevelLose(eng::Time::time() - 0.25f); },
       R"({"kind":"event","name":"level_lose","params":{"time":0.25}})"},
      {"RewardVideoShow", [](auto& f) { f.LogEventRewardVideoShow("XCoin"); },
       R"({"kind":"event","name":"rewarded_video_show","params":{"placement":"XCoin"}})"},
      {"InterstitialShow", [](auto& f) { f.LogEventInterstitialShow("Inter_retry"); },
       R"({"kind":"event","name":"Interstitial_show","params":{"placement":"Inter_retry"}})"},
      {"OneParameter", [](auto& f) { f.LogEvent("percent_seen", services::AnalyticsParam{"percent", double(0.4f)}); },
       R"({"kind":"event","name":"percent_seen","params":{"percent":0.4000000059604645}})"},
      {"LevelReach", [](auto& f) { f.SetUserPropertyLevelReach(); },
       R"({"kind":"user_property","name":"level_reach","params":{"value":""}})"},
      {"TotalEarn", [](auto& f) { f.SetUserPropertyTotalEarn(); },
       R"({"kind":"user_property","name":"total_earn","params":{"value":"42"}})"},
      {"TotalSpent", [](auto& f) { f.SetUserPropertyTotalSpent(); },
       R"({"kind":"user_property","name":"total_spent","params":{"value":"0"}})"},
  };
  for (const Row& row : rows) {
    // Counting before and after shows that an operation writes exactly one line: a second line
    // would fail here even if the last one were right.
    const size_t before = Lines().size();
    row.send(*fa);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), before + 1) << row.name;
    EXPECT_EQ(lines.back(), row.line) << row.name;
  }
}

// One impression is raised by hand on the mediation SDK and one comes from a real banner load, so
// both controllers' wording is checked in the same file. The mediation report is sent first, which
// fixes the order of the two results.
TEST_F(AnalyticsCatalogue, AdvertRevenueLinesFromBothControllers) {
  services::ImpressionData d{"GlowAdNetwork", "Bidding", "rewarded_video", 0.0125};
  // Starting the SDK is what subscribes the controller to impressionSuccess; without it the Invoke
  // below would write nothing.
  mediation->SetAdsTrackingAndInitIronsource();
  const size_t before = Lines().size();
  sdk().impressionSuccess.Invoke(&d);
  banners->InitBanner();
  Seconds(1);  // the banner loads and reports its paid event
  const auto lines = Lines();
  std::vector<std::string> impressions;
  // Other events can be written during the same second, so only the ad_impression lines after the
  // mark are kept.
  for (size_t i = before; i < lines.size(); ++i)
    if (lines[i].find("\"ad_impression\"") != std::string::npos) impressions.push_back(lines[i]);
  ASSERT_EQ(impressions.size(), 2u);
  EXPECT_EQ(impressions[0],
            R"({"kind":"event","name":"ad_impression","params":{"ad_platform":"ironSource","ad_source":"GlowAdNetwork",)"
            R"("ad_unit_name":"Bidding","ad_format":"rewarded_video","currency":"USD","value":0.0125}})");
  // A banner pays 0.0004 dollars here: 400 micros, as a single-precision float over a million.
  EXPECT_EQ(impressions[1],
            R"({"kind":"event","name":"ad_impression","params":{"ad_platform":"Admob","ad_source":"GlowAdNetwork",)"
            R"("ad_unit_name":"banner-source","ad_format":"Collapsible Banner","currency":"USD","value":0.00039999998989515007}})");
}

struct DaysCase {
  const char* name;
  double hoursSinceFirst;  // -1: no stored date (the first run)
  const char* days;
};

class DaysPlaying : public AnalyticsCatalogue, public ::testing::WithParamInterface<DaysCase> {};

TEST_P(DaysPlaying, CountsWholeDaysSinceTheFirstRun) {
  const DaysCase& c = GetParam();
  const Clock::time_point now = Clock::now();
  // The fixture's own controller has already run a frame and stored a date, so the key is removed
  // to give the FirstRun case a truly empty start.
  eng::Preferences::DeleteKey("DateInitialized");
  if (c.hoursSinceFirst >= 0)
    eng::Preferences::SetString("DateInitialized", FirebaseAnalyticsController::FormatDate(
                                                       now - std::chrono::seconds(static_cast<long>(c.hoursSinceFirst * 3600))));
  FirebaseAnalyticsController::Now = [] { return Clock::now(); };
  // The property is sent on a controller's first frame, so a second controller is made to send it
  // again with the date stored above. Its line is the last in the file.
  eng::GameObject::Create("Analytics Again")->AddComponent<FirebaseAnalyticsController>();
  Frames(1);
  EXPECT_EQ(Lines().back(), std::string(R"({"kind":"user_property","name":"days_playing","params":{"value":")") + c.days + "\"}}");
  // Holds for FirstRun too: a run that finds no date stores one, and later runs count from it.
  EXPECT_TRUE(eng::Preferences::HasKey("DateInitialized"));
}

INSTANTIATE_TEST_SUITE_P(Analytics, DaysPlaying,
                         ::testing::Values(DaysCase{"FirstRun", -1, "0"}, DaysCase{"ElevenHours", 11, "0"},
                                           DaysCase{"HalfADay", 12.01, "1"}, DaysCase{"ThirtySixHours", 36, "2"},
                                           DaysCase{"TenDays", 240, "10"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stored date that cannot be parsed is handled like a first run: the count is 0 and a readable
// date replaces the bad text, so the warning does not come back on every launch.
TEST_F(AnalyticsCatalogue, AnUnreadableFirstRunDateStartsTheCountAgainWithOneWarning) {
  eng::Preferences::SetString("DateInitialized", "Thursday, the 3rd");
  // Must exist before the controller's first frame, which is when the date is read and the warning
  // logged.
  eng::LogCapture log;
  eng::GameObject::Create("Analytics Again")->AddComponent<FirebaseAnalyticsController>();
  Frames(1);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "\"DateInitialized\""), 1);
  EXPECT_EQ(Lines().back(), R"({"kind":"user_property","name":"days_playing","params":{"value":"0"}})");
  Clock::time_point parsed;
  EXPECT_TRUE(FirebaseAnalyticsController::ParseDate(eng::Preferences::GetString("DateInitialized"), parsed));
}

}  // namespace
