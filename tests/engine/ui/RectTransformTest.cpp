// Layout of boxes: anchors, pivots, stretches, nesting, canvas scaling, and the link with Transform.
#include <cmath>

#include "UiFixture.h"
#include "eng/tween/Tween.h"

namespace {

using eng::Vec2;
using eng::ui::Rect;
using uitest::BoxLayout;

// Uses EXPECT rather than ASSERT, so one failure still reports the other sides of the rect.
void ExpectRect(const Rect& got, const Rect& want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.width, want.width, tol);
  EXPECT_NEAR(got.height, want.height, tol);
}

struct LayoutCase {
  const char* name;
  BoxLayout box;
  Rect screen;  // on a 1080×1920 screen
};

class RectLayout : public uitest::UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, LandsOnExpectedScreenRect) {
  const LayoutCase& c = GetParam();
  auto* rt = Box(nullptr, c.box);
  ui().Layout();
  ExpectRect(rt->ScreenRect(), c.screen);
  EXPECT_NEAR(rt->size().x, c.screen.width, 1e-3f);
  // Compared exactly, because layout must only read the authored position and never write back a
  // rounded one.
  EXPECT_EQ(rt->anchoredPosition(), c.box.position);  // layout never moves what it was told
}

// Size is the anchor span plus the size delta, and the pivot point is placed at the pivot's
// fraction of that span plus the position. For OffCentrePivotOnStretch the width is 1080 - 100 =
// 980, the pivot is at 0.25 * 1080 + 30 = 300, and the left edge at 300 - 0.25 * 980 = 55.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        LayoutCase{"CentreAnchorCentrePivot", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}}, {490, 935, 100, 50}},
        LayoutCase{"BottomLeftCorner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {10, 20, 100, 50}},
        LayoutCase{"TopRightCornerInset", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}}, {970, 1850, 100, 50}},
        LayoutCase{"FullStretchWithMargins", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -100}}, {20, 50, 1040, 1820}},
        LayoutCase{"TopBarStretchedAcross", {{0, 1}, {1, 1}, {.5f, 1}, {0, -30}, {0, 200}}, {0, 1690, 1080, 200}},
        LayoutCase{"TopLeftPivotAtCentre", {{.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 50}}, {540, 910, 100, 50}},
        LayoutCase{"MiddleHalfWidth", {{.25f, .5f}, {.75f, .5f}, {.5f, .5f}, {0, -100}, {0, 100}}, {270, 810, 540, 100}},
        LayoutCase{"OffCentrePivotOnStretch", {{0, 0}, {1, 0}, {.25f, 0}, {30, 5}, {-100, 80}}, {55, 5, 980, 80}}),
    [](const auto& info) { return std::string(info.param.name); });

class RectTransformTest : public uitest::UiFixture {};

TEST_F(RectTransformTest, NestedBoxesResolveAgainstTheirParent) {
  auto* panel = Box(nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 300}}, "panel");
  auto* inset = Box(panel, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}}, "inset");
  auto* badge = Box(inset, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 30}}, "badge");
  ui().Layout();
  // The inset is 10 units inside the panel on each side, so its top-right corner is (490, 490) and
  // the 40×30 badge starts at (450, 460).
  ExpectRect(inset->ScreenRect(), {110, 210, 380, 280});
  ExpectRect(badge->ScreenRect(), {450, 460, 40, 30});

  // Growing the panel moves the badge with the inset's top-right corner.
  panel->SetSizeDelta({600, 500});
  ui().Layout();
  ExpectRect(badge->ScreenRect(), {650, 660, 40, 30});
  EXPECT_EQ(badge->anchoredPosition(), Vec2(0, 0));
}

TEST_F(RectTransformTest, WorldPositionsAreOnScreenBeforeTheFirstLayoutPass) {
  eng::Screen::Set(540, 960);
  auto* small = MakeCanvas("Small", 0);
  // The canvas scale is 0.5 here, so 100 units become 50 pixels. Do not add a Layout call to this
  // test: positions must already be right without one.
  auto* rt = Box(&small->rectTransform(), {{1, 0}, {1, 0}, {.5f, .5f}, {-100, 100}, {50, 50}});
  // Game code reads positions in Awake or Start, before the UI module has run.
  EXPECT_NEAR(rt->transform().position().x, 540 - 50, 1e-3f);
  EXPECT_NEAR(rt->transform().position().y, 50, 1e-3f);
}

