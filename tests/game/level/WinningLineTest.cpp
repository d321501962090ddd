// The winning-line search on small hand-made roads: a straight route with the one thing each
// case is about, and the weight she starts with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "level/WinningLine.h"

namespace {

using road::Area;
using road::CheckOptions;
using road::FoodItem;
using road::Need;
using road::RoadModel;

RoadModel Straight(float length = 80) {
  RoadModel m;
  m.route.Add({0, 0, 0});
  m.route.Add({0, 0, length});
  m.finishS = length;
  return m;
}

// A line of food at offset u, one piece every 4 m from s0 to s1.
void FoodLine(RoadModel& m, float u, float s0, float s1, float delta) {
  for (float s = s0; s <= s1 + 1e-3f; s += 4) m.food.push_back({s, u, delta, 1.0f});
}

// Runs the food along the found line again, as the runner would eat it.
float Replay(const RoadModel& m, const road::Plan& line, float weight, float upTo) {
  for (const FoodItem& f : m.food)
    if (f.s <= upTo && std::abs(line.At(f.s) - f.u) <= f.reach) weight = std::clamp(weight + f.delta, 0.0f, 100.0f);
  return weight;
}

struct RoadCase {
  const char* name;
  float start;                   // her weight at the start
  std::vector<float> junkS;      // treats in the left lane at these distances
  std::vector<float> healthyS;   // healthy food in the right lane
  std::vector<road::WeightTest> tests;
  bool winnable;
  const char* stopAt;  // when not
};

void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }

class Roads : public testing::TestWithParam<RoadCase> {};

TEST_P(Roads, TheSearchFindsALineExactlyWhenOneWins) {
  const RoadCase& c = GetParam();
  RoadModel m = Straight();
  for (float s : c.junkS) m.food.push_back({s, -3, +10, 1.0f});
  for (float s : c.healthyS) m.food.push_back({s, 3, -10, 1.0f});
  m.tests = c.tests;
  for (bool strict : {false, true}) {
    SCOPED_TRACE(strict ? "strict" : "any line");
    CheckOptions o;
    o.strict = strict;
    const road::LineSearch found = road::FindWinningLine(m, 0, 0, c.start, o);
    ASSERT_EQ(found.found, c.winnable) << found.stopAt;
    if (!found.found) {
      EXPECT_EQ(found.stopAt, c.stopAt);
      continue;
    }
    // The line's own weights are what eating along it gives, and every test passes on it.
    for (const road::WeightTest& t : m.tests) {
      const float w = Replay(m, found.line, c.start, t.s);
      EXPECT_NEAR(found.line.WeightAt(t.s, -1), w, 0.51f) << t.what;
      const bool passes = t.need == Need::Above ? w > t.limit : t.need == Need::AtMost ? w <= t.limit : w < t.limit;
      EXPECT_TRUE(passes) << t.what << " at weight " << w;
    }
  }
}

const road::WeightTest kFloor{50, Need::AtMost, 70, "glass floor", 60};
const road::WeightTest kWall{40, Need::Above, 70, "glass wall"};
const road::WeightTest kLateWall{70, Need::Above, 70, "glass wall"};
const road::WeightTest kJump{50, Need::Below, 70, "obstacle"};

