// A runner crossing a trigger volume hears enter and exit once each, at the exact step.
#include <gtest/gtest.h>

#include "PhysicsKit.h"

namespace {

using namespace physics_kit;
using Lines = std::vector<std::string>;

enum class Motion { MovePosition, SetPosition, ParentMoved, Velocity };

struct CrossCase {
  const char* name;
  Motion motion;
};
void PrintTo(const CrossCase& c, std::ostream* os) { *os << c.name; }

// The zone spans z in [10, 12]; the 1 m runner advances 0.3 m a step from z = 0, so its front
// passes 10 at step 32 (z = 9.6) and its back passes 12 at step 42 (z = 12.6 − 0.5).
const CrossCase kCrossings[] = {
    {"MovePosition", Motion::MovePosition},
    {"TransformSetPosition", Motion::SetPosition},
    {"ParentTransformMoved", Motion::ParentMoved},
    {"DynamicBodyWithVelocity", Motion::Velocity},
};

class Crossing : public ::testing::TestWithParam<CrossCase> {};

TEST_P(Crossing, EnterAndExitOnceAtTheExactStep) {
  eng::World world;
  Lines log;
  eng::GameObject* zone = Object("zone", {0, 0, 11}, "Zone");
  Box(zone, {4, 4, 2}, true);
  Listen(zone, log, true);

  const Motion motion = GetParam().motion;
  eng::GameObject* root = Object("root", {0, 0, 0});
  eng::GameObject* runner = Object("runner", {0, 0, 0}, "Runner", motion == Motion::ParentMoved ? &root->transform() : nullptr);
  eng::Rigidbody* rb = Body(runner, motion != Motion::Velocity);
  Box(runner, {1, 1, 1});
  Listen(runner, log, true);
  if (motion == Motion::Velocity) rb->SetVelocity({0, 0, 15});

  for (int step = 1; step <= 60; ++step) {
    Vec3 at{0, 0, 0.3f * static_cast<float>(step)};
    switch (motion) {
      case Motion::MovePosition: rb->MovePosition(at); break;
      case Motion::SetPosition: runner->transform().SetPosition(at); break;
      case Motion::ParentMoved: root->transform().SetPosition(at); break;
      case Motion::Velocity: break;
    }
    world.Frame(0.02f);
  }
  EXPECT_EQ(log, (Lines{"zone enter Runner@32", "runner enter Zone@32", "zone exit Runner@42", "runner exit Zone@42"}));
  EXPECT_NEAR(runner->transform().position().z, 18.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Runner, Crossing, ::testing::ValuesIn(kCrossings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CrossingRoad, EveryVolumeOfALongRoadFiresOncePerCrossing) {
  eng::World world;
  Lines log;
  // Volumes 1 m long every 3 m; a runner at 0.25 m a step passes through each in turn.
  for (int i = 0; i < 40; ++i) {
    eng::GameObject* z = Object("zone" + std::to_string(i), {0, 0, 3.0f * static_cast<float>(i) + 5.1f}, "Zone");
    Box(z, {4, 4, 1}, true);
  }
  eng::GameObject* runner = Object("runner", {0, 0, 0}, "Runner");
  eng::Rigidbody* rb = Body(runner, true);
  Box(runner, {0.5f, 0.5f, 0.5f});
  Listen(runner, log);
  for (int step = 1; step <= 520; ++step) {
    rb->MovePosition({0, 0, 0.25f * static_cast<float>(step)});
    world.Frame(0.02f);
  }
  ASSERT_EQ(log.size(), 80u);
  for (size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i], i % 2 == 0 ? "runner enter Zone" : "runner exit Zone") << i;
}

}  // namespace
