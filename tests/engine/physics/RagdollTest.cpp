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
