// A ragdoll: capsule limbs joined by joints, dropped on a thick ground, must come to rest on it.
#include <gtest/gtest.h>

#include "PhysicsKit.h"
#include "eng/physics/Joint.h"

namespace {

using namespace physics_kit;

struct Limb {
  eng::GameObject* go;
  eng::Rigidbody* rb;
  float radius;
};

class Ragdoll : public ::testing::Test {
 protected:
  Limb Capsule(const std::string& name, Vec3 at, float radius, float height, float mass, eng::Transform* parent) {
    eng::GameObject* go = Object(name, at, "Player", parent);
    eng::Rigidbody* rb = Body(go, startKinematic, true);
    rb->mass = mass;
    auto* cap = go->AddComponent<eng::CapsuleCollider>();
    cap->radius = radius;
    cap->height = height;
    cap->direction = 1;
    limbs.push_back({go, rb, radius});
    return limbs.back();
  }
  template <class J>
  J* Join(Limb& child, Limb& parent, Vec3 worldPivot) {
    J* j = child.go->AddComponent<J>();
    j->connectedBody = parent.rb;
    j->anchor = child.go->transform().InverseTransformPoint(worldPivot);
    return j;
  }
  // Pelvis, spine and head stacked, two legs below: five capsules, four joints.
  void Build(float dropHeight, float tilt) {
    eng::GameObject* body = Object("body", {0, dropHeight, 0});
    body->transform().SetEulerAngles({tilt, 0, tilt * 0.5f});
    eng::Transform* b = &body->transform();
    Limb pelvis = Capsule("pelvis", b->TransformPoint({0, 1.0f, 0}), 0.15f, 0.4f, 8, b);
    Limb spine = Capsule("spine", b->TransformPoint({0, 1.45f, 0}), 0.15f, 0.5f, 10, b);
    Limb head = Capsule("head", b->TransformPoint({0, 1.9f, 0}), 0.12f, 0.3f, 4, b);
    Limb left = Capsule("legL", b->TransformPoint({-0.12f, 0.5f, 0}), 0.08f, 0.6f, 5, b);
    Limb right = Capsule("legR", b->TransformPoint({0.12f, 0.5f, 0}), 0.08f, 0.6f, 5, b);
    joints.push_back(Join<eng::CharacterJoint>(spine, pelvis, b->TransformPoint({0, 1.2f, 0})));
    joints.push_back(Join<eng::CharacterJoint>(head, spine, b->TransformPoint({0, 1.72f, 0})));
    auto* hipL = Join<eng::HingeJoint>(left, pelvis, b->TransformPoint({-0.12f, 0.82f, 0}));
    auto* hipR = Join<eng::HingeJoint>(right, pelvis, b->TransformPoint({0.12f, 0.82f, 0}));
    for (eng::HingeJoint* h : {hipL, hipR}) {
      h->useLimits = true;
      h->limits = {-80, 30};
      joints.push_back(h);
    }
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / 0.02f); ++i) world.Frame(0.02f);
  }
  void ExpectSettledOnTheGround() {
    for (const Limb& l : limbs) {
      Vec3 p = l.go->transform().position();
      ASSERT_TRUE(Finite(p)) << l.go->name;
      EXPECT_TRUE(Finite(l.rb->velocity()) && Finite(l.rb->angularVelocity())) << l.go->name;
      EXPECT_GT(p.y, l.radius - 0.03f) << l.go->name << " is in the ground";
      EXPECT_LT(eng::Magnitude(l.rb->velocity()), 0.05f) << l.go->name;
      EXPECT_LT(eng::Magnitude(l.rb->angularVelocity()), 0.2f) << l.go->name;
    }
    for (eng::Joint* j : joints) {
      EXPECT_TRUE(j->isBuilt());
      // The two sides of each pivot stay together.
      Vec3 mine = j->transform().TransformPoint(j->anchor);
      Vec3 theirs = j->connectedBody->transform().TransformPoint(j->connectedAnchor);
      EXPECT_LT(eng::Distance(mine, theirs), 0.05f) << j->gameObject().name;
    }
  }
  eng::World world;
  bool startKinematic = false;
  std::vector<Limb> limbs;
  std::vector<eng::Joint*> joints;
};

TEST_F(Ragdoll, DroppedLimpFallsAndSettlesOnTheGround) {
  Ground();
  Build(1.5f, 25);
  Seconds(5);
  ExpectSettledOnTheGround();
  float top = 0;
  for (const Limb& l : limbs) top = std::max(top, l.go->transform().position().y);
  EXPECT_LT(top, 0.6f) << "it fell over rather than standing";
}

TEST_F(Ragdoll, KinematicLimbsHoldUntilSwitchedToDynamic) {
  // The switch of a fall: the limbs follow the animated body as kinematic bodies, then go limp.
  Ground();
  startKinematic = true;
  Build(0.2f, 0);
  Seconds(0.5f);
  float pelvisY = limbs[0].go->transform().position().y;
  EXPECT_NEAR(pelvisY, 1.2f, 1e-4f) << "kinematic limbs do not fall";
  for (Limb& l : limbs) l.rb->isKinematic = false;
  limbs[1].rb->AddForce({0, 0, 30}, eng::ForceMode::Impulse);
  Seconds(5);
  ExpectSettledOnTheGround();
  EXPECT_LT(limbs[0].go->transform().position().y, 0.5f);
}

}  // namespace

