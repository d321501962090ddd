// One headless frame of a running level with every system of the game scene: the flow
// manager's path following, the runner, physics and its trigger messages, animation, tweens,
// routines, the camera brain and the HUD layout. The run starts as the lobby's play action
// starts it and runs hands off; a level that ends (won or lost) is built again outside the
// timing. Each frame is timed on its own, so the median and the 99th percentile are reported.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "content/Content.h"
#include "content/scenes/MasterScene.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Scene.h"
#include "eng/core/World.h"
#include "eng/storage/Preferences.h"
#include "progress/Helper.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void Restart(GameManager& gm) {
  gm.CurrentGameState = GameState::Lobby;
  gm.ReLoad();
  gm.EnterInGameState();
}

void BM_FrameOfARunningLevel(benchmark::State& state) {
  eng::Log::SetStderr(false);
  eng::Preferences::OpenInMemory();
  eng::Preferences::SetInt(Helper::LEVEL, int(state.range(0)) - 1);
  eng::Random::InitState(1);
  content::RegisterAll();
  std::vector<double> micros;
  {
    eng::World world;
    eng::SceneManager::LoadScene(content::kMasterScene);
    world.Frame(kFrame);  // the first build
    auto* gm = eng::FindObjectOfType<GameManager>();
    gm->EnterInGameState();
    for (int i = 0; i < 60; ++i) world.Frame(kFrame);  // warm: the first meshes, pools and layouts
    micros.reserve(1 << 16);
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      world.Frame(kFrame);
      micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
      if (gm->CurrentGameState != GameState::Ingame) {
        state.PauseTiming();
        Restart(*gm);
        world.Frame(kFrame);
        state.ResumeTiming();
      }
    }
  }
  eng::Preferences::Close();
  std::sort(micros.begin(), micros.end());
  if (!micros.empty()) {
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  }
}
// Level 6 mixes most segments; level 7 has the launch ramp and the upper road.
BENCHMARK(BM_FrameOfARunningLevel)->Arg(6)->Arg(7)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
