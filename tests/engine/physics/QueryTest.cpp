// Ray and overlap queries, which also show where each shape really is (centre, size, scale).
#include <gtest/gtest.h>

#include "PhysicsKit.h"

namespace {

using namespace physics_kit;

// The scale is applied to a parent of the shape, so the cases also cover scale that is inherited.
struct ShapeCase {
  const char* name;
  std::function<eng::Collider*(eng::GameObject&)> make;  // on an object at the origin
  Vec3 scale;
  float top;  // world height of the shape's top above the origin
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// The centre is an offset in the object's own space, so scale stretches it as well as the size.
eng::BoxCollider* MakeBox(eng::GameObject& go, Vec3 size, Vec3 center = {0, 0, 0}) {
  auto* b = go.AddComponent<eng::BoxCollider>();
  b->size = size;
  b->center = center;
  return b;
}

// Direction 1 stands the capsule up and 0 lays it down. The height includes the round caps: height
// 2 reaches 1.0 above the centre, not 1.25.
eng::CapsuleCollider* MakeCapsule(eng::GameObject& go, float radius, float height, int direction) {
  auto* c = go.AddComponent<eng::CapsuleCollider>();
  c->radius = radius;
  c->height = height;
  c->direction = direction;
  return c;
}

// Tops follow from centre and half size, both scaled. BoxCentreScales gives 1 * 2 + 0.5 * 2 = 3.
// The sphere uses its largest scale axis, 0.5 * 2 = 1. A capsule of height 0.2 and radius 0.5 is
// shorter than its two caps, so it acts as a sphere and its top is at 0.5.
const ShapeCase kShapes[] = {
    {"Box", [](auto& go) { return MakeBox(go, {1, 1, 1}); }, {1, 1, 1}, 0.5f},
    {"BoxScaledUp", [](auto& go) { return MakeBox(go, {1, 1, 1}); }, {1, 3, 1}, 1.5f},
    {"BoxWithCentre", [](auto& go) { return MakeBox(go, {1, 1, 1}, {0, 2, 0}); }, {1, 1, 1}, 2.5f},
    {"BoxCentreScales", [](auto& go) { return MakeBox(go, {1, 1, 1}, {0, 1, 0}); }, {2, 2, 2}, 3.0f},
    {"ThinBox", [](auto& go) { return MakeBox(go, {4, 0.02f, 4}); }, {1, 1, 1}, 0.01f},
    {"SphereTakesTheLargestScale",
     [](auto& go) {
       auto* s = go.template AddComponent<eng::SphereCollider>();
       s->radius = 0.5f;
       return s;
     },
     {1, 2, 1}, 1.0f},
    {"UprightCapsule", [](auto& go) { return MakeCapsule(go, 0.25f, 2, 1); }, {1, 1, 1}, 1.0f},
    {"LyingCapsule", [](auto& go) { return MakeCapsule(go, 0.25f, 2, 0); }, {1, 1, 1}, 0.25f},
    {"CapsuleShorterThanItsCaps", [](auto& go) { return MakeCapsule(go, 0.5f, 0.2f, 1); }, {1, 1, 1}, 0.5f},
};

class ShapeExtent : public ::testing::TestWithParam<ShapeCase> {};

// A ray from y = 10 straight down travels 10 minus the top's height, so point and distance check
// each other. No frame has run: the query itself must take in the shape just made.
TEST_P(ShapeExtent, RayDownHitsTheTopOfTheShape) {
  const ShapeCase& c = GetParam();
  eng::World world;
  eng::GameObject* parent = Object("parent", {0, 0, 0});
  parent->transform().SetLocalScale(c.scale);
  eng::GameObject* go = Object("shape", {0, 0, 0}, "Untagged", &parent->transform());
  eng::Collider* collider = c.make(*go);
  eng::RaycastHit hit;
  ASSERT_TRUE(world.Module<eng::PhysicsWorld>().Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, c.top, 2e-3f);
  EXPECT_NEAR(hit.distance, 10 - c.top, 2e-3f);
  EXPECT_GT(hit.normal.y, 0.999f);
  EXPECT_EQ(hit.collider, collider);
  // A collider without a body reports no rigidbody rather than a stand-alone one.
  EXPECT_EQ(hit.rigidbody, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeExtent, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

class Queries : public ::testing::Test {
 protected:
  void SetUp() override {
    ground = Ground();
    // Layer 8 corresponds to bit 1 << 8 in the masks the ray tests pass.
    ground->layer = 8;
    zone = Object("zone", {0, 2, 0}, "Zone");
    // Hangs above the ground from y = 1.5 to 2.5, so a ray from above crosses it before it gets to
    // the ground.
    Box(zone, {4, 1, 4}, true);
    // A body made of two boxes; the ray meets the child's box, which sticks out on the right.
    rig = Object("rig", {5, 1, 0}, "Rig");
    rigBody = Body(rig, true);
    Box(rig, {1, 1, 1});
    eng::GameObject* arm = Object("arm", {6, 1.5f, 0}, "Arm", &rig->transform());
    // Covers x 5.5 to 6.5 and y 0.5 to 2.5, next to the rig's own box, which ends at x = 5.5 with
    // its top at 1.5.
    armBox = Box(arm, {1, 2, 1});
  }
  eng::PhysicsWorld& physics() { return world.Module<eng::PhysicsWorld>(); }
  eng::World world;
  eng::GameObject* ground = nullptr;
  eng::GameObject* zone = nullptr;
  eng::GameObject* rig = nullptr;
  eng::Rigidbody* rigBody = nullptr;
  eng::BoxCollider* armBox = nullptr;
};

// The same ray is cast twice. By default it passes through the zone to the ground; with triggers
// included it stops at the zone's top, 2 + 0.5 = 2.5.
TEST_F(Queries, RaySkipsTriggersUnlessAsked) {
  eng::RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(&hit.collider->gameObject(), ground);
  ASSERT_TRUE(physics().Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, eng::kAllLayers, true));
  EXPECT_EQ(&hit.collider->gameObject(), zone);
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
}

// The ground is exactly 1 below the origin, so a length of 1.1 reaches it and 0.9 does not.
// Clearing bit 8 hides the ground, the only solid under the ray, while that bit alone finds it. A
// zero direction is a miss, not an error.
TEST_F(Queries, RayStopsAtItsLengthAndHonoursTheLayerMask) {
  EXPECT_TRUE(eng::Physics::Raycast({0, 1, 0}, {0, -1, 0}, 1.1f));
  EXPECT_FALSE(eng::Physics::Raycast({0, 1, 0}, {0, -1, 0}, 0.9f)) << "ground check too short";
  EXPECT_FALSE(eng::Physics::Raycast({0, 1, 0}, {0, -1, 0}, 5, ~(1 << 8)));
  EXPECT_TRUE(eng::Physics::Raycast({0, 1, 0}, {0, -1, 0}, 5, 1 << 8));
  EXPECT_FALSE(eng::Physics::Raycast({0, 1, 0}, {0, 0, 0}, 5)) << "no direction, no hit";
}

// At x = 6 the ray meets just the arm's box. The hit names that child collider, while the body
// comes from the parent rig.
TEST_F(Queries, RayIntoACompoundBodyNamesTheChildColliderAndItsBody) {
  eng::RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({6, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, armBox);
  EXPECT_EQ(hit.rigidbody, rigBody);
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
}

// The transforms change after the step and no frame follows, so the queries must pick up the new
// places themselves. Moving the rig by -10 takes the arm from x = 6 to -4, where the ray finds it.
TEST_F(Queries, QueriesSeeTransformsMovedSinceTheLastStep) {
  world.Frame(0.02f);
  rig->transform().SetPosition({-5, 1, 0});
  zone->transform().SetPosition({20, 2, 0});
  eng::RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({-4, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, armBox);
  EXPECT_TRUE(physics().Raycast({20, 10, 0}, {0, -1, 0}, hit, 100, eng::kAllLayers, true));
  EXPECT_EQ(&hit.collider->gameObject(), zone);
}

TEST_F(Queries, OverlapSphereFindsWhatItTouches) {
  auto names = [](const std::vector<eng::Collider*>& found) {
    std::vector<std::string> out;
    for (eng::Collider* c : found) out.push_back(c->gameObject().name);
    // Sorted so the comparison does not depend on the order in which colliders are found.
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(physics().OverlapSphere({0, 0.2f, 0}, 0.5f)), (std::vector<std::string>{"ground"}));
  EXPECT_EQ(names(physics().OverlapSphere({0, 2, 0}, 0.3f)), std::vector<std::string>{});
  // The sphere lies wholly inside the zone, so being enclosed counts as overlap, but a trigger is
  // listed only when asked for.
  EXPECT_EQ(names(physics().OverlapSphere({0, 2, 0}, 0.3f, eng::kAllLayers, true)), (std::vector<std::string>{"zone"}));
  // Centred on the face the two boxes share. Results are per collider, so one body appears here
  // twice.
  EXPECT_EQ(names(physics().OverlapSphere({5.5f, 1, 0}, 0.6f)), (std::vector<std::string>{"arm", "rig"}));
}

}  // namespace

namespace {

TEST(LiveChanges, ShapeFieldsAndScaleChangedLaterTakeEffect) {
  eng::World world;
  eng::GameObject* go = physics_kit::Object("block", {0, 0, 0});
  auto* box = physics_kit::Box(go, {1, 1, 1});
  auto top = [&] {
    eng::RaycastHit hit;
    // A miss returns -100, far below any real top here, so it cannot be mistaken for a height.
    return world.Module<eng::PhysicsWorld>().Raycast({0, 10, 0}, {0, -1, 0}, hit) ? hit.point.y : -100.0f;
  };
  world.Frame(0.02f);
  EXPECT_NEAR(top(), 0.5f, 1e-3f);
  // Each change is checked without a frame in between. Height 4 puts the top at 2; a y scale of
  // 0.5 halves it to 1; the centre offset of 1, scaled to 0.5, raises it to 1.5.
  box->size = {1, 4, 1};
  EXPECT_NEAR(top(), 2.0f, 1e-3f);
  go->transform().SetLocalScale({1, 0.5f, 1});
  EXPECT_NEAR(top(), 1.0f, 1e-3f);
  box->center = {0, 1, 0};
  EXPECT_NEAR(top(), 1.5f, 1e-3f);
  box->isTrigger = true;
  // The ray skips triggers by default, so the block vanishes from it.
  EXPECT_EQ(top(), -100.0f) << "a trigger now";
  box->isTrigger = false;
  world.Frame(0.02f);
  EXPECT_NEAR(top(), 1.5f, 1e-3f);
}

TEST(LiveChanges, RigidbodyAddedUnderAStaticColliderTakesItAlong) {
  eng::World world;
  physics_kit::Ground();
  eng::GameObject* crate = physics_kit::Object("crate", {0, 3, 0});
  eng::GameObject* lid = physics_kit::Object("lid", {0, 3.6f, 0}, "Untagged", &crate->transform());
  physics_kit::Box(lid, {1, 0.2f, 1});
  // This step runs while the lid is still a static collider, so the body added next has to take
  // over one already in the world.
  world.Frame(0.02f);
  physics_kit::Body(crate, false, true);
  for (int i = 0; i < 100; ++i) world.Frame(0.02f);
  EXPECT_NEAR(lid->transform().position().y, 0.1f, 0.02f) << "the lid fell with the crate and rests on the ground";
  // The crate has no collider of its own and keeps its place 0.6 below the lid, so it ends up
  // under the ground's surface. The lid rests at half its thickness, 0.1.
  EXPECT_NEAR(crate->transform().position().y, 0.1f - 0.6f, 0.02f);
}

}  // namespace

namespace {

// No frame runs in this test, so switching the body off and on must show in the very next query.
// While it is off, its collider belongs to no body and is not hit at all.
TEST(LiveChanges, DisabledBodyTakesItsCollidersOutUntilEnabledAgain) {
  eng::World world;
  eng::GameObject* go = physics_kit::Object("crate", {0, 0, 0});
  eng::Rigidbody* rb = physics_kit::Body(go, true);
  auto* box = physics_kit::Box(go, {1, 1, 1});
  eng::RaycastHit hit;
  eng::PhysicsWorld& physics = world.Module<eng::PhysicsWorld>();
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_EQ(box->attachedRigidbody(), rb);
  rb->SetEnabled(false);
  EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, -1, 0}, hit)) << "not left behind as a static collider";
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  rb->SetEnabled(true);
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, rb);
}

}  // namespace
