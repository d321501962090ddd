// The lobby swipe that starts the run, pop-ups that block the finger, drag steering inside the
// turn range, the tightrope and the two-sided road.
#include <gtest/gtest.h>

#include "eng/core/Time.h"
#include "eng/physics/Collider.h"
#include "eng/platform/Screen.h"
#include "game/runner/RunnerFixture.h"
#include "level/Platform.h"
#include "ui/LoobyUI.h"

namespace runnertest {
namespace {

constexpr eng::Vec2 kStart{200, 500};

// The game's rule: a drag counts in pixels of a screen `dragReferenceWidth` wide and is scaled by
// the target frame time of 1/120 s, whatever the frame's own time.
float SidewaysPerPixel(const PlayerController& r) {
  // The width cancels out, leaving dragReferenceWidth * MouseNormalSpeed / (120 * height): a pixel
  // steers twice as far on a screen 480 high as on one 960 high.
  const float w = float(eng::Screen::width()), h = float(eng::Screen::height());
  return (r.dragReferenceWidth / w) * (1.0f / 120.0f) * r.MouseNormalSpeed * w / h;
}
// Tilt has no width-to-height factor, so unlike steering it depends on the screen's width and not
// on its height.
float TiltPerPixel(const PlayerController& r) {
  return (r.dragReferenceWidth / float(eng::Screen::width())) * (1.0f / 120.0f) * r.MouseLineSpeed;
}

struct SwipeCase {
  const char* name;
  float pixels;       // to the right
  // Negative means StartTime has already passed, so the swipe is late enough.
  float startsAfter;  // StartTime, seconds from now
  bool popup;
  bool starts;
};
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

// RunnerTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LobbySwipe : public RunnerTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(LobbySwipe, StartsTheRunOnlyWhenLongEnoughLateEnoughAndUnblocked) {
  const SwipeCase& c = GetParam();
  // The cases' 41, 40 and 20 pixels are chosen around this threshold, so a changed tunable has to
  // stop the test here.
  ASSERT_FLOAT_EQ(runner->minDisToPlay, 40);
  runner->StartTime = eng::Time::time() + c.startsAfter;
  gm->_isShowPopup = c.popup;
  Down(kStart);
  Frames(1);
  Move(kStart + eng::Vec2{c.pixels, 0});
  Frames(1);
  EXPECT_EQ(gm->CurrentGameState, c.starts ? GameState::Ingame : GameState::Lobby);
  EXPECT_EQ(lobby->gameObject().activeSelf(), !c.starts) << "the lobby closes as the run starts";
  EXPECT_EQ(runner->_isWalking, c.starts);
  if (c.starts) {
    // The same move is the run's first drag.
    EXPECT_FLOAT_EQ(runner->newPos.x, c.pixels * SidewaysPerPixel(*runner));
  }
}

// Exactly 40 pixels does not start the run, so the comparison is strict. The last two cases swipe
// 120 pixels, well past the threshold, which leaves the start time or the pop-up as the only thing
// holding the run back.
INSTANTIATE_TEST_SUITE_P(Cases, LobbySwipe,
                         ::testing::Values(SwipeCase{"Longer", 41, -1, false, true},
                                           SwipeCase{"ExactlyTheDistance", 40, -1, false, false},
                                           SwipeCase{"Shorter", 20, -1, false, false},
                                           SwipeCase{"BeforeStartTime", 120, 5, false, false},
                                           SwipeCase{"UnderAPopup", 120, -1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class Steering : public RunnerTest {
 protected:
  // Every test built on this fixture begins with the run already started through the lobby, not by
  // a swipe, so newPos.x is still 0 at the first drag.
  Steering() { Run(); }
  // A drag of `pixels` to the right in one frame, the finger kept down afterwards.
  void Drag(float pixels) {
    // The first frame registers the finger at kStart and the second sees the whole distance as one
    // move. The finger stays down, so a test that wants a fresh touch has to call Up() and step a
    // frame first.
    Down(kStart);
    Frames(1);
    Move(kStart + eng::Vec2{pixels, 0});
    Frames(1);
  }
  // Inverse of SidewaysPerPixel(). It reads the screen size and speed at the time of the call, so
  // it stays right after Screen::Set().
  float PixelsFor(float units) const { return units / SidewaysPerPixel(*runner); }
};

TEST_F(Steering, TheSameDragSteersAndTiltsAsFarAtEveryFrameRate) {
  struct Case {
    const char* name;
    float frameSeconds;
  };
  const float pixels = 30;
  const float sideways = pixels * SidewaysPerPixel(*runner);
  // Guards the comparison below: with a step near zero, the 1e-5 tolerance would accept a drag
  // that does nothing.
  ASSERT_GT(sideways, 0.1f);
  for (Case c : {Case{"30 fps", 1 / 30.0f}, Case{"60 fps", 1 / 60.0f}, Case{"120 fps", 1 / 120.0f}, Case{"240 fps", 1 / 240.0f}}) {
    SCOPED_TRACE(c.name);
    // Target, tilt and follow mode carry over from the previous rate, so each pass puts them back
    // before its own drag.
    runner->newPos.x = 0;
    runner->newRotation.z = 0;
    runner->followType = FollowPathType::Normal;
    Down(kStart);
    Frames(1, c.frameSeconds);
    Move(kStart + eng::Vec2{pixels, 0});
    Frames(1, c.frameSeconds);
    EXPECT_NEAR(runner->newPos.x, sideways, 1e-5f);
    runner->followType = FollowPathType::Line;  // the tightrope, without a rope to follow
    Move(kStart);
    Frames(1, c.frameSeconds);
    EXPECT_NEAR(runner->newRotation.z, pixels * TiltPerPixel(*runner), 1e-4f) << "dragged back left: tilted to +z";
    Up(kStart);
    Frames(1, c.frameSeconds);
  }
  runner->followType = FollowPathType::Normal;
}

TEST_F(Steering, TheRoadsFullWidthIsADragOfAboutAThirdOfTheScreenAtAnyWindowSize) {
  struct Case {
    int width, height;
  };
  // All three sizes are 9:16. The share of the width depends only on the ratio of height to width,
  // so it comes out the same for each of them.
  for (Case c : {Case{540, 960}, Case{1080, 1920}, Case{270, 480}}) {
    eng::Screen::Set(c.width, c.height);
    const float share = PixelsFor(2 * runner->TurnLimit) / float(c.width);
    EXPECT_GT(share, 0.25f) << c.width << "x" << c.height;
    EXPECT_LT(share, 0.42f) << c.width << "x" << c.height;
  }
  // The screen size is static and outlives the fixture, so it is put back for later tests. The
  // checks above are non-fatal, so a failed one still reaches this line.
  eng::Screen::Set(540, 960);
}

TEST_F(Steering, TheSwipeSpeedComesFromTheAdFacadesDefault) {
  EXPECT_FLOAT_EQ(runner->MouseNormalSpeed, 3);
  EXPECT_FLOAT_EQ(runner->MouseLineSpeed, 3 * 5.7142859f);
  EXPECT_FLOAT_EQ(runner->CurrentTurnMaxLimit, runner->TurnLimit);
  EXPECT_FLOAT_EQ(runner->CurrentTurnMinLimit, -runner->TurnLimit);
}

TEST_F(Steering, DraggingFarPastTheRangeStopsExactlyAtItsEnds) {
  // The full range takes at most 42% of a 540-pixel screen, about 227 pixels, so 5000 overshoots
  // from any starting point, including the right side where the second pass begins.
  for (float pixels : {5000.0f, -5000.0f}) {
    SCOPED_TRACE(pixels);
    Drag(pixels);
    // Compared exactly because the target is clamped to the limit itself, not eased toward it.
    EXPECT_EQ(runner->newPos.x, pixels > 0 ? runner->CurrentTurnMaxLimit : runner->CurrentTurnMinLimit);
    Up(kStart);
    Frames(40);
    EXPECT_LE(std::abs(Child()), runner->TurnLimit + 1e-4f);
  }
}

TEST_F(Steering, LiftingTheFingerStopsWhereTheChildIsAndAStillFingerKeepsTheTarget) {
  Drag(PixelsFor(3));
  ASSERT_NEAR(runner->newPos.x, 3, 1e-3f);
  Frames(1);  // the finger rests (phase Stationary): she keeps easing toward 3
  const float before = Child();
  // She must be under way but short of 3 here; otherwise lifting the finger would leave no
  // remaining distance to cancel.
  ASSERT_GT(before, 0.2f);
  ASSERT_LT(before, 2.0f);
  // Lifting makes her current x the new target. One frame reports the lift, 40 let her settle, and
  // 10 more show that she no longer moves.
  Up(kStart);
  Frames(1);
  Frames(40);
  const float settled = Child();
  EXPECT_LT(settled, 2.2f) << "she went on toward the old target";
  Frames(10);
  EXPECT_NEAR(Child(), settled, 1e-4f) << "she should have stopped";

  // Now with the finger resting all along: she arrives.
  Drag(PixelsFor(1));
  Frames(60);
  // Compared with newPos.x and not with 1, since this drag adds to the place where she stopped.
  EXPECT_NEAR(Child(), runner->newPos.x, 1e-3f);
}

TEST_F(Steering, AfterTheLevelsResetTheFirstDragStartsFromTheMiddle) {
  Drag(PixelsFor(3));
  Frames(40);
  ASSERT_NEAR(Child(), 3, 0.05f);
  gm->EnterLoseState();
  // The lift is stepped before the reload, so the next Down() begins a new touch and does not
  // continue the old drag.
  Up(kStart);
  Frames(1);
  gm->ReLoad();
  gm->CurrentGameState = GameState::Lobby;  // the revive panel's retry
  EXPECT_EQ(Child(), 0) << "she stands in the middle";

  // The swipe that starts the new run is its first drag: from the middle, not from the old x.
  const float swipe = 60;
  // 60 pixels is past the 40 needed to start. Had the old target survived the reload, newPos.x
  // would come out about 3 units too far to the right.
  Down(kStart);
  Frames(1);
  Move(kStart + eng::Vec2{swipe, 0});
  Frames(1);
  ASSERT_EQ(gm->CurrentGameState, GameState::Ingame);
  EXPECT_NEAR(runner->newPos.x, swipe * SidewaysPerPixel(*runner), 1e-4f);
  Frames(40);
  EXPECT_NEAR(Child(), swipe * SidewaysPerPixel(*runner), 0.05f);
}

// The run is already on here, so this covers blocked steering, while the lobby cases cover a
// blocked start.
TEST_F(Steering, APopupBlocksTheDrag) {
  gm->_isShowPopup = true;
  Drag(300);
  Frames(20);
  EXPECT_EQ(runner->newPos.x, 0);
  EXPECT_EQ(Child(), 0);
}

TEST_F(Steering, OnTheTightropeTheDragTiltsAndTheChildFollowsTheRope) {
  eng::GameObject* segment = eng::GameObject::Create("Line");
  auto* platform = segment->AddComponent<Platform>();
  for (int i = 0; i < 3; ++i) {
    eng::BoxCollider* lane = Volume("Line", {2.8f, 3, 20}, true, &segment->transform());
    // Relative to her, the lane centres are at -2.6, 0.4 and 3.4. With a width of 2.8 the middle
    // one spans -1.0 to 1.8, while its neighbours end at -1.2 and begin at 2.0, so her middle lies
    // in that lane alone.
    lane->transform().SetPosition(lane->transform().position() + eng::Vec3{3.0f * float(i - 1) + 0.4f, 0, 0});
    platform->LineLane[std::size_t(i)] = &lane->gameObject();
  }
  Frames(1);
  ASSERT_EQ(runner->followType, FollowPathType::Line);
  // Entering one lane switches off the colliders of the other two, so they can't report her while
  // she is on this rope.
  EXPECT_FALSE(platform->LineLane[0]->GetComponent<eng::BoxCollider>()->enabled());
  EXPECT_TRUE(platform->LineLane[1]->GetComponent<eng::BoxCollider>()->enabled());
  EXPECT_FALSE(platform->LineLane[2]->GetComponent<eng::BoxCollider>()->enabled());
  EXPECT_TRUE(AnimBool("RopeWalk"));

  Drag(5000);
  EXPECT_EQ(runner->newPos.x, 0) << "the drag does not steer on the rope";
  EXPECT_FLOAT_EQ(runner->newRotation.z, -runner->RotateLimit) << "dragging right tilts toward negative z";
  EXPECT_NEAR(runner->TF_Player->position().x, 0.4f, 1e-5f);
  // The finger was 5000 pixels right of kStart, so this is a move of -9000, enough to swing from
  // one tilt limit to the other.
  Move(kStart + eng::Vec2{-4000, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(runner->newRotation.z, runner->RotateLimit);

  // The rope moves: she is on it again the next frame.
  eng::Transform& rope = platform->LineLane[1]->transform();
  rope.SetPosition(rope.position() + eng::Vec3{-1.1f, 0, 0});
  Frames(1);
  EXPECT_NEAR(runner->TF_Player->position().x, -0.7f, 1e-5f);

  Up(kStart);
  Away(rope);
  // Two frames are 0.04 s, still inside the 0.2 s return; the further 0.3 s below is past its end.
  Frames(2);
  EXPECT_EQ(runner->followType, FollowPathType::Line) << "the way back upright takes 0.2 s";
  Seconds(0.3f);
  EXPECT_EQ(runner->followType, FollowPathType::Normal);
}

struct SideCase {
  const char* name;
  bool left;
};
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class TwoSidedRoad : public Steering, public ::testing::WithParamInterface<SideCase> {};

TEST_P(TwoSidedRoad, TheChildCannotCrossTheDividerWhateverTheFingerDoes) {
  const bool left = GetParam().left;
  eng::GameObject* segment = eng::GameObject::Create("SlopeDown");
  auto* platform = segment->AddComponent<Platform>();
  platform->LeftLane = eng::GameObject::Create("LeftLane", &segment->transform());
  platform->RightLane = eng::GameObject::Create("RightLane", &segment->transform());
  // She holds the finger still on the far side as she comes in.
  Drag(PixelsFor(left ? 3 : -3));
  // 0.6 s brings the child over to the far side, so entering the half has to move her across the
  // divider.
  Frames(30);
  eng::BoxCollider* half = Volume(left ? "RoadLeft" : "RoadRight", {20, 4, 20}, true,
                                  &(left ? platform->LeftLane : platform->RightLane)->transform());
  Frames(1);
  const float block = runner->TurnBlockOnWay;
  // Only the outer edge is widened, by 0.5 under the test tunables. The inner edge is held
  // TurnBlockOnWay away from the middle, so neither side's range contains 0.
  const float wide = runner->TurnLimit + runner->AddToLimitTurnRoadTwo;
  if (left) {
    EXPECT_FLOAT_EQ(runner->CurrentTurnMaxLimit, -block);
    EXPECT_FLOAT_EQ(runner->CurrentTurnMinLimit, -wide);
    EXPECT_FALSE(platform->RightLane->activeSelf());
    EXPECT_TRUE(platform->LeftLane->activeSelf());
  } else {
    EXPECT_FLOAT_EQ(runner->CurrentTurnMinLimit, block);
    EXPECT_FLOAT_EQ(runner->CurrentTurnMaxLimit, wide);
    EXPECT_FALSE(platform->LeftLane->activeSelf());
  }
  auto onItsSide = [&] { return left ? Child() <= -block + 1e-4f : Child() >= block - 1e-4f; };
  Frames(10);  // the 0.1 s move into the half
  // The finger still rests where it asked for the far side. Checking each frame catches a brief
  // crossing that a single check at the end would miss.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    ASSERT_TRUE(onItsSide()) << "frame " << i << ": x " << Child();
  }
  // Dragging hard across.
  Move(kStart + eng::Vec2{left ? 9000.0f : -9000.0f, 0});
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    ASSERT_TRUE(onItsSide()) << "frame " << i << ": x " << Child();
  }
  // Leaving the half restores the full symmetric range although the finger is still down.
  Away(*half);
  Frames(1);
  EXPECT_FLOAT_EQ(runner->CurrentTurnMaxLimit, runner->TurnLimit);
  EXPECT_FLOAT_EQ(runner->CurrentTurnMinLimit, -runner->TurnLimit);
}

INSTANTIATE_TEST_SUITE_P(Sides, TwoSidedRoad, ::testing::Values(SideCase{"Left", true}, SideCase{"Right", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace runnertest