namespace {

TEST(Joints, HingeToTheWorldHoldsAndLettingGoOfADestroyedBodyDropsTheLimb) {
  eng::World world;
  physics_kit::Ground();
  // A lamp hangs from a hook in the world; a second lamp hangs from the first.
  eng::GameObject* upper = physics_kit::Object("upper", {0, 4, 0});
  physics_kit::Body(upper, false, true);
  physics_kit::Box(upper, {0.2f, 1, 0.2f});
  auto* hook = upper->AddComponent<eng::HingeJoint>();
  hook->anchor = {0, 0.5f, 0};
  hook->axis = {0, 0, 1};
  eng::GameObject* lower = physics_kit::Object("lower", {0, 3, 0});
  physics_kit::Body(lower, false, true);
  physics_kit::Box(lower, {0.2f, 1, 0.2f});
  auto* link = lower->AddComponent<eng::CharacterJoint>();
  link->connectedBody = upper->GetComponent<eng::Rigidbody>();
  link->anchor = {0, 0.5f, 0};
  for (int i = 0; i < 100; ++i) world.Frame(0.02f);
  EXPECT_TRUE(hook->isBuilt() && link->isBuilt());
  EXPECT_NEAR(hook->connectedAnchor.y, 4.5f, 1e-4f) << "worked out in world space";
  EXPECT_NEAR(upper->transform().TransformPoint(hook->anchor).y, 4.5f, 0.02f);
  EXPECT_NEAR(lower->transform().position().y, 3.0f, 0.05f);

  eng::Destroy(upper);
  for (int i = 0; i < 150; ++i) world.Frame(0.02f);
  EXPECT_FALSE(link->isBuilt());
  EXPECT_LT(lower->transform().position().y, 0.5f) << "it fell instead of hanging on to the world";
}

}  // namespace

namespace {

struct LimitCase {
  const char* name;
  bool hinge;
  bool useLimits;
  Vec3 about;  // the body is spun about this world axis...
  float spin;  // ...at this many rad/s
  float low;   // degrees of turn about it allowed each way
  float high;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

// A limit takes hold once crossed, so a turn may pass it by what one step of the spin covers.
constexpr float kOneStep = 6 * 0.02f * eng::kRad2Deg;

// Joints turn about x (hinge axis, twist axis); a character joint swings 20° about its swing
// axis y and 50° about z.
const LimitCase kLimits[] = {
    {"HingeStopsAtItsUpperLimit", true, true, {1, 0, 0}, 6, -30, 30},
    {"HingeStopsAtItsLowerLimit", true, true, {1, 0, 0}, -6, -30, 30},
    {"HingeWithoutLimitsTurnsOn", true, false, {1, 0, 0}, 6, 0, 0},
    {"TwistStopsAtTheHighLimit", false, true, {1, 0, 0}, 6, -20, 70},
    {"TwistStopsAtTheLowLimit", false, true, {1, 0, 0}, -6, -20, 70},
    {"Swing1IsAboutTheSwingAxis", false, true, {0, 1, 0}, 6, -20, 20},
    {"Swing2IsAboutTheThirdAxis", false, true, {0, 0, 1}, -6, -50, 50},
};

class Limits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(Limits, TurnAboutTheAxisStaysWithinTheLimits) {
  const LimitCase& c = GetParam();
  eng::World world;
  eng::GameObject* go = physics_kit::Object("door", {0, 2, 0});
  eng::Rigidbody* rb = physics_kit::Body(go, false, false);
  rb->angularDrag = 0;
  physics_kit::Box(go, {0.4f, 0.4f, 0.4f});
  if (c.hinge) {
    auto* h = go->AddComponent<eng::HingeJoint>();
    h->axis = {1, 0, 0};
    h->useLimits = c.useLimits;
    h->limits = {c.low, c.high};
  } else {
    auto* j = go->AddComponent<eng::CharacterJoint>();
    j->axis = {1, 0, 0};
    j->swingAxis = {0, 1, 0};
    j->swing1Limit = 20;
    j->swing2Limit = 50;
    if (c.about.x != 0) {
      j->lowTwistLimit = c.low;
      j->highTwistLimit = c.high;
    }
  }
  rb->SetAngularVelocity(c.about * c.spin);
  float lo = 1e9f, hi = -1e9f, unwrapped = 0, last = 0;
  for (int i = 0; i < 50; ++i) {
    world.Frame(0.02f);
    // The turn about the spin axis, unwrapped so a free hinge can go past half a turn.
    eng::Quat q = go->transform().rotation();
    float angle = 2 * std::atan2(glm::dot(Vec3(q.x, q.y, q.z), c.about), q.w) * eng::kRad2Deg;
    if (angle > 180) angle -= 360;
    float delta = angle - last;
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    unwrapped += delta;
    last = angle;
    lo = std::min(lo, unwrapped);
    hi = std::max(hi, unwrapped);
  }
  if (c.useLimits) {
    EXPECT_GE(lo, c.low - kOneStep);
    EXPECT_LE(hi, c.high + kOneStep);
    // It did swing all the way to the limit it was spun toward, and did not bounce far back.
    if (c.spin > 0) {
      EXPECT_GT(hi, c.high - 2);
      EXPECT_GT(lo, -10.0f);
    } else {
      EXPECT_LT(lo, c.low + 2);
      EXPECT_LT(hi, 10.0f);
    }
  } else {
    EXPECT_GT(hi, 90.0f);
  }
  EXPECT_NEAR(eng::Distance(go->transform().position(), {0, 2, 0}), 0, 0.01f) << "the pivot holds";
}

INSTANTIATE_TEST_SUITE_P(Joints, Limits, ::testing::ValuesIn(kLimits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
