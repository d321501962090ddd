// Scroll views: normalized position, coasting with deceleration, springing back, clamping,
// and paging with the snapping view.
#include <cmath>

#include "UiFixture.h"
#include "eng/ui/ContentSizeFitter.h"
#include "eng/ui/Image.h"
#include "eng/ui/LayoutGroup.h"
#include "eng/ui/RectMask.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/SnapScrollView.h"

namespace {

using eng::Vec2;
using eng::ui::ScrollRect;

// Tests that speak of seconds count in these steps: 60 frames are one second.
constexpr float kDt = 1.0f / 60.0f;

// A 400×400 viewport at the screen's lower-left corner with a 400×1200 list pinned to its top.
class ScrollRectTest : public uitest::UiFixture {
 protected:
  // The content is anchored and pivoted at the view's top edge, so its anchored y is 0 with the
  // top of the list showing and grows as the list moves up. With 1200 units of content in a 400
  // unit view, 800 are hidden and y runs from 0 to 800.
  ScrollRectTest() {
    view = Box(nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 400}}, "view");
    view->gameObject().AddComponent<eng::ui::Image>();
    view->gameObject().AddComponent<eng::ui::RectMask>();
    content = Box(view, {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 1200}}, "content");
    scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    // Resolves the rectangles once, so that the tests start from finished sizes.
    ui().Layout();
  }
  float Y() const { return content->anchoredPosition().y; }
  eng::ui::RectTransform* view;
  eng::ui::RectTransform* content;
  ScrollRect* scroll;
};

class ScrollNormalized : public ScrollRectTest, public ::testing::WithParamInterface<float> {};