INSTANTIATE_TEST_SUITE_P(
    Search, Roads,
    testing::Values(
        RoadCase{"TooHeavyForTheFloorWithNothingHealthyBefore", 80, {10, 20}, {}, {kFloor}, false, "glass floor"},
        RoadCase{"HealthyFoodTakesHerDownForTheFloor", 80, {10, 20}, {10, 14, 18}, {kFloor}, true, ""},
        RoadCase{"HealthyFoodAfterTheFloorIsTooLate", 90, {}, {64, 68, 72}, {kFloor}, false, "glass floor"},
        RoadCase{"TooLightForTheWallWithNoTreats", 40, {}, {10, 20}, {kWall}, false, "glass wall"},
        RoadCase{"ExactlyAtTheLimitDoesNotBreakTheWall", 70, {}, {}, {kWall}, false, "glass wall"},
        RoadCase{"JustUnderTheLimitTheFloorHolds", 69.4f, {}, {}, {kFloor}, true, ""},
        RoadCase{"JustOverTheLimitTheWallBreaks", 70.6f, {}, {}, {kWall}, true, ""},
        // Half a unit of weight is the search's margin: a floor is not trusted at exactly 70.
        RoadCase{"ExactlyAtTheLimitIsTooCloseToCallOnAFloor", 70, {}, {}, {kFloor}, false, "glass floor"},
        RoadCase{"TreatsForTheWallThenHealthyForTheFloor", 20, {4, 8, 12, 16, 20, 24}, {44, 48, 52}, {kWall, kFloor}, true, ""},
        RoadCase{"NoTimeToSlimBetweenTheWallAndTheFloor", 20, {4, 8, 12, 16, 20, 24}, {56}, {kWall, kFloor}, false,
                 "glass floor"},
        RoadCase{"FloorThenWallEachWithItsFood", 60, {62, 66}, {10, 14}, {kFloor, kLateWall}, true, ""},
        RoadCase{"LightEnoughToJumpOrNot", 75, {}, {10}, {kJump}, true, ""},
        RoadCase{"TooHeavyToJump", 80, {}, {10}, {kJump}, false, "obstacle"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Search, ASideObstacleInTheOnlyFoodLaneLeavesNoWay) {
  // The healthy food she needs stands right behind a block in its lane: she cannot get both.
  RoadModel m = Straight();
  m.blocks.push_back({8, 20, 1.2f, 5, "obstacle"});
  FoodLine(m, 3, 12, 20, -10);
  m.tests.push_back(kFloor);
  EXPECT_FALSE(road::FindWinningLine(m, 0, 0, 80, {}).found);
  m.blocks.clear();
  EXPECT_TRUE(road::FindWinningLine(m, 0, 0, 80, {}).found);
}

TEST(Search, TheTreadmillSlimsHerWhereFoodCannot) {
  RoadModel m = Straight();
  m.sheds.push_back({{10, 22, -4.5f, -0.2f, "running machine"}, 12.5f});
  m.tests.push_back(kFloor);
  const road::LineSearch found = road::FindWinningLine(m, 0, 0, 100, {});
  ASSERT_TRUE(found.found);
  EXPECT_LT(found.line.At(16), -0.2f) << "she runs on the machine";
  EXPECT_LE(found.line.WeightAt(50, 100), 69.5f);
}

TEST(Search, TheLineKeepsToThePadsTheSplitAndTheRope) {
  RoadModel m = Straight();
  m.pads = {{10, 11, 1.0f, 2.5f, "pad"}, {16, 17, -2.5f, -1.0f, "pad"}};
  m.splits.push_back({30, 40, 1.3f});
  m.ropes.push_back({50, 60, 3.0f});
  const road::LineSearch found = road::FindWinningLine(m, 0, 0, 50, {});
  ASSERT_TRUE(found.found);
  for (const Area& p : m.pads)
    for (float s = p.s0; s <= p.s1; s += 0.5f) EXPECT_TRUE(found.line.At(s) >= p.u0 && found.line.At(s) <= p.u1) << s;
  for (float s = 30; s <= 40; s += 0.5f) EXPECT_GE(std::abs(found.line.At(s)), 1.3f) << s;
  for (float s = 50; s <= 60; s += 0.5f) EXPECT_NEAR(found.line.At(s), 3.0f, 0.26f) << s;
  for (std::size_t i = 1; i < found.line.u.size(); ++i) {
    const float s = found.line.s0 + float(i) * found.line.step;
    if (s > 50 && s < 50.6f) continue;  // stepping onto the rope snaps her to it
    EXPECT_LE(std::abs(found.line.u[i] - found.line.u[i - 1]), CheckOptions{}.maxSlope * 0.5f + 1e-3f) << s;
  }
}

TEST(Search, AStrictLinePassesFoodWellInsideOrWellOutside) {
  RoadModel m = Straight();
  FoodLine(m, 3, 10, 30, -10);
  FoodLine(m, -3, 10, 30, +10);
  m.tests.push_back({40, Need::AtMost, 70, "glass floor", 50});
  CheckOptions o;
  o.strict = true;
  const road::LineSearch found = road::FindWinningLine(m, 0, 0, 100, o);
  ASSERT_TRUE(found.found);
  for (const FoodItem& f : m.food) {
    const float d = std::abs(found.line.At(f.s) - f.u);
    EXPECT_TRUE(d <= f.reach - 0.3f || d >= f.reach + 0.15f) << "food at " << f.s << ": the line passes " << d << " from it";
  }
}

}  // namespace
