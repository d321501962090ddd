// The helper formulas game code depends on, against values worked out from their definitions.
#include <gtest/gtest.h>

#include <set>

#include "eng/core/Math.h"
#include "eng/core/Random.h"

namespace {

// Compares the math and random helpers with results worked out by hand. Vector results go through
// a component-wise comparison with an absolute tolerance, and rotations are judged by the angle
// between them or by where they send an axis, since different numbers can describe one rotation.
// The random tests seed the shared generator first, so their draws repeat from run to run.
void ExpectVec(eng::Vec3 a, eng::Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(EulerTest, AppliesZThenXThenY) {
  // z 90 turns +x into +y, then y 90 leaves it; the other order would give -z.
  ExpectVec(eng::QuatFromEuler({0, 90, 90}) * eng::kVec3Right, {0, 1, 0});
  ExpectVec(eng::QuatFromEuler({90, 0, 0}) * eng::kVec3Forward, {0, -1, 0});  // pitch down
  ExpectVec(eng::QuatFromEuler({0, 90, 0}) * eng::kVec3Forward, {1, 0, 0});   // yaw right
  // Pitch takes forward to down, and yaw about y then leaves it there. Yaw first would end at {1,
  // 0, 0}.
  ExpectVec(eng::QuatFromEuler({90, 90, 0}) * eng::kVec3Forward, {0, -1, 0});
}

TEST(EulerTest, ReadsBackInZeroTo360) {
  struct Case {
    eng::Vec3 in, out;
  } cases[] = {
      {{30, 45, 60}, {30, 45, 60}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{0, 370, 0}, {0, 10, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    eng::Vec3 e = eng::EulerFromQuat(eng::QuatFromEuler(c.in));
    for (int i = 0; i < 3; ++i) {
      float d = std::fabs(e[i] - c.out[i]);
      // Measures the distance around the circle, so 359.9999 against an expected 0 counts as
      // 0.0001 and not as almost 360.
      EXPECT_LT(std::min(d, 360.0f - d), 1e-3f);
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
  }
}

TEST(EulerTest, RoundTripsThroughTheRotationNotTheNumbers) {
  // x beyond 90 comes back as another triple that is the same rotation.
  eng::Quat q = eng::QuatFromEuler({120, 30, 10});
  eng::Quat back = eng::QuatFromEuler(eng::EulerFromQuat(q));
  EXPECT_LT(eng::Angle(q, back), 1e-2f);
}

TEST(SmoothDampTest, MatchesTheCriticallyDampedSpring) {
  float v = 0;
  // The cap of 1e30 keeps the speed limit out of play. With 2 / 0.5 = 4 as the spring's rate, one
  // step covers 4 * 0.02 = 0.08 and decays by about 0.923197, so v = 40 * 0.08 * 0.923197 =
  // 2.95423 and x = 10 - 10.8 * 0.923197 = 0.02947.
  float x = eng::SmoothDamp(0, 10, v, 0.5f, 1e30f, 0.02f);
  EXPECT_NEAR(x, 0.0294714f, 1e-5f);
  EXPECT_NEAR(v, 2.9542307f, 1e-4f);

  x = 0;
  v = 0;
  // v carries the spring's speed from call to call. After one second the exact spring would be at
  // 9.0842; the tolerance is tight enough to pin the stepwise result instead.
  for (int i = 0; i < 50; ++i) x = eng::SmoothDamp(x, 10, v, 0.5f, 1e30f, 0.02f);
  EXPECT_NEAR(x, 9.0802043f, 1e-3f);

  // The speed cap limits how far the target is allowed to pull.
  v = 0;
  // A cap of 2 over 0.5 s limits the pull to a distance of 1 instead of 10, so the first step is a
  // tenth of the uncapped one.
  x = eng::SmoothDamp(0, 10, v, 0.5f, 2.0f, 0.02f);
  EXPECT_NEAR(x, 0.00294714f, 1e-6f);
}

TEST(SmoothDampTest, NeverOvershootsAndStopsAtTheTarget) {
  float x = 0, v = 0;
  for (int i = 0; i < 1000; ++i) {
    x = eng::SmoothDamp(x, 1, v, 0.1f, 1e30f, 0.05f);
    ASSERT_LE(x, 1.0f);
  }
  EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST(MathTest, RoundToIntSendsHalvesToEven) {
  struct Case {
    float in;
    int out;
  } cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.49f, 0}, {0.51f, 1}, {-0.5f, 0}};
  for (const Case& c : cases) EXPECT_EQ(eng::RoundToInt(c.in), c.out) << c.in;
}

TEST(MathTest, MoveTowardsNeverPassesTheTarget) {
  EXPECT_FLOAT_EQ(eng::MoveTowards(0.0f, 1.0f, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(eng::MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
  EXPECT_FLOAT_EQ(eng::MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
  ExpectVec(eng::MoveTowards(eng::Vec3{0, 0, 0}, eng::Vec3{0, 0, 10}, 4.0f), {0, 0, 4});
  // The target is 5 away, less than the step of 6, so the move ends on it.
  ExpectVec(eng::MoveTowards(eng::Vec3{0, 0, 0}, eng::Vec3{3, 4, 0}, 6.0f), {3, 4, 0});
}

TEST(MathTest, RotateTowardsTurnsByAtMostTheStep) {
  eng::Quat from = eng::kQuatIdentity;
  eng::Quat to = eng::AngleAxis(90, eng::kVec3Up);
  eng::Quat step = eng::RotateTowards(from, to, 30);
  EXPECT_NEAR(eng::Angle(from, step), 30.0f, 1e-2f);
  EXPECT_NEAR(eng::Angle(eng::RotateTowards(from, to, 200), to), 0.0f, 1e-2f);
}

TEST(MathTest, RepeatAndDeltaAngle) {
  EXPECT_FLOAT_EQ(eng::Repeat(370, 360), 10);
  EXPECT_FLOAT_EQ(eng::Repeat(-10, 360), 350);
  EXPECT_FLOAT_EQ(eng::DeltaAngle(350, 10), 20);
  // The result is the signed short way round: 10 to 350 is -20 across zero, not +340.
  EXPECT_FLOAT_EQ(eng::DeltaAngle(10, 350), -20);
}

TEST(MathTest, LookRotationHandlesStraightUp) {
  eng::Quat q = eng::LookRotation(eng::kVec3Up);
  // Looking along the up axis leaves the roll undetermined, so only the forward direction is
  // checked.
  ExpectVec(q * eng::kVec3Forward, {0, 1, 0});
}

TEST(RandomTest, IntRangeExcludesMaxFloatRangeStaysInside) {
  eng::Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    // Integer arguments choose the overload that excludes the maximum; the float overload below
    // may return it.
    int v = eng::Random::Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    seen.insert(v);
    float f = eng::Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(eng::Random::Range(5, 5), 5);
  // An empty or reversed integer range returns its first argument.
  EXPECT_EQ(eng::Random::Range(5, 3), 5);
  EXPECT_EQ(eng::Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, SeedMakesRunsRepeat) {
  eng::Random::InitState(42);
  int a = eng::Random::Range(0, 1000000);
  float b = eng::Random::value();
  eng::Random::InitState(42);
  EXPECT_EQ(eng::Random::Range(0, 1000000), a);
  // Exact equality is right here: the same seed and the same order of draws must give the same
  // bits.
  EXPECT_EQ(eng::Random::value(), b);
}

}  // namespace
