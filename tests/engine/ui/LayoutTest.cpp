// Layout groups and size fitters: where children go, how big they are, and content that grows.
#include "UiFixture.h"
#include "eng/ui/ContentSizeFitter.h"
#include "eng/ui/LayoutElement.h"
#include "eng/ui/LayoutGroup.h"
#include "eng/ui/Text.h"

namespace {

using eng::Vec2;
using eng::ui::Rect;
using eng::ui::TextAnchor;

class LayoutTest : public uitest::UiFixture {
 protected:
  // A 500×600 panel at the lower-left corner.
  eng::ui::RectTransform* Panel() { return Box(nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {500, 600}}, "panel"); }
  // Children start centred on the parent, so a child that ends up elsewhere was moved by the
  // layout group.
  eng::ui::RectTransform* Child(eng::ui::RectTransform* parent, Vec2 size) {
    return Box(parent, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, size}, "child");
  }
};

// Rects are in screen coordinates with y pointing up, so later children in a column have smaller
// y.
struct RunCase {
  const char* name;
  bool vertical;
  TextAnchor align;
  std::vector<Rect> expected;  // screen rects of three children 100×50, 200×80, 50×50
};

class LayoutRun : public LayoutTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(LayoutRun, PlacesChildrenWithPaddingSpacingAndAlignment) {
  const RunCase& c = GetParam();
  auto* panel = Panel();
  // The cast gives both arms of the conditional a common type; pointers to the two sibling classes
  // would not compile together.
  eng::ui::LayoutGroup* g = c.vertical ? static_cast<eng::ui::LayoutGroup*>(panel->gameObject().AddComponent<eng::ui::VerticalLayoutGroup>())
                                       : panel->gameObject().AddComponent<eng::ui::HorizontalLayoutGroup>();
  g->padding = {10, 20, 30, 40};  // left, right, top, bottom
  g->spacing = 5;
  g->childAlignment = c.align;
  // The order of creation is the order in the run, and expected uses the same order.
  std::vector<eng::ui::RectTransform*> kids = {Child(panel, {100, 50}), Child(panel, {200, 80}), Child(panel, {50, 50})};
  ui().Layout();
  for (size_t i = 0; i < kids.size(); ++i) {
    Rect r = kids[i]->ScreenRect();
    EXPECT_NEAR(r.x, c.expected[i].x, 1e-3f) << i;
    EXPECT_NEAR(r.y, c.expected[i].y, 1e-3f) << i;
    EXPECT_NEAR(r.width, c.expected[i].width, 1e-3f) << i;
    EXPECT_NEAR(r.height, c.expected[i].height, 1e-3f) << i;
  }
}

