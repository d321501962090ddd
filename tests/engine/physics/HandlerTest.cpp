// Handlers that destroy, disable or move things while the step's messages go out. The messages
// describe the step that ran; what a handler changes counts from the next step.
#include <gtest/gtest.h>

#include "PhysicsKit.h"

namespace {

using namespace physics_kit;
using Lines = std::vector<std::string>;

// Runners are kinematic 1-unit boxes and zones 2-unit triggers, so a pair overlaps while the
// centres are less than 0.5 + 1 = 1.5 apart on each axis.
class Handlers : public ::testing::Test {
 protected:
  eng::GameObject* Runner(Vec3 at) {
    eng::GameObject* r = Object("runner", at, "Runner");
    // Kept so a test can drive the body with MovePosition; a second Runner call would replace it.
    rb = Body(r, true);
    Box(r, {1, 1, 1});
    return r;
  }
  eng::GameObject* Zone(const std::string& name, const std::string& tag, Vec3 at) {
    eng::GameObject* z = Object(name, at, tag);
    Box(z, {2, 2, 2}, true);
    return z;
  }
  // A frame of 0.02 s runs one fixed step, which is what the step numbers @1 and @2 expected
  // further down rely on.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.02f);
  }
  eng::World world;
  Lines log;
  eng::Rigidbody* rb = nullptr;
};

// The runner advances 0.25 a step towards a zone whose near face is at z = 2. Its own front face
// is 0.5 ahead of its centre, so they meet at z = 1.5, around step 6. By step 30 it is at 7.5,
// well past the far side, yet no exit is expected because the pickup is gone.
TEST_F(Handlers, PickupThatDestroysItselfOnEnterIsStillHeardByTheRunnerAndNeverLeft) {
  // Made first, the pickup hears first: its self-destruction must not hide it from the runner.
  eng::GameObject* pickup = Zone("pickup", "Food", {0, 0, 3});
  Probe* p = Listen(pickup, log);
  eng::GameObject* runner = Runner({0, 0, 0});
  Listen(runner, log);
  p->onEnter = [](Probe& self, eng::Collider&) { eng::Destroy(&self.gameObject()); };
  // The Ref turns false once the object is destroyed, which the raw pointer could not show.
  eng::Ref<eng::GameObject> pickupRef(pickup);
  for (int step = 1; step <= 30; ++step) {
    rb->MovePosition({0, 0, 0.25f * static_cast<float>(step)});
    world.Frame(0.02f);
  }
  EXPECT_FALSE(pickupRef);
  EXPECT_EQ(log, (Lines{"pickup enter Runner", "runner enter Food"}));
}

// SetActive works at once, unlike Destroy, but the pickup has already had its own message here, so
// the runner's still follows. The extra frames show that hiding the zone brings no exit.
TEST_F(Handlers, PickupThatHidesItselfIsStillHeardByTheRunner) {
  eng::GameObject* pickup = Zone("pickup", "Food", {0, 0, 0});
  Probe* p = Listen(pickup, log);
  Listen(Runner({0, 0, 0}), log);
  p->onEnter = [](Probe& self, eng::Collider&) { self.gameObject().SetActive(false); };
  Frames(3);
  EXPECT_EQ(log, (Lines{"pickup enter Runner", "runner enter Food"}));
}

// Both zones overlap the runner in the first step. Destroy is deferred, so the runner is still
// there for the second pair, and both zones hear about it too.
TEST_F(Handlers, RunnerThatDestroysItselfHearsTheRestOfTheStepAndNothingAfter) {
  eng::GameObject* runner = Runner({0, 0, 0});
  Probe* p = Listen(runner, log);
  p->onEnter = [](Probe& self, eng::Collider&) { eng::Destroy(&self.gameObject()); };
  Listen(Zone("lose", "Lose", {0, 0, 0.5f}), log);
  Listen(Zone("glass", "Glass", {0, 0, -0.5f}), log);
  Frames(3);
  EXPECT_EQ(log, (Lines{"runner enter Lose", "lose enter Runner", "runner enter Glass", "glass enter Runner"}));
}

// The glass is switched off while the ramp's pair is being delivered. The runner still hears of
// the glass, but the glass, now inactive, loses its own "enter".
TEST_F(Handlers, ObjectDeactivatedByAnEarlierHandlerHearsNothingMore) {
  eng::GameObject* runner = Runner({0, 0, 0});
  Probe* p = Listen(runner, log);
  eng::GameObject* ramp = Zone("ramp", "ToTheMoon", {0, 0, 0.5f});
  eng::GameObject* glass = Zone("glass", "Glass", {0, 0, -0.5f});
  Listen(ramp, log);
  Listen(glass, log);
  p->onEnter = [glass](Probe&, eng::Collider& other) {
    if (other.CompareTag("ToTheMoon")) glass->SetActive(false);
  };
  Frames(3);
  EXPECT_EQ(log, (Lines{"runner enter ToTheMoon", "ramp enter Runner", "runner enter Glass"}));
}

// The jump to z = 20 would normally give an exit and the return a second enter; neither comes,
// since the ramp's collider stays off.
TEST_F(Handlers, ColliderDisabledInAHandlerDropsItsPairsFromTheNextStep) {
  // The launch ramp switches its own volume off when entered: it fires once, and never exits.
  eng::GameObject* runner = Runner({0, 0, 0});
  Probe* p = Listen(runner, log);
  Zone("ramp", "ToTheMoon", {0, 0, 0});
  p->onEnter = [](Probe&, eng::Collider& other) { other.SetEnabled(false); };
  Frames(2);
  runner->transform().SetPosition({0, 0, 20});
  Frames(2);
  runner->transform().SetPosition({0, 0, 0});
  Frames(2);
  EXPECT_EQ(log, (Lines{"runner enter ToTheMoon"}));
}

// The step number is logged to show the delay: the move made during step 1 is seen by step 2,
// which sends the exit.
TEST_F(Handlers, HandlerThatMovesTheRunnerOutGetsTheExitNextStep) {
  eng::GameObject* runner = Runner({0, 0, 0});
  Probe* p = Listen(runner, log, true);
  Zone("lose", "Lose", {0, 0, 0});
  p->onEnter = [](Probe& self, eng::Collider&) { self.transform().SetPosition({0, 50, 0}); };
  Frames(3);
  EXPECT_EQ(log, (Lines{"runner enter Lose@1", "runner exit Lose@2"}));
}

TEST_F(Handlers, HandlerThatDestroysTheOtherObjectOutrightIsSafe) {
  // DestroyImmediate in a handler frees the other side before its own message goes out.
  eng::GameObject* runner = Runner({0, 0, 0});
  Probe* p = Listen(runner, log);
  Listen(Zone("coin", "Coin", {0, 0, 0}), log);
  // With the deferred Destroy both sides would be heard, as in the pickup test; here the coin's
  // line is missing because its Probe is already gone.
  p->onEnter = [](Probe&, eng::Collider& other) { eng::DestroyImmediate(&other.gameObject()); };
  Frames(3);
  EXPECT_EQ(log, (Lines{"runner enter Coin"}));
}

}  // namespace
