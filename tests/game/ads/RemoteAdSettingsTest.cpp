// The advert settings read from remote configuration: a value past its range (a number too big
// for the game's whole seconds once read as 1e300, a pacing below zero, a count that wrapped to
// -1) keeps the offline value with one warning naming the key.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/RemoteAdSettings.h"
#include "eng/core/Log.h"

namespace {

// Runs a table of single-key overrides through ReadRemoteAdSettings. Each row puts one value into
// a document of otherwise acceptable ones, reads the settings through a lookup callback, then
// compares one field and the warnings logged. The value stays JSON, so a row can send an integer,
// a float or a string, and the accessor turns the field into a double for one shared comparison.
struct Case {
  const char* key;
  nlohmann::json sent;
  std::function<double(const RemoteAdSettings&)> field;
  double expected;
  int warnings;
};

TEST(RemoteAdSettings, EachNumberIsTakenInItsRangeOrKeepsItsOfflineValue) {
  const auto interval = [](const RemoteAdSettings& s) { return double(s.ads_interval); };
  const auto afk = [](const RemoteAdSettings& s) { return double(s.ads_interval_afk); };
  const auto swipe = [](const RemoteAdSettings& s) { return double(s.swipe_speed); };
  const auto rating = [](const RemoteAdSettings& s) { return double(s.rating_location); };
  const auto reload = [](const RemoteAdSettings& s) { return double(s.timeReloadCollapAd); };
  const auto openAds = [](const RemoteAdSettings& s) { return double(s.is_open_ads); };
  // The swipe speed is sent in tenths and cut to a whole number first, so 35.7 becomes 35 and then
  // 3.5. Text must be a number to its end: "12" gives 12, but "12s" falls back to 20.
  const Case cases[] = {
      {"ads_interval", 40, interval, 40, 0},
      {"ads_interval", 1e300, interval, 25, 1},
      {"ads_interval", -5, interval, 25, 1},
      {"ads_afk", "12", afk, 12, 0},
      {"ads_afk", "12s", afk, 20, 1},
      {"swipe_speed", 35.7, swipe, 3.5, 0},
      {"swipe_speed", 0, swipe, 3, 1},
      {"swipe_speed", 1e12, swipe, 3, 1},
      {"rating_location", -1, rating, 2, 1},
      {"time_reload_collap_ad", -0.5, reload, 30, 1},
      {"is_open_ads", 1, openAds, 1, 0},
      {"is_open_ads", 18446744073709551615ull, openAds, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.sent.dump());
    nlohmann::json doc = {{"time_reload_collap_ad", 30}, {"ads_afk", 20},          {"ads_interval", 25},
                          {"rating_location", 2},        {"swipe_speed", 30},      {"is_open_ads", 0}};
    // Replaces the key's good value, so a rejected row can only get its expected number from the
    // reader's own default.
    doc[c.key] = c.sent;
    eng::LogCapture log;
    const RemoteAdSettings s = ReadRemoteAdSettings([&](const std::string& key) {
      auto it = doc.find(key);
      return it == doc.end() ? services::ConfigValue() : services::ConfigValue(*it, services::ValueSource::Remote);
    });
    EXPECT_DOUBLE_EQ(c.field(s), c.expected);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), c.warnings);
    // Matching the total above means that no warning came from another key.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, std::string("\"") + c.key + "\""), c.warnings);
  }
}

}  // namespace
