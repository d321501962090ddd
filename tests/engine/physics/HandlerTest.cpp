// Handlers that destroy, disable or move things while the step's messages go out.
#include <gtest/gtest.h>

#include "PhysicsKit.h"

namespace {

using namespace physics_kit;
using Lines = std::vector<std::string>;

class Handlers : public ::testing::Test {
 protected:
  eng::GameObject* Runner(Vec3 at) {
    eng::GameObject* r = Object("runner", at, "Runner");
    rb = Body(r, true);
    Box(r, {1, 1, 1});
    return r;
  }
  eng::GameObject* Zone(const std::string& name, const std::string& tag, Vec3 at) {
    eng::GameObject* z = Object(name, at, tag);
    Box(z, {2, 2, 2}, true);
    return z;
  }
  eng::World world;
  Lines log;
  eng::Rigidbody* rb = nullptr;
};

TEST_F(Handlers, PickupThatDestroysItselfOnEnterIsStillHeardByTheRunnerAndNeverLeft) {
  // Made first, the pickup hears first: its self-destruction must not hide it from the runner.
  eng::GameObject* pickup = Zone("pickup", "Food", {0, 0, 3});
  Probe* p = Listen(pickup, log);
  eng::GameObject* runner = Runner({0, 0, 0});
  Listen(runner, log);
  p->onEnter = [](Probe& self, eng::Collider&) { eng::Destroy(&self.gameObject()); };
  eng::Ref<eng::GameObject> pickupRef(pickup);
  for (int step = 1; step <= 30; ++step) {
    rb->MovePosition({0, 0, 0.25f * static_cast<float>(step)});
    world.Frame(0.02f);
  }
  EXPECT_FALSE(pickupRef);
  EXPECT_EQ(log, (Lines{"pickup enter Runner", "runner enter Food"}));
}

TEST_F(Handlers, RunnerThatDestroysItselfHearsNothingMoreThatStep) {
  eng::GameObject* runner = Runner({0, 0, 0});
  Probe* p = Listen(runner, log);
  p->onEnter = [](Probe& self, eng::Collider&) { eng::Destroy(&self.gameObject()); };
  Listen(Zone("lose", "Lose", {0, 0, 0.5f}), log);
  Listen(Zone("glass", "Glass", {0, 0, -0.5f}), log);
  world.Frame(0.02f);
  world.Frame(0.02f);
  // The first message destroyed the runner: it hears nothing more, while the zones still learn
  // that it arrived.
  EXPECT_EQ(log, (Lines{"runner enter Lose", "lose enter Runner", "glass enter Runner"}));
}

TEST_F(Handlers, ColliderDisabledByAnEarlierHandlerHearsNothingMore) {
  eng::GameObject* runner = Runner({0, 0, 0});
  Probe* p = Listen(runner, log);
  eng::GameObject* ramp = Zone("ramp", "ToTheMoon", {0, 0, 0.5f});
  eng::GameObject* glass = Zone("glass", "Glass", {0, 0, -0.5f});
  Listen(ramp, log);
  Listen(glass, log);
  p->onEnter = [glass](Probe&, eng::Collider& other) {
    if (other.CompareTag("ToTheMoon")) glass->GetComponent<eng::BoxCollider>()->set_enabled(false);
  };
  world.Frame(0.02f);
  world.Frame(0.02f);
  EXPECT_EQ(log, (Lines{"runner enter ToTheMoon", "ramp enter Runner", "runner enter Glass"}));
}

TEST_F(Handlers, HandlerThatMovesTheRunnerOutGetsTheExitNextStep) {
  eng::GameObject* runner = Runner({0, 0, 0});
  Probe* p = Listen(runner, log, true);
  Zone("lose", "Lose", {0, 0, 0});
  p->onEnter = [](Probe& self, eng::Collider&) { self.transform().SetPosition({0, 50, 0}); };
  world.Frame(0.02f);
  world.Frame(0.02f);
  world.Frame(0.02f);
  EXPECT_EQ(log, (Lines{"runner enter Lose@1", "runner exit Lose@2"}));
}

TEST_F(Handlers, HandlerThatDisablesItsOwnBodyStopsTheBodysOtherMessages) {
  // The ragdoll switch: a hit turns the main body kinematic and its collider off at once.
  eng::GameObject* runner = Runner({0, 0, 0});
  Probe* p = Listen(runner, log);
  Listen(Zone("a", "Obstacle", {0, 0, 0.5f}), log);
  Listen(Zone("b", "Obstacle", {0, 0, -0.5f}), log);
  p->onEnter = [](Probe& self, eng::Collider&) {
    self.GetComponent<eng::Rigidbody>()->isKinematic = true;
    self.GetComponent<eng::BoxCollider>()->set_enabled(false);
  };
  world.Frame(0.02f);
  world.Frame(0.02f);
  EXPECT_EQ(log, (Lines{"runner enter Obstacle", "a enter Runner", "b enter Runner"}));
}

}  // namespace
