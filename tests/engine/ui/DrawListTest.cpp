// What the frame's draw list holds: order, colours through canvas groups, batching and clipping.
#include "DrawListProbe.h"
#include "UiFixture.h"
#include "eng/render/RenderModule.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectMask.h"
#include "eng/ui/Sprite.h"

namespace {

using eng::Vec2;
using eng::Vec4;
using eng::ui::CanvasGroup;
using eng::ui::Image;

class DrawListTest : public uitest::UiFixture {
 protected:
  // Anchors and pivot are all at the lower-left corner, so the quad covers 100 by 100 units up and
  // right from its position.
  Image* Quad(eng::ui::RectTransform* parent, Vec2 pos, Vec4 color, const std::string& name = "quad") {
    auto* rt = Box(parent, {{0, 0}, {0, 0}, {0, 0}, pos, {100, 100}}, name);
    auto* img = rt->gameObject().AddComponent<Image>();
    img->SetColor(color);
    return img;
  }
  // Runs a frame before handing out the list, so changes made just before the call are already in
  // it.
  const eng::DrawList2D& Draw() {
    Frame();
    return ui().LastDrawList();
  }
};

TEST_F(DrawListTest, CanvasesBySortOrderThenHierarchyOrder) {
  auto* top = MakeCanvas("Top", 10);
  // Blue is made first but sits on the canvas with sort order 10, so it must come last.
  Quad(&top->rectTransform(), {0, 0}, {0, 0, 1, 1}, "blue");
  auto* parent = Quad(nullptr, {0, 0}, {1, 0, 0, 1}, "red");
  Quad(&parent->rectTransform(), {0, 0}, {0, 1, 0, 1}, "green");  // a child draws after its parent
  const auto& list = Draw();
  // Three quads of four vertices each make 12, and indices 0, 4 and 8 below are the first corner
  // of each quad in drawing order.
  ASSERT_EQ(list.vertices.size(), 12u);
  EXPECT_EQ(list.vertices[0].color, Vec4(1, 0, 0, 1));
  EXPECT_EQ(list.vertices[4].color, Vec4(0, 1, 0, 1));
  EXPECT_EQ(list.vertices[8].color, Vec4(0, 0, 1, 1));
}

TEST_F(DrawListTest, GroupAlphaMultipliesDownTheHierarchy) {
  auto* outer = Box(nullptr, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, "outer");
  outer->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* inner = Box(outer, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, "inner");
  auto* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
  innerGroup->alpha = 0.5f;
  Quad(inner, {0, 0}, {1, 1, 1, 0.8f});
  // The colour's own alpha takes part in the product: 0.8 * 0.5 * 0.5 = 0.2. Once the inner group
  // ignores its parents, 0.8 * 0.5 = 0.4 is left.
  EXPECT_FLOAT_EQ(Draw().vertices[0].color.w, 0.2f);

  innerGroup->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(Draw().vertices[0].color.w, 0.4f);

  innerGroup->alpha = 0;  // fully faded: nothing to draw
  EXPECT_TRUE(Draw().vertices.empty());
}

// The two quads are switched off in different ways, one through its object and one through its
// component, and both must vanish from the list.
TEST_F(DrawListTest, InactiveAndDisabledGraphicsAreNotDrawn) {
  auto* a = Quad(nullptr, {0, 0}, {1, 1, 1, 1}, "a");
  auto* b = Quad(nullptr, {0, 0}, {1, 1, 1, 1}, "b");
  EXPECT_EQ(Draw().vertices.size(), 8u);
  a->gameObject().SetActive(false);
  b->SetEnabled(false);
  EXPECT_TRUE(Draw().vertices.empty());
}

TEST_F(DrawListTest, OneTextureRunIsOneCommand) {
  eng::ui::SpriteAtlas atlas("t", 128);
  auto s1 = atlas.Paint("a", 8, 8, nullptr);
  auto s2 = atlas.Paint("b", 8, 8, nullptr);
  Quad(nullptr, {0, 0}, {1, 1, 1, 1})->sprite = s1;
  Quad(nullptr, {0, 0}, {1, 1, 1, 1})->sprite = s2;  // same page
  Quad(nullptr, {0, 0}, {1, 1, 1, 1});               // plain: no texture
  Quad(nullptr, {0, 0}, {1, 1, 1, 1})->sprite = s1;
  const auto& list = Draw();
  // A quad has six indices. The two sprites on one page share a command with 12, the plain quad
  // takes the next 6, and the last sprite starts at 18. It cannot join the first command although
  // the texture is the same, because that would draw it beneath the plain quad.
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.commands[0].indexCount, 12u);
  EXPECT_EQ(list.commands[0].texture, s1->texture);
  EXPECT_EQ(list.commands[1].texture, nullptr);
  EXPECT_EQ(list.commands[2].firstIndex, 18u);
}

