// The road reader on the shipped levels: each authored plan's hazards are found, on the route,
// in running order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/RoadModel.h"
#include "content/Content.h"
#include "content/scenes/MasterScene.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Random.h"
#include "eng/core/Scene.h"
#include "eng/core/World.h"
#include "eng/storage/Preferences.h"
#include "support/FreshStore.h"
#include "level/MasterLevel.h"
#include "progress/Helper.h"
#include "runner/PlayerController.h"

namespace {

struct LevelCase {
  int level;                       // as the player counts
  std::vector<std::string> tests;  // the weight tests, in running order
  int pads, obstacles, ropes, sheds, splits;  // at least this many
  bool viaUpper;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

class ShippedLevels : public testing::TestWithParam<LevelCase> {};

TEST_P(ShippedLevels, TheReaderFindsTheHazardsOfThePlan) {
  const LevelCase& c = GetParam();
  FreshStore store;
  eng::World world;
  eng::Random::InitState(7);
  eng::Preferences::SetInt(Helper::LEVEL, c.level - 1);
  content::RegisterAll();
  eng::SceneManager::LoadScene(content::kMasterScene);
  world.Frame(1.0f / 60);  // the flow manager builds the level on its first frame

  auto* gm = eng::FindObjectOfType<GameManager>();
  ASSERT_TRUE(gm && gm->_MasterLevel && gm->playerController);
  const road::RoadModel m = road::ReadRoad(*gm, *gm->_MasterLevel, *gm->playerController, {});
  ASSERT_FALSE(m.route.empty());

  std::vector<std::string> tests;
  for (const road::WeightTest& t : m.tests)
    if (t.what != "obstacle") tests.push_back(t.what);
  EXPECT_EQ(tests, c.tests);
  const int obstacles = int(std::count_if(m.blocks.begin(), m.blocks.end(), [](const road::Area& a) { return a.what == "obstacle"; }) +
                            std::count_if(m.tests.begin(), m.tests.end(), [](const road::WeightTest& t) { return t.what == "obstacle"; }));
  EXPECT_GE(int(m.pads.size()), c.pads);
  EXPECT_GE(obstacles, c.obstacles);
  EXPECT_GE(int(m.ropes.size()), c.ropes);
  EXPECT_GE(int(m.sheds.size()), c.sheds);
  EXPECT_GE(int(m.splits.size()), c.splits);
  EXPECT_EQ(m.viaUpper, c.viaUpper);
  if (c.pads == 0) {
    EXPECT_TRUE(m.pads.empty());
  }
  if (c.obstacles == 0) {
    EXPECT_EQ(obstacles, 0);
  }

  // Everything lies on the road between the start and the finish.
  EXPECT_GT(m.finishS, 0);
  EXPECT_LE(m.finishS, m.route.length());
  EXPECT_FALSE(m.food.empty());
  for (const road::FoodItem& f : m.food) {
    EXPECT_LE(std::abs(f.u), 5.5f) << "food at " << f.s;
    EXPECT_NE(f.delta, 0) << "food at " << f.s;
  }
  for (const road::WeightTest& t : m.tests) EXPECT_LT(t.s, m.finishS) << t.what;
  // The route starts where she stands.
  EXPECT_LT(m.route.Project(gm->playerController->transform().position()).distance, 16);
}

INSTANTIATE_TEST_SUITE_P(
    Reader, ShippedLevels,
    testing::Values(LevelCase{1, {}, 0, 0, 0, 0, 0, false},
                    LevelCase{2, {}, 2, 0, 0, 0, 0, false},
                    LevelCase{3, {}, 0, 0, 1, 1, 0, false},
                    LevelCase{4, {}, 0, 2, 0, 0, 1, false},
                    LevelCase{5, {"glass wall", "glass floor"}, 0, 0, 0, 0, 0, false},
                    LevelCase{6, {"glass wall"}, 2, 2, 0, 0, 0, false},
                    LevelCase{7, {"launch ramp"}, 2, 0, 0, 0, 0, true}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(Reader, TheUpperRouteClimbsFromTheRampAndComesBack) {
  FreshStore store;
  eng::World world;
  eng::Preferences::SetInt(Helper::LEVEL, 6);  // level 7: the launch ramp
  content::RegisterAll();
  eng::SceneManager::LoadScene(content::kMasterScene);
  world.Frame(1.0f / 60);
  auto* gm = eng::FindObjectOfType<GameManager>();
  ASSERT_TRUE(gm && gm->_MasterLevel && gm->playerController);

  const road::RoadModel up = road::ReadRoad(*gm, *gm->_MasterLevel, *gm->playerController, {});
  road::ReadOptions stay;
  stay.viaUpper = false;
  const road::RoadModel down = road::ReadRoad(*gm, *gm->_MasterLevel, *gm->playerController, stay);
  ASSERT_TRUE(up.viaUpper);
  ASSERT_FALSE(down.viaUpper);
  float top = -1e9f;
  for (const eng::Vec3& p : up.route.points()) top = std::max(top, p.y);
  EXPECT_GE(top, 14.0f);
  EXPECT_EQ(up.route.points().back(), down.route.points().back());  // both end past the finish
  // The lower road's food under the upper road is off the upper route.
  EXPECT_LT(up.food.size(), down.food.size() + 20);
  EXPECT_GE(up.rampS, 0);
  EXPECT_LT(down.rampS, 0);
}

}  // namespace
