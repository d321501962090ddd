// Touch phases and deltas from raw pointer events, the mouse as touch 0, scripted fingers.
#include <gtest/gtest.h>

#include "eng/core/World.h"
#include "eng/input/Input.h"

namespace {

// Feeds raw pointer events into the world's input state and checks the touches that game code
// reads after a frame. Events queue up between frames; running a frame turns them into one phase
// and one delta per touch, and Input then answers from that result until the next frame.
class InputTest : public ::testing::Test {
 protected:
  void Frame() { world.Frame(0.016f); }
  eng::InputState& in() { return world.input(); }
  eng::World world;
};

TEST_F(InputTest, PhasesFollowTheFingerFromBeganToEnded) {
  in().PointerDown(eng::InputState::kMouseId, {100, 200});
  Frame();
  ASSERT_EQ(eng::Input::touchCount(), 1);
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Began);
  EXPECT_EQ(eng::Input::GetTouch(0).fingerId, 0);
  EXPECT_TRUE(eng::Input::GetMouseButtonDown(0));

  Frame();
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Stationary);
  // The down flag lasts for the frame of the press only, while the held state below stays true.
  EXPECT_FALSE(eng::Input::GetMouseButtonDown(0));
  EXPECT_TRUE(eng::Input::GetMouseButton(0));

  in().PointerMove(eng::InputState::kMouseId, {130, 190});
  in().PointerMove(eng::InputState::kMouseId, {150, 180});
  Frame();
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Moved);
  // The delta is measured from the previous frame's position: 150 - 100 = 50 and 180 - 200 = -20.
  EXPECT_EQ(eng::Input::GetTouch(0).deltaPosition, eng::Vec2(50, -20));  // both moves in one frame

  in().PointerUp(eng::InputState::kMouseId, {150, 180});
  Frame();
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Ended);
  EXPECT_TRUE(eng::Input::GetMouseButtonUp(0));
  Frame();
  EXPECT_EQ(eng::Input::touchCount(), 0);
}

TEST_F(InputTest, ATapWithinOneFrameIsStillSeenBeganThenEnded) {
  in().PointerDown(3, {10, 10});
  in().PointerUp(3, {10, 10});
  Frame();
  ASSERT_EQ(eng::Input::touchCount(), 1);
  // The release is held back for a frame, so code that polls once per frame cannot miss the press.
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Began);
  EXPECT_EQ(eng::Input::GetTouch(0).fingerId, 3);
  Frame();
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Ended);
  Frame();
  EXPECT_EQ(eng::Input::touchCount(), 0);
}

TEST_F(InputTest, ScriptedSwipeDrivesTheSamePath) {
  eng::ScriptedInput script;
  script.Swipe(2, {100, 100}, {100, 400}, 3);
  // The world calls this as part of each frame, so scripted events take the same route as the
  // direct pointer calls above.
  world.pollInput = [&] { script.Feed(in(), world.time().frameCount); };
  std::vector<eng::TouchPhase> phases;
  float travelled = 0;
  for (int i = 0; i < 8; ++i) {
    Frame();
    // Frames before and after the swipe have no touch and are skipped, so phases holds just the
    // life of the finger.
    if (eng::Input::touchCount() > 0) {
      phases.push_back(eng::Input::GetTouch(0).phase);
      travelled += eng::Input::GetTouch(0).deltaPosition.y;
    }
  }
  using P = eng::TouchPhase;
  EXPECT_EQ(phases, (std::vector<P>{P::Began, P::Moved, P::Moved, P::Moved, P::Ended}));
  // The per-frame deltas must add up to the whole path, 400 - 100.
  EXPECT_FLOAT_EQ(travelled, 300);
  EXPECT_TRUE(script.empty());
}

TEST_F(InputTest, OutOfRangeTouchIsAnErrorNotACrash) {
  EXPECT_EQ(eng::Input::touchCount(), 0);
  eng::Touch t = eng::Input::GetTouch(2);
  // The mouse also reports finger 0, so this value does not reveal a missing touch; callers need
  // to check touchCount first.
  EXPECT_EQ(t.fingerId, 0);
}

}  // namespace
