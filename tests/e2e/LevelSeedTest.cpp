// One seed, different levels: the game scene started at a level with a given seed builds that
// level's own road, and the same seed and level build the same road again.
#include <gtest/gtest.h>

#include <vector>

#include "GameRun.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "level/MasterLevel.h"

namespace {

std::vector<RoadClass> FirstRoad(int level, std::uint32_t seed) {
  content::SetFastStart(true);
  GameRun game(level, seed);
  GameManager* gm = nullptr;
  // Through the start-up screen until the game scene has built its first road.
  eng::RunLoop(game.world, game.platform, {.maxFrames = 60 * 30, .afterFrame = [&](eng::World&, long) {
                 gm = eng::FindObjectOfType<GameManager>();
                 return !(gm && gm->_MasterLevel && !gm->_MasterLevel->PathPos.empty());
               }});
  content::SetFastStart(false);
  if (!gm || !gm->_MasterLevel) return {};
  return gm->_MasterLevel->GetCurrentLevelDesign().platforms;
}

TEST(LevelSeed, EachLevelDrawsItsOwnRoadFromOneSeed) {
  struct Case {
    int a, b;  // levels as the player counts them
  };
  for (Case c : {Case{20, 50}, Case{21, 51}, Case{22, 52}, Case{23, 53}, Case{8, 9}}) {
    const auto a = FirstRoad(c.a, 1), b = FirstRoad(c.b, 1);
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b) << "levels " << c.a << " and " << c.b << " with --seed 1";
  }
  EXPECT_EQ(FirstRoad(20, 1), FirstRoad(20, 1)) << "the same seed and level: the same road";
  EXPECT_NE(FirstRoad(20, 1), FirstRoad(20, 2)) << "another seed, another road";
}

}  // namespace
