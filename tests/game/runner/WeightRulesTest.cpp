// Her weight decides four things: jumping an obstacle, breaking a glass wall, flying from the
// launch ramp (all against weightCanJump) and crossing a glass floor (against a fixed 70).
#include <gtest/gtest.h>

#include "eng/anim/Animator.h"
#include "eng/physics/Collider.h"
#include "game/runner/RunnerFixture.h"
#include "level/GlassModul.h"
#include "level/MasterLevel.h"
#include "level/Obstacle.h"
#include "level/Platform.h"

namespace runnertest {
namespace {

// Build and the test body both switch on this without a default, so a new value needs a case in
// both; without one it would get an empty piece and check nothing.
enum class Event { JumpObstacle, GlassWall, Ramp, GlassFloor };

struct RuleCase {
  // Becomes the test's name suffix through the lambda under the table, so it must be unique and
  // made of letters, digits or underscores.
  const char* name;
  Event event;
  float weight;
  float weightCanJump;
  bool passes;  // jumps, breaks the wall, flies, the floor holds
};
// GoogleTest finds this by argument lookup and prints the row's name in a failure message; without
// it the struct would be shown as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class WeightRules : public RunnerTest, public ::testing::WithParamInterface<RuleCase> {
 protected:
  // Gives the level an upper road of one point and sets the index where the main path resumes to
  // 3, the value the ramp rows read back as CurrentPosInPath.
  WeightRules() {
    level->PathPosSecond.emplace_back(&eng::GameObject::Create("Upper0")->transform());
    level->PathPosSecond.back()->SetPosition({0, 15, 30});
    level->ConnectIndexPos = 3;
  }