TEST_F(RectTransformTest, OffsetsDescribeTheStretchInsets) {
  auto* rt = Box(nullptr, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
  rt->SetOffsetMin({10, 20});
  // Setting one offset must leave the other corner alone, although both together determine the
  // size and the anchored position.
  rt->SetOffsetMax({-30, -40});
  ui().Layout();
  ExpectRect(rt->ScreenRect(), {10, 20, 1040, 1860});
  EXPECT_EQ(rt->offsetMin(), Vec2(10, 20));
  EXPECT_EQ(rt->offsetMax(), Vec2(-30, -40));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  auto* rt = Box(nullptr, {{1, 0}, {1, 0}, {1, 0}, {-50, 50}, {100, 100}});
  ui().Layout();
  // A tween on the Transform (as game code does with UI objects) is read back as anchored.
  eng::Vec3 lp = rt->transform().localPosition();
  // Position changes made through the Transform must reach the anchored position directly, -50 -
  // 200 = -250 and 50 + 100 = 150, and the next Layout must not put the old one back.
  rt->transform().SetLocalPosition(lp + eng::Vec3(-200, 100, 0));
  EXPECT_EQ(rt->anchoredPosition(), Vec2(-250, 150));
  ui().Layout();
  EXPECT_EQ(rt->anchoredPosition(), Vec2(-250, 150));
  ExpectRect(rt->ScreenRect(), {1080 - 250 - 100, 150, 100, 100});

  // Moves x back to where it began. The ten frames have to cover the tween's 0.1 seconds for the
  // final value to be reached.
  eng::Tweens::LocalMoveX(rt->transform(), lp.x, 0.1f);
  Frames(10);
  EXPECT_NEAR(rt->anchoredPosition().x, -50, 1e-3f);
}

TEST_F(RectTransformTest, ReparentingKeepsTheScreenPlace) {
  auto* a = Box(nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 300}}, "a");
  auto* b = Box(nullptr, {{1, 1}, {1, 1}, {1, 1}, {-100, -100}, {300, 300}}, "b");
  auto* item = Box(a, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {20, 0}, {50, 50}}, "item");
  ui().Layout();
  Rect before = item->ScreenRect();
  // The new parent has another corner and origin, so keeping the screen place means a new anchored
  // position: the pivot stays at (270, 250) while b's centre is (830, 1670), giving (-560, -1420).
  item->transform().SetParent(&b->transform(), true);
  ui().Layout();
  ExpectRect(item->ScreenRect(), before);
}

TEST_F(RectTransformTest, ScreenPointsMapIntoTheBox) {
  auto* rt = Box(nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
  ui().Layout();
  EXPECT_TRUE(rt->ContainsScreenPoint({150, 150}));
  EXPECT_FALSE(rt->ContainsScreenPoint({99, 150}));
  EXPECT_EQ(rt->ScreenToLocalPoint({100, 100}), Vec2(0, 0));  // the pivot
  // A zero scale has no inverse, so the screen point cannot be mapped back into the box. The point
  // tested is the pivot, the one spot the box shrinks to.
  rt->transform().SetLocalScale({0, 0, 1});                  // a coin shrunk away covers nothing
  EXPECT_FALSE(rt->ContainsScreenPoint({100, 100}));
}

struct ScaleCase {
  int width, height;
  float match;
  float scale;
};

class CanvasScaling : public uitest::UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, ScalesFromTheReferenceAndKeepsCornersOnTheScreen) {
  const ScaleCase& c = GetParam();
  eng::Screen::Set(c.width, c.height);
  canvas->matchWidthOrHeight = c.match;
  auto* corner = Box(nullptr, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {200, 100}});
  auto* full = Box(nullptr, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
  ui().Layout();
  EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
  const float w = float(c.width), h = float(c.height);
  ExpectRect(full->ScreenRect(), {0, 0, w, h}, 1e-2f);
  ExpectRect(corner->ScreenRect(), {w - 200 * c.scale, h - 100 * c.scale, 200 * c.scale, 100 * c.scale}, 1e-2f);
  // In canvas units the corner box keeps its authored size, at the canvas's top-right.
  const Vec2 canvasSize(w / c.scale, h / c.scale);
  // For example, 1080×2400 at scale 1.25 is a canvas of 864×1920 units, with the corner box at
  // (664, 1820).
  ExpectRect(corner->CanvasRect(), {canvasSize.x - 200, canvasSize.y - 100, 200, 100}, 1e-2f);
}

// Match blends the width ratio (over 1080) and the height ratio (over 1920) as powers: 0 takes the
// width, 1 the height. At 0.5 it is their geometric mean: 1080×2400 gives sqrt(1 * 1.25) = 1.118,
// where a plain average would give 1.125, and 1920×1080 gives sqrt(1.778 * 0.5625) = 1.
INSTANTIATE_TEST_SUITE_P(Sizes, CanvasScaling,
                         ::testing::Values(ScaleCase{540, 960, 0.5f, 0.5f}, ScaleCase{1080, 1920, 0.5f, 1.0f},
                                           ScaleCase{720, 1280, 0.0f, 2.0f / 3.0f},
                                           ScaleCase{1080, 2400, 0.0f, 1.0f}, ScaleCase{1080, 2400, 1.0f, 1.25f},
                                           ScaleCase{1080, 2400, 0.5f, 1.118034f},
                                           ScaleCase{1920, 1080, 0.5f, 1.0f}));

}  // namespace
