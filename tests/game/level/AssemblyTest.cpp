// Level assembly on small fixture roads: the order of the path points, the upper road and its
// rejoin point, the resized jump segment, the start and finish straights, the special items,
// the choice between authored and drawn plans, and the faults it must survive.
#include <cmath>
#include <map>

#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "game/level/LevelFixture.h"
#include "level/JumpModul.h"
#include "runner/PlayerController.h"

namespace {

using R = RoadClass;
using U = UpperRoadClass;
using eng::Vec3;

// Builds whole roads from tiny template segments and checks where everything ends up. A test
// registers templates with known half-lengths and path points, stores a plan as level 0 through
// Authored and calls LoadRoad. The assembler then chains the segments back from the fixed start
// point and leaves its results in the level's fields, which the test reads. Templates, plan and
// runner therefore have to be in place before LoadRoad runs. The lengths are whole numbers, so the
// z values of the path can be worked out by hand and compared exactly.
class AssemblyTest : public LevelTest {
 protected:
  // These are defaults for the whole fixture; a test that needs another shape registers the same
  // path again before LoadRoad, and the later registration has to win.
  AssemblyTest() {
    // Straights half 5 with one path point; the ramp half 5 without; upper straights half 4.
    Lower(R::Straight1, 5, {{0, 0, 0}});
    Lower(R::ToTheMoon, 5, {});
    Lower(R::Curve, 10, {{0, 0, -5}, {0, 0, 0}, {0, 0, 5}});
    UpperStraight(4, {{0, 0, 0}});
    Marker("Umbrella");
    // Load comes after Marker because the template must be registered before it can be looked up.
    level->Umbrella = eng::Resources::Load("Umbrella");
  }
  // The path is built from the class name, the key the assembler uses to find a template. The
  // builder runs long after this call has returned, so it captures its arguments by value.
  void Lower(R cls, float half, std::vector<Vec3> path, int layouts = 0) {
    prefabs.Add("Platforms/" + std::string(RoadClassName(cls)),
                [=](eng::GameObject& root) { FixtureSegment(root, cls, half, path, layouts); });
  }
  // An upper straight has the road class of a lower one and differs by its folder name, which
  // sends it to its own layouts instead of those under Straight1.
  void UpperStraight(float half, std::vector<Vec3> path) {
    prefabs.Add("Platforms/UpperStraight1", [=](eng::GameObject& root) {
      Platform* p = FixtureSegment(root, R::Straight1, half, path);
      p->SetDifRoadNamePath("UpperStraight1");
      auto* box = eng::GameObject::Create("LevingBox", &root.transform())->AddComponent<eng::BoxCollider>();
      box->isTrigger = true;
      // The trigger starts switched off, so finding it enabled after a build proves that the
      // assembler switched it on.
      box->SetEnabled(false);
      p->LevingBox = box;
    });
  }
  // A prefab that is only its name.
  void Marker(const std::string& path) {
    // An instance is recognised by the last part of its path: "Straight1\\Layout1" turns up as a
    // child called "Layout1".
    prefabs.Add(path, [](eng::GameObject&) {});
  }
  // Gives a braced list a type that EXPECT_EQ can compare; the parentheses of the call also keep
  // the macro from splitting the list at its commas.
  static std::vector<float> Expected(std::initializer_list<float> zs) { return zs; }
  // Looks at direct children only, so an item hung on FrontPos is not counted for the segment. A
  // null segment counts as 0.
  static int ChildrenNamed(const Platform* p, const std::string& name) {
    int n = 0;
    if (p)
      for (eng::Transform* child : p->transform().Children()) n += child->gameObject().name == name;
    return n;
  }
  // Makes a runner that is wrong in each respect the build has to reset: off the road at (3, 3,
  // 3), body turned by 180 degrees, physics kinematic. It must be called before LoadRoad, because
  // the assembler reaches the runner through the flow manager.
  PlayerController* Runner() {
    eng::GameObject* go = eng::GameObject::Create("Runner");
    go->transform().SetPosition({3, 3, 3});
    auto* runner = go->AddComponent<PlayerController>();
    auto* body = go->AddComponent<eng::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    runner->RB = body;
    runner->TF_PLayerBody = &eng::GameObject::Create("Body", &go->transform())->transform();
    runner->TF_PLayerBody->SetEulerAngles({0, 180, 0});
    gm->playerController = runner;
    return runner;
  }
};

// Compares each axis on its own, so a failure names the axis that is off. The small tolerance
// absorbs rounding from nested transforms and interpolation.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(AssemblyTest, ThePathRunsFromTheStartStraightToThePointPastTheFinish) {
  Authored({.platforms = {R::Curve, R::Straight1}});
  PlayerController* runner = Runner();
  // An odd starting value, so that an index reset to 0 or -1 would be noticed below.
  level->ConnectIndexPos = 7;
  level->LoadRoad();

