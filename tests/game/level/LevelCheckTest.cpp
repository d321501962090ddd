// The check of every built road, in the game scene with the shipped content: the authored
// levels can be won from any weight she may start them with, and a drawn road that cannot be
// won is drawn again, a bounded number of times, with one log line.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/scenes/MasterScene.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Scene.h"
#include "eng/core/World.h"
#include "eng/storage/Preferences.h"
#include "level/LevelCheck.h"
#include "level/MasterLevel.h"
#include "level/RandomDataLevel.h"
#include "progress/Helper.h"
#include "runner/PlayerController.h"
#include "support/FreshStore.h"

namespace {

class LevelCheckTest : public testing::Test {
 protected:
  // The game scene at `level` (as the player counts), its first road built.
  void Open(int level, std::uint32_t seed = 7) {
    eng::Random::InitState(seed);
    eng::Preferences::SetInt(Helper::LEVEL, level - 1);
    content::RegisterAll();
    eng::SceneManager::LoadScene(content::kMasterScene);
    world.Frame(1.0f / 60);
    gm = eng::FindObjectOfType<GameManager>();
    ASSERT_TRUE(gm && gm->_MasterLevel && gm->playerController);
    level_ = gm->_MasterLevel.Get();
    runner = gm->playerController.Get();
  }
  // Every drawn plan is `classes`, one segment long.
  void DrawOnly(std::vector<RoadClass> classes) {
    RandomDataLevel& g = *level_->randomDataLevel;
    g.Class = classes;
    g.Ratio.assign(classes.size(), 1);
    g.RepeatTimeLeft.assign(classes.size(), 99);
    for (auto& row : g.RoadConnectAble) row.fill(true);
    g.ModulCount = 1;
  }
  // She starts far too heavy for any glass floor's food to help.
  void Heavy() {
    runner->MaxWeight = 300;
    runner->bodyInfor.GirlFriendWeight = 250;
  }
  int RedrawLines(const eng::LogCapture& log) const { return log.Count("MasterLevel: level") + log.Count("MasterLevel: no road drawn"); }

  FreshStore store;
  eng::World world;
  GameManager* gm = nullptr;
  MasterLevel* level_ = nullptr;
  PlayerController* runner = nullptr;
};

TEST_F(LevelCheckTest, AnUnwinnableRoadIsDrawnAgainABoundedNumberOfTimes) {
  Open(8);
  DrawOnly({RoadClass::Straight2});
  Heavy();
  eng::LogCapture log;
  level_->LoadRoad();
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "no road drawn for level 8 in 8 draws can be won from weight 250 (glass floor)"), 1);
  EXPECT_EQ(RedrawLines(log), 1);
  EXPECT_TRUE(level_->GetCheck().read);
  EXPECT_FALSE(level_->GetCheck().winnable);
  EXPECT_EQ(level_->GetCheck().stopAt, "glass floor");
  EXPECT_FALSE(level_->PathPos.empty()) << "the last draw is built all the same";
}

TEST_F(LevelCheckTest, ARedrawKeepsTheFirstRoadThatCanBeWon) {
  Open(8);
  DrawOnly({RoadClass::Straight1, RoadClass::Straight2});
  Heavy();
  bool redrawn = false;
  for (std::uint32_t seed = 1; seed < 60 && !redrawn; ++seed) {
    eng::Random::InitState(seed);
    eng::LogCapture log;
    level_->LoadRoad();
    ASSERT_TRUE(level_->GetCheck().winnable) << "seed " << seed;
    EXPECT_EQ(level_->GetCurrentLevelDesign().platforms, std::vector<RoadClass>{RoadClass::Straight1});
    EXPECT_LE(RedrawLines(log), 1);
    redrawn = log.Count(eng::LogLevel::Info, "MasterLevel: level 8 drawn ") == 1;
    world.Frame(1.0f / 60);
  }
  EXPECT_TRUE(redrawn) << "no seed drew the glass floor first";
}

TEST_F(LevelCheckTest, AnAuthoredRoadIsNeverDrawnAgain) {
  Open(5);
  Heavy();
  eng::LogCapture log;
  level_->LoadRoad();
  EXPECT_FALSE(level_->GetCheck().winnable);
  EXPECT_EQ(RedrawLines(log), 0);
  EXPECT_EQ(level_->GetCurrentLevelDesign().platforms, level_->_LevelData->levelDesigns[4].platforms);
}

// Every authored level, with every layout draw among a few seeds, from every start weight.
TEST_F(LevelCheckTest, TheAuthoredLevelsCanBeWonFromAnyStartWeight) {
  Open(1);
  for (int stored = 0; stored < 7; ++stored) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
      eng::Random::InitState(seed);
      eng::Preferences::SetInt(Helper::LEVEL, stored);
      level_->LoadRoad();
      for (float weight = 0; weight <= 100; weight += stored == 0 ? 200 : 5) {
        const road::LevelCheck check = road::CheckLevel(*gm, *level_, *runner, weight);
        EXPECT_TRUE(check.winnable) << "level " << stored + 1 << ", seed " << seed << ", weight " << weight << ": "
                                    << check.stopAt << " at " << check.stopS << " m";
      }
      world.Frame(1.0f / 60);
    }
  }
}

}  // namespace
