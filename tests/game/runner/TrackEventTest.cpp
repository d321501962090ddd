// The tag dispatch and the course events: what happens outside the run, the roller skates, the
// umbrella, the jump pads and food.
#include <gtest/gtest.h>

#include "core/CameraManager.h"
#include "eng/anim/Animator.h"
#include "eng/core/Log.h"
#include "eng/physics/Collider.h"
#include "eng/render/ParticleSystem.h"
#include "eng/render/VirtualCamera.h"
#include "game/runner/RunnerFixture.h"
#include "level/JumpModul.h"
#include "level/MasterLevel.h"
#include "progress/Helper.h"
#include "runner/Food.h"

namespace runnertest {
namespace {

class TrackEvents : public RunnerTest {};

TEST_F(TrackEvents, VolumesEnteredOutsideTheRunDoNothing) {
  for (GameState state : {GameState::Lobby, GameState::Revice, GameState::Win}) {
    SCOPED_TRACE(int(state));
    gm->CurrentGameState = state;
    // A bite of 10 would move the target to 40 or 20 depending on the food's type, so 30 below
    // shows that it was ignored either way.
    SetWeight(30);
    eng::BoxCollider* curve = Volume("Curve");
    eng::BoxCollider* finish = Volume("Finish Flag");
    eng::BoxCollider* lose = Volume("Lose");
    eng::BoxCollider* food = Volume("Food");
    food->gameObject().AddComponent<Food>()->Calories = 10;
    // A solid box takes the collision path, so both kinds of contact are covered. A fall would
    // show as a disabled animator.
    eng::BoxCollider* wall = Volume("Obstacle", {2, 3, 2}, /*trigger=*/false);
    Frames(3);
    EXPECT_EQ(gm->CurrentGameState, state);
    EXPECT_FLOAT_EQ(runner->CurrentTurnMaxLimit, runner->TurnLimit);
    EXPECT_TRUE(food->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(runner->weightTarget, 30);
    EXPECT_EQ(hp->GetLevel(), 0);
    EXPECT_TRUE(runner->_anim->enabled()) << "no fall at an obstacle";
    // Removed and stepped once, so that the next state starts with no volume still around her.
    for (eng::Component* v : std::initializer_list<eng::Component*>{curve, finish, lose, food, wall}) eng::Destroy(&v->gameObject());
    Frames(1);
  }
}

// Entering is ignored outside the run, but leaving is not. If it were, the widened range and the
// running speed from these two volumes would stay on after the loss.
TEST_F(TrackEvents, VolumesLeftOutsideTheRunStillAct) {
  Run();
  eng::BoxCollider* curve = Volume("Curve");
  eng::BoxCollider* machine = Volume("RunningMachine");
  Frames(1);
  ASSERT_FLOAT_EQ(runner->CurrentTurnMaxLimit, runner->TurnLimit + runner->AddToLimitCurve);
  ASSERT_TRUE(runner->isRunning);
  ASSERT_FLOAT_EQ(gm->GetCurrentSpeed(), gm->RunningSpeed);
  gm->EnterLoseState();
  Away(*curve);
  Away(*machine);
  // The first frame reports the exits. The speed changes through a tween that applies on its first
  // update, so a second frame is allowed for it.
  Frames(2);
  EXPECT_FLOAT_EQ(runner->CurrentTurnMaxLimit, runner->TurnLimit);
  EXPECT_FLOAT_EQ(runner->CurrentTurnMinLimit, -runner->TurnLimit);
  EXPECT_FALSE(runner->isRunning);
  EXPECT_FLOAT_EQ(gm->GetCurrentSpeed(), gm->NormalSpeed);
}

// Overlapping volumes are not counted: leaving one resets the range to TurnLimit, and the one she
// is still inside does not widen it again.
TEST_F(TrackEvents, LeavingAWideningVolumeRestoresTheRangeEvenInsideAnother) {
  Run();
  eng::BoxCollider* slide = Volume("Curve");
  eng::BoxCollider* other = Volume("Curve");
  Frames(1);
  Away(*slide);
  Frames(1);
  EXPECT_FLOAT_EQ(runner->CurrentTurnMaxLimit, runner->TurnLimit) << "still inside the other one";
  (void)other;
}

TEST_F(TrackEvents, TheSkatesComeWithTheAnimationAndGoHalfASecondAfterLeaving) {
  Run();
  eng::BoxCollider* rink = Volume("Diameter");
  // Read before any step, while she is still at road height, as the reference for the drop checked
  // after the rink.
  const float ground = runner->TF_Player->position().y;
  Seconds(0.7f);  // the skate-on clip calls LetsDiameter, then makes Patin the active bool
  ASSERT_TRUE(runner->crrPatinShose) << "the clip's event put the skates on";
  EXPECT_TRUE(runner->crrPatinShose->activeInHierarchy());
  EXPECT_FLOAT_EQ(gm->GetCurrentSpeed(), gm->DiameterSpeed);
  EXPECT_TRUE(runner->SpeedFullScreenVFX->isPlaying());
  EXPECT_TRUE(AnimBool("Patin"));
  EXPECT_TRUE(AnimBool("Walk")) << "Walk stays on during the run";

  Away(*rink);
  // The height is sampled after the first frame outside, and a second frame gives the speed tween
  // its update.
  Frames(1);
  const float lowered = runner->TF_Player->position().y;
  Frames(1);
  EXPECT_FLOAT_EQ(gm->GetCurrentSpeed(), gm->NormalSpeed) << "the speed returns at once";
  EXPECT_FALSE(runner->SpeedFullScreenVFX->isEmitting());
  EXPECT_LT(lowered, ground - 0.05f) << "and the height";
  // With the two frames above this makes 0.44 s, just short of the half second, so the skates are
  // still on. The next 0.15 s passes it.
  Seconds(0.4f);
  EXPECT_TRUE(runner->crrPatinShose->activeSelf());
  Seconds(0.15f);
  EXPECT_FALSE(runner->crrPatinShose->activeSelf());
}

TEST_F(TrackEvents, TheUmbrellaProtectsEveryLaterDescent) {
  Run();
  eng::BoxCollider* pickup = Volume("Umbrella");
  Frames(1);
  // The pickup is deactivated and not destroyed, so the pointer can still be read here.
  EXPECT_FALSE(pickup->gameObject().activeSelf());
  ASSERT_TRUE(runner->crrUmbella);
  EXPECT_TRUE(runner->_isHasUmbrella);

  // The second pass matters most: it follows a reload and picks up no new umbrella, so it passes
  // only if the first one is still owned.
  for (int descent = 0; descent < 2; ++descent) {
    SCOPED_TRACE(descent);
    eng::BoxCollider* edge = Volume("LeavSecondRoad");
    Frames(1);
    EXPECT_EQ(gm->CurrentGameState, GameState::Ingame);
    EXPECT_TRUE(AnimBool("UmbrellaDown"));
    EXPECT_FALSE(runner->HitCollider->enabled());
    // The end of the upper road hides the umbrella and gives the collider back; then a new level.
    runner->crrUmbella->SetActive(false);
    runner->HitCollider->SetEnabled(true);
    // Taken away before the reload, or the next run would begin inside the old edge.
    eng::Destroy(&edge->gameObject());
    gm->CurrentGameState = GameState::Lobby;
    gm->ReLoad();
    Seconds(0.6f);
    Run();
  }
}

TEST_F(TrackEvents, LeavingTheUpperRoadWithoutAnUmbrellaLoses) {
  level->PathPos.emplace_back(&eng::GameObject::Create("Below")->transform());
  // The only path point lies 15 below her, and the fall ends at that height, which is what the
  // check after 1.1 s looks for.
  level->PathPos.back()->SetPosition({0, -15, 30});
  Run();
  Volume("LeavSecondRoad");
  Frames(1);
  EXPECT_EQ(gm->CurrentGameState, GameState::Revice);
  EXPECT_FALSE(runner->_anim->enabled()) << "she falls limp";
  Seconds(1.1f);
  EXPECT_NEAR(runner->TF_Player->position().y, -15, 1e-3f);
}

TEST_F(TrackEvents, APadRaisesHerAndOnlyPadsNotTheRearEndGiveFeedback) {
  eng::GameObject* segment = eng::GameObject::Create("Jump");
  auto* pads = segment->AddComponent<JumpModul>();
  pads->BottomJumpModul = &eng::GameObject::Create("Bottom", &segment->transform())->transform();
  pads->BottomJumpModul->SetPosition({0, -2, 0});
  Run();
  // Both volumes carry the tag Force and differ only in object name: RearPos jumps like the pad
  // but plays no feedback effect.
  for (const char* name : {"RearPos", "Pad"}) {
    SCOPED_TRACE(name);
    // Stopped first, so that isPlaying() below tells about this hop and not an earlier one.
    runner->JumpFeedBackVFX->Stop(true);
    eng::BoxCollider* pad = Volume("Force", {2, 3, 2}, true, &segment->transform());
    pad->gameObject().name = name;
    Frames(1);
    EXPECT_TRUE(runner->_isJumping);
    EXPECT_EQ(runner->JumpFeedBackVFX->isPlaying(), std::string(name) != "RearPos");
    EXPECT_FLOAT_EQ(gm->GetCurrentSpeed(), gm->JumpingSpeed);
    Away(*pad);  // or she would meet it again on the way down
    // One JumpTime up to the peak, then one more down, with 0.1 s to spare. The descent ends at
    // the segment's bottom, y = -2, and not at the road.
    Seconds(runner->JumpTime);
    EXPECT_NEAR(runner->TF_Player->position().y, runner->JumpHeight, 0.05f);
    Seconds(runner->JumpTime + 0.1f);
    EXPECT_NEAR(runner->TF_Player->position().y, -2, 1e-3f) << "down to the pad segment's bottom";
    EXPECT_FLOAT_EQ(gm->GetCurrentSpeed(), gm->NormalSpeed);
    eng::Destroy(&pad->gameObject());
    // The landing: back to the road's height.
    eng::BoxCollider* stop = Volume("StopForce");
    Frames(1);
    EXPECT_FALSE(runner->_isJumping);
    Seconds(0.4f);
    EXPECT_NEAR(runner->TF_Player->localPosition().y, 0, 1e-3f);
    eng::Destroy(&stop->gameObject());
    Frames(1);
  }
}

TEST_F(TrackEvents, AHopThatComesDownPastThePadsLandsOnTheRoadNotInThePit) {
  eng::GameObject* segment = eng::GameObject::Create("Jump");
  // The segment is put at her position, so the bottom's local -2 is 2 below the road and FrontPos
  // is one unit behind her.
  segment->transform().SetPosition(runner->TF_Player->position());
  auto* pads = segment->AddComponent<JumpModul>();
  pads->BottomJumpModul = &eng::GameObject::Create("Bottom", &segment->transform())->transform();
  pads->BottomJumpModul->SetLocalPosition({0, -2, 0});
  pads->FrontPos = &eng::GameObject::Create("FrontPos", &segment->transform())->transform();
  pads->FrontPos->SetLocalPosition({0, 0, -1});  // she is already beyond the far end
  Run();
  eng::BoxCollider* pad = Volume("Force", {2, 3, 2}, true, &segment->transform());
  Frames(1);
  ASSERT_TRUE(runner->_isJumping);
  Away(*pad);
  // Up, down and half a second for the landing. There is no StopForce volume here, so the hop has
  // to clear _isJumping and return her to road height by itself.
  Seconds(2 * runner->JumpTime + 0.5f);
  EXPECT_FALSE(runner->_isJumping);
  EXPECT_NEAR(runner->TF_Player->localPosition().y, 0, 1e-3f);
  EXPECT_EQ(gm->CurrentGameState, GameState::Ingame);
}

TEST_F(TrackEvents, FoodMovesTheWeightAndAMissingEffectIsLoggedNotFatal) {
  Run();
  // Only the healthy effect is removed, so the junk bite must log nothing and each healthy one
  // exactly one error.
  runner->HealthyFoodAte = nullptr;
  SetWeight(50);
  struct Bite {
    FoodType type;
    float calories;
    float expected;
  };
  // The bites build on each other, so their order matters: 50 + 12 = 62, then 62 - 20 = 42, then
  // 42 - 90 would be -48 and is held at 0.
  for (Bite b : {Bite{FoodType::JunkFood, 12, 62}, Bite{FoodType::HealthyFood, 20, 42}, Bite{FoodType::HealthyFood, 90, 0}}) {
    // A new capture for each bite, so the count covers that bite alone.
    eng::LogCapture log;
    eng::BoxCollider* piece = Volume("Food");
    auto* food = piece->gameObject().AddComponent<Food>();
    food->type = b.type;
    food->Calories = b.calories;
    Frames(1);
    EXPECT_FALSE(piece->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(runner->weightTarget, b.expected) << "the target stays within [MinWeight, MaxWeight]";
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Food Ate VFX missing"), b.type == FoodType::HealthyFood ? 1 : 0);
    // The target jumps at once while her actual weight follows it; 0.3 s is enough for it to
    // arrive.
    Seconds(0.3f);
    EXPECT_NEAR(runner->bodyInfor.GirlFriendWeight, b.expected, 1e-3f);
  }
}

TEST_F(TrackEvents, TheFinishAdvancesTheLevelAndHidesHerCamera) {
  Run();
  Volume("Finish Flag");
  Frames(1);
  EXPECT_EQ(gm->CurrentGameState, GameState::Win);
  // The stored level is 0-based and starts at 0 in a fresh store, so one finish makes it 1, and
  // the flow manager's own copy has to agree.
  EXPECT_EQ(hp->GetLevel(), 1);
  EXPECT_EQ(gm->CurrentLevel, 1);
  EXPECT_FALSE(runner->_isWalking);
  EXPECT_FALSE(cameras->RunnerCamera->gameObject().activeSelf());
  // The win pose and the half turn of her body are not immediate, so they are checked only after
  // 1.1 s.
  Seconds(1.1f);
  EXPECT_TRUE(AnimBool("Win"));
  EXPECT_NEAR(runner->TF_PLayerBody->eulerAngles().y, 180, 0.5f);
}

}  // namespace
}  // namespace runnertest