  // Built backwards from the fixed point at z 100: finish, plan position 1, plan position 0, start.
  EXPECT_EQ(Zs(level->PathPos), Expected({55, 60, 65, 70, 75, 80, 85, 90, 95, 100, 110}));
  EXPECT_EQ(level->PathPos.back(), last);
  EXPECT_FALSE(level->HasUper);
  EXPECT_TRUE(level->PathPosSecond.empty());
  EXPECT_EQ(level->ConnectIndexPos, 7) << "no upper road leaves the rejoin index alone";

  ASSERT_NE(level->GetStartPlatform(), nullptr);
  EXPECT_EQ(level->GetStartPlatform()->gameObject().name, "Straight1Begin");
  EXPECT_TRUE(level->GetStartPlatform()->_isFristLane);
  EXPECT_EQ(level->GetFinishPlatform()->gameObject().name, "Straight1End");
  EXPECT_TRUE(level->GetFinishPlatform()->_isLastLane);
  // The name is the class followed by the plan position, so "Straight11" is a Straight1 at
  // position 1, not an eleventh straight.
  EXPECT_EQ(level->GetPlanPlatform(0)->gameObject().name, "Curve0");
  EXPECT_EQ(level->GetPlanPlatform(1)->gameObject().name, "Straight11");

  // The runner stands halfway along the start straight, reset for the run.
  ExpectNear(runner->transform().position(), {0, 0, 55});
  EXPECT_LT(eng::Angle(runner->TF_PLayerBody->rotation(), eng::kQuatIdentity), 1e-3f);
  ExpectNear(runner->m_LastPosition, {0, 0, 55});
  EXPECT_FALSE(runner->RB->isKinematic);
  // After the build the cursor stands at the fixed point again, z 100, and not at the rear end of
  // the start straight, z 50, where the chain ended.
  ExpectNear(level->currentRearPos->position(), start->position());
}

TEST_F(AssemblyTest, TheUpperRoadRejoinsTwentyUnitsPastItsEndOnTheLowerPath) {
  // The straights' path point is off the middle, so the rejoin point's x and y are interpolated.
  Lower(R::Straight1, 5, {{1, 2, 0}});
  Authored({.platforms = {R::Straight1, R::ToTheMoon, R::Straight1, R::Straight1, R::Straight1},
            .UpperPlatform = {U::UpperStraight1, U::UpperStraight1}});
  level->LoadRoad();

  // Seven segments of 10 reach from 30 to 100. The ramp has no path point, so it adds just its
  // front end, z 60, and the step from 50 to 60 is twice as long as its neighbours.
  EXPECT_EQ(Zs(level->PathPos), Expected({35, 40, 45, 50, 60, 65, 70, 75, 80, 85, 90, 95, 100, 110}));
  ASSERT_TRUE(level->HasUper);
  // Above the rear end of the segment after the ramp (z 60): the landing 2 units in, each
  // segment's path point and front end, then the rejoin point.
  ASSERT_EQ(level->PathPosSecond.size(), 6u);
  const Vec3 upper[] = {{0, 15, 62}, {0, 15, 64}, {0, 15, 68}, {0, 15, 72}, {0, 15, 76}};
  for (int i = 0; i < 5; ++i) ExpectNear(level->PathPosSecond[std::size_t(i)]->position(), upper[i]);
  // The point ahead nearest to the end (z 76) is z 80; g = 96 lies between z 95 and z 100.
  EXPECT_EQ(level->PathPosSecond.back(), level->LastUpperPos);
  // The upper end at 76 plus 20 gives 96, a fifth of the way from (1, 2, 95) to (0, 0, 100): x is
  // 1 - 0.2 = 0.8 and y is 2 - 0.4 = 1.6.
  ExpectNear(level->LastUpperPos->position(), {0.8f, 1.6f, 96});
  // Index 12 is z 100, the first lower point past the rejoin point. Index 11, z 95, would send the
  // runner backwards.
  EXPECT_EQ(level->ConnectIndexPos, 12);
  EXPECT_EQ(level->GetRejoinPartner(), 12);

  // The segment after the ramp keeps its own rear end; the upper road has its own cursor.
  ExpectNear(level->GetPlanPlatform(2)->RearPos->position(), {0, 0, 60});
  ExpectNear(level->currentUpperPos->position(), {0, 15, 76});
  // Only the last upper segment gets the descent trigger and the umbrella.
  ASSERT_NE(level->currentUpperPlatform, nullptr);
  EXPECT_TRUE(level->currentUpperPlatform->LevingBox->enabled());
  // Guards against a second end point being made on the segment; the umbrella has to hang on the
  // one that is there.
  EXPECT_EQ(ChildrenNamed(level->currentUpperPlatform.Get(), "FrontPos"), 1);
  ASSERT_EQ(level->currentUpperPlatform->FrontPos->childCount(), 1);
  EXPECT_EQ(level->currentUpperPlatform->FrontPos->GetChild(0)->gameObject().name, "Umbrella");
}

