// The carousels: the world-space slide row (drag, coast, snap, size by distance) and the
// snapping scroll menu.
#include <gtest/gtest.h>

#include <memory>

#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/core/World.h"
#include "eng/input/Input.h"
#include "eng/platform/Screen.h"
#include "eng/render/Camera.h"
#include "eng/render/Renderer.h"
#include "eng/resources/Resources.h"
#include "eng/ui/LayoutGroup.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/ScrollRect.h"
#include "ui/ScrollingSystem.h"
#include "ui/SwipeMenu.h"

namespace {

constexpr float kDt = 0.02f;

// A camera 10 units in front of the row, looking at it, and a row of three slides.
class SlideRowTest : public ::testing::Test {
 protected:
  SlideRowTest() {
    eng::Screen::Set(540, 960);
    eng::GameObject* c = eng::GameObject::Create("Camera");
    c->tag = "MainCamera";
    cam = c->AddComponent<eng::Camera>();
    c->transform().SetPosition({0, 0, -10});
  }

  // A slide `width` wide whose quad fades through its own material.
  static eng::Prefab Slide(float width) {
    return eng::Resources::Make("Slide", [width](eng::GameObject& root) {
      root.transform().SetLocalScale({width, 1, 1});
      auto* r = root.AddComponent<eng::MeshRenderer>();
      r->materials.push_back(eng::MakeMaterial({}));
    });
  }
  ScrollingSystem* Row(float width, float offset, float alphaOrder = 1) {
    eng::GameObject* go = eng::GameObject::Create("Row");
    go->SetActive(false);
    auto* row = go->AddComponent<ScrollingSystem>();
    row->SlideTemplates = {Slide(width), Slide(width), Slide(width)};
    row->offset = offset;
    row->AlphaOutOrder = alphaOrder;
    go->SetActive(true);
    return row;
  }
  // World x at the row's depth → screen pixels on the row's centre line.
  eng::Vec2 Screen(float x) const {
    eng::Vec3 p = cam->WorldToScreenPoint({x, 0, 0});
    return {p.x, p.y};
  }
  float HalfWidth() const { return cam->ScreenToWorldPoint({540, 480, 10}).x; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kDt);
  }
  void Drag(float fromX, float toX, int frames) {
    world.input().PointerDown(0, Screen(fromX));
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
      world.input().PointerMove(0, Screen(fromX + (toX - fromX) * float(i) / float(frames)));
      Frames(1);
    }
    world.input().PointerUp(0, Screen(toX));
    Frames(1);
  }
  static float Alpha(const eng::Ref<eng::Transform>& slide) {
    return slide->gameObject().GetComponent<eng::MeshRenderer>()->material()->color.w;
  }

  eng::World world;
  eng::Camera* cam = nullptr;
};

TEST_F(SlideRowTest, AFlickOfSpeedThreeCoastsForThreeSecondsThenSnaps) {
  ScrollingSystem* row = Row(1, 0);
  Frames(2);
  Drag(0, -0.66f, 10);  // 0.66 units left over 0.22 s of holding
  ASSERT_TRUE(row->IsCoasting());
  EXPECT_NEAR(row->GetSpeed(), -3.0f, 0.05f);
  const float speed = -row->GetSpeed();
  Frames(int((speed - 0.1f) / kDt));
  EXPECT_TRUE(row->IsCoasting()) << "stopped early";
  Frames(int(0.2f / kDt));
  EXPECT_FALSE(row->IsCoasting());
  // Then the nearest slide glides to the centre within the snap time.
  Frames(int(1.1f / kDt));
  float nearest = 1e9f;
  for (const auto& s : row->GetSlides()) nearest = std::min(nearest, std::abs(s->position().x));
  EXPECT_LT(nearest, 0.15f);
}

TEST_F(SlideRowTest, ARowLetGoWithoutMovingSnapsTheNearestSlideAtOnce) {
  ScrollingSystem* row = Row(1, 0.45f);  // slides at 0.45, 1.45, 2.45
  Frames(1);
  Drag(0.2f, 0.2f, 3);
  EXPECT_FALSE(row->IsCoasting());
  EXPECT_TRUE(row->IsSnapping());
  Frames(int(1.05f / kDt));
  EXPECT_LT(std::abs(row->GetSlides()[0]->position().x), 0.15f);
  EXPECT_FALSE(row->IsSnapping());
}

