#pragma once
// A soak: the bot plays many levels of the whole game in one process, through the win panel,
// the base, the shop, the album's gift and the gate, optionally with adverts that fail at random
// and a connection that comes and goes (both seeded). After each level the save file is read
// through a connection of its own and held against the game, and the resident memory is noted.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/platform/Application.h"
#include "eng/platform/Settings.h"
#include "services/ads/AdNetwork.h"
#include "services/network/NetworkFlips.h"

namespace soak {

struct Options {
  int levels = 60;
  int warmUp = 20;       // levels before the resident memory must stay flat
  bool flaky = false;    // adverts that fail and a connection that drops, drawn from `seed`
  std::uint32_t seed = 1;
};

struct Figures {
  int levels = 0, wins = 0, losses = 0, stuck = 0;
  double wallSeconds = 0;
  long rssAtWarmUp = 0, rssHighest = 0, rssAtEnd = 0;  // bytes
  int storeChecks = 0;
  int drops = 0;  // spells off the network
  services::AdNetwork::Counts adverts;
  std::vector<std::string> problems;  // store checks that failed, one line each
};

inline long ResidentBytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// The user's settings file of a flaky device, over the shipped one for the run's length.
class FlakySettings {
 public:
  FlakySettings(const std::string& dir, std::uint32_t seed) {
    const std::string user = dir + "/soak-settings.json";
    std::ofstream(user) << R"({"ads": {"fillRate": 0.6, "showFailureRate": 0.25, "loadDelaySeconds": 0.5,
                                "rewardedSeconds": 2, "interstitialCloseSeconds": 0.5, "seed": )"
                        << seed << R"(}, "network": {"flips": {"seed": )" << seed
                        << R"(, "onlineSeconds": 25, "offlineSeconds": 3}}})";
    eng::Settings::LoadFiles(eng::Paths::DataFile("settings.json"), user);
  }
  ~FlakySettings() {
    eng::Settings::Load();
    eng::Application::ClearForcedReachability();
  }
};

// The stored level the game must be at once the panel of `r` has taken it back to the lobby.
inline int StoredLevelAfter(const bot::LevelResult& r) {
  const bool retried = r.result == "lose" && r.attempt == 1;
  return retried ? r.level - 1 : r.level;
}

// Every row of the save file as the file holds it, against what the game reads and knows.
// Returns the problems found (empty: consistent).
inline std::vector<std::string> CheckStore(const std::string& path, const bot::LevelResult& r, bool deep) {
  std::vector<std::string> problems;
  auto problem = [&](std::string what) { problems.push_back("after " + bot::ToJson(r) + ": " + std::move(what)); };
  const eng::PreferencesStats stats = eng::Preferences::Stats();
  if (stats.inMemory || stats.unsaved) problem("the store holds " + std::to_string(stats.unsaved) + " unsaved values");

  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    problem("the save cannot be opened: " + std::string(sqlite3_errmsg(db)));
    sqlite3_close_v2(db);
    return problems;
  }
  sqlite3_busy_timeout(db, 2000);
  auto each = [&](const char* sql, auto&& row) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK)
      while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
    if (rc != SQLITE_DONE) problem(std::string(sql) + ": " + sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
  };
  if (deep)
    each("PRAGMA quick_check", [&](sqlite3_stmt* s) {
      const std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      if (verdict != "ok") problem("quick_check: " + verdict);
    });
  int level = -1, coins = 0, rows = 0;
  each("SELECT key, type, value FROM prefs", [&](sqlite3_stmt* s) {
    ++rows;
    const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    const bool same = type == "int"     ? eng::Preferences::GetInt(key, ~sqlite3_column_int(s, 2)) == sqlite3_column_int(s, 2)
                      : type == "float" ? eng::Preferences::GetFloat(key) == float(sqlite3_column_double(s, 2))
                                        : eng::Preferences::GetString(key) ==
                                              reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
    if (!same) problem("\"" + key + "\" reads otherwise than the file holds it");
    if (key == Helper::LEVEL) level = type == "int" ? sqlite3_column_int(s, 2) : -2;
    if (key == Helper::COIN) coins = type == "int" ? sqlite3_column_int(s, 2) : -1;
  });
  sqlite3_close_v2(db);
  if (rows == 0) problem("the save has no rows");

  const GameManager* gm = eng::FindObjectOfType<GameManager>();
  if (!gm) {
    problem("no game manager");
    return problems;
  }
  if (level != StoredLevelAfter(r)) problem("the save is at level " + std::to_string(level) + ", not " + std::to_string(StoredLevelAfter(r)));
  if (gm->CurrentLevel != level) problem("the game plays level " + std::to_string(gm->CurrentLevel) + ", the save holds " + std::to_string(level));
  if (coins < 0) problem("the balance is " + std::to_string(coins));
  return problems;
}