  // Each event's scene piece, with what shows whether she passed.
  struct Piece {
    eng::Collider* blocker = nullptr;  // the obstacle's box, the ramp's glass booth
    eng::GameObject* glass = nullptr;  // the wall's or the floor's whole pane
  };
  // Call it after Run: the root is placed once, at her position of that moment, so that the volume
  // there meets her in the following frames. Obstacle and ramp fill just blocker, wall and floor
  // just glass; the other pointer stays null and must not be read.
  Piece Build(Event e) {
    Piece p;
    eng::GameObject* root = eng::GameObject::Create("Piece");
    root->transform().SetPosition(runner->transform().position());
    switch (e) {
      case Event::JumpObstacle: {
        auto* obstacle = root->AddComponent<Obstacle>();
        auto* box = root->AddComponent<eng::BoxCollider>();
        box->center = {0, 1, 40};  // far ahead: only the volume before it is touched here
        obstacle->SetBoxCollider(box);
        Volume("JumpObstacle", {2, 3, 2}, true, &root->transform());
        p.blocker = box;
        break;
      }
      case Event::GlassWall: {
        // The wall carries its own glass component, as on the road.
        eng::BoxCollider* wall = Volume("Glass", {4, 3, 0.4f}, /*trigger=*/false, &root->transform());
        auto* glass = wall->gameObject().AddComponent<GlassModul>();
        // The pane and the solid box are one object, so switching the pane off also removes what
        // blocks her.
        glass->MainGlass = &wall->gameObject();
        glass->DesGlass = eng::GameObject::Create("Shards", &root->transform());
        glass->DesGlass->SetActive(false);
        p.glass = glass->MainGlass.Get();
        break;
      }
      case Event::Ramp: {
        auto* segment = root->AddComponent<Platform>();
        auto* booth = root->AddComponent<eng::BoxCollider>();
        booth->center = {0, 1, 40};
        // The booth stands 40 units ahead, so in this test it is opened through this field and not
        // by her touching it.
        segment->GlassBox = booth;
        p.blocker = booth;
        rampVolume = Volume("ToTheMoon", {2, 3, 2}, true, &root->transform());
        break;
      }
      case Event::GlassFloor: {
        auto* glass = root->AddComponent<GlassModul>();
        glass->MainGlass = eng::GameObject::Create("Pane", &root->transform());
        glass->DesGlass = eng::GameObject::Create("Shards", &root->transform());
        glass->DesGlass->SetActive(false);
        // Hung under the pane and not under the root, so the trigger goes away together with the
        // pane when the floor breaks.
        Volume("Glass", {4, 3, 4}, true, &glass->MainGlass->transform());
        p.glass = glass->MainGlass.Get();
        break;
      }
    }
    return p;
  }
  // Set by the ramp case and null for the other events; kept so that the test can see the volume
  // switched off after use.
  eng::BoxCollider* rampVolume = nullptr;
};

TEST_P(WeightRules, PassesExactlyAsTheRuleSays) {
  const RuleCase& c = GetParam();
  runner->weightCanJump = c.weightCanJump;
  Run();
  SetWeight(c.weight);
  Piece piece = Build(c.event);
  Frames(1);
  // Long enough for delayed results: a broken floor changes the game state 0.2 s after the break.
  Seconds(0.5f);
  switch (c.event) {
    case Event::JumpObstacle:
      EXPECT_EQ(!piece.blocker->enabled(), c.passes) << "the blocking box goes off only for a light girl";
      EXPECT_EQ(gm->CurrentGameState, GameState::Ingame);
      break;
    case Event::GlassWall:
      // Passing the wall means its pane is gone, while passing the floor means its pane is still
      // there, hence the opposite sign in the floor's check.
      EXPECT_EQ(!piece.glass->activeSelf(), c.passes);
      EXPECT_EQ(gm->CurrentGameState, c.passes ? GameState::Ingame : GameState::Revice);
      if (!c.passes) {
        EXPECT_FLOAT_EQ(gm->GetCurrentSpeed(), 0);
      }
      break;
    case Event::Ramp:
      EXPECT_EQ(gm->GetCurrentRoad(), c.passes ? Road::SecondRoad : Road::MainRoad);
      EXPECT_EQ(!piece.blocker->enabled(), c.passes) << "the booth opens for the flight";
      EXPECT_EQ(runner->_anim->GetBool("Fly"), c.passes);
      if (c.passes) {
        EXPECT_EQ(gm->CurrentPosInPath, 3) << "the main road goes on where the upper one rejoins";
      }
      EXPECT_FALSE(rampVolume->enabled()) << "the ramp fires once either way";
      EXPECT_EQ(gm->CurrentGameState, GameState::Ingame);
      break;
    case Event::GlassFloor:
      EXPECT_EQ(piece.glass->activeSelf(), c.passes);
      EXPECT_EQ(gm->CurrentGameState, c.passes ? GameState::Ingame : GameState::Revice);
      break;
  }
}

// Each rule is tried at 69.9, 70 and 70.1 to pin down which side equality falls on: the obstacle
// needs a weight strictly below the limit, the wall strictly above it, while ramp and floor accept
// 70 itself. The two rows with weight 60 and limit 50 tell the limits apart: the obstacle refuses
// because 60 is not below 50, the floor holds because 60 is under its fixed 70.
INSTANTIATE_TEST_SUITE_P(
    Table, WeightRules,
    ::testing::Values(RuleCase{"ObstacleJumpedBelowTheLimit", Event::JumpObstacle, 69.9f, 70, true},
                      RuleCase{"ObstacleHitAtTheLimit", Event::JumpObstacle, 70, 70, false},
                      RuleCase{"ObstacleHitAboveTheLimit", Event::JumpObstacle, 70.1f, 70, false},
                      RuleCase{"ObstacleUsesWeightCanJump", Event::JumpObstacle, 60, 50, false},
                      RuleCase{"WallHoldsBelowTheLimit", Event::GlassWall, 69.9f, 70, false},
                      RuleCase{"WallHoldsAtTheLimit", Event::GlassWall, 70, 70, false},
                      RuleCase{"WallBreaksAboveTheLimit", Event::GlassWall, 70.1f, 70, true},
                      RuleCase{"RampLiftsBelowTheLimit", Event::Ramp, 69.9f, 70, true},
                      RuleCase{"RampLiftsAtTheLimit", Event::Ramp, 70, 70, true},
                      RuleCase{"RampRefusesAboveTheLimit", Event::Ramp, 70.1f, 70, false},
                      RuleCase{"FloorHoldsBelowSeventy", Event::GlassFloor, 69.9f, 70, true},
                      RuleCase{"FloorHoldsAtSeventy", Event::GlassFloor, 70, 70, true},
                      RuleCase{"FloorBreaksAboveSeventy", Event::GlassFloor, 70.1f, 70, false},
                      RuleCase{"FloorIgnoresWeightCanJump", Event::GlassFloor, 60, 50, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, ABrokenFloorDropsHerBodyAfterAFifthOfASecond) {
  Run();
  // 80 is over the floor's fixed 70, so the pane gives way on contact.
  SetWeight(80);
  auto* glass = eng::GameObject::Create("Floor")->AddComponent<GlassModul>();
  glass->MainGlass = eng::GameObject::Create("Pane", &glass->transform());
  glass->DesGlass = eng::GameObject::Create("Shards", &glass->transform());
  glass->DesGlass->SetActive(false);
  Volume("Glass", {4, 3, 4}, true, &glass->MainGlass->transform());
  Frames(2);
  EXPECT_FALSE(glass->MainGlass->activeSelf());
  EXPECT_TRUE(glass->DesGlass->activeSelf());
  EXPECT_FALSE(runner->currentGlass) << "cleared at once, so the next steps do not break it again";
  EXPECT_EQ(gm->CurrentGameState, GameState::Ingame) << "the fall waits 0.2 s";
  Seconds(0.25f);
  EXPECT_EQ(gm->CurrentGameState, GameState::Revice);
  // Leaves the drop time to finish; her body then rests 10 units down in local space.
  Seconds(3.1f);
  EXPECT_NEAR(runner->TF_PLayerBody->localPosition().y, -10, 1e-3f);
}

}  // namespace
}  // namespace runnertest
