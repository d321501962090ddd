// A runner crossing a road of static trigger volumes: the cost of one physics step with its
// messages, next to bare Bullet doing the same work.
//   build/release/bench/bench_physics --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include "support/BulletBaseline.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/World.h"
#include "eng/physics/Collider.h"
#include "eng/physics/PhysicsWorld.h"
#include "eng/physics/Rigidbody.h"

namespace {

// Both benchmarks take this many steps. With 100 zones a lap is about 1,030 steps of 0.2 m, so the
// run makes nearly ten laps; with 300 zones it makes a little over three.
constexpr int kSteps = 10000;
constexpr float kStride = 0.2f;  // 10 m/s at 0.02 s a step

class Counter final : public eng::Behaviour {
 public:
  long enters = 0;
  long exits = 0;
  // The bool adds 0 or 1, so an enter counts when the other object carries the zones' tag; exits
  // are counted without that test.
  void OnTriggerEnter(eng::Collider& other) override { enters += other.CompareTag("Zone"); }
  void OnTriggerExit(eng::Collider&) override { ++exits; }
};

void RoadCrossing(benchmark::State& state) {
  const int triggers = static_cast<int>(state.range(0));
  eng::Log::SetStderr(false);
  eng::World world;
  for (int i = 0; i < triggers; ++i) {
    eng::GameObject* zone = eng::GameObject::Create("zone");
    zone->tag = "Zone";
    // Zones are 1 m deep and their centres 2 m apart: the first spans z = 4.5 to 5.5, the next 6.5
    // to 7.5.
    zone->transform().SetPosition({0, 0, 5.0f + 2.0f * static_cast<float>(i)});
    auto* box = zone->AddComponent<eng::BoxCollider>();
    box->size = {4, 2, 1};
    box->isTrigger = true;
  }
  eng::GameObject* runner = eng::GameObject::Create("runner");
  auto* rb = runner->AddComponent<eng::Rigidbody>();
  rb->isKinematic = true;
  runner->AddComponent<eng::BoxCollider>();
  auto* counter = runner->AddComponent<Counter>();
  world.Frame(0.0f);  // Start of the new components; no step yet
  eng::PhysicsWorld& physics = world.Module<eng::PhysicsWorld>();
  // The last of 100 zones ends at z = 203.5 and the runner turns back past 206, so the jump to 0
  // starts beyond the road and lands before it.
  const float end = 6.0f + 2.0f * static_cast<float>(triggers);
  float z = 0;
  long tested = 0;
  for (auto _ : state) {
    z += kStride;
    if (z > end) z = 0;
    rb->MovePosition({0, 0, z});
    physics.FixedStep(0.02f);
    tested += physics.stats().pairsTested;
  }
  // kAvgIterations divides the total by the steps taken: 100 enters in a lap of about 1,030 steps
  // would show as 0.097.
  state.counters["enters/step"] = benchmark::Counter(static_cast<double>(counter->enters), benchmark::Counter::kAvgIterations);
  state.counters["exits/step"] = benchmark::Counter(static_cast<double>(counter->exits), benchmark::Counter::kAvgIterations);
  state.counters["tests/step"] = benchmark::Counter(static_cast<double>(tested), benchmark::Counter::kAvgIterations);
}
BENCHMARK(RoadCrossing)->Arg(100)->Arg(300)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

// Building the world stays outside the timed loop. Overlaps add up on every step that finds
// penetration, not once per zone as enters do, so the two counters differ in meaning.
void BareBullet(benchmark::State& state) {
  eng::detail::BulletBaseline bullet(static_cast<int>(state.range(0)));
  long overlaps = 0;
  for (auto _ : state) overlaps += bullet.Step(kStride);
  state.counters["overlaps/step"] = benchmark::Counter(static_cast<double>(overlaps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BareBullet)->Arg(100)->Arg(300)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