TEST_P(ScrollNormalized, MapsOntoTheHiddenPartOfTheContent) {
  const float v = GetParam();
  scroll->SetVerticalNormalizedPosition(v);
  // For v = 0.25 the content sits at 0.75 · 800 = 600. Reading the value back checks the inverse
  // mapping as well.
  EXPECT_NEAR(Y(), (1 - v) * 800, 1e-2f);  // 0 shows the bottom, 1 the top
  EXPECT_NEAR(scroll->normalizedPosition().y, v, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Values, ScrollNormalized, ::testing::Values(0.0f, 0.25f, 0.5f, 1.0f));

// At 300 units the content is shorter than the 400 unit view, so there is no hidden part to scroll
// through and the one resting place is y = 0.
TEST_F(ScrollRectTest, ShortContentRestsAtItsPivotEnd) {
  content->SetSizeDelta({0, 300});
  content->SetAnchoredPosition({0, 50});  // pushed up: springs back to the top
  Frames(60);
  EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(ScrollRectTest, CoastingSpeedDecaysByTheRateEachSecond) {
  // Starting in the middle leaves 400 units of travel on either side, so the springing at the
  // edges doesn't disturb the measured coasting.
  scroll->SetVerticalNormalizedPosition(0.5f);
  scroll->SetVelocity({0, 300});
  const float start = Y();
  Frames(60, kDt);  // one second
  EXPECT_NEAR(scroll->velocity().y, 300 * scroll->decelerationRate, 1.0f);
  Frames(600, kDt);
  // Pure exponential decay would never reach zero. The exact comparison holds because the speed is
  // set to zero once it is small enough.
  EXPECT_EQ(scroll->velocity().y, 0.0f);
  // The distance coasted is the integral of v0·rate^t, less the tail cut off below 1 unit/s.
  const float expected = 300 / std::log(1 / scroll->decelerationRate);
  // The two percent cover both the missing tail and the error of moving in whole frames instead of
  // continuously.
  EXPECT_NEAR(Y() - start, expected, 0.02f * expected);
}

TEST_F(ScrollRectTest, NoInertiaStopsAtOnce) {
  scroll->inertia = false;
  scroll->SetVerticalNormalizedPosition(0.5f);
  scroll->SetVelocity({0, 300});
  const float start = Y();
  Frames(10, kDt);
  // An exact comparison: the given speed must not move the content even in the first frame.
  EXPECT_EQ(Y(), start);
}

TEST_F(ScrollRectTest, PulledPastTheEdgeItSpringsBack) {
  content->SetAnchoredPosition({0, -150});  // top edge below the viewport's top
  // Five frames are enough to see movement but too few to arrive, so y must lie strictly between
  // the start and the edge.
  Frames(5, kDt);
  EXPECT_GT(Y(), -150);
  EXPECT_LT(Y(), 0);
  Frames(60, kDt);
  EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(ScrollRectTest, FingerDragMovesTheContentAndTheFlickCarriesOn) {
  // Scripted events are keyed by frame number, so they are written relative to the next frame to
  // run.
  long f = NextFrame();
  script.Down(f, {300, 200});
  for (int i = 1; i <= 10; ++i) script.Move(f + i, {300, 200 + 20.0f * float(i)});
  script.Up(f + 11, {300, 400});
  // Runs frames f to f + 10, which ends with the last move. The release at f + 11 is still to
  // come, so the position read next is that of a held finger.
  Frames(11, kDt);
  // The drag started once the finger passed the threshold (at +20), so it shows 180.
  EXPECT_NEAR(Y(), 180, 1e-3f);
  EXPECT_GT(scroll->velocity().y, 500);
  // The first of these frames delivers the release, the second already coasts.
  Frames(2, kDt);
  const float released = Y();
  Frames(30, kDt);
  EXPECT_GT(Y(), released + 50);
  // The finger moved 20 units a frame at 60 frames a second, that is 1200 units a second. The
  // flick may not be faster than the finger was.
  EXPECT_LE(scroll->velocity().y, 1200);
}

TEST_F(ScrollRectTest, ElasticDragGivesLessThanTheFingerPastTheEdge) {
  long f = NextFrame();
  script.Down(f, {300, 400});
  // This first move of 20 only gets the drag going; the 200 of the next one are what the content
  // is asked to follow.
  script.Move(f + 1, {300, 380});
  script.Move(f + 2, {300, 180});  // pulls the list down by 200 past its top
  Frames(3, kDt);
  EXPECT_LT(Y(), 0);
  // The full 200 would put y at -200. Staying above that shows the resistance past the edge.
  EXPECT_GT(Y(), -200);
  script.Up(NextFrame(), {300, 180});
  Frames(90, kDt);
  EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(ScrollRectTest, ClampedNeverLeavesTheBounds) {
  scroll->movementType = eng::ui::MovementType::Clamped;
  // Puts y at 80. At 3000 units a second the content covers close to 50 units a frame, so it hits
  // the top within a few frames.
  scroll->SetVerticalNormalizedPosition(0.9f);
  scroll->SetVelocity({0, -3000});
  for (int i = 0; i < 120; ++i) {
    Frame(kDt);
    // Checked in each frame, because an overshoot that is corrected later would not show in the
    // final position.
    ASSERT_GE(Y(), -1e-3f);
  }
  EXPECT_NEAR(Y(), 0, 1e-3f);
}

// Five 400×300 pages in a row inside a 400×300 view.
class SnapScrollTest : public uitest::UiFixture {
 protected:
  SnapScrollTest() {
    view = Box(nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 300}}, "view");
    view->gameObject().AddComponent<eng::ui::Image>();
    // The width starts at 0 and is left to the layout group and the fitter below. With the pivot
    // on the left edge, page p is in view when x is -400 · p.
    content = Box(view, {{0, 0}, {0, 1}, {0, .5f}, {0, 0}, {0, 0}}, "content");
    content->gameObject().AddComponent<eng::ui::HorizontalLayoutGroup>();
    content->gameObject().AddComponent<eng::ui::ContentSizeFitter>()->horizontalFit = eng::ui::FitMode::PreferredSize;
    for (int i = 0; i < 5; ++i) Box(content, {{0, 0}, {0, 0}, {.5f, .5f}, {0, 0}, {400, 300}}, "page");
    scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    snap = view->gameObject().AddComponent<eng::ui::SnapScrollView>();
    // Records the reported pages in order, so tests can check how often a change was announced as
    // well as the last page.
    snap->onPageChanged.AddListener([this](int p) { changes.push_back(p); });
    ui().Layout();
  }
  float X() const { return content->anchoredPosition().x; }
  // Starts a drag (the finger passes the threshold), pulls the content by `dx` slowly, holds
  // still so the speed dies away, then lets go.
  void SlowDrag(float dx) {
    long f = NextFrame();
    // The first move goes 10 units against the pull. For dx = -120 the finger goes from 300 to 310
    // and then in 20 steps to 190, so the pull itself covers the whole dx.
    const float start = 300 - std::copysign(10.0f, dx);
    script.Down(f, {300, 250});
    script.Move(f + 1, {start, 250});
    for (int i = 1; i <= 20; ++i) script.Move(f + 1 + i, {start + dx * float(i) / 20, 250});
    // The last move is at f + 21, so the finger rests for 28 frames before it lifts. Without that
    // pause the release would count as a flick and not as a slow drag.
    script.Up(f + 50, {start + dx, 250});
    Frames(52, kDt);
  }
  eng::ui::RectTransform* view;
  eng::ui::RectTransform* content;
  ScrollRect* scroll;
  eng::ui::SnapScrollView* snap;
  std::vector<int> changes;
};

TEST_F(SnapScrollTest, PagesLineUpInTheContent) {
  EXPECT_EQ(snap->pageCount(), 5);
  // Five pages of 400 with nothing between them. The page positions in the other tests rely on
  // this.
  EXPECT_NEAR(content->size().x, 2000, 1e-3f);
  EXPECT_EQ(snap->NearestPage(), 0);
}

struct SnapCase {
  float pages;  // how far the finger pulls the content left, in pages
  int page;
};

class SnapToNearest : public SnapScrollTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(SnapToNearest, ReleaseSettlesOnTheNearestPage) {
  const SnapCase& c = GetParam();
  // A pull to the left is negative. For 1.45 pages the content stops at -580, nearer to -400 than
  // to -800, so page 1 wins; for 1.55 it stops at -620 and page 2 is nearer.
  SlowDrag(-c.pages * 400);
  Frames(60, kDt);
  EXPECT_EQ(snap->currentPage(), c.page);
  EXPECT_NEAR(X(), -400.0f * float(c.page), 0.5f);
}

// The last case pulls the first page to the right, beyond the start of the row, and must come back
// to page 0.
INSTANTIATE_TEST_SUITE_P(Offsets, SnapToNearest,
                         ::testing::Values(SnapCase{0.3f, 0}, SnapCase{0.6f, 1}, SnapCase{1.45f, 1}, SnapCase{1.55f, 2},
                                           SnapCase{3.8f, 4}, SnapCase{-0.4f, 0}));

TEST_F(SnapScrollTest, AFlickTurnsOnePage) {
  long f = NextFrame();
  script.Down(f, {400, 250});
  script.Move(f + 1, {380, 250});
  script.Move(f + 2, {340, 250});
  script.Move(f + 3, {300, 250});
  // The release follows one frame after the last move, while the speed is still high. Counted from
  // 380, where the drag begins, the content has moved only 80 units, a fifth of a page. The
  // nearest page would still be 0, so it is the speed that turns the page.
  script.Up(f + 4, {300, 250});
  Frames(60, kDt);
  EXPECT_EQ(snap->currentPage(), 1);
  EXPECT_NEAR(X(), -400, 0.5f);
  EXPECT_EQ(changes, std::vector<int>{1});
}

TEST_F(SnapScrollTest, NextAndPreviousStopAtTheEnds) {
  // Already on the first page, so nothing moves and no change is reported.
  snap->Previous();
  EXPECT_TRUE(changes.empty());
  snap->Next();
  Frames(60, kDt);
  EXPECT_NEAR(X(), -400, 0.5f);
  // An index past the end lands on the last page. Without animation the position is right at once,
  // so no frame is run before it is checked.
  snap->GoToPage(9, false);
  EXPECT_EQ(snap->currentPage(), 4);
  EXPECT_NEAR(X(), -1600, 1e-3f);
  snap->Next();
  // The last Next() had nowhere to go and added no entry.
  EXPECT_EQ(changes, (std::vector<int>{1, 4}));
}

}  // namespace
