// The interface's cost per frame with the win panel open over the level: the UI module's layout
// pass and draw-list build of every canvas of the game scene (the panel, its multiplier bar, the
// HUD, the lobby's hidden parts), next to a whole headless frame with the panel open and a whole
// headless frame of the run under it (path following, physics, animation, tweens, routines; no
// GL). Run: bench/run.sh build/release game_ui; bench/ui_frame.sh adds the drawn frames.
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
#include "eng/platform/Screen.h"
#include "eng/storage/Preferences.h"
#include "eng/ui/UiModule.h"
#include "progress/Helper.h"
#include "ui/GameWinPanel.h"
#include "ui/InGameUI.h"
#include "ui/LoobyUI.h"
#include "ui/UIManager.h"

namespace {

constexpr float kFrame = 1.0f / 60;

enum class What { Interface, FrameWithWinPanel, FrameOfTheRun };

void Report(benchmark::State& state, std::vector<double>& micros) {
  std::sort(micros.begin(), micros.end());
  if (micros.empty()) return;
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void Measure(benchmark::State& state, What what) {
  eng::Log::SetStderr(false);
  eng::Preferences::OpenInMemory();
  eng::Preferences::SetInt(Helper::LEVEL, 5);
  eng::Random::InitState(1);
  eng::Screen::Set(540, 960);
  content::RegisterAll();
  std::vector<double> micros;
  {
    eng::World world;
    eng::SceneManager::LoadScene(content::kMasterScene);
    world.Frame(kFrame);
    auto* gm = eng::FindObjectOfType<GameManager>();
    auto* ui = eng::FindObjectOfType<UIManager>();
    for (int i = 0; i < 300; ++i) world.Frame(kFrame);  // the gift pop-up of this level comes and goes
    if (what == What::FrameOfTheRun) {
      ui->_LoobyUI->LetPlay();
    } else {
      ui->_LoobyUI->_Active(false);
      gm->CurrentGameState = GameState::Win;
      ui->_InGameUI->_GameWinPanel->_Active(true);
    }
    for (int i = 0; i < 60; ++i) world.Frame(kFrame);  // warm: glyphs, layouts, pools
    auto& module = eng::ui::UiModule::Get();
    micros.reserve(1 << 16);
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      if (what == What::Interface) {
        module.Layout();
        benchmark::DoNotOptimize(module.BuildDrawList().vertices.data());
      } else {
        world.Frame(kFrame);
      }
      micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
      if (what == What::Interface) {
        state.PauseTiming();
        world.Frame(kFrame);  // the pointer moves, the labels change as in play
        state.ResumeTiming();
      } else if (what == What::FrameOfTheRun && gm->CurrentGameState != GameState::Ingame) {
        state.PauseTiming();
        gm->CurrentGameState = GameState::Lobby;
        gm->ReLoad();
        gm->EnterInGameState();
        state.ResumeTiming();
      }
    }
    const auto& list = module.LastDrawList();
    state.counters["quads"] = double(list.indices.size() / 6);
    state.counters["draws"] = double(list.commands.size());
  }
  eng::Preferences::Close();
  Report(state, micros);
}

void BM_InterfaceWithWinPanel(benchmark::State& state) { Measure(state, What::Interface); }
void BM_HeadlessFrameWithWinPanel(benchmark::State& state) { Measure(state, What::FrameWithWinPanel); }
void BM_HeadlessFrameOfTheRun(benchmark::State& state) { Measure(state, What::FrameOfTheRun); }
BENCHMARK(BM_InterfaceWithWinPanel)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessFrameWithWinPanel)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessFrameOfTheRun)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
