// The line planner on small hand-made roads: a straight route 60 m long with the one thing
// each case is about.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level/LinePlanner.h"

namespace {

using road::Area;
using road::FoodItem;
using road::Need;
using road::PlanOptions;
using road::Policy;
using road::RoadModel;

RoadModel Straight(float length = 60) {
  RoadModel m;
  m.route.Add({0, 0, 0});
  m.route.Add({0, 0, length});
  m.finishS = length;
  return m;
}

// A line of food at offset u, one piece every 5 m from s0 to s1.
void FoodLine(RoadModel& m, float u, float s0, float s1, float delta) {
  for (float s = s0; s <= s1 + 1e-3f; s += 5) m.food.push_back({s, u, delta, 1.0f});
}

// Which pieces the planned line passes within reach of.
float Eaten(const RoadModel& m, const road::Plan& plan) {
  float sum = 0;
  for (const FoodItem& f : m.food)
    if (std::abs(plan.At(f.s) - f.u) <= f.reach) sum += f.delta;
  return sum;
}

struct FoodCase {
  const char* name;
  Need need;
  float junkU, healthyU;
  float expect;  // the weight the line eats on its way to the test
};

class FoodChoice : public testing::TestWithParam<FoodCase> {};

TEST_P(FoodChoice, TheLineEatsWhatTheNextTestNeeds) {
  const FoodCase& c = GetParam();
  RoadModel m = Straight();
  FoodLine(m, c.junkU, 10, 30, +10);
  FoodLine(m, c.healthyU, 10, 30, -10);
  m.tests.push_back({40, c.need, 70, "test"});
  const road::Plan plan = PlanLine(m, 0, 0, {});
  EXPECT_FLOAT_EQ(Eaten(m, plan), c.expect);
}

INSTANTIATE_TEST_SUITE_P(Planner, FoodChoice,
                         testing::Values(FoodCase{"WallWantsTreats", Need::Above, -3, 3, 50},
                                         FoodCase{"WallWantsTreatsOnTheRight", Need::Above, 3, -3, 50},
                                         FoodCase{"FloorWantsHealthy", Need::AtMost, -3, 3, -50},
                                         FoodCase{"ObstacleWantsHealthy", Need::Below, 3, -3, -50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Planner, FoodAfterTheLastTestIsLeftAlone) {
  RoadModel m = Straight();
  m.tests.push_back({5, Need::Above, 70, "wall"});
  FoodLine(m, 3, 15, 40, +10);
  FoodLine(m, -3, 15, 40, -10);
  const road::Plan plan = PlanLine(m, 0, 0, {});
  EXPECT_FLOAT_EQ(Eaten(m, plan), 0);
}

TEST(Planner, TheFoodBeforeEachTestServesThatTest) {
  // Heavy for the wall at 30, then light for the floor at 60: treats first, healthy after.
  RoadModel m = Straight(80);
  FoodLine(m, -3, 5, 20, +10);
  FoodLine(m, 3, 5, 20, -10);
  FoodLine(m, -3, 40, 50, +10);
  FoodLine(m, 3, 40, 50, -10);
  m.tests = {{30, Need::Above, 70, "wall"}, {60, Need::AtMost, 70, "floor"}};
  const road::Plan plan = PlanLine(m, 0, 0, {});
  EXPECT_LE(std::abs(plan.At(12) - -3.0f), 1.0f);  // in reach of the treats
  EXPECT_LE(std::abs(plan.At(45) - 3.0f), 1.0f);   // in reach of the healthy food
}

struct BlockCase {
  const char* name;
  float u0, u1;      // the obstacle's sideways extent
  float startU;
};

class Blocks : public testing::TestWithParam<BlockCase> {};

TEST_P(Blocks, TheLineGoesRoundASideObstacle) {
  const BlockCase& c = GetParam();
  RoadModel m = Straight();
  m.blocks.push_back({20, 22, c.u0, c.u1, "obstacle"});
  const road::Plan plan = PlanLine(m, 0, c.startU, {});
  for (float s = 20; s <= 22; s += 0.5f) {
    const float u = plan.At(s);
    EXPECT_FALSE(u >= c.u0 && u <= c.u1) << "at " << s << " the line is at " << u;
  }
}

INSTANTIATE_TEST_SUITE_P(Planner, Blocks,
                         testing::Values(BlockCase{"RightLaneFromTheRight", 1.2f, 5, 3},
                                         BlockCase{"LeftLaneFromTheLeft", -5, -1.2f, -3},
                                         BlockCase{"MiddleFromTheMiddle", -1.5f, 1.5f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Planner, TheLineLandsOnEveryPad) {
  RoadModel m = Straight();
  const std::vector<Area> pads = {{10, 11, 1.0f, 2.5f, "pad"}, {16, 17, -2.5f, -1.0f, "pad"}, {22, 23, -0.5f, 1.0f, "pad"}};
  m.pads = pads;
  const road::Plan plan = PlanLine(m, 0, 0, {});
  for (const Area& p : pads)
    for (float s = p.s0; s <= p.s1; s += 0.5f) {
      const float u = plan.At(s);
      EXPECT_TRUE(u >= p.u0 && u <= p.u1) << "at " << s << " the line is at " << u;
    }
}

TEST(Planner, ACrashingLineMissesThePadsAndHitsTheObstacle) {
  RoadModel m = Straight();
  m.pads.push_back({10, 11, -1.0f, 1.0f, "pad"});
  m.blocks.push_back({30, 32, 1.5f, 4.5f, "obstacle"});
  PlanOptions o;
  o.policy = Policy::Crash;
  const road::Plan plan = PlanLine(m, 0, 0, o);
  EXPECT_GT(std::abs(plan.At(10.5f)), 1.0f);
  EXPECT_GE(plan.At(31), 1.5f);
  EXPECT_LE(plan.At(31), 4.5f);
}

TEST(Planner, ASplitRoadIsRunOnOneSideOnly) {
  RoadModel m = Straight();
  m.splits.push_back({10, 40, 1.3f});
  // Wanted food on both sides, the richer side later: the line must not cross the divider.
  FoodLine(m, -3, 12, 17, -10);
  FoodLine(m, 3, 25, 40, -10);
  m.tests.push_back({50, Need::AtMost, 70, "floor"});
  const road::Plan plan = PlanLine(m, 0, 0, {});
  const float side = plan.At(10) < 0 ? -1.0f : 1.0f;
  for (float s = 10; s <= 40; s += 0.5f) EXPECT_GE(side * plan.At(s), 1.3f) << "at " << s;
}

TEST(Planner, TheLineNeverTurnsFasterThanSheCan) {
  RoadModel m = Straight();
  // Wanted food zigzagging across the road faster than she can follow.
  for (int i = 0; i < 10; ++i) m.food.push_back({5.0f + float(i) * 2, i % 2 ? 3.5f : -3.5f, -10, 1.0f});
  m.tests.push_back({50, Need::Below, 70, "obstacle"});
  PlanOptions o;
  o.maxSlope = 0.8f;
  const road::Plan plan = PlanLine(m, 0, 0, o);
  for (size_t i = 1; i < plan.u.size(); ++i)
    EXPECT_LE(std::abs(plan.u[i] - plan.u[i - 1]), o.maxSlope * o.step + 1e-4f) << "row " << i;
}

TEST(Planner, OnTheRopeTheLineIsTheRope) {
  RoadModel m = Straight();
  m.ropes.push_back({20, 35, 3.0f});
  const road::Plan plan = PlanLine(m, 0, -3, {});
  for (float s = 20; s <= 35; s += 0.5f) EXPECT_NEAR(plan.At(s), 3.0f, 0.26f) << "at " << s;
}

}  // namespace
