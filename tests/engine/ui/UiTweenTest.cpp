// UI tweens reach their end values, pass through the middle, and die with their target.
#include <functional>

#include "UiFixture.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiTweens.h"

namespace {

using eng::Tween;
using eng::Vec2;
using eng::Vec4;
using eng::ui::CanvasGroup;
using eng::ui::Image;
using eng::ui::RectTransform;

// All three pointers belong to one object, so each case can animate the part it needs while the
// test body stays the same.
struct Subject {
  RectTransform* rect;
  Image* image;
  CanvasGroup* group;
};

// The values in from are the defaults of a fresh object or those of the box built by the test. A
// case with another starting value needs that setup changed too.
struct TweenCase {
  const char* name;
  std::function<Tween(Subject&)> start;   // tweens from the defaults to an end value over 1 s
  std::function<float(Subject&)> read;    // one number that moves from `from` to `to`
  float from, to;
};

class UiTween : public uitest::UiFixture, public ::testing::WithParamInterface<TweenCase> {};

TEST_P(UiTween, MovesLinearlyToTheEnd) {
  const TweenCase& c = GetParam();
  // Position 0 and size 100 are the starting values that the position and size cases rely on.
  auto* rt = Box(nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
  Subject s{rt, rt->gameObject().AddComponent<Image>(), rt->gameObject().AddComponent<CanvasGroup>()};
  // The midpoint check holds only at constant speed, so the ease is set before the first frame
  // runs.
  c.start(s).SetEase(eng::Ease::Linear);
  // 25 · 0.02 is half of the one second duration. The image alpha going from 1 to 0.2 should read
  // 0.6 here, and the anchored y should read -140.
  Frames(25, 0.02f);
  EXPECT_NEAR(c.read(s), c.from + (c.to - c.from) * 0.5f, 1e-3f);
  // Now 1.1 seconds have passed. Running beyond the end checks that the value stops on the target
  // and does not carry on past it.
  Frames(30, 0.02f);
  EXPECT_FLOAT_EQ(c.read(s), c.to);
}

// Each reader picks a component that really changes. The colour case reads green, since blue and
// alpha have the same value at both ends.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UiTween,
    ::testing::Values(
        TweenCase{"FillAmount", [](Subject& s) { return eng::Tweens::FillAmount(*s.image, 0.0f, 1.0f); },
                  [](Subject& s) { return s.image->fillAmount(); }, 1, 0},
        TweenCase{"ImageAlpha", [](Subject& s) { return eng::Tweens::Fade(*s.image, 0.2f, 1.0f); },
                  [](Subject& s) { return s.image->alpha(); }, 1, 0.2f},
        TweenCase{"GroupAlpha", [](Subject& s) { return eng::Tweens::Fade(*s.group, 0.0f, 1.0f); },
                  [](Subject& s) { return s.group->alpha; }, 1, 0},
        TweenCase{"Colour", [](Subject& s) { return eng::Tweens::Color(*s.image, Vec4(0, 0.5f, 1, 1), 1.0f); },
                  [](Subject& s) { return s.image->color().y; }, 1, 0.5f},
        TweenCase{"AnchoredPosition", [](Subject& s) { return eng::Tweens::AnchorPos(*s.rect, Vec2(200, -100), 1.0f); },
                  [](Subject& s) { return s.rect->anchoredPosition().x; }, 0, 200},
        TweenCase{"AnchoredY", [](Subject& s) { return eng::Tweens::AnchorPosY(*s.rect, -280.0f, 1.0f); },
                  [](Subject& s) { return s.rect->anchoredPosition().y; }, 0, -280},
        TweenCase{"SizeDelta", [](Subject& s) { return eng::Tweens::SizeDelta(*s.rect, Vec2(300, 100), 1.0f); },
                  [](Subject& s) { return s.rect->sizeDelta().x; }, 100, 300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiTweenTargets, KillByTargetAndCompleteAfterTheTargetIsGoneAreHarmless) {
  eng::World world;
  auto* go = eng::GameObject::Create("canvas");
  go->AddComponent<eng::ui::Canvas>();
  auto* rt = eng::ui::CreateUiObject("img", &go->transform());
  auto* img = rt->gameObject().AddComponent<Image>();
  Tween fill = eng::Tweens::FillAmount(*img, 0.0f, 1.0f);
  Tween fade = eng::Tweens::Fade(*img, 0.0f, 1.0f);
  // Both tweens were started on this image, so killing by target ends the two together and returns
  // their number.
  EXPECT_EQ(eng::Tweens::Kill(img), 2);
  EXPECT_FALSE(fill.IsActive());

  // A fresh tween, because the earlier ones are already dead; this one is still running when its
  // target is destroyed.
  Tween late = eng::Tweens::FillAmount(*img, 0.0f, 1.0f);
  eng::Destroy(&rt->gameObject());
  world.Frame(0.02f);  // the object is freed at the end of this frame
  late.Complete();     // must not write into the freed image
  world.Frame(0.02f);
  // Neither the explicit completion nor the frame after it may leave the tween running without its
  // target.
  EXPECT_FALSE(late.IsActive());
  (void)fade;
}

}  // namespace
