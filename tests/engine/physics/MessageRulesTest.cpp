// Who hears about a pair, and when: trigger and contact messages after each fixed step.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsKit.h"

namespace {

using namespace physics_kit;
using Lines = std::vector<std::string>;

// Static means no Rigidbody at all; the other two values set isKinematic on the body that Make
// adds.
enum class Kind { Static, Kinematic, Dynamic };

struct Side {
  Kind kind;
  bool trigger;
};

// Expected lines list `a` first because the test creates it first, and the log is compared
// unsorted.
struct RuleCase {
  const char* name;
  Side a;
  Side b;
  Lines entered;  // after the first step, with the two boxes overlapping
  Lines left;     // after `a` is moved away
};
// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

const Lines kTriggerEnter{"a enter B", "b enter A"};
const Lines kTriggerExit{"a exit B", "b exit A"};
const Lines kHit{"a hit B", "b hit A"};

// In these rows a trigger pair reports when exactly one side is a trigger and at least one side
// has a body, whichever side that is. Two solids report a hit if a body is involved. The solid
// rows expect nothing on separation because Probe records no collision exit.
const RuleCase kRules[] = {
    {"StaticTriggerAndKinematicBody", {Kind::Kinematic, false}, {Kind::Static, true}, kTriggerEnter, kTriggerExit},
    {"StaticTriggerAndDynamicBody", {Kind::Dynamic, false}, {Kind::Static, true}, kTriggerEnter, kTriggerExit},
    {"TriggerOnKinematicBodyAndStaticSolid", {Kind::Kinematic, true}, {Kind::Static, false}, kTriggerEnter, kTriggerExit},
    {"StaticSolidAndKinematicBody", {Kind::Kinematic, false}, {Kind::Static, false}, kHit, {}},
    {"KinematicAndDynamicBodies", {Kind::Kinematic, false}, {Kind::Dynamic, false}, kHit, {}},
    {"TwoDynamicBodies", {Kind::Dynamic, false}, {Kind::Dynamic, false}, kHit, {}},
    {"TwoStaticColliders", {Kind::Static, false}, {Kind::Static, true}, {}, {}},
    {"TwoTriggers", {Kind::Kinematic, true}, {Kind::Static, true}, {}, {}},
};

class MessageRules : public ::testing::TestWithParam<RuleCase> {
 protected:
  // Non-static sides get a body without gravity, so a dynamic box does not fall out of the overlap
  // between frames.
  eng::GameObject* Make(const char* name, const char* tag, Vec3 at, Side side) {
    eng::GameObject* go = Object(name, at, tag);
    if (side.kind != Kind::Static) Body(go, side.kind == Kind::Kinematic);
    Box(go, {1, 1, 1}, side.trigger);
    Listen(go, log);
    return go;
  }
  void Frame() { world.Frame(0.02f); }
  eng::World world;
  Lines log;
};

// The centres are 0.6 apart and the boxes 1 wide, so they start 0.4 deep in each other. The three
// frames check the start of the pair, its silent continuation and its end, with the log emptied
// after the first so that old lines do not count.
TEST_P(MessageRules, EnterOnOverlapExitOnSeparation) {
  const RuleCase& c = GetParam();
  eng::GameObject* a = Make("a", "A", {-0.3f, 0, 0}, c.a);
  Make("b", "B", {0.3f, 0, 0}, c.b);
  Frame();
  EXPECT_EQ(log, c.entered);
  log.clear();
  Frame();
  EXPECT_EQ(log, Lines{}) << "a pair that stays together says nothing more";
  a->transform().SetPosition({10, 0, 0});
  Frame();
  EXPECT_EQ(log, c.left);
}

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, MessageRules, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

// --- A pair whose collider goes away ---

struct DropCase {
  const char* name;
  // Both sides are passed so that a case can act on either one.
  std::function<void(eng::GameObject& runner, eng::GameObject& zone)> drop;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

// The lambdas take `auto&`, which makes the object's type dependent; that is why the member
// template calls need the `template` keyword. The cases remove a collider from the pair by
// disabling, deactivating or destroying, on one side or the other.
const DropCase kDrops[] = {
    {"ZoneColliderDisabled", [](auto&, auto& z) { z.template GetComponent<eng::BoxCollider>()->SetEnabled(false); }},
    {"ZoneObjectDeactivated", [](auto&, auto& z) { z.SetActive(false); }},
    {"ZoneObjectDestroyed", [](auto&, auto& z) { eng::Destroy(&z); }},
    {"ZoneColliderDestroyed", [](auto&, auto& z) { eng::Destroy(z.template GetComponent<eng::BoxCollider>()); }},
    {"RunnerColliderDisabled", [](auto& r, auto&) { r.template GetComponent<eng::BoxCollider>()->SetEnabled(false); }},
    {"RunnerBodyDisabled", [](auto& r, auto&) { r.template GetComponent<eng::Rigidbody>()->SetEnabled(false); }},
    {"RunnerObjectDestroyed", [](auto& r, auto&) { eng::Destroy(&r); }},
};

class DroppedPair : public ::testing::TestWithParam<DropCase> {
 protected:
  void Frame() { world.Frame(0.02f); }
  eng::World world;
  Lines log;
};

// Losing a collider is not the same as separating: the pair is dropped silently. The runner is
// moved away afterwards, so an exit would show up if the old pair were still remembered.
TEST_P(DroppedPair, SendsNoExitAndNothingAfter) {
  eng::GameObject* runner = Object("runner", {0, 0, 0}, "Runner");
  Body(runner, true);
  Box(runner, {1, 1, 1});
  Listen(runner, log);
  eng::GameObject* zone = Object("zone", {0, 0, 0.5f}, "Zone");
  Box(zone, {2, 2, 2}, true);
  Listen(zone, log);
  // One case destroys the runner, so the raw pointer may be used later only if this Ref still
  // holds.
  eng::Ref<eng::GameObject> runnerRef(runner);
  Frame();
  // Must pass before going on: without a pair that really began, the silence checked at the end
  // would prove nothing.
  ASSERT_EQ(log, (Lines{"runner enter Zone", "zone enter Runner"}));
  log.clear();

  GetParam().drop(*runner, *zone);
  Frame();
  if (runnerRef) runner->transform().SetPosition({0, 0, 20});
  Frame();
  Frame();
  EXPECT_EQ(log, Lines{});
}

INSTANTIATE_TEST_SUITE_P(Drops, DroppedPair, ::testing::ValuesIn(kDrops),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the dropped pair: once the box is back, the same overlap counts as new. The
// log therefore has two enters with no exit between them.
TEST(MessageRulesEdges, ColliderEnabledAgainInsideTheZoneEntersAgain) {
  eng::World world;
  Lines log;
  eng::GameObject* runner = Object("runner", {0, 0, 0}, "Runner");
  Body(runner, true);
  auto* box = Box(runner, {1, 1, 1});
  Listen(runner, log);
  eng::GameObject* zone = Object("zone", {0, 0, 0}, "Zone");
  Box(zone, {3, 3, 3}, true);
  world.Frame(0.02f);
  // A step runs with the box off, so the pair is dropped before the box returns.
  box->SetEnabled(false);
  world.Frame(0.02f);
  box->SetEnabled(true);
  world.Frame(0.02f);
  EXPECT_EQ(log, (Lines{"runner enter Zone", "runner enter Zone"}));
}

// A message goes to the collider's own object and to the object of its body, but once if they are
// the same. The rig hears of its own box and of the limb's, two lines; the limb hears of its own
// box, one; the zone gets one line per collider, tagged by that collider's object. That makes
// five.
TEST(MessageRulesEdges, ColliderOnAChildTellsTheChildAndTheBodyOnceEach) {
  eng::World world;
  Lines log;
  // The body's own collider and a child's collider overlap the zone together: each object
  // hears about each of its colliders, and the zone hears about both.
  eng::GameObject* rig = Object("rig", {0, 0, 0}, "Rig");
  Body(rig, true);
  Box(rig, {0.5f, 0.5f, 0.5f});
  Listen(rig, log);
  eng::GameObject* limb = Object("limb", {0, 1, 0}, "Limb", &rig->transform());
  Box(limb, {0.5f, 0.5f, 0.5f});
  Listen(limb, log);
  eng::GameObject* zone = Object("zone", {0, 0.5f, 0}, "Zone");
  Box(zone, {2, 3, 2}, true);
  Listen(zone, log);

  world.Frame(0.02f);
  // Sorted because the order among these receivers is not part of what is checked.
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (Lines{"limb enter Zone", "rig enter Zone", "rig enter Zone", "zone enter Limb", "zone enter Rig"}));
  log.clear();
  // Moving the rig carries the limb along, so both colliders leave in the same step.
  rig->transform().SetPosition({0, 0, 30});
  world.Frame(0.02f);
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (Lines{"limb exit Zone", "rig exit Zone", "rig exit Zone", "zone exit Limb", "zone exit Rig"}));
}

TEST(MessageRulesEdges, MessagesGoOnlyToEnabledBehavioursOnActiveObjects) {
  eng::World world;
  Lines log;
  eng::GameObject* runner = Object("runner", {0, 0, 0}, "Runner");
  Body(runner, true);
  Box(runner, {1, 1, 1});
  Listen(runner, log);
  // A second Probe on the same object; if it were called while disabled, the log would hold the
  // same line twice.
  Probe* muted = Listen(runner, log);
  muted->SetEnabled(false);
  eng::GameObject* zone = Object("zone", {0, 0, 0}, "Zone");
  Box(zone, {3, 3, 3}, true);
  world.Frame(0.02f);
  EXPECT_EQ(log, (Lines{"runner enter Zone"}));
}

// The box falls 1.5 units, from a centre at y = 2 to rest at half its height, 0.5. The 150 frames
// give it three seconds, long enough to land and settle, and staying in contact must not add more
// hits.
TEST(Contacts, BoxDroppedOnTheGroundRestsOnItAndHitsOnce) {
  eng::World world;
  Lines log;
  eng::GameObject* ground = Ground();
  Listen(ground, log);
  eng::GameObject* box = Object("box", {0, 2, 0}, "Box");
  eng::Rigidbody* rb = Body(box, false, true);
  Box(box, {1, 1, 1});
  Probe* probe = Listen(box, log);
  Probe* groundProbe = ground->GetComponent<Probe>();
  for (int i = 0; i < 150; ++i) world.Frame(0.02f);

  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (Lines{"box hit Ground", "ground hit Box"}));
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f) << "rests on the top face, not in it";
  EXPECT_LT(eng::Magnitude(rb->velocity()), 0.05f);

  // The Probe kept a copy of the collision, so the values of the landing can be read long after
  // that step. The size is asserted first because the next line indexes the vector.
  ASSERT_EQ(probe->collisions.size(), 1u);
  const eng::Collision& hit = probe->collisions[0];
  EXPECT_EQ(&hit.gameObject(), ground);
  EXPECT_EQ(hit.rigidbody(), nullptr);
  // The relative velocity is the other side's minus the receiver's: a still ground minus a box
  // moving down gives a positive y.
  EXPECT_GT(hit.relativeVelocity().y, 3.0f) << "the ground comes up at the falling box";
  ASSERT_GT(hit.contactCount(), 0);
  for (const auto& c : hit.contacts()) {
    EXPECT_GT(c.normal.y, 0.99f) << "from the ground toward the box";
    EXPECT_NEAR(c.point.y, 0.0f, 0.05f);
    EXPECT_EQ(c.otherCollider, ground->GetComponent<eng::BoxCollider>());
  }
  // The ground's view mirrors the box's: the normal points down, and the other side now has a
  // body, where the box saw none.
  ASSERT_EQ(groundProbe->collisions.size(), 1u);
  EXPECT_EQ(groundProbe->collisions[0].rigidbody(), rb);
  EXPECT_LT(groundProbe->collisions[0].GetContact(0).normal.y, -0.99f);
}

}  // namespace