TEST_F(SlideRowTest, SlidesShrinkAndFadeWithTheirDistanceFromTheCentre) {
  const float half = HalfWidth();
  // Slide i at i × half: the centre, the screen's edge, and beyond it.
  ScrollingSystem* row = Row(half, 0, /*alphaOrder=*/2);
  Frames(1);
  struct Expect {
    float scale, alpha;
  };
  const Expect want[] = {{1.0f, 1.0f}, {0.5f, 0.25f}, {0.5f, 0.25f}};
  for (int i = 0; i < 3; ++i) {
    const auto& slide = row->GetSlides()[std::size_t(i)];
    EXPECT_NEAR(slide->localScale().x, want[i].scale * half, 1e-3f) << i;
    EXPECT_NEAR(slide->localScale().y, want[i].scale, 1e-4f) << i;
    EXPECT_NEAR(Alpha(slide), want[i].alpha, 1e-4f) << i;
  }
}

// A scroll view of six items 100 wide, 20 apart.
class SwipeMenuTest : public ::testing::Test {
 protected:
  SwipeMenuTest() {
    namespace ui = eng::ui;
    ui::RectTransform* view = ui::CreateUiObject("View", static_cast<ui::RectTransform*>(nullptr));
    view->SetSizeDelta({360, 200});
    content = ui::CreateUiObject("Content", view);
    content->SetSizeDelta({700, 200});
    auto* row = content->gameObject().AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = 20;
    for (int i = 0; i < 6; ++i) ui::CreateUiObject("Item" + std::to_string(i), content)->SetSizeDelta({100, 100});
    scroll = view->gameObject().AddComponent<ui::ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    scroll->inertia = false;
    scroll->movementType = ui::MovementType::Unrestricted;
    menu = view->gameObject().AddComponent<SwipeMenu>();
    menu->_ScrollRect = scroll;
    menu->contentPanel = content;
    menu->sampleListItem = content->transform().GetChild(0)->gameObject().GetComponent<ui::RectTransform>();
    menu->HLG = row;
    menu->SnappedForce = 200;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kDt);
  }

  eng::World world;
  eng::ui::RectTransform* content = nullptr;
  eng::ui::ScrollRect* scroll = nullptr;
  SwipeMenu* menu = nullptr;
};

TEST_F(SwipeMenuTest, TheContentSnapsToTheNearestItemAndEnlargesTheOneInFront) {
  struct Case {
    float from, to;
    int enlarged;  // child index
  };
  // At the row's start (index 0) there is no child index - 1: the first child is enlarged.
  for (Case c : {Case{-130, -120, 0}, Case{-250, -240, 1}, Case{-300, -240, 1}, Case{-30, 0, 0}}) {
    content->SetAnchoredPosition({c.from, 0});
    Frames(60);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, c.to) << c.from;
    EXPECT_TRUE(menu->IsSnapped()) << c.from;
    EXPECT_EQ(menu->GetCurrentItem(), content->transform().GetChild(c.enlarged)) << c.from;
    EXPECT_NEAR(menu->GetCurrentItem()->localScale().x, SwipeMenu::kEnlarged, 1e-4f) << c.from;
    for (int i = 0; i < 6; ++i)
      if (i != c.enlarged) {
        EXPECT_NEAR(content->transform().GetChild(i)->localScale().x, 1, 1e-4f) << c.from << " " << i;
      }
    // The next case starts from a moving row again.
    scroll->SetVelocity({500, 0});
    Frames(1);
    EXPECT_FALSE(menu->IsSnapped());
    scroll->SetVelocity({0, 0});
  }
}

TEST_F(SwipeMenuTest, AFlickIsLeftToCoastUntilItSlows) {
  content->SetAnchoredPosition({-130, 0});
  scroll->SetVelocity({-450, 0});  // a flick to the left is fast too
  Frames(1);
  EXPECT_FALSE(menu->IsSnapped());
  EXPECT_EQ(menu->GetCurrentItem(), nullptr);
}

}  // namespace