// Each column step subtracts the spacing and the next height: 570 - 50 = 520, 520 - 5 - 80 = 435,
// 435 - 5 - 50 = 380. The lower-right row starts at 480 - 360 = 120 and goes on to 120 + 100 + 5 =
// 225 and 225 + 200 + 5 = 430. In an upper row the tops line up at 570, so the 80-tall child has
// the lowest y, 490.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutRun,
    ::testing::Values(
        // Column from the top (y from 600 - 30 downwards), left-aligned at x = 10.
        RunCase{"ColumnUpperLeft", true, TextAnchor::UpperLeft, {{10, 520, 100, 50}, {10, 435, 200, 80}, {10, 380, 50, 50}}},
        // Centred both ways in the 470×530 inner box: the run is 190 tall, so it starts 170
        // below the top padding.
        RunCase{"ColumnMiddleCenter", true, TextAnchor::MiddleCenter,
                {{195, 350, 100, 50}, {145, 265, 200, 80}, {220, 210, 50, 50}}},
        // Row along the bottom-right: the run is 360 wide, ending at x = 480.
        RunCase{"RowLowerRight", false, TextAnchor::LowerRight, {{120, 40, 100, 50}, {225, 40, 200, 80}, {430, 40, 50, 50}}},
        RunCase{"RowUpperLeft", false, TextAnchor::UpperLeft, {{10, 520, 100, 50}, {115, 490, 200, 80}, {320, 520, 50, 50}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, ControlledSizesUsePreferredSizesAndExpandToFill) {
  auto* panel = Panel();
  auto* g = panel->gameObject().AddComponent<eng::ui::HorizontalLayoutGroup>();
  g->childControlWidth = g->childControlHeight = true;
  g->childForceExpandWidth = g->childForceExpandHeight = true;
  auto* a = Child(panel, {10, 10});
  auto* b = Child(panel, {10, 10});
  auto* le = b->gameObject().AddComponent<eng::ui::LayoutElement>();
  // Takes the place of b's own width of 10 as its preferred width; no preferred height is given.
  le->preferredWidth = 300;
  ui().Layout();
  // a prefers its 10, b 300: the 190 left over is shared.
  EXPECT_NEAR(a->size().x, 105, 1e-3f);
  // Each child gets half of 500 - 310 = 190 on top of its preferred width: 10 + 95 = 105 and 300 +
  // 95 = 395.
  EXPECT_NEAR(b->size().x, 395, 1e-3f);
  // Across the row there is nothing to share, so expanding gives a child the panel's full height.
  EXPECT_NEAR(a->size().y, 600, 1e-3f);
}

TEST_F(LayoutTest, IgnoredAndInactiveChildrenKeepTheirPlaceOutOfTheRun) {
  auto* panel = Panel();
  panel->gameObject().AddComponent<eng::ui::VerticalLayoutGroup>();
  auto* a = Child(panel, {100, 100});
  auto* free = Child(panel, {100, 100});
  // This child stays active and keeps following its own anchors, while the inactive one below
  // simply takes no slot.
  free->gameObject().AddComponent<eng::ui::LayoutElement>()->ignoreLayout = true;
  auto* hidden = Child(panel, {100, 100});
  hidden->gameObject().SetActive(false);
  auto* b = Child(panel, {100, 100});
  ui().Layout();
  EXPECT_NEAR(a->ScreenRect().y, 500, 1e-3f);
  // b comes directly under a, at 600 - 2 * 100. If either child between them counted, it would be
  // at 300 or lower.
  EXPECT_NEAR(b->ScreenRect().y, 400, 1e-3f);
  EXPECT_NEAR(free->ScreenRect().center().y, 300, 1e-3f);  // still at the panel's centre
}

TEST_F(LayoutTest, ContentGrowsWithItsList) {
  // Anchors and pivot at the top edge make a change of height move only the bottom edge. The
  // height starts at 0 and comes entirely from the fitter.
  auto* content = Box(nullptr, {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 0}}, "content");
  auto* g = content->gameObject().AddComponent<eng::ui::VerticalLayoutGroup>();
  g->spacing = 10;
  g->padding = {0, 0, 5, 5};
  content->gameObject().AddComponent<eng::ui::ContentSizeFitter>()->verticalFit = eng::ui::FitMode::PreferredSize;
  for (int i = 0; i < 4; ++i) Child(content, {100, 100});
  ui().Layout();
  // Spacing counts only between children, so four of them need three gaps: 400 + 30 + 10 of
  // padding = 440.
  EXPECT_NEAR(content->size().y, 4 * 100 + 3 * 10 + 10, 1e-3f);
  // Added after a finished layout, so the next pass must measure the content again; the fifth
  // child brings 110 more, its height and one gap.
  Child(content, {100, 100});
  ui().Layout();
  EXPECT_NEAR(content->size().y, 5 * 100 + 4 * 10 + 10, 1e-3f);
  EXPECT_NEAR(content->ScreenRect().y + content->size().y, 1920, 1e-3f);  // pinned to the top
}

TEST_F(LayoutTest, ALabelSizesItsBoxToItsText) {
  auto* box = Box(nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}}, "label");
  auto* text = box->gameObject().AddComponent<eng::ui::Text>();
  text->SetText("Coins 1200");
  auto* fit = box->gameObject().AddComponent<eng::ui::ContentSizeFitter>();
  fit->horizontalFit = fit->verticalFit = eng::ui::FitMode::PreferredSize;
  // Without wrapping the text stays on one line, so its preferred width follows the string and not
  // the box's starting width of 10.
  text->wordWrapping = false;
  ui().Layout();
  const float w = box->size().x;
  EXPECT_GT(w, 100);
  text->SetText("Coins 1200000");
  ui().Layout();
  // The same box is fitted again after the text changes, which shows that the first fit is not
  // kept.
  EXPECT_GT(box->size().x, w);
  EXPECT_NEAR(box->size().y, text->preferredHeight(), 1e-3f);
}

}  // namespace
