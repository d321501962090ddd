// Settings: the data tree's file overlaid by the player's, typed reads with ranges, and one
// warning naming the file and key for each bad value.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "eng/core/Log.h"
#include "eng/platform/Paths.h"
#include "eng/platform/Settings.h"

namespace {

namespace fs = std::filesystem;

// Writes small JSON files into a temporary folder, loads them as the data tree's and the player's
// layer, and reads values back by dotted key with a default and a range. The loaded settings are
// shared by the whole process, so a test loads before it reads and the teardown loads nothing to
// clear them. Captured log lines are the second result: where a capture starts, before or after
// the load, decides whether warnings of the load are counted with those of the reads.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = eng::Paths::MakeTempDir("glow-settings");
    base = dir + "/settings.json";
    user = dir + "/user.json";
  }
  void TearDown() override {
    // The error code form does not throw if the folder cannot be removed, so the settings below
    // are still cleared.
    std::error_code ec;
    fs::remove_all(dir, ec);
    eng::Settings::LoadFiles({}, {});
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a load follows. An existing file is replaced.
  static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

  std::string dir, base, user;
};

TEST_F(SettingsTest, ThePlayersFileOverridesKeyByKeyAndTheRestComesFromTheDataTree) {
  Write(base, R"({"ads": {"fillRate": 0.9, "appKey": "abc", "units": {"banner": {"debug": "b-test"}}},
                  "store": {"link": "market://x"}})");
  // The overlay works at depth: fillRate is in both files and becomes 0.25, while the banner
  // object here holds only production and must not hide the debug entry of the other file.
  Write(user, R"({"ads": {"fillRate": 0.25, "units": {"banner": {"production": "b-live"}}}})");
  eng::LogCapture log;
  eng::Settings::LoadFiles(base, user);

  EXPECT_DOUBLE_EQ(eng::Settings::Number("ads.fillRate", 1, 0, 1), 0.25);
  EXPECT_EQ(eng::Settings::Text("ads.appKey", ""), "abc");
  EXPECT_EQ(eng::Settings::Text("ads.units.banner.production", ""), "b-live");
  EXPECT_EQ(eng::Settings::Text("ads.units.banner.debug", ""), "b-test");
  EXPECT_EQ(eng::Settings::Text("store.link", ""), "market://x");
  EXPECT_EQ(eng::Settings::Text("store.supportEmail", "none"), "none");
  // The path runs on through a string value. That counts as a missing key, giving the default and
  // no warning.
  EXPECT_EQ(eng::Settings::Text("store.link.deeper", "none"), "none");
  EXPECT_TRUE(eng::Settings::Has("ads.units.banner"));
  EXPECT_FALSE(eng::Settings::Has("consent.region"));
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

struct BadValue {
  const char* json;   // the value stored at "k.v" in the data tree's file
  // True when the read gave the default, which is picked to differ from what a wrongly accepted
  // value would give.
  std::function<bool()> readsFallback;
};

