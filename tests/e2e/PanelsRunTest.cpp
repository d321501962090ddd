// Thirty levels through the real interface: every run ends on the win panel, collected, or on
// the revive panel, retried; the gift pop-up comes and goes in the lobby; nothing else moves the
// game on; the album opens from its button and goes back to the lobby.
#include <gtest/gtest.h>

#include <string>

#include "GameRun.h"
#include "eng/storage/Preferences.h"
#include "progress/Helper.h"
#include "ui/ArtAlbumManager.h"
#include "ui/ButtonItem.h"

namespace {

TEST(PanelsRun, ThirtyLevelsEndInACollectedWinOrARetriedLoss) {
  GameRun game(1, 7);
  bot::BotOptions o;
  o.levels = 30;
  o.seed = 7;
  const auto results = game.Play(o, 30L * 60 * 240);
  ASSERT_EQ(results.size(), 30u);
  int paid = 0, spent = 0, wins = 0, losses = 0, plain = 0, multiplied = 0;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const bot::LevelResult& r = results[i];
    SCOPED_TRACE(bot::ToJson(r));
    ASSERT_TRUE(r.result == "win" || r.result == "lose");
    if (r.result == "win") {
      ++wins;
      EXPECT_GT(r.coins, 0);  // the collection paid before the next lobby
      EXPECT_FALSE(r.collect.empty());
      paid += r.coins;
      spent += r.basePaid;  // what the man threw at the base's spots after it
      plain += r.collect != "advert";
      multiplied += r.collect == "advert";
    } else {
      ++losses;
      EXPECT_EQ(r.coins, 0);
      // The retry rebuilt the same level (a second loss moves the bot on).
      if (r.attempt == 1 && i + 1 < results.size()) {
        EXPECT_EQ(results[i + 1].level, r.level);
      }
    }
  }
  // What the wins paid, less what the base's spots and the shop's unlocks took (the bot visits the
  // shop from the fourth level).
  EXPECT_GT(game.summary.shopVisits, 0);
  EXPECT_EQ(game.summary.coins, paid - spent - game.summary.shopSpent);
  EXPECT_EQ(game.summary.shopSpent % 1000, 0);
  EXPECT_EQ(plain + multiplied, wins);
  EXPECT_EQ(game.taps["win: collect"], plain);  // each win was collected once
  EXPECT_EQ(game.taps["revive: retry"], losses);
  EXPECT_GT(game.taps["win: advert"], 0);  // some wins tried the advert first
  // From the fifth level every lobby offered the gift; each fourth step completed a picture.
  EXPECT_GT(game.taps["gift: collect"], 0);
  EXPECT_EQ(eng::Preferences::GetInt("ID0"), 1);
  EXPECT_GT(game.taps["hint: pointed button"], 0);
  // The album opened from its hint on and now and then after; what the adverts uncovered is
  // stored, and the gift's picture reached the album's own button.
  EXPECT_GT(game.summary.albumVisits, 1);
  EXPECT_GT(game.summary.albumBrowsed, 0);
  int stored = 0;
  for (int picture = 0; picture < 6; ++picture)
    for (int piece = 0; piece < 6; ++piece)
      stored += eng::Preferences::GetInt("ID" + std::to_string(picture) + "PiceUnlock" + std::to_string(piece)) == 1;
  EXPECT_EQ(stored, game.summary.albumUncovered);
  ASSERT_TRUE(ArtAlbumManager::Ins);
  ASSERT_FALSE(ArtAlbumManager::Ins->buttons.empty());
  EXPECT_TRUE(ArtAlbumManager::Ins->buttons[0]->IsUnlock);
}

}  // namespace