TEST_F(AssemblyTest, ARejoinExactlyOnAPointTakesThatPointAndGoesOnFromIt) {
  // Straights of 20 without path points: the lower points are every 20 units.
  Lower(R::Straight1, 10, {});
  Lower(R::ToTheMoon, 10, {});
  UpperStraight(10, {});
  Authored({.platforms = {R::Straight1, R::ToTheMoon, R::Straight1, R::Straight1, R::Straight1},
            .UpperPlatform = {U::UpperStraight1}});
  level->LoadRoad();
  // Seven segments of 20 reach from -40 to 100. The upper road starts at the ramp's front end, z
  // 20, and its single segment ends at 40.
  EXPECT_EQ(Zs(level->PathPos), Expected({-20, 0, 20, 40, 60, 80, 100, 110}));
  // The upper road ends at z 40; the nearest point ahead is z 60, and g is 60 as well.
  ExpectNear(level->currentUpperPos->position(), {0, 15, 40});
  ExpectNear(level->LastUpperPos->position(), {0, 0, 60});
  // Index 4 is z 60 itself. The partner is the next index, z 80, because the runner already stands
  // on point 4 when it rejoins and would otherwise have no distance to cover.
  EXPECT_EQ(level->ConnectIndexPos, 4);
  EXPECT_EQ(level->GetRejoinPartner(), 5);
}

TEST_F(AssemblyTest, AnUpperRoadEndingPastTheRoadRejoinsAtItsLastPoint) {
  // The upper segment is 60 long and starts at the ramp's front end, z 90, so it ends at 150.
  // Adding 20 gives 170, while the lower path stops at 110.
  UpperStraight(30, {});
  Authored({.platforms = {R::Straight1, R::Straight1, R::ToTheMoon}, .UpperPlatform = {U::UpperStraight1}});
  eng::LogCapture log;
  level->LoadRoad();
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "past the end of the road"), 1);
  const int lastIndex = int(level->PathPos.size()) - 1;
  EXPECT_EQ(level->ConnectIndexPos, lastIndex);
  ExpectNear(level->LastUpperPos->position(), last->position());
}

TEST_F(AssemblyTest, WithSeveralRampsTheUpperRoadStartsAfterTheFirst) {
  Authored({.platforms = {R::Straight1, R::ToTheMoon, R::Straight1, R::ToTheMoon, R::Straight1},
            .UpperPlatform = {U::UpperStraight1}});
  level->LoadRoad();
  const Vec3 rear = level->GetPlanPlatform(2)->RearPos->position();
  // Plan position 2 follows the ramp at position 1. Starting from the second ramp would give the
  // rear end of position 4 instead.
  ExpectNear(level->PathPosSecond.at(0)->position(), rear + Vec3{0, 15, 2});
}

TEST_F(AssemblyTest, ARampWithoutAnUpperRoadBuildsNone) {
  // UpperPlatform is left empty, so the ramp alone must not switch the upper road on.
  Authored({.platforms = {R::Straight1, R::Straight1, R::ToTheMoon, R::Straight1}});
  eng::LogCapture log;
  level->LoadRoad();
  EXPECT_FALSE(level->HasUper);
  EXPECT_TRUE(level->PathPosSecond.empty());
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "no upper road to land on"), 1);
}