TEST_F(SettingsTest, ABadValueIsOneWarningNamingTheFileAndKeyThenTheDefault) {
  using eng::Settings::Bool;
  using eng::Settings::Int;
  using eng::Settings::Int64;
  using eng::Settings::Number;
  using eng::Settings::Text;
  using eng::Settings::TextList;
  // The large numbers catch a narrowing before the range check: 4294967296 cut to 32 bits is 0,
  // which is in range, and 18446744073709551615 taken as signed is -1. In the last row one element
  // of the wrong type rejects the whole list, not just that element.
  const BadValue cases[] = {
      {"2", [] { return Number("k.v", 0.5, 0, 1) == 0.5; }},
      {"-0.1", [] { return Number("k.v", 0.5, 0, 1) == 0.5; }},
      {"\"0.3\"", [] { return Number("k.v", 0.5, 0, 1) == 0.5; }},
      {"1.5", [] { return Int64("k.v", 7, 0, 100) == 7; }},
      {"4294967296", [] { return Int("k.v", 7, 0, 2147483647) == 7; }},
      {"18446744073709551615", [] { return Int64("k.v", 7, 0, INT64_MAX) == 7; }},
      {"-1", [] { return Int64("k.v", 7, 0, INT64_MAX) == 7; }},
      {"\"yes\"", [] { return Bool("k.v", true); }},
      {"1", [] { return !Bool("k.v", false); }},
      {"42", [] { return Text("k.v", "d") == "d"; }},
      {"[\"a\", 3]", [] { return TextList("k.v", {"d"}) == std::vector<std::string>{"d"}; }},
  };
  for (const BadValue& c : cases) {
    SCOPED_TRACE(c.json);
    // The value is pasted in as raw JSON, so text carries its own quotes: 2 gives {"k": {"v": 2}}.
    Write(base, std::string(R"({"k": {"v": )") + c.json + "}}");
    // Every case uses the same file and key, so a load must also forget which keys have already
    // been warned about; otherwise the second case would log nothing.
    eng::Settings::LoadFiles(base, {});
    eng::LogCapture log;
    EXPECT_TRUE(c.readsFallback());
    EXPECT_TRUE(c.readsFallback());  // read again: still no second line
    // With exactly one warning in all, the two filtered counts below prove that the same line
    // names both file and key.
    ASSERT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, base), 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "\"k.v\""), 1);
  }
}

TEST_F(SettingsTest, GoodValuesAtTheEdgesOfTheirRangesAreTaken) {
  Write(base, R"({"n": {"lo": 0, "hi": 1}, "i": {"big": 9007199254740993, "max": 2147483647}, "l": ["a", "b"],
                  "b": false})");
  eng::Settings::LoadFiles(base, {});
  eng::LogCapture log;
  EXPECT_EQ(eng::Settings::Number("n.lo", 0.5, 0, 1), 0.0);
  EXPECT_EQ(eng::Settings::Number("n.hi", 0.5, 0, 1), 1.0);
  // This is 2^53 + 1, which a double cannot hold; the nearest one is 9007199254740992.
  EXPECT_EQ(eng::Settings::Int64("i.big", 0, 0, INT64_MAX), 9007199254740993);  // not rounded through a double
  EXPECT_EQ(eng::Settings::Int("i.max", 0, 0, 2147483647), 2147483647);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(eng::Settings::TextList("l", {}), (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(eng::Settings::Bool("b", true));
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST_F(SettingsTest, ABadValueInThePlayersFileFallsBackToTheDataTreesValue) {
  Write(base, R"({"ads": {"fillRate": 0.75}})");
  // 7 is outside 0 to 1, so the read warns about this file and goes on to 0.75 below it. The lower
  // value must therefore outlive the overlay: had it been overwritten at load, the read would end
  // at the default of 1.
  Write(user, R"({"ads": {"fillRate": 7}})");
  eng::Settings::LoadFiles(base, user);
  eng::LogCapture log;
  EXPECT_DOUBLE_EQ(eng::Settings::Number("ads.fillRate", 1, 0, 1), 0.75);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, user), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, base), 0);
}

TEST_F(SettingsTest, BrokenOrMissingFiles) {
  struct Case {
    const char* name;
    const char* baseText;  // null: no file
    const char* userText;
    int warnings;
  };
  // The layers are not treated alike: a missing player's file is silent, a missing data tree file
  // warns. A broken player's file costs one warning but leaves the other layer in use.
  const Case cases[] = {
      {"no player's file is normal", R"({"a": 1})", nullptr, 0},
      {"no data tree file", nullptr, nullptr, 1},
      {"the player's file is not JSON", R"({"a": 1})", "{\"a\": ", 1},
      {"the data tree's file is a list", "[1, 2]", nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    // Files of the case before must go, or a null text would find them still there. The error code
    // form accepts a file that does not exist.
    fs::remove(base, ec);
    fs::remove(user, ec);
    if (c.baseText) Write(base, c.baseText);
    if (c.userText) Write(user, c.userText);
    // Starts before the load, since these warnings come from loading and not from the read.
    eng::LogCapture log;
    eng::Settings::LoadFiles(base, user);
    // Only a data tree text that opens an object can supply the 1. The first and third cases read
    // it; with no file or a list the default 5 comes back.
    EXPECT_EQ(eng::Settings::Int("a", 5, 0, 10), c.baseText && c.baseText[0] == '{' ? 1 : 5);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), c.warnings);
  }
}

