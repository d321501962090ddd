// Whole levels played by the bot through the real game scene and frame loop.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GameRun.h"
#include "eng/core/Time.h"
#include "eng/platform/Application.h"

namespace {

constexpr long kFramesPerLevel = 60 * 240;  // four minutes of game time: far more than a level takes

std::string Describe(const bot::LevelResult& r) { return bot::ToJson(r); }

TEST(BotRun, TheBotWinsTheSevenAuthoredLevels) {
  GameRun game(1, 1);
  bot::BotOptions o;
  o.levels = 7;
  o.retryOnce = false;
  const auto results = game.Play(o, 7 * kFramesPerLevel);
  ASSERT_EQ(results.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(results[size_t(i)].level, i + 1) << Describe(results[size_t(i)]);
    EXPECT_EQ(results[size_t(i)].result, "win") << Describe(results[size_t(i)]);
  }
}

// Each level's "coins" is what that level paid: together they are the balance of a fresh save.
TEST(BotRun, EachLevelReportsItsOwnPayout) {
  GameRun game(1, 3);
  bot::BotOptions o;
  o.levels = 4;
  o.retryOnce = false;
  const auto results = game.Play(o, 4 * kFramesPerLevel);
  ASSERT_EQ(results.size(), 4u);
  int paid = 0, spent = 0;
  for (const bot::LevelResult& r : results) {
    ASSERT_EQ(r.result, "win") << Describe(r);
    EXPECT_GE(r.coins, 150) << Describe(r);
    paid += r.coins;
    spent += r.basePaid;  // what the man threw at the base's spots after the level
  }
  EXPECT_GT(spent, 0);
  EXPECT_EQ(paid - spent, game.summary.coins);
}

// The rating prompt opens over the lobby of the level it is offered at; the bot answers it with
// a tap on a star, it closes, and the level is played under it as usual.
TEST(BotRun, TheBotAnswersTheRatingPromptAndPlaysOn) {
  GameRun game(2, 1);
  bot::BotOptions o;
  o.levels = 1;
  const auto results = game.Play(o, kFramesPerLevel);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].result, "win") << Describe(results[0]);
  EXPECT_EQ(game.summary.ratings, 1);
}

// In the first lobby the bot unfolds the settings, switches each toggle off and on with taps and
// folds the menu again; every tap shows, the choices end as they began, and the level plays on.
TEST(BotRun, TheBotVisitsTheSettingsAndPlaysOn) {
  GameRun game(1, 1);
  bot::BotOptions o;
  o.levels = 1;
  const auto results = game.Play(o, kFramesPerLevel);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].result, "win") << Describe(results[0]);
  EXPECT_EQ(game.summary.settingsFlipped, 6);
  EXPECT_EQ(game.summary.settingsMissed, 0);
  for (const char* key : {"Sound", "Music", "Haptic"}) EXPECT_EQ(eng::Preferences::GetInt(key, -1), 1) << key;
}

// The window loses the focus mid-run: the game pauses, the bot taps the pause card's resume
// control, and the run goes on to its win.
TEST(BotRun, APauseMidRunIsResumedByTouchAndTheLevelIsWon) {
  GameRun game(1, 1);
  bot::BotOptions o;
  o.levels = 1;
  bot::Bot player(o);
  long pausedAt = -1;
  eng::RunLoop(game.world, game.platform,
               {.maxFrames = kFramesPerLevel,
                .beforeFrame =
                    [&](eng::World& w, long f) {
                      // Ten seconds into the run (the start-up screen takes a few).
                      if (pausedAt < 0 && eng::Time::time() > 14) {
                        pausedAt = f;
                        eng::Application::SetFocused(false);
                      }
                      if (pausedAt >= 0 && f == pausedAt + 2) eng::Application::SetFocused(true);
                      player.BeforeFrame(w, f);
                    },
                .afterFrame = [&](eng::World& w, long f) { return player.AfterFrame(w, f); }});
  ASSERT_GE(pausedAt, 0);
  ASSERT_EQ(player.results().size(), 1u);
  EXPECT_EQ(player.results()[0].result, "win") << Describe(player.results()[0]);
  EXPECT_EQ(player.Summarise(0).resumes, 1);
}

struct CrashCase {
  int level;
  const char* killer;  // what stops her first
};

class CrashingBot : public testing::TestWithParam<CrashCase> {};

TEST_P(CrashingBot, LosesAtTheFirstHazard) {
  const CrashCase& c = GetParam();
  GameRun game(c.level, 1);
  bot::BotOptions o;
  o.style = bot::Style::Crash;
  o.levels = 1;
  const auto results = game.Play(o, kFramesPerLevel);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].result, "lose") << Describe(results[0]);
  EXPECT_EQ(results[0].lostAt, c.killer) << Describe(results[0]);
}

// Level 2 starts with jump pads: a hop that misses its pad falls. Level 5 starts with a glass
// wall, and the healthy food before it leaves her too light to break it from any weight.
INSTANTIATE_TEST_SUITE_P(BotRun, CrashingBot, testing::Values(CrashCase{2, "jump pads"}, CrashCase{5, "glass wall"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(BotRun, ALevelNobodyPlaysIsReportedStuck) {
  // The harness's own check: a bot that never touches the screen leaves the level in the lobby.
  GameRun game(1, 1);
  bot::BotOptions o;
  o.style = bot::Style::Idle;
  o.levels = 3;
  o.levelTimeout = 5;
  const auto results = game.Play(o, 60 * 60);
  ASSERT_EQ(results.size(), 1u);  // a stuck level ends the session
  EXPECT_EQ(results[0].result, "stuck");
  EXPECT_EQ(results[0].level, 1);
  EXPECT_EQ(game.summary.stuck, 1);
}

}  // namespace
