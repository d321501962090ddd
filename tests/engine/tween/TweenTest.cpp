// Tweens: easing, start values, kill and complete, targets, real time, loops and delayed calls.
#include <gtest/gtest.h>

#include "eng/core/GameObject.h"
#include "eng/core/World.h"
#include "eng/tween/Tween.h"

namespace {

class TweenTest : public ::testing::Test {
 protected:
  // At the default step of 0.1 s, ten frames make one second.
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
  eng::Tween ValueTween(float end, float duration) {
    // Each tween made here reads and writes the same fixture float, so a later tween in a test
    // starts from where the earlier one left it.
    return eng::Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
  eng::World world;
  float value = 0;
};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheStartIsReadWhenItStarts) {
  auto tw = ValueTween(10, 1.0f);
  value = 2;  // changed before the tween's first pass: that is where it starts from
  Frames(5);  // t = 0.5
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so the value is 2 + 8 * 0.75 = 8. Had the start
  // been read at creation, when it was 0, the result would be 7.5.
  EXPECT_NEAR(value, 2 + 8 * 0.75f, 1e-4f);
  Frames(5);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, ZeroDurationReachesTheEndOnItsFirstPass) {
  bool completed = false;
  ValueTween(7, 0).OnComplete([&] { completed = true; });
  // Creating the tween writes nothing, even with no duration; the jump waits for the next frame.
  EXPECT_FLOAT_EQ(value, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(value, 7);
  EXPECT_TRUE(completed);
}

// Three tweens run in turn on one value. A plain Kill freezes it at 3 after 0.3 s of a linear run
// to 10 and fires no callback, while Complete and Kill(true) both jump to the end and fire it
// once.
TEST_F(TweenTest, KillStopsWhereItIsCompleteJumpsToTheEnd) {
  int completes = 0;
  auto a = ValueTween(10, 1.0f).SetEase(eng::Ease::Linear).OnComplete([&] { ++completes; });
  Frames(3);
  a.Kill();
  float stopped = value;
  Frames(3);
  EXPECT_FLOAT_EQ(value, stopped);
  EXPECT_NEAR(stopped, 3, 1e-4f);
  EXPECT_EQ(completes, 0);

  auto b = ValueTween(20, 1.0f).OnComplete([&] { ++completes; });
  Frames(1);
  b.Complete();
  EXPECT_FLOAT_EQ(value, 20);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(b.IsActive());

  auto c = ValueTween(30, 1.0f).OnComplete([&] { ++completes; });
  Frames(1);
  c.Kill(true);
  EXPECT_FLOAT_EQ(value, 30);
  EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, KillByTargetTakesOnlyThatTargetsTweens) {
  auto* a = eng::GameObject::Create("a");
  auto* b = eng::GameObject::Create("b");
  eng::Tweens::MoveX(a->transform(), 5, 1);
  eng::Tweens::Scale(a->transform(), 2, 1);
  eng::Tweens::MoveX(b->transform(), 5, 1);
  Frames(1);
  // The address of the transform is the key, and the returned count covers both the move and the
  // scale.
  EXPECT_EQ(eng::Tweens::Kill(&a->transform()), 2);
  Frames(20);
  // The one frame before the kill moved it by 5 * (1 - 0.9 * 0.9) = 0.95, so staying below 1 over
  // the next two seconds shows it stopped.
  EXPECT_LT(a->transform().position().x, 1);
  EXPECT_FLOAT_EQ(b->transform().position().x, 5);
}

TEST_F(TweenTest, TweenOfADestroyedTargetDiesQuietly) {
  auto* a = eng::GameObject::Create("a");
  bool completed = false;
  auto tw = eng::Tweens::MoveY(a->transform(), 3, 1).OnComplete([&] { completed = true; });
  Frames(1);
  eng::Destroy(a);
  Frames(20);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, CompletingATweenOfADestroyedTargetTouchesNothing) {
  auto* a = eng::GameObject::Create("a");
  bool completed = false;
  auto tw = eng::Tweens::MoveY(a->transform(), 3, 1).OnComplete([&] { completed = true; });
  auto all = eng::Tweens::Scale(a->transform(), 2, 1);
  Frames(1);
  eng::Destroy(a);
  Frames(1);
  tw.Complete();  // under AddressSanitizer, a write into the freed transform fails here
  // This asks the remaining tweens to complete as well, so the scale tween of the destroyed object
  // goes through the same check.
  eng::Tweens::KillAll(true);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
  float real = 0;
  eng::Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1, 0.5f).SetUpdate(true);
  ValueTween(1, 0.5f);
  eng::Time::SetTimeScale(0);
  // Six frames are 0.6 s, past both durations, so only the time scale of zero can hold the second
  // value at its start.
  Frames(6);
  EXPECT_FLOAT_EQ(real, 1);
  EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(TweenTest, DelaysAndDelayedCalls) {
  int calls = 0;
  // A delay of 0.25 s falls between the second frame at 0.2 s and the third at 0.3 s, so the call
  // is due on the third.
  eng::Tweens::DelayedCall(0.25f, [&] { ++calls; });
  ValueTween(1, 0.1f).SetDelay(0.3f).SetEase(eng::Ease::Linear);
  Frames(2);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  // At 0.3 s the delay has only just run out, so the tween has not moved yet.
  EXPECT_FLOAT_EQ(value, 0);
  Frames(1);  // 0.4 s: 0.1 s past the delay
  EXPECT_FLOAT_EQ(value, 1);
  Frames(5);
  EXPECT_EQ(calls, 1);
}

// Each leg lasts 0.2 s and counts as one loop. The value is 1 at 0.2 s, 0.5 at 0.3 s on the way
// back and 0 at 0.4 s, where it stays.
TEST_F(TweenTest, YoyoLoopsComeBack) {
  ValueTween(1, 0.2f).SetEase(eng::Ease::Linear).SetLoops(2, eng::LoopType::Yoyo);
  Frames(2);
  EXPECT_NEAR(value, 1.0f, 1e-4f);  // end of the first leg
  Frames(1);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  Frames(5);
  EXPECT_NEAR(value, 0.0f, 1e-4f);
}

TEST_F(TweenTest, JumpArcsAndLands) {
  auto* a = eng::GameObject::Create("a");
  eng::Tweens::Jump(a->transform(), {0, 0, 10}, 2.0f, 1, 1.0f).SetEase(eng::Ease::Linear);
  Frames(5);
  // Half way through the single jump the height is at its peak of 2, and the linear ease puts z at
  // half of 10.
  EXPECT_NEAR(a->transform().position().y, 2.0f, 1e-3f);
  EXPECT_NEAR(a->transform().position().z, 5.0f, 1e-3f);
  Frames(5);
  EXPECT_NEAR(a->transform().position().y, 0.0f, 1e-4f);
  EXPECT_NEAR(a->transform().position().z, 10.0f, 1e-4f);
}

TEST_F(TweenTest, RotationTakesTheShortWay) {
  auto* a = eng::GameObject::Create("a");
  a->transform().SetEulerAngles({0, 350, 0});
  // From 350 to 10 degrees the short way is 20 degrees forward through 0, which is reached at half
  // time. The long way would be at 180 then.
  eng::Tweens::Rotate(a->transform(), {0, 10, 0}, 1.0f).SetEase(eng::Ease::Linear);
  Frames(5);
  float y = a->transform().eulerAngles().y;
  // An angle just below 360 is as close to zero as one just above it, so the smaller distance is
  // compared.
  EXPECT_NEAR(std::min(y, 360 - y), 0.0f, 0.05f);
}

TEST(EaseTest, EndpointsAndOvershoot) {
  // The loop relies on the eases being numbered from 0 without gaps up to InOutBounce; one placed
  // after it would not be tested.
  for (int e = 0; e <= static_cast<int>(eng::Ease::InOutBounce); ++e) {
    auto ease = static_cast<eng::Ease>(e);
    EXPECT_FLOAT_EQ(eng::EvaluateEase(ease, 0), 0) << e;
    EXPECT_FLOAT_EQ(eng::EvaluateEase(ease, 1), 1) << e;
  }
  EXPECT_GT(eng::EvaluateEase(eng::Ease::OutBack, 0.7f), 1.0f);
  EXPECT_LT(eng::EvaluateEase(eng::Ease::InBack, 0.3f), 0.0f);
  // InExpo at one half is 2 to the power of 10 * (0.5 - 1), which is 1/32 or 0.03125.
  EXPECT_NEAR(eng::EvaluateEase(eng::Ease::InExpo, 0.5f), 0.03125f, 1e-5f);
  EXPECT_NEAR(eng::EvaluateEase(eng::Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndHeldOutside) {
  auto lin = eng::AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(lin.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(lin.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(lin.Evaluate(3), 4);
  auto smooth = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
  // With flat tangents at both keys the curve is 3t² - 2t³, which gives 0.028 at 0.1, well under
  // the straight line.
  EXPECT_LT(smooth.Evaluate(0.1f), 0.1f);
}

TEST_F(TweenTest, CurveAsEase) {
  ValueTween(10, 1.0f).SetEase(eng::AnimationCurve::Linear(0, 0, 1, 1));
  Frames(3);
  // The straight curve replaces the default ease, under which the value would already be 5.1 at
  // 0.3 s.
  EXPECT_NEAR(value, 3, 1e-4f);
}

}  // namespace
