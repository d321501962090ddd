// Explosion pushes, frozen axes and gravity on dynamic bodies.
#include <gtest/gtest.h>

#include "PhysicsKit.h"

namespace {

using namespace physics_kit;
using eng::ForceMode;
using eng::RigidbodyConstraints;

// Checks how dynamic bodies answer to impulses, constraints, gravity and the loss of their
// support. Tests build bodies with the shared kit, apply a force or change a setting, run fixed
// frames of 0.02 s and read back velocity or pose, because a push takes effect in the step that
// follows it. Table-driven cases cover blast falloff, frozen rotation and the ways a platform can
// vanish. The expected numbers come from plain mechanics with a step of 0.02 s.
struct BlastCase {
  const char* name;
  Vec3 body;        // the blast is at the origin with radius 4 and strength 10; the body weighs 2 kg
  float radius;
  float upwards;
  ForceMode mode;
  Vec3 velocity;    // after one step
};
void PrintTo(const BlastCase& c, std::ostream* os) { *os << c.name; }

// Sine and cosine of 45 degrees, for the case that is pushed diagonally.
const float kHalf = 0.70710678f;
// Strength falls off linearly: at distance 2 of 4 half of 10 is left, and 5 / 2 kg gives 2.5 m/s;
// at 0.4 it is 9 / 2 = 4.5. A radius of 0 turns falloff off, so 10 / 2 = 5. The upwards value of 2
// acts as if the blast came from 2 below, tilting the push to 45 degrees, while the falloff still
// uses the true distance. Force mode spreads 5 over 0.02 s: 5 * 0.02 / 2 = 0.05.
const BlastCase kBlasts[] = {
    {"HalfRadiusGetsHalfTheImpulse", {2, 0, 0}, 4, 0, ForceMode::Impulse, {2.5f, 0, 0}},
    {"OtherSideIsPushedTheOtherWay", {0, 0, -2}, 4, 0, ForceMode::Impulse, {0, 0, -2.5f}},
    {"NearTheCentreAlmostAll", {0.4f, 0, 0}, 4, 0, ForceMode::Impulse, {4.5f, 0, 0}},
    {"BeyondTheRadiusNothing", {6, 0, 0}, 4, 0, ForceMode::Impulse, {0, 0, 0}},
    {"NoRadiusFullStrengthAnywhere", {6, 0, 0}, 0, 0, ForceMode::Impulse, {5, 0, 0}},
    {"UpwardsModifierLifts", {2, 0, 0}, 4, 2, ForceMode::Impulse, {2.5f * kHalf, 2.5f * kHalf, 0}},
    {"ForceSpreadsOverTheStep", {2, 0, 0}, 4, 0, ForceMode::Force, {0.05f, 0, 0}},
    {"VelocityChangeIgnoresMass", {2, 0, 0}, 4, 0, ForceMode::VelocityChange, {5, 0, 0}},
};

class Blast : public ::testing::TestWithParam<BlastCase> {};

TEST_P(Blast, PushesAwayWithLinearFalloff) {
  const BlastCase& c = GetParam();
  eng::World world;
  eng::GameObject* shard = Object("shard", c.body);
  // Gravity is off, since one step of it would add about -0.2 m/s to y and spoil the comparison.
  eng::Rigidbody* rb = Body(shard, false, false);
  rb->mass = 2;
  Box(shard, {0.2f, 0.2f, 0.2f});
  rb->AddExplosionForce(10, {0, 0, 0}, c.radius, c.upwards, c.mode);
  world.Frame(0.02f);
  Vec3 v = rb->velocity();
  EXPECT_NEAR(v.x, c.velocity.x, 1e-3f);
  EXPECT_NEAR(v.y, c.velocity.y, 1e-3f);
  EXPECT_NEAR(v.z, c.velocity.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Explosion, Blast, ::testing::ValuesIn(kBlasts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Blast, ShardsShownAndPushedInTheSameFrameFlyApart) {
  // The glass break: the shards' parent is switched on and every shard pushed at once.
  eng::World world;
  eng::GameObject* broken = Object("broken", {0, 1, 0});
  broken->SetActive(false);
  std::vector<eng::Rigidbody*> shards;
  for (int i = 0; i < 4; ++i) {
    float x = static_cast<float>(i) - 1.5f;
    eng::GameObject* s = Object("shard", {x, 1, 0.3f}, "Untagged", &broken->transform());
    shards.push_back(Body(s, false, true));
    Box(s, {0.3f, 0.3f, 0.05f});
  }
  // Lets a frame pass with the shards still inactive, so the push below meets bodies that were
  // switched on only a moment before.
  world.Frame(0.02f);
  broken->SetActive(true);
  // No step runs between activation and push, so the impulse has to be kept for bodies that have
  // not been simulated yet.
  for (eng::Rigidbody* rb : shards) rb->AddExplosionForce(30, {0, 1, 0}, 5, 0, ForceMode::Impulse);
  world.Frame(0.02f);
  for (eng::Rigidbody* rb : shards) {
    Vec3 away = rb->transform().position() - Vec3(0, 1, 0);
    // The offset is not normalized; a positive dot product means the shard is moving outwards.
    EXPECT_GT(glm::dot(rb->velocity(), away), 0.5f) << "pushed away from the blast";
  }
}

struct FreezeCase {
  const char* name;
  RigidbodyConstraints constraints;
  // True means the axis has to turn, so the test also catches a constraint that blocks too much.
  bool spinX, spinY, spinZ;  // which axes may turn after an even spin impulse
};
void PrintTo(const FreezeCase& c, std::ostream* os) { *os << c.name; }

// The flags mirror the constraints: a frozen axis expects no spin. OnlyYaw freezes yaw alone and
// leaves x and z free.
const FreezeCase kFreezes[] = {
    {"Nothing", RigidbodyConstraints::None, true, true, true},
    {"KeepUpright", RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ, false, true, false},
    {"OnlyYaw", RigidbodyConstraints::FreezeRotationY, true, false, true},
    {"AllRotation", RigidbodyConstraints::FreezeRotation, false, false, false},
};

class Freeze : public ::testing::TestWithParam<FreezeCase> {};

TEST_P(Freeze, FrozenRotationAxesNeverTurn) {
  const FreezeCase& c = GetParam();
  eng::World world;
  eng::GameObject* go = Object("man", {0, 3, 0});
  eng::Rigidbody* rb = Body(go, false, false);
  rb->constraints = c.constraints;
  Box(go, {1, 1, 1});
  // The torque is equal on all three axes, so any difference in spin comes from the constraints.
  rb->AddTorque({1, 1, 1}, ForceMode::Impulse);
  for (int i = 0; i < 5; ++i) world.Frame(0.02f);
  Vec3 w = rb->angularVelocity();
  EXPECT_EQ(std::fabs(w.x) > 0.1f, c.spinX) << w.x;
  EXPECT_EQ(std::fabs(w.y) > 0.1f, c.spinY) << w.y;
  EXPECT_EQ(std::fabs(w.z) > 0.1f, c.spinZ) << w.z;
  // The pose written back agrees: a frozen axis keeps the object level about it.
  Vec3 up = go->transform().up();
  // The up vector stays vertical only if both x and z are frozen; yaw does not move it, so spinY
  // plays no part.
  if (!c.spinX && !c.spinZ) {
    EXPECT_GT(up.y, 0.9999f);
  }
}

INSTANTIATE_TEST_SUITE_P(Constraints, Freeze, ::testing::ValuesIn(kFreezes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Freeze, FrozenPositionAxisHoldsAgainstGravityAndPushes) {
  eng::World world;
  eng::GameObject* go = Object("man", {0, 3, 0});
  eng::Rigidbody* rb = Body(go, false, true);
  // Without the y freeze gravity would pull the body down by about 4.9 m in this second, and
  // without the x freeze the push would carry it 5 m sideways.
  rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionX;
  Box(go, {1, 1, 1});
  rb->AddForce({5, 0, 5}, ForceMode::VelocityChange);
  for (int i = 0; i < 50; ++i) world.Frame(0.02f);
  Vec3 p = go->transform().position();
  EXPECT_NEAR(p.y, 3.0f, 1e-4f);
  EXPECT_NEAR(p.x, 0.0f, 1e-4f);
  // The free axis keeps its 5 m/s for 50 * 0.02 s = 1 s.
  EXPECT_NEAR(p.z, 5.0f, 0.05f);
}

TEST(Gravity, FallsAtTheWorldGravityUnlessTurnedOff) {
  eng::World world;
  eng::GameObject* a = Object("a", {0, 10, 0});
  eng::Rigidbody* falling = Body(a, false, true);
  Box(a, {1, 1, 1});
  eng::GameObject* b = Object("b", {5, 10, 0});
  eng::Rigidbody* floating = Body(b, false, false);
  Box(b, {1, 1, 1});
  for (int i = 0; i < 50; ++i) world.Frame(0.02f);  // one second
  EXPECT_NEAR(falling->velocity().y, -9.81f, 0.01f);
  // Half of 9.81 is the exact fall in one second. Adding gravity before moving in every step gives
  // 5.003 instead of 4.905, which the tolerance has to admit.
  EXPECT_NEAR(a->transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(b->transform().position().y, 10.0f, 1e-5f);
  EXPECT_FALSE(floating->isSleeping() && falling->isSleeping());

  world.Module<eng::PhysicsWorld>().SetGravity({0, 0, 0});
  Vec3 before = falling->velocity();
  world.Frame(0.02f);
  // Removing gravity stops the acceleration, not the motion: the speed gained so far remains.
  EXPECT_NEAR(falling->velocity().y, before.y, 1e-4f);
}

TEST(Velocity, SteeredBodyKeepsItsSpeedAndNeverFallsAsleep) {
  // The man is driven by setting his velocity each step at a walking pace.
  eng::World world;
  Ground();
  eng::GameObject* man = Object("man", {0, 0.5f, 0});
  eng::Rigidbody* rb = Body(man, false, true);
  rb->constraints = RigidbodyConstraints::FreezeRotation;
  Box(man, {0.8f, 1, 0.8f});
  for (int i = 0; i < 250; ++i) {
    // The vertical speed is passed through unchanged, so gravity and ground contact keep control
    // of it; only the horizontal part is steered.
    rb->SetVelocity({0.3f, rb->velocity().y, 0});
    world.Frame(0.02f);
  }
  EXPECT_FALSE(rb->isSleeping());
  // Ground friction takes its share within each step; what matters is that he keeps going.
  EXPECT_GT(man->transform().position().x, 1.0f);
  // The box is 1 m high, so a centre at 0.5 means he is still standing on the ground.
  EXPECT_NEAR(man->transform().position().y, 0.5f, 0.02f);
}

}  // namespace

namespace {

struct PlatformCase {
  const char* name;
  // Takes the support away from under the crate; it receives the live platform.
  std::function<void(eng::GameObject&)> remove;
};
void PrintTo(const PlatformCase& c, std::ostream* os) { *os << c.name; }

// Four different ways to lose a contact: the object, its collider, its place or its existence.
// Each has to wake whatever was resting there.
const PlatformCase kPlatforms[] = {
    {"Deactivated", [](eng::GameObject& p) { p.SetActive(false); }},
    {"ColliderDisabled", [](eng::GameObject& p) { p.GetComponent<eng::BoxCollider>()->SetEnabled(false); }},
    {"MovedAside", [](eng::GameObject& p) { p.transform().SetPosition({30, 2, 0}); }},
    {"Destroyed", [](eng::GameObject& p) { eng::Destroy(&p); }},
};

class Asleep : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(Asleep, BodyAsleepOnAPlatformFallsWhenThePlatformGoes) {
  eng::World world;
  physics_kit::Ground();
  eng::GameObject* platform = physics_kit::Object("platform", {0, 2, 0});
  physics_kit::Box(platform, {2, 0.2f, 2});
  // The platform's top is at 2 + 0.1 = 2.1 and the crate's underside at 2.6 - 0.5 = 2.1, so the
  // crate starts in contact and can settle quickly.
  eng::GameObject* crate = physics_kit::Object("crate", {0, 2.6f, 0});
  eng::Rigidbody* rb = physics_kit::Body(crate, false, true);
  physics_kit::Box(crate, {1, 1, 1});
  // Stops as soon as the body sleeps, with a limit of 4 s.
  for (int i = 0; i < 200 && !rb->isSleeping(); ++i) world.Frame(0.02f);
  // An assertion, because a crate that is still awake would fall anyway and prove nothing about
  // waking.
  ASSERT_TRUE(rb->isSleeping());
  GetParam().remove(*platform);
  // WakeUp is not called here: the body must be woken by the change itself. Falling 2.1 m takes
  // about 0.65 s, well within these 2 s.
  for (int i = 0; i < 100; ++i) world.Frame(0.02f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f) << "fell to the ground";
}

INSTANTIATE_TEST_SUITE_P(Platforms, Asleep, ::testing::ValuesIn(kPlatforms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Asleep, SleepAndWakeUpOnRequest) {
  eng::World world;
  eng::GameObject* crate = physics_kit::Object("crate", {0, 5, 0});
  eng::Rigidbody* rb = physics_kit::Body(crate, false, true);
  physics_kit::Box(crate, {1, 1, 1});
  // Gives the crate some falling speed first, so the zero velocity checked below is the effect of
  // Sleep.
  world.Frame(0.02f);
  rb->Sleep();
  for (int i = 0; i < 10; ++i) world.Frame(0.02f);
  EXPECT_TRUE(rb->isSleeping());
  float y = crate->transform().position().y;
  EXPECT_EQ(rb->velocity(), Vec3(0));
  rb->WakeUp();
  for (int i = 0; i < 10; ++i) world.Frame(0.02f);
  EXPECT_FALSE(rb->isSleeping());
  // Ten steps are 0.2 s, in which a fall from rest covers about 0.2 m, twice the required drop.
  EXPECT_LT(crate->transform().position().y, y - 0.1f);
}

}  // namespace
