// The runner on real built levels, steered by nobody: she runs the middle of the road and wins
// or loses as her weight says. Food is taken off the road so her weight stays what the case
// sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/level/LevelScene.h"
#include "content/runner/RunnerContent.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Random.h"
#include "eng/core/World.h"
#include "eng/resources/Resources.h"
#include "eng/storage/Preferences.h"
#include "support/FreshStore.h"
#include "level/GlassModul.h"
#include "level/MasterLevel.h"
#include "progress/Helper.h"
#include "runner/Food.h"
#include "runner/PlayerController.h"

namespace {

enum class Outcome { Win, StoppedAtTheWall, ThroughTheFloor };

struct RunCase {
  const char* name;
  int level;  // stored, 0-based
  float weight;
  Outcome outcome;
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class LevelRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(LevelRun, DrivenStraightSheEndsAsHerWeightSays) {
  const RunCase& c = GetParam();
  FreshStore store;
  eng::World world;
  eng::Random::InitState(7);
  content::RegisterAll();
  eng::Preferences::SetInt(Helper::LEVEL, c.level);
  PlayerController* runner = content::BuildRunner();
  content::LevelScene scene = content::BuildLevelScene(runner);
  GameManager* gm = scene.gameManager;
  world.Frame(0.02f);  // the road is built and she stands at its start
  ASSERT_FALSE(scene.masterLevel->PathPos.empty());

  for (Food* food : eng::FindObjectsOfType<Food>()) eng::Destroy(&food->gameObject());
  std::vector<eng::Ref<GlassModul>> walls, floors;
  for (GlassModul* glass : eng::FindObjectsOfType<GlassModul>())
    (glass->ThisRoadClass == RoadClass::Glass ? walls : floors).emplace_back(glass);
  runner->bodyInfor.GirlFriendWeight = runner->weightTarget = c.weight;
  gm->EnterInGameState();

  int frames = 0;
  while (gm->CurrentGameState == GameState::Ingame && frames < 60 * 50) {
    world.Frame(0.02f);
    ++frames;
  }
  const float z = runner->transform().position().z;
  auto broken = [](const std::vector<eng::Ref<GlassModul>>& list) {
    int n = 0;
    for (const auto& g : list) n += g && !g->MainGlass->activeSelf();
    return n;
  };
  switch (c.outcome) {
    case Outcome::Win:
      EXPECT_EQ(gm->CurrentGameState, GameState::Win);
      EXPECT_GT(z, scene.finishFlag->transform().position().z - 1) << "at the flag";
      EXPECT_EQ(scene.helper->GetLevel(), c.level + 1);
      break;
    case Outcome::StoppedAtTheWall: {
      ASSERT_EQ(walls.size(), 1u);
      EXPECT_EQ(gm->CurrentGameState, GameState::Revice);
      EXPECT_EQ(broken(walls), 0);
      const float wallZ = walls[0]->transform().position().z;
      EXPECT_LT(z, wallZ);
      EXPECT_GT(z, wallZ - 1.5f) << "she stopped at the wall, not before it";
      break;
    }
    case Outcome::ThroughTheFloor:
      ASSERT_EQ(floors.size(), 1u);
      EXPECT_EQ(gm->CurrentGameState, GameState::Revice);
      EXPECT_EQ(broken(walls), 1) << "heavy enough for the wall";
      EXPECT_EQ(broken(floors), 1) << "and too heavy for the floor";
      EXPECT_LT(std::abs(z - floors[0]->transform().position().z), 12) << "she fell on the glass";
      break;
  }
}

// Level 5 has a glass wall and then a glass floor; level 1 only straights.
INSTANTIATE_TEST_SUITE_P(Levels, LevelRun,
                         ::testing::Values(RunCase{"FirstLevelIsWon", 0, 0, Outcome::Win},
                                           RunCase{"LightGirlStopsAtTheGlassWall", 4, 50, Outcome::StoppedAtTheWall},
                                           RunCase{"HeavyGirlBreaksTheWallAndTheFloor", 4, 90, Outcome::ThroughTheFloor}),
                         [](const auto& info) { return std::string(info.param.name); });

// Level 7's ramp leads to an upper road of straights and a jump; with those templates gone the
// upper road is dropped, and a girl light enough to fly must still finish on the main road.
TEST(LevelRunWithoutUpperRoad, ALightGirlPassesTheRampOnTheMainRoadAndWins) {
  FreshStore store;
  eng::World world;
  eng::Random::InitState(7);
  content::RegisterAll();
  for (const char* path : {"Platforms/UpperStraight1", "Platforms/Jump"}) eng::Resources::Unregister(path);
  eng::Preferences::SetInt(Helper::LEVEL, 6);
  PlayerController* runner = content::BuildRunner();
  content::LevelScene scene = content::BuildLevelScene(runner);
  GameManager* gm = scene.gameManager;
  world.Frame(0.02f);
  ASSERT_FALSE(scene.masterLevel->HasUper) << "the upper road was dropped";
  ASSERT_TRUE(scene.masterLevel->PathPosSecond.empty());
  for (Food* food : eng::FindObjectsOfType<Food>()) eng::Destroy(&food->gameObject());
  runner->bodyInfor.GirlFriendWeight = runner->weightTarget = 20;  // light enough to fly
  const float roadY = runner->transform().position().y;
  gm->EnterInGameState();

  float highest = roadY;
  int frames = 0;
  while (gm->CurrentGameState == GameState::Ingame && frames < 60 * 50) {
    world.Frame(0.02f);
    highest = std::max(highest, runner->transform().position().y);
    ASSERT_EQ(gm->GetCurrentRoad(), Road::MainRoad) << "frame " << frames;
    ++frames;
  }
  EXPECT_EQ(gm->CurrentGameState, GameState::Win);
  EXPECT_LT(highest - roadY, 3) << "she was never lifted toward the missing road";
  content::RegisterAll();  // the templates back for the tests after this one
}

}  // namespace