// The view spans 100 to 400 across and 200 to 350 up. The first child starts at (150, 250) and
// overlaps it, while the second starts at height 600 and is left out entirely. The quad outside
// the view needs its own command because it is not scissored.
TEST_F(DrawListTest, MaskScissorsItsChildrenAndDropsWhatLiesOutside) {
  auto* view = Box(nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 200}, {300, 150}}, "view");
  view->gameObject().AddComponent<eng::ui::RectMask>();
  Quad(view, {50, 50}, {1, 0, 0, 1}, "inside");
  Quad(view, {0, 400}, {0, 1, 0, 1}, "scrolled away");
  Quad(nullptr, {0, 0}, {0, 0, 1, 1}, "outside the view");
  const auto& list = Draw();
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_TRUE(list.commands[0].scissor);
  // The rectangle is given as x, y, width and height.
  EXPECT_EQ(list.commands[0].scissorRect, Vec4(100, 200, 300, 150));
  EXPECT_EQ(list.commands[0].indexCount, 6u);
  EXPECT_FALSE(list.commands[1].scissor);
}

TEST_F(DrawListTest, TransformScaleAndRotationReachTheVertices) {
  auto* img = Quad(nullptr, {100, 100}, {1, 1, 1, 1});
  auto& t = img->transform();
  t.SetLocalScale({0.5f, 0.5f, 1});  // about the pivot, the lower-left corner here
  auto tris = uitest::Triangles(Draw());
  // At half scale the quad reaches from (100, 100) to (150, 150), so (120, 120) is covered and
  // (160, 160) is not.
  EXPECT_NEAR(uitest::Area(tris), 50 * 50, 1e-2f);
  EXPECT_TRUE(uitest::Covers(tris, {120, 120}));
  EXPECT_FALSE(uitest::Covers(tris, {160, 160}));

  t.SetLocalScale({1, 1, 1});
  t.SetLocalEulerAngles({0, 0, 90});  // a quarter turn counter-clockwise about the pivot
  tris = uitest::Triangles(Draw());
  // After the turn the quad extends to the left of its pivot, covering 0 to 100 across and 100 to
  // 200 up.
  EXPECT_TRUE(uitest::Covers(tris, {50, 150}));
  EXPECT_FALSE(uitest::Covers(tris, {150, 150}));
}

TEST_F(DrawListTest, ScreenSizeChangesRescaleTheFrame) {
  // The anchors span the whole parent and the size adds nothing, so the image's area follows the
  // screen size.
  Box(nullptr, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}})->gameObject().AddComponent<Image>();
  EXPECT_NEAR(uitest::Area(uitest::Triangles(Draw())), 1080.0f * 1920.0f, 1.0f);
  eng::Screen::Set(540, 960);
  EXPECT_NEAR(uitest::Area(uitest::Triangles(Draw())), 540.0f * 960.0f, 1.0f);
}

TEST_F(DrawListTest, EachFrameReachesTheRendererAfterThe3dScene) {
  auto& render = eng::RenderModule::Get();
  // The higher order places the interface after the scene.
  EXPECT_GT(ui().Order(), render.Order());
  Quad(nullptr, {0, 0}, {1, 1, 1, 1});
  Quad(nullptr, {200, 0}, {1, 1, 1, 1})->sprite = ui().spriteAtlas()->Paint("dot", 4, 4, nullptr);
  Frame();
  // One quad has no texture and the other has one, so they cannot share a draw call. Two triangles
  // each make four.
  EXPECT_EQ(render.stats().drawCalls, 2);
  EXPECT_EQ(render.stats().triangles, 4);
}

}  // namespace
