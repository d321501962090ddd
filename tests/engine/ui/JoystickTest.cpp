// The floating joystick: where it appears, what its axes read, and letting go.
#include <cmath>

#include "UiFixture.h"
#include "eng/ui/FloatingJoystick.h"
#include "eng/ui/Image.h"

namespace {

using eng::Vec2;
using eng::ui::FloatingJoystick;

// The lower half of the screen is the stick's area; its ring is 200 canvas units wide.
class JoystickTest : public uitest::UiFixture {
 protected:
  // The size parameters let a derived fixture build the same stick on another screen. Ring and
  // knob are nested under the area, so the knob's anchored position is its offset from the ring's
  // centre.
  explicit JoystickTest(int w = 1080, int h = 1920) : UiFixture(w, h) {
    area = Box(nullptr, {{0, 0}, {1, .5f}, {.5f, .5f}, {0, 0}, {0, 0}}, "area");
    // Alpha 0 leaves the area with an image that does not show.
    area->gameObject().AddComponent<eng::ui::Image>()->SetColor({1, 1, 1, 0});
    ring = Box(area, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 200}}, "ring");
    knob = Box(ring, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {80, 80}}, "knob");
    stick = area->gameObject().AddComponent<FloatingJoystick>();
    stick->background = ring;
    stick->handle = knob;
  }
  eng::ui::RectTransform *area, *ring, *knob;
  FloatingJoystick* stick;
};

TEST_F(JoystickTest, RestsHiddenAndCentred) {
  Frame();
  // Nothing in the fixture switches the ring off, so the stick itself must have hidden it by the
  // end of the first frame.
  EXPECT_FALSE(ring->gameObject().activeSelf());
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
}

// On the default 1080×1920 screen one pixel is one canvas unit, so axes are the offset divided by
// 100, half the ring's width.
struct AxisCase {
  const char* name;
  Vec2 offset;  // finger movement from the press, screen pixels
  Vec2 axes;
  float deadZone = 0;
};

class JoystickAxes : public JoystickTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(JoystickAxes, ReadTheKnobOffsetOverTheRadius) {
  const AxisCase& c = GetParam();
  stick->deadZone = c.deadZone;
  const Vec2 press(400, 500);
  // Script events are tied to frame numbers: the press lands on the next frame and the move on the
  // one after, so two frames must run before anything is read.
  long f = NextFrame();
  script.Down(f, press);
  script.Move(f + 1, press + c.offset);
  Frames(2);
  EXPECT_TRUE(ring->gameObject().activeSelf());
  EXPECT_NEAR(ring->transform().position().x, press.x, 1e-3f);  // the ring came to the finger
  EXPECT_NEAR(ring->transform().position().y, press.y, 1e-3f);
  EXPECT_NEAR(stick->Horizontal(), c.axes.x, 1e-4f);
  EXPECT_NEAR(stick->Vertical(), c.axes.y, 1e-4f);
  EXPECT_LE(glm::length(stick->Direction()), 1.0f + 1e-5f);
  const Vec2 knobAt = knob->anchoredPosition();
  // The knob shows the axes as read, not the raw finger offset: past the rim it stops at 100
  // units, and inside the dead zone it stays at the centre.
  EXPECT_NEAR(knobAt.x, c.axes.x * 100, 1e-2f);
  EXPECT_NEAR(knobAt.y, c.axes.y * 100, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, JoystickAxes,
    ::testing::Values(AxisCase{"HalfRight", {50, 0}, {0.5f, 0}}, AxisCase{"FullDown", {0, -100}, {0, -1}},
                      AxisCase{"PastTheRimClamps", {300, 0}, {1, 0}},
                      AxisCase{"DiagonalClampsToTheCircle", {100, 100}, {0.70710678f, 0.70710678f}},
                      AxisCase{"Small", {3, -4}, {0.03f, -0.04f}},
                      AxisCase{"InsideTheDeadZone", {10, 0}, {0, 0}, 0.2f},
                      AxisCase{"OutsideTheDeadZone", {-30, 40}, {-0.3f, 0.4f}, 0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickTest, LettingGoRecentresAndHides) {
  long f = NextFrame();
  script.Down(f, {400, 500});
  script.Move(f + 1, {480, 500});
  Frames(2);
  // Shows that the stick was deflected first, so the zeros below come from letting go.
  EXPECT_GT(stick->Horizontal(), 0.5f);
  script.Up(NextFrame(), {480, 500});
  Frames(2);
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  EXPECT_EQ(knob->anchoredPosition(), Vec2(0, 0));
  EXPECT_FALSE(ring->gameObject().activeSelf());
}

TEST_F(JoystickTest, ReleaseWhileHeldStaysReleasedForThatFinger) {
  long f = NextFrame();
  script.Down(f, {400, 500});
  script.Move(f + 1, {480, 500});
  Frames(2);
  // No frame runs before the checks, so Release must reset the axes and hide the ring by itself.
  stick->Release();  // a cut-scene takes over
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  EXPECT_FALSE(ring->gameObject().activeSelf());
  // The finger is still down, 50 units left of its press; a stick that picked it up again would
  // read -0.5 or so.
  script.Move(NextFrame(), {350, 500});
  Frames(2);
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  script.Up(NextFrame(), {350, 500});
  Frames(2);
  // The next press works again.
  f = NextFrame();
  script.Down(f, {400, 500});
  script.Move(f + 1, {400, 550});
  Frames(2);
  EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-4f);
}

TEST_F(JoystickTest, PressesOutsideItsAreaAreIgnoredAndHidingReleases) {
  script.Down(NextFrame(), {400, 1500});  // upper half
  Frames(2);
  EXPECT_FALSE(stick->isHeld());
  script.Up(NextFrame(), {400, 1500});
  Frames(1);
  long f = NextFrame();
  script.Down(f, {400, 500});
  script.Move(f + 1, {450, 500});
  Frames(2);
  // Deactivating the area must also let go at once, with no further frame.
  area->gameObject().SetActive(false);
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  EXPECT_FALSE(stick->isHeld());
}

// On a half-size screen the stick's 100-unit radius is 50 screen pixels.
class SmallScreenJoystick : public JoystickTest {
 protected:
  SmallScreenJoystick() : JoystickTest(540, 960) {}
};

TEST_F(SmallScreenJoystick, AxesFollowCanvasUnits) {
  long f = NextFrame();
  script.Down(f, {200, 200});
  // 25 pixels at scale 0.5 are 50 canvas units, hence 0.5. Dividing raw pixels by the radius would
  // give 0.25.
  script.Move(f + 1, {225, 200});
  Frames(2);
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
}

}  // namespace
