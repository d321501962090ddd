// Per-frame costs of the engine core: Update dispatch, live tweens, waiting routines.
#include <benchmark/benchmark.h>

#include <vector>

#include "eng/async/Awaitables.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/World.h"
#include "eng/tween/Tween.h"

namespace {

class Spinner : public eng::Behaviour {
 public:
  float angle = 0;
  void Update() override { angle += 1.0f; }
};

// One Update pass over N active behaviours (RunStarts done): per-component cost.
void BM_UpdateDispatch(benchmark::State& state) {
  eng::Log::SetStderr(false);
  eng::World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) eng::GameObject::Create("s")->AddComponent<Spinner>();
  world.Frame(0.0f);  // Start runs
  for (auto _ : state) world.Frame(0.0f);  // dt 0: no fixed steps, only the per-frame passes
  state.counters["ns_per_component"] = benchmark::Counter(
      double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A frame with N live tweens on transforms.
void BM_LiveTweens(benchmark::State& state) {
  eng::Log::SetStderr(false);
  eng::World world;
  const int n = static_cast<int>(state.range(0));
  std::vector<eng::GameObject*> objects;
  for (int i = 0; i < n; ++i) {
    auto* go = eng::GameObject::Create("t");
    eng::Tweens::MoveX(go->transform(), 100.0f, 1e6f).SetLoops(-1, eng::LoopType::Yoyo);
  }
  world.Frame(0.016f);
  for (auto _ : state) world.Frame(0.016f);
}
BENCHMARK(BM_LiveTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

eng::Routine Waiter(int i) {
  while (true) {
    // A mix: some wait a frame, most wait game time.
    if (i % 4 == 0) {
      co_await eng::NextFrame();
    } else {
      co_await eng::WaitForSeconds(0.05f * float(i % 7 + 1));
    }
  }
}

class Host : public eng::Behaviour {};

// A frame with N routines waiting: a quarter resume every frame, the rest every few frames.
void BM_WaitingRoutines(benchmark::State& state) {
  eng::Log::SetStderr(false);
  eng::World world;
  const int n = static_cast<int>(state.range(0));
  auto* host = eng::GameObject::Create("h")->AddComponent<Host>();
  for (int i = 0; i < n; ++i) host->StartRoutine(Waiter(i));
  for (auto _ : state) world.Frame(0.016f);
}
BENCHMARK(BM_WaitingRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