inline Figures Run(const Options& options) {
  const std::string settingsDir = eng::Paths::MakeTempDir("glow-soak");
  std::unique_ptr<FlakySettings> flaky;
  if (options.flaky) flaky = std::make_unique<FlakySettings>(settingsDir, options.seed);

  Figures fig;
  {
    GameRun game(1, options.seed);
    const std::string save = game.store.dir + "/prefs.sqlite3";
    bot::BotOptions o;
    o.levels = options.levels;
    o.seed = options.seed;
    bot::Bot player(o);
    eng::LogCapture log;
    player.onLevel = [&](const bot::LevelResult& r) {
      const int n = ++fig.levels;
      // The store's own complaints (a value of another type, a write that failed) are faults too.
      for (const eng::LogCapture::Line& line : log.Lines())
        if (line.text.rfind("Preferences:", 0) == 0) fig.problems.push_back("after level run " + std::to_string(n) + ": " + line.text);
      log.Clear();
      // What the stand-ins record for tests would grow with every level; a player's device writes it out.
      game.store.analytics->Clear();
      game.store.attribution->Clear();
      std::vector<std::string> found = CheckStore(save, r, n % 10 == 0);
      ++fig.storeChecks;
      fig.problems.insert(fig.problems.end(), found.begin(), found.end());
      const long rss = ResidentBytes();
      if (n == options.warmUp) fig.rssAtWarmUp = rss;
      if (n >= options.warmUp) fig.rssHighest = std::max(fig.rssHighest, rss);
      fig.rssAtEnd = rss;
      if (n % 100 == 0)
        std::printf("soak: %d level runs, %.1f MB resident\n", n, double(rss) / 1e6), std::fflush(stdout);
    };
    const auto began = std::chrono::steady_clock::now();
    eng::RunLoop(game.world, game.platform,
                 {.maxFrames = long(options.levels) * 60 * 240,
                  .beforeFrame = [&](eng::World& w, long f) { player.BeforeFrame(w, f); },
                  .afterFrame = [&](eng::World& w, long f) { return player.AfterFrame(w, f); }});
    fig.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    for (const bot::LevelResult& r : player.results()) {
      fig.wins += r.result == "win";
      fig.losses += r.result == "lose";
      fig.stuck += r.result == "stuck";
      if (r.result == "stuck") fig.problems.push_back("stuck: " + bot::ToJson(r));
    }
    fig.levels = int(player.results().size());
    if (options.flaky) fig.drops = services::NetworkFlips::Current().drops();
    fig.adverts = services::AdNetwork::Current().counts();
  }
  flaky.reset();
  std::error_code ignored;
  std::filesystem::remove_all(settingsDir, ignored);
  std::printf(
      "{\"soak\": {\"levels\": %d, \"wins\": %d, \"losses\": %d, \"stuck\": %d, \"flaky\": %s, \"seed\": %u, "
      "\"wall_seconds\": %.1f, \"rss_mb_at_warm_up\": %.1f, \"rss_mb_highest_after\": %.1f, \"rss_mb_at_end\": %.1f, "
      "\"warm_up_levels\": %d, \"store_checks\": %d, \"network_drops\": %d, \"adverts\": {\"filled\": %d, "
      "\"no_fill\": %d, \"shown\": %d, \"show_failed\": %d}, \"problems\": %zu}}\n",
      fig.levels, fig.wins, fig.losses, fig.stuck, options.flaky ? "true" : "false", options.seed, fig.wallSeconds,
      double(fig.rssAtWarmUp) / 1e6, double(fig.rssHighest) / 1e6, double(fig.rssAtEnd) / 1e6, options.warmUp,
      fig.storeChecks, fig.drops, fig.adverts.filled, fig.adverts.noFill, fig.adverts.shown, fig.adverts.showFailed,
      fig.problems.size());
  return fig;
}

/// The soak's verdict: every level played to a win or a loss, the store sound after each, the
/// memory flat within 5 % after the warm-up.
inline void Expect(const Options& options, const Figures& fig) {
  EXPECT_EQ(fig.levels, options.levels) << "the run ended early";
  EXPECT_EQ(fig.stuck, 0);
  EXPECT_EQ(fig.wins + fig.losses, options.levels);
  EXPECT_EQ(fig.storeChecks, options.levels);
  for (std::size_t i = 0; i < std::min<std::size_t>(fig.problems.size(), 20); ++i) ADD_FAILURE() << fig.problems[i];
  EXPECT_TRUE(fig.problems.empty()) << fig.problems.size() << " problems";
  ASSERT_GT(fig.rssAtWarmUp, 0);
  EXPECT_LE(double(fig.rssHighest), double(fig.rssAtWarmUp) * 1.05)
      << "resident memory grew from " << fig.rssAtWarmUp << " to " << fig.rssHighest << " bytes";
  if (options.flaky) {
    EXPECT_GT(fig.drops, 0) << "the connection never dropped";
    EXPECT_GT(fig.adverts.noFill + fig.adverts.showFailed, 0) << "no advert ever failed";
  }
}

// The two devices both forms play: one whose adverts and connection behave, one whose fail.
struct Device {
  const char* name;
  bool flaky;
};
inline void PrintTo(const Device& d, std::ostream* out) { *out << d.name; }
inline const auto kDevices = ::testing::Values(Device{"Steady", false}, Device{"Flaky", true});
inline std::string DeviceName(const ::testing::TestParamInfo<Device>& info) { return info.param.name; }

}  // namespace soak
