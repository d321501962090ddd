// The analytics and attribution sinks: one JSON line per event in the data folder, parameters
// typed as sent, and a recorder that tests can swap in and out.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/core/Log.h"
#include "eng/platform/Paths.h"
#include "services/analytics/Analytics.h"
#include "services/attribution/Attribution.h"

namespace {

class SinksTest : public ::testing::Test {
 protected:
  // dir has its initializer below, so it already names the fresh folder when this body runs.
  SinksTest() { eng::Paths::SetDataDir(dir); }
  ~SinksTest() override {
    // With an error code the removal does not throw, which would end the whole test program from
    // inside a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  // Parses each line by itself: a missing file gives an empty list, while a blank or cut-off line
  // throws and fails the test.
  std::vector<nlohmann::json> Lines(const std::string& name) const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir + "/" + name);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  static long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
  const std::string dir = eng::Paths::MakeTempDir("glow-sinks");
};

TEST_F(SinksTest, AnalyticsEventsAreJsonLinesWithTypedParameters) {
  long long before = NowMs();
  {
    // The sink is destroyed at the end of this block, so the checks below do not depend on when it
    // writes its lines out.
    services::AnalyticsFileSink sink;
    // 0.4f widened to double is about 0.4000000059604645, not 0.4, so the exact comparison below
    // fails if the text form rounds it to float precision.
    sink.LogEvent("start_level_007", {{"percent", double(0.4f)}, {"placement", std::string("XCoin")}});
    sink.SetUserProperty("days_playing", "2");
    sink.LogEvent("level_start", {});
  }
  auto lines = Lines("analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["kind"], "event");
  EXPECT_EQ(lines[0]["name"], "start_level_007");
  ASSERT_TRUE(lines[0]["params"]["percent"].is_number_float());
  EXPECT_EQ(lines[0]["params"]["percent"].get<double>(), double(0.4f));  // no precision lost
  EXPECT_TRUE(lines[0]["params"]["placement"].is_string());
  EXPECT_GE(lines[0]["time"].get<long long>(), before);
  EXPECT_LE(lines[0]["time"].get<long long>(), NowMs());
  EXPECT_EQ(lines[1]["kind"], "user_property");
  EXPECT_EQ(lines[1]["name"], "days_playing");
  EXPECT_EQ(lines[1]["params"]["value"], "2");
  // An event without parameters still carries an empty object, not a null, so a reader can index
  // it like the others.
  EXPECT_TRUE(lines[2]["params"].is_object());
  EXPECT_TRUE(lines[2]["params"].empty());
}

TEST_F(SinksTest, AFileIsAppendedToAcrossRuns) {
  // Each temporary sink is gone at the end of its statement, so the second one opens an existing
  // file; truncating it would leave one line instead of two.
  services::AttributionFileSink{}.InAppEvent("complete_level_1", {});
  services::AttributionFileSink{}.InAppEvent("af_inters_displayed", {{"k", "v"}});
  auto lines = Lines("attribution.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "complete_level_1");
  EXPECT_EQ(lines[1]["kind"], "event");
  EXPECT_EQ(lines[1]["params"]["k"], "v");
}

TEST_F(SinksTest, ARecorderStandsInUntilItGoes) {
  {
    services::ScopedAnalyticsRecorder analytics;
    services::ScopedAttributionRecorder attribution;
    services::Analytics::Current().LogEvent("win_level_001", {{"percent", 0.5}});
    services::Attribution::Current().InAppEvent("complete_level_1", {});
    ASSERT_EQ(analytics->Events("win_level_001").size(), 1u);
    EXPECT_EQ(attribution->entries().size(), 1u);
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/analytics.jsonl"));  // nothing reached the file
  // With both recorders gone, this event must reach the file. Exactly one line also shows that the
  // recorded event was not written late.
  services::Analytics::Current().LogEvent("after", {});
  EXPECT_EQ(Lines("analytics.jsonl").size(), 1u);
}

TEST_F(SinksTest, AFileThatCannotBeOpenedIsReportedOnceAndDropped) {
  // Opening a folder for writing fails whatever the user's permissions are, which makes the
  // failure repeatable.
  std::filesystem::create_directories(dir + "/analytics.jsonl");  // a folder where the file should be
  // The capture starts before the sink exists, so it sees the warning whether opening happens at
  // construction or at the first event.
  eng::LogCapture log;
  services::AnalyticsFileSink sink;
  sink.LogEvent("a", {});
  sink.LogEvent("b", {});
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "analytics.jsonl"), 1);
}

}  // namespace