TEST_F(AssemblyTest, AJumpSegmentIsResizedBeforeItIsPlaced) {
  prefabs.Add("Platforms/Jump", [](eng::GameObject& root) {
    // The template is 6 long, unlike the 16 its single arrangement needs. Placed before resizing,
    // it would be centred at 77 and then grow to 69..85, running into the straight that starts at
    // 80.
    auto* jump = FixtureSegment<JumpModul>(root, R::Jump, 3, {});
    auto* die = eng::GameObject::Create("Die", &root.transform())->AddComponent<eng::BoxCollider>();
    die->size = {12, 2, 6};
    jump->SetDieBox(die);
    JumpLayout form;
    form.Holder = eng::GameObject::Create("Form", &root.transform());
    // Starts hidden, so a visible holder after the build shows that an arrangement was picked.
    form.Holder->SetActive(false);
    jump->SetForm({form});
  });
  Authored({.platforms = {R::Jump, R::Straight1}});
  level->LoadRoad();
  auto* jump = dynamic_cast<JumpModul*>(level->GetPlanPlatform(0));
  ASSERT_NE(jump, nullptr);
  // One arrangement: half-length 8. The straight ahead ends at z 80, so the jump runs 64..80.
  ExpectNear(jump->transform().position(), {0, 0, 72});
  ExpectNear(jump->RearPos->position(), {0, 0, 64});
  EXPECT_FLOAT_EQ(jump->GetDieBox()->size.z, 16);
  EXPECT_FLOAT_EQ(jump->GetDieBox()->size.x, 12);
  EXPECT_TRUE(jump->GetForm()[0].Holder->activeSelf());
  // The start straight is placed after the jump and must join its resized rear end, so the new
  // length has to reach the rest of the chain too.
  ExpectNear(level->GetStartPlatform()->FrontPos->position(), {0, 0, 64});
}

TEST_F(AssemblyTest, TheStartGetsNothingTheFinishGetsTheSuitTheOthersALayout) {
  // Start, finish and plan straights come from this one template, so any difference in what they
  // carry is the assembler's doing. With a single layout the draw can only give Layout1.
  Lower(R::Straight1, 5, {{0, 0, 0}}, /*layouts=*/1);
  Marker("Straight1\\Layout1");
  Marker("Suit");
  level->Suit = eng::Resources::Load("Suit");
  Authored({.platforms = {R::Straight1, R::Straight1}});
  level->LoadRoad();
  EXPECT_EQ(ChildrenNamed(level->GetStartPlatform(), "Layout1"), 0);
  EXPECT_EQ(ChildrenNamed(level->GetStartPlatform(), "Suit"), 0);
  EXPECT_EQ(ChildrenNamed(level->GetFinishPlatform(), "Layout1"), 0);
  EXPECT_EQ(ChildrenNamed(level->GetFinishPlatform(), "Suit"), 1);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(ChildrenNamed(level->GetPlanPlatform(i), "Layout1"), 1);
}

TEST_F(AssemblyTest, SpecialItemsStandOnStraightsHairFirstAtMostTwoGatesAndTwoDyes) {
  for (const char* item : {"Gate", "HairColor", "Hair"}) Marker(item);
  level->Gate = eng::Resources::Load("Gate");
  level->HairColor = eng::Resources::Load("HairColor");
  level->Hair = eng::Resources::Load("Hair");
  const std::vector<R> plan{R::Straight1, R::Curve, R::Straight1, R::Straight1, R::Straight1,
                            R::Curve,     R::Straight1, R::Straight1, R::Straight1};
  Authored({.platforms = plan});
  std::map<std::string, int> total;
  // The items are drawn at random, so the limits are checked on many builds. No frame runs in
  // between and old roads are still waiting to be destroyed, which is why items are counted
  // through GetPlanPlatform and not by searching the scene.
  for (int build = 0; build < 200; ++build) {
    level->LoadRoad();
    std::map<std::string, int> count;
    bool hairSeen = false;
    for (int i = 0; i < int(plan.size()); ++i) {
      const Platform* p = level->GetPlanPlatform(i);
      for (const char* item : {"Gate", "HairColor", "Hair"}) {
        const int n = ChildrenNamed(p, item);
        if (plan[std::size_t(i)] != R::Straight1) {
          EXPECT_EQ(n, 0) << item << " on a curve";
        }
        count[item] += n;
      }
      // Checked before hairSeen takes in this segment, so a dye machine on the same straight as
      // the pickup fails as well; the pickup has to be on an earlier one.
      if (ChildrenNamed(p, "HairColor")) {
        EXPECT_TRUE(hairSeen) << "a dye machine before the hair pickup";
      }
      hairSeen |= ChildrenNamed(p, "Hair") > 0;
    }
    EXPECT_EQ(count["Hair"], 1);
    EXPECT_LE(count["Gate"], 2);
    EXPECT_LE(count["HairColor"], 2);
    for (auto& [item, n] : count) total[item] += n;
  }
  // The limits above would also hold if neither item were ever placed; the totals rule that out.
  EXPECT_GT(total["Gate"], 0);
  EXPECT_GT(total["HairColor"], 0);
}

