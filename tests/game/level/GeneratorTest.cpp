// The road class generator: the ramp window, repeat limits, weights of 0, the connection table
// read both ways, the previous class carried from plan to plan, the length of the upper road,
// and draws that cannot succeed ending with a plain straight instead of spinning.
#include <algorithm>
#include <map>
#include <set>

#include "game/level/LevelFixture.h"

namespace {

using R = RoadClass;
using U = UpperRoadClass;

// Draws plans from small weight, limit and connection tables and checks which sequences can come
// out. The constructor lists each class at the index of its own value with weight 0 and limit 0,
// so a test opens just the classes it needs and then calls Draw. Draw refills the generator's
// working tables before each plan, but the class drawn last carries over to the next one. Tests
// either choose tables that leave a single possible plan or repeat the draw and collect what turns
// up. UpperRoadTest builds on this with a forced lower plan and a new generator for each draw.
class GeneratorTest : public LevelTest {
 public:
  GeneratorTest() {
    for (int i = 0; i < kRoadClassCount; ++i) generator->Class.push_back(RoadClass(i));
    generator->Ratio.assign(kRoadClassCount, 0);
    generator->RepeatTimeLeft.assign(kRoadClassCount, 0);
    for (int i = 0; i < kUpperRoadClassCount; ++i) generator->UClass.push_back(UpperRoadClass(i));
    generator->URatio.assign(kUpperRoadClassCount, 0);
    generator->URepeatTimeLeft.assign(kUpperRoadClassCount, 0);
  }
  // The helpers are public because the case tables further down call them through a plain
  // GeneratorTest reference, which protected access would not allow from a derived test.
  void Use(R c, int weight, int repeats) {
    generator->Ratio[std::size_t(c)] = weight;
    generator->RepeatTimeLeft[std::size_t(c)] = repeats;
  }
  void UseUpper(U c, int weight, int repeats) {
    generator->URatio[std::size_t(c)] = weight;
    generator->URepeatTimeLeft[std::size_t(c)] = repeats;
  }
  void Connect(R a, R b) { generator->RoadConnectAble[std::size_t(a)][std::size_t(b)] = true; }
  void ConnectUpper(U a, U b) { generator->UpperRoadConnectAble[std::size_t(a)][std::size_t(b)] = true; }
  // Takes the connection rule out of play, so that weights, limits and the ramp window alone
  // decide.
  void ConnectAll() {
    for (auto& row : generator->RoadConnectAble) row.fill(true);
    for (auto& row : generator->UpperRoadConnectAble) row.fill(true);
  }
  LevelDesign Draw() {
    // Without the reload, limits used up by the last plan would still be used up in this one.
    generator->ReloadRatio();
    return generator->GetLevelRandomData();
  }
  static int Count(const LevelDesign& d, R c) { return int(std::count(d.platforms.begin(), d.platforms.end(), c)); }
};

TEST_F(GeneratorTest, TheLaunchRampOnlyStandsAtPositionsTwoToFive) {
  struct Case {
    int rampRepeats;
    int maxRamps;
  };
  // With one use there is at most one ramp; with 100 uses the window itself is the limit, and
  // positions 2, 3, 4 and 5 allow four.
  for (Case c : {Case{1, 1}, Case{100, 4}}) {
    SCOPED_TRACE(c.rampRepeats);
    ConnectAll();
    Use(R::Straight1, 1, 100);
    // At 50 to 1 the ramp wins nearly every draw it is allowed in, so a ramp outside the window
    // would soon show up.
    Use(R::ToTheMoon, 50, c.rampRepeats);
    generator->ModulCount = 10;
    std::set<int> seen;
    for (int plan = 0; plan < 300; ++plan) {
      const LevelDesign d = Draw();
      ASSERT_EQ(d.platforms.size(), 10u);
      for (int i = 0; i < 10; ++i)
        if (d.platforms[std::size_t(i)] == R::ToTheMoon) {
          EXPECT_GE(i, 2);
          EXPECT_LE(i, 5);
          seen.insert(i);
        }
      EXPECT_LE(Count(d, R::ToTheMoon), c.maxRamps);
      // The generator reports the ramp to the level while drawing, so the flag must match each
      // plan and not keep the value of an earlier one.
      EXPECT_EQ(level->HasUper, Count(d, R::ToTheMoon) > 0);
    }
    EXPECT_TRUE(seen.count(2));
    // With a single use the ramp is mostly spent at position 2, so the later positions are only
    // required when it can repeat.
    if (c.rampRepeats > 1) {
      EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
    }
  }
}

TEST_F(GeneratorTest, AUsedUpClassIsNotDrawnAgainInThePlanButIsInTheNext) {
  ConnectAll();
  Use(R::Straight1, 1, 100);
  Use(R::Curve, 1000, 2);
  generator->ModulCount = 8;
  for (int plan = 0; plan < 20; ++plan) {
    const LevelDesign d = Draw();
    // Eight positions and a weight of 1000 to 1 make it practically certain that both uses are
    // spent within the plan.
    EXPECT_EQ(Count(d, R::Curve), 2) << "a weight this high is drawn until its limit is used up";
    EXPECT_EQ(generator->GetCurrentRepeatTimeLeft()[std::size_t(R::Curve)], 0);
    // A used-up class also loses its working weight, so later picks in this plan no longer land on
    // it.
    EXPECT_EQ(generator->GetCurrentRatio()[std::size_t(R::Curve)], 0);
  }
  EXPECT_EQ(generator->RepeatTimeLeft[std::size_t(R::Curve)], 2) << "the authored tables are never touched";
  EXPECT_EQ(generator->Ratio[std::size_t(R::Curve)], 1000);
}

TEST_F(GeneratorTest, WeightZeroIsNeverDrawnAndALimitOfZeroIsAlwaysRejected) {
  ConnectAll();
  Use(R::Straight1, 1, 100);
  Use(R::Glass, 0, 100);      // no weight
  // Jump outweighs the two usable classes 1000 to 2, so picks do land on it and the limit has to
  // turn it down without keeping the others from being drawn.
  Use(R::Jump, 1000, 0);      // weight, but no uses
  Use(R::Diameter, 1, 100);
  generator->ModulCount = 12;
  std::map<R, int> drawn;
  // The loop runs over a member of the returned temporary, which keeps the whole design alive
  // until the loop ends. Going through a function that returns a reference would not.
  for (int plan = 0; plan < 200; ++plan)
    for (R c : Draw().platforms) ++drawn[c];
  // Indexing the map adds a missing class with a count of 0, so a class that was never drawn reads
  // as 0.
  EXPECT_EQ(drawn[R::Glass], 0);
  EXPECT_EQ(drawn[R::Jump], 0);
  EXPECT_GT(drawn[R::Straight1], 0);
  EXPECT_GT(drawn[R::Diameter], 0);
}

TEST_F(GeneratorTest, OneTrueCellLetsTwoClassesMeetInEitherOrder) {
  for (bool forward : {true, false}) {
    SCOPED_TRACE(forward ? "cell [Jump][Curve]" : "cell [Curve][Jump]");
    // Both passes share one generator, so the first pass's cell has to be cleared or the second
    // would not test the other direction.
    for (auto& row : generator->RoadConnectAble) row.fill(false);
    Connect(R::Straight1, R::Jump);  // the first draw follows the initial Straight1
    if (forward)
      Connect(R::Jump, R::Curve);
    else
      Connect(R::Curve, R::Jump);
    Use(R::Jump, 1, 100);
    Use(R::Curve, 1, 100);
    generator->ModulCount = 6;
    const LevelDesign d = Draw();
    // Neither class may repeat itself, so the only plan is an alternation (the second plan
    // starts after the first one's Curve, so with Jump again).
    EXPECT_EQ(d.platforms, (std::vector<R>{R::Jump, R::Curve, R::Jump, R::Curve, R::Jump, R::Curve}));
  }
}

TEST_F(GeneratorTest, TheFirstClassOfAPlanMustMeetTheLastClassOfThePreviousOne) {
  Connect(R::Straight1, R::Jump);
  Connect(R::Jump, R::Curve);
  Use(R::Jump, 1, 100);
  Use(R::Curve, 1, 100);
  generator->ModulCount = 1;
  // One class per plan: each plan can only be the partner of the one before.
  std::vector<R> firsts;
  // The generator starts from Straight1, which meets only Jump; Jump then meets only Curve, and
  // Curve only Jump. Limits of 100 keep the repeat rule out of it.
  for (int plan = 0; plan < 4; ++plan) firsts.push_back(Draw().platforms.at(0));
  EXPECT_EQ(firsts, (std::vector<R>{R::Jump, R::Curve, R::Jump, R::Curve}));
  EXPECT_EQ(generator->GetRoadPreClass(), R::Curve);
}

TEST_F(GeneratorTest, ADrawThatCannotSucceedEndsWithAStraightAndOneWarning) {
  struct Case {
    const char* what;
    std::function<void(GeneratorTest&)> tables;
  };
  // With no weight, or with a Curve that cannot follow Straight1, all five positions fall back to
  // Straight1. In the last case two Curves are drawn first and three positions fall back.
  const Case cases[] = {
      {"every weight is 0", [](GeneratorTest&) {}},
      {"no candidate connects", [](GeneratorTest& t) { t.Use(R::Curve, 5, 100); }},
      {"every limit is used up", [](GeneratorTest& t) {
         t.ConnectAll();
         t.Use(R::Curve, 5, 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& row : generator->RoadConnectAble) row.fill(false);
    std::fill(generator->Ratio.begin(), generator->Ratio.end(), 0);
    std::fill(generator->RepeatTimeLeft.begin(), generator->RepeatTimeLeft.end(), 0);
    c.tables(*this);
    generator->ModulCount = 5;
    eng::LogCapture log;
    const LevelDesign d = Draw();
    ASSERT_EQ(d.platforms.size(), 5u);
    // Several positions fall back in each case, but the plan as a whole gives one warning.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "RandomDataLevel"), 1);
    for (R cls : d.platforms) EXPECT_TRUE(cls == R::Straight1 || cls == R::Curve);
    EXPECT_GE(Count(d, R::Straight1), 3);
  }
}

// Tables that force the plan Straight1, Straight1, ToTheMoon, then `after` (each class once).
class UpperRoadTest : public GeneratorTest {
 protected:
  // Positions 0 and 1 are too early for the ramp and nothing else meets Straight1, so both are
  // straights. That spends Straight1's limit of 2 and leaves the ramp for position 2. From there
  // each class meets only the next unused one: {Curve, Line} gives Straight1, Straight1,
  // ToTheMoon, Curve, Line. The classes in `after` must differ from each other and from these two,
  // since each call to Use overwrites the class's limit.
  void Plan(const std::vector<R>& after) {
    Use(R::Straight1, 1, 2);
    Connect(R::Straight1, R::Straight1);
    Connect(R::Straight1, R::ToTheMoon);
    Use(R::ToTheMoon, 1, 1);
    R previous = R::ToTheMoon;
    for (R c : after) {
      Use(c, 1, 1);
      Connect(previous, c);
      previous = c;
    }
    generator->ModulCount = 3 + int(after.size());
    for (U u : {U::UpperStraight1, U::Jump, U::UpperSlopeUp, U::Line}) UseUpper(u, 1, 100);
    for (auto& row : generator->UpperRoadConnectAble) row.fill(true);
  }
  // A new generator with the same tables: the previous classes start over, so every plan is
  // drawn from the same state.
  LevelDesign DrawFresh() {
    auto* fresh = eng::GameObject::Create("Fresh")->AddComponent<RandomDataLevel>();
    fresh->Class = generator->Class;
    fresh->Ratio = generator->Ratio;
    fresh->RepeatTimeLeft = generator->RepeatTimeLeft;
    fresh->RoadConnectAble = generator->RoadConnectAble;
    fresh->UClass = generator->UClass;
    fresh->URatio = generator->URatio;
    fresh->URepeatTimeLeft = generator->URepeatTimeLeft;
    fresh->UpperRoadConnectAble = generator->UpperRoadConnectAble;
    fresh->ModulCount = generator->ModulCount;
    fresh->ReloadRatio();
    LevelDesign d = fresh->GetLevelRandomData();
    // The results are copied out before the generator is destroyed. It is destroyed at once
    // because no frame is stepped that would clear it away later.
    startUpper = fresh->GetStartUpper();
    limitUpper = fresh->GetLimitUpper();
    upperPre = fresh->GetURoadPreClass();
    eng::DestroyImmediate(&fresh->gameObject());
    return d;
  }
  int startUpper = -1;
  int limitUpper = -1;
  U upperPre = U::Line;
};

TEST_F(UpperRoadTest, TheUpperRoadsLengthFollowsTheDrawnCount) {
  struct Case {
    std::vector<R> after;
    std::set<std::size_t> sizes;  // upper road sizes that may come out
  };
  // span 1 and 2: count 1; span 5: count 1 to 4, sizes 1, 2, 2, 3.
  const Case cases[] = {
      {{R::Curve}, {1}},
      {{R::Curve, R::Line}, {1}},
      {{R::Curve, R::Line, R::Glass, R::Jump, R::Diameter}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after.size());
    for (auto& row : generator->RoadConnectAble) row.fill(false);
    Plan(c.after);
    std::set<std::size_t> seen;
    std::set<U> middles;
    for (int plan = 0; plan < 200; ++plan) {
      const LevelDesign d = DrawFresh();
      ASSERT_EQ(d.platforms.at(2), R::ToTheMoon);
      // The upper road is measured from the ramp's own plan position.
      ASSERT_EQ(startUpper, 2);
      const auto& up = d.UpperPlatform;
      ASSERT_TRUE(c.sizes.count(up.size())) << up.size();
      seen.insert(up.size());
      // The first and last upper segments are forced straights, and in a road of one segment they
      // are the same. Only a road of three or more has a drawn middle.
      EXPECT_EQ(up.front(), U::UpperStraight1);
      EXPECT_EQ(up.back(), U::UpperStraight1);
      if (up.size() == 3) middles.insert(up[1]);
    }
    // Equality demands that each listed size really comes up, not just that no other does.
    EXPECT_EQ(seen, c.sizes);
    if (c.sizes.count(3)) {
      EXPECT_GT(middles.size(), 1u) << "the middle one is drawn";
    }
  }
}

TEST_F(UpperRoadTest, ARisingSlopeAfterTheRampLimitsTheUpperRoad) {
  // Unlimited, the span would be 6 (up to 4 upper segments); the slope at 4 makes it 2.
  Plan({R::Curve, R::SlopeUp, R::Jump, R::Line, R::Glass, R::Diameter});
  for (int plan = 0; plan < 100; ++plan) {
    const LevelDesign d = DrawFresh();
    ASSERT_EQ(d.platforms.at(4), R::SlopeUp);
    // The slope's position 4 minus the ramp's position 2 gives the span of 2, which allows a count
    // of 1 and so a single segment.
    EXPECT_EQ(limitUpper, 4);
    EXPECT_EQ(d.UpperPlatform, std::vector<U>{U::UpperStraight1});
  }
}

TEST_F(UpperRoadTest, TheUpperDrawSkipsTheForcedStraightsAndEndsWhenNothingPasses) {
  Plan({R::Curve, R::Line, R::Glass, R::Jump, R::Diameter, R::Straight2, R::SlopeDown});  // span 7
  // Jump only after Jump: the first draw after the forced straight is checked against the
  // previous plan's last drawn upper class (UpperStraight1 at first), so nothing passes.
  for (auto& row : generator->UpperRoadConnectAble) row.fill(false);
  ConnectUpper(U::Jump, U::Jump);
  std::fill(generator->URatio.begin(), generator->URatio.end(), 0);
  UseUpper(U::Jump, 1, 100);
  eng::LogCapture log;
  bool sawLong = false;
  for (int plan = 0; plan < 50; ++plan) {
    // The log runs across the whole loop, so each plan's warnings are the difference from the
    // count before it.
    const int before = log.Count(eng::LogLevel::Warning, "upper road ends");
    const LevelDesign d = DrawFresh();
    for (U u : d.UpperPlatform) EXPECT_EQ(u, U::UpperStraight1);
    // Counts of 1 to 3 need no draw and give one or two forced straights. From 4 on the draw
    // fails, and the road is cut short instead of getting a middle segment.
    EXPECT_LE(d.UpperPlatform.size(), 2u);
    const int warnings = log.Count(eng::LogLevel::Warning, "upper road ends") - before;
    EXPECT_LE(warnings, 1);
    sawLong |= warnings == 1;
    // Forced straights and failed draws leave the previous upper class as it was.
    EXPECT_EQ(upperPre, U::UpperStraight1);
  }
  EXPECT_TRUE(sawLong) << "a count of 4 or more asks for a draw, which ends the road with one warning";
}

}  // namespace
