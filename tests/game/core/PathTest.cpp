// Moving the runner along the path points: stopping at the end of the main road, the return
// from the upper road, the turn smoothing, the tightrope hook, and the speed changes.
#include <gtest/gtest.h>

#include "eng/core/Math.h"
#include "eng/physics/Collider.h"
#include "eng/tween/Ease.h"
#include "game/core/FlowFixture.h"

namespace {

class PathTest : public FlowTest {
 protected:
  PathTest() {
    Frames(1);  // first frame: the level is (re)loaded
    gm->EnterInGameState();
  }
  float Yaw() const { return runner->transform().eulerAngles().y; }
};

TEST_F(PathTest, TheRunnerStopsAtTheLastMainPointAndStaysThere) {
  SetRoad({{0, 0, 0}, {0, 0, 4}});
  Frames(200);
  EXPECT_LT(eng::Distance(runner->transform().position(), {0, 0, 4}), 1e-5f);
  EXPECT_EQ(gm->CurrentPosInPath, 1);
  EXPECT_EQ(gm->CurrentGameState, GameState::Ingame);
}

TEST_F(PathTest, TheEndOfTheUpperRoadSwitchesBackToTheMainRoad) {
  SetRoad({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}, {0, 0, 40}});
  level->PathPosSecond = Points({{0, 5, 5}, {0, 5, 15}});
  runner->transform().SetPosition({0, 5, 15});  // standing on the upper road's last point
  gm->SwitchRoad(Road::SecondRoad);
  gm->CurrentPosInPath = 3;  // where the launch said the runner rejoins
  gm->CurrentPosInPathSecond = 1;
  runner->crrUmbella = eng::GameObject::Create("Umbrella");
  auto* hit = runner->gameObject().AddComponent<eng::BoxCollider>();
  hit->SetEnabled(false);
  runner->HitCollider = hit;
  runner->animations.clear();

  Frames(1);
  EXPECT_FALSE(runner->crrUmbella->activeSelf());
  EXPECT_TRUE(hit->enabled());
  ASSERT_EQ(runner->animations.size(), 1u);
  EXPECT_EQ(runner->animations[0], BoolAniParameter::Walk);
  EXPECT_EQ(gm->GetCurrentRoad(), Road::MainRoad);
  EXPECT_EQ(runner->transform().position().z, 15) << "no move in the frame of the switch";

  Frames(1);  // now heading for main point 3, not point 0
  eng::Vec3 p = runner->transform().position();
  EXPECT_GT(p.z, 15);
  EXPECT_LT(p.y, 5);
  EXPECT_EQ(gm->CurrentPosInPath, 3);
}

TEST_F(PathTest, WithoutAnUmbrellaTheReturnStillEnablesTheHitCollider) {
  SetRoad({{0, 0, 0}, {0, 0, 10}});
  level->PathPosSecond = Points({{0, 5, 5}});
  runner->transform().SetPosition({0, 5, 5});
  gm->SwitchRoad(Road::SecondRoad);
  auto* hit = runner->gameObject().AddComponent<eng::BoxCollider>();
  hit->SetEnabled(false);
  runner->HitCollider = hit;
  Frames(1);
  EXPECT_TRUE(hit->enabled());
  EXPECT_EQ(gm->GetCurrentRoad(), Road::MainRoad);
}

TEST_F(PathTest, TheYawEasesTowardThePointsTurnTheShortWay) {
  struct Case {
    float pointYaw;
    float settled;  // the yaw read back once settled, in [0, 360)
    bool turnsLeft;
  };
  for (Case c : {Case{90, 90, false}, Case{270, 270, true}, Case{30, 30, false}}) {
    SCOPED_TRACE(c.pointYaw);
    runner->transform().SetRotation(eng::kQuatIdentity);
    gm->CurrentPosInPath = 0;
    SetRoad({{0, 0, 0}, {0, 0, 200}});
    Frames(200);  // settle straight first: the yaw state carries over between cases
    level->PathPos[1]->SetRotation(eng::AngleAxis(c.pointYaw, eng::kVec3Up));
    Frames(3);
    float early = Yaw();
    // A few frames in: partway, on the side of the short turn (270 is read as -90, a left turn).
    if (c.turnsLeft) {
      EXPECT_GT(early, c.settled);
      EXPECT_LT(early, 360);
    } else {
      EXPECT_GT(early, 0);
      EXPECT_LT(early, c.settled);
    }
    Frames(200);  // 4 s: settled
    EXPECT_NEAR(Yaw(), c.settled, 0.05f);
  }
}

TEST_F(PathTest, TheTightropeStepRunsEveryFrameOfTheRunEvenAtTheEnd) {
  SetRoad({{0, 0, 0}, {0, 0, 1}});
  runner->followType = FollowPathType::Line;
  Frames(100);  // reaches the end within the first frames
  EXPECT_EQ(runner->lineFollows, 100);
  runner->followType = FollowPathType::Normal;
  Frames(10);
  EXPECT_EQ(runner->lineFollows, 100);
  runner->followType = FollowPathType::Line;
  gm->CurrentGameState = GameState::Lobby;
  Frames(10);
  EXPECT_EQ(runner->lineFollows, 100) << "only in the run";
}

class SpeedTest : public FlowTest {
 protected:
  SpeedTest() { Frames(1); }  // the level load sets NormalSpeed (8)
  static float OutQuad(float t) { return eng::EvaluateEase(eng::Ease::OutQuad, t); }
};

TEST_F(SpeedTest, ALaterChangeStartsFromTheSpeedReachedSoFar) {
  ASSERT_FLOAT_EQ(gm->GetCurrentSpeed(), 8);
  gm->SwitchNewSpeed(20, 1);
  Frames(10);
  float reached = gm->GetCurrentSpeed();
  EXPECT_NEAR(reached, 8 + 12 * OutQuad(10 * kDt), 1e-3f);
  gm->SwitchNewSpeed(0, 1);
  Frames(1);
  EXPECT_NEAR(gm->GetCurrentSpeed(), reached * (1 - OutQuad(kDt)), 1e-3f);
  Frames(60);  // past the first change's end: it was killed, not left to finish
  EXPECT_LT(gm->GetCurrentSpeed(), reached);
  Frames(60);
  EXPECT_FLOAT_EQ(gm->GetCurrentSpeed(), 0);
}

TEST_F(SpeedTest, OnlyExactlyMinusOneMeansTheDefaultDuration) {
  struct Case {
    float duration;
    float afterOneFrame;
  };
  // speedTranDuration is 1 s in this scene.
  const Case cases[] = {
      {-1.0f, 8 + 12 * OutQuad(kDt)},
      {-0.5f, 20},  // a negative duration used as given: the end on the first update
      {0.0f, 20},
      {0.5f, 8 + 12 * OutQuad(kDt / 0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    gm->SwitchNewSpeed(8, 0);
    Frames(1);
    gm->SwitchNewSpeed(20, c.duration);
    Frames(1);
    EXPECT_NEAR(gm->GetCurrentSpeed(), c.afterOneFrame, 1e-3f);
  }
}

TEST_F(SpeedTest, AReloadSetsTheNormalSpeedAtOnce) {
  gm->SwitchNewSpeed(0, 0);
  Frames(1);
  gm->NormalSpeed = 9;
  gm->ReLoad();
  EXPECT_FLOAT_EQ(gm->GetCurrentSpeed(), 9);
}

}  // namespace