TEST_F(AssemblyTest, WithoutAStraightNoSpecialItemIsPlaced) {
  for (const char* item : {"Gate", "HairColor", "Hair"}) Marker(item);
  level->Gate = eng::Resources::Load("Gate");
  level->Hair = eng::Resources::Load("Hair");
  Authored({.platforms = {R::Curve, R::Curve}});
  eng::LogCapture log;
  level->LoadRoad();
  for (int i = 0; i < 2; ++i)
    for (const char* item : {"Gate", "HairColor", "Hair"}) EXPECT_EQ(ChildrenNamed(level->GetPlanPlatform(i), item), 0);
  EXPECT_FALSE(level->_isHaveHair);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(AssemblyTest, AMissingTemplateLeavesItsSegmentOutAndTheRoadClosed) {
  Authored({.platforms = {R::Straight1, R::Glass, R::Straight1}});
  eng::LogCapture log;
  level->LoadRoad();
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "\"Platforms/Glass\""), 1);
  // The gap keeps its plan position: index 1 is null and the second straight is still found at
  // index 2, while on the road the two straights touch.
  EXPECT_EQ(level->GetPlanPlatform(1), nullptr);
  ExpectNear(level->GetPlanPlatform(0)->FrontPos->position(), level->GetPlanPlatform(2)->RearPos->position());
  EXPECT_EQ(Zs(level->PathPos), Expected({65, 70, 75, 80, 85, 90, 95, 100, 110}));
}

TEST_F(AssemblyTest, LevelsUpToSixAreAuthoredAndSevenIsTheFirstDrawn) {
  // Level i gets i + 1 curves, while the generator can only draw three straights, so both class
  // and length tell where a plan came from.
  for (int i = 0; i < 7; ++i) plans->levelDesigns.push_back({.LevelIndex = i, .platforms = std::vector<R>(std::size_t(i + 1), R::Curve)});
  generator->Class = {R::Straight1};
  generator->Ratio = {1};
  generator->RepeatTimeLeft = {10};
  generator->RoadConnectAble[0][0] = true;
  generator->ModulCount = 3;
  struct Case {
    int stored;
    std::vector<R> plan;
  };
  for (const Case& c : {Case{0, {R::Curve}}, Case{6, std::vector<R>(7, R::Curve)}, Case{7, std::vector<R>(3, R::Straight1)},
                        Case{12, std::vector<R>(3, R::Straight1)}}) {
    SetLevel(c.stored);
    level->LoadRoad();
    EXPECT_EQ(level->GetCurrentLevelDesign().platforms, c.plan) << "stored level " << c.stored;
  }
  // An authored plan that is missing is drawn instead, with one error.
  plans->levelDesigns.resize(2);
  SetLevel(4);
  eng::LogCapture log;
  level->LoadRoad();
  EXPECT_EQ(level->GetCurrentLevelDesign().platforms, std::vector<R>(3, R::Straight1));
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "no authored plan for level 4"), 1);
}

TEST_F(AssemblyTest, ANewBuildTakesTheOldRoadOutAtOnce) {
  Authored({.platforms = {R::Straight1}});
  level->LoadRoad();
  eng::Ref<eng::Transform> first = level->TF_RoadHolder;
  level->LoadRoad();
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_NE(first, level->TF_RoadHolder);
  // Three segments with two points each, plus the last point. Points kept from the first build
  // would make it 14.
  EXPECT_EQ(level->PathPos.size(), 7u);
  // Destruction waits for the end of a frame, so until then the old road has to be kept out of
  // play by being inactive. The Ref turns false once its object is gone.
  world.Frame(kDt);
  EXPECT_FALSE(first) << "destroyed at the end of the frame";
}

TEST_F(AssemblyTest, OnlyTheFirstBuildTellsTheMusicAndTheLoadingScreen) {
  Authored({.platforms = {R::Straight1}});
  eng::LogCapture log;
  level->LoadRoad();
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "no loading screen"), 1);
  EXPECT_FALSE(level->_fristTimeLoadRoad);
  level->LoadRoad();
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "no loading screen"), 1);
}

TEST_F(AssemblyTest, WithoutItsStartPointTheAssemblerBuildsNothing) {
  level->TF_StartPosFromBase = nullptr;
  // One point is put in beforehand to show that the refusal comes before the old path is cleared.
  level->PathPos = {last};
  eng::LogCapture log;
  level->LoadRoad();
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "TF_StartPosFromBase"), 1);
  EXPECT_EQ(level->PathPos.size(), 1u);
  EXPECT_EQ(level->TF_RoadHolder, nullptr);
}

}  // namespace