TEST_F(SettingsTest, LoadReadsTheDataRootAndTheConfigFolder) {
  const std::string data = dir + "/data", config = dir + "/config";
  fs::create_directories(data);
  fs::create_directories(config);
  Write(data + "/settings.json", R"({"store": {"link": "L", "supportEmail": "E"}})");
  Write(config + "/settings.json", R"({"store": {"supportEmail": "mine@example.org"}})");
  const char* oldConfig = std::getenv("GLOW_CONFIG_DIR");
  // Copied at once, because setenv may invalidate the pointer that getenv returned.
  const std::string restore = oldConfig ? oldConfig : "";
  ::setenv("GLOW_CONFIG_DIR", config.c_str(), 1);
  eng::Paths::SetDataRoot(data);
  // Must follow both the variable and the data root, which tell it where the two files are.
  eng::Settings::Load();
  EXPECT_EQ(eng::Settings::Text("store.link", ""), "L");
  EXPECT_EQ(eng::Settings::Text("store.supportEmail", ""), "mine@example.org");
  eng::Paths::SetDataRoot({});
  // A variable that was not set is removed again rather than left empty, as the two are not the
  // same to later readers.
  if (oldConfig) ::setenv("GLOW_CONFIG_DIR", restore.c_str(), 1);
  else ::unsetenv("GLOW_CONFIG_DIR");
}

// The shipped file must itself read cleanly: a typo there would warn on every player's start.
TEST(ShippedSettings, EverySectionReadsWithoutAWarning) {
  eng::Paths::SetDataRoot({});
  eng::Settings::LoadFiles(eng::Paths::DataFile("settings.json"), {});
  eng::LogCapture log;
  EXPECT_FALSE(eng::Settings::Text("store.link", "").empty());
  EXPECT_FALSE(eng::Settings::Text("store.supportEmail", "").empty());
  EXPECT_TRUE(eng::Settings::Has("remoteConfig.url"));
  // The default of -1 lies outside the range, so a missing or refused value fails the check
  // instead of passing as a good one. The numbers below use the same trick.
  EXPECT_GE(eng::Settings::Int64("remoteConfig.minimumFetchIntervalSeconds", -1, 0, INT64_MAX), 0);
  EXPECT_EQ(eng::Settings::Text("ads.appKey", "").size(), 9u);
  for (const char* format : {"banner", "mrec", "appOpen", "interstitial", "rewarded"}) {
    EXPECT_FALSE(eng::Settings::Text(std::string("ads.units.") + format + ".production", "").empty()) << format;
    EXPECT_FALSE(eng::Settings::Text(std::string("ads.units.") + format + ".debug", "").empty()) << format;
    EXPECT_GE(eng::Settings::Number(std::string("ads.revenue.") + format, -1, 0, 1000), 0) << format;
  }
  EXPECT_GE(eng::Settings::Number("ads.fillRate", -1, 0, 1), 0);
  EXPECT_GE(eng::Settings::Number("ads.loadDelaySeconds", -1, 0, 600), 0);
  EXPECT_GE(eng::Settings::Number("ads.showFailureRate", -1, 0, 1), 0);
  // The default is not empty, so this passes only if the file really holds an empty list.
  EXPECT_TRUE(eng::Settings::TextList("ads.scripted", {"x"}).empty());
  EXPECT_FALSE(eng::Settings::Text("consent.region", "").empty());
  EXPECT_TRUE(eng::Settings::Has("consent.debugGeography"));
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
  // This test has no fixture to clear the shared settings, so it does so itself.
  eng::Settings::LoadFiles({}, {});
}

}  // namespace
