// A long bot session: every level it plays ends in a win or a loss, none stuck.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../GameRun.h"

namespace {

constexpr long kFramesPerLevel = 60 * 240;

std::string Describe(const bot::LevelResult& r) { return bot::ToJson(r); }

TEST(BotRun, TwoHundredLevelsEndInAWinOrALoss) {
  GameRun game(1, 1);
  bot::BotOptions o;
  o.levels = 200;
  const auto results = game.Play(o, 200 * kFramesPerLevel);
  ASSERT_EQ(results.size(), 200u);
  for (const bot::LevelResult& r : results) ASSERT_NE(r.result, "stuck") << Describe(r);
  std::printf("%s\n", bot::ToJson(game.summary).c_str());
  EXPECT_EQ(game.summary.wins + game.summary.losses, 200);
}

}  // namespace
