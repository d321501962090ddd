// Building a level's road: LoadRoad for a drawn level with the shipped segments and tables,
// headless (the old road is let go between builds, outside the timing); and checking a built
// road: reading its model, searching it for a winning line, and the two together.
#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "content/level/LevelContent.h"
#include "content/scenes/MasterScene.h"
#include "content/level/LevelScene.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Scene.h"
#include "eng/core/World.h"
#include "level/LevelCheck.h"
#include "eng/storage/Preferences.h"
#include "level/MasterLevel.h"
#include "progress/Helper.h"
#include "runner/PlayerController.h"

namespace {

void BM_LoadRoadDrawnLevel(benchmark::State& state) {
  eng::Log::SetStderr(false);
  eng::Preferences::OpenInMemory();
  eng::Preferences::SetInt(Helper::LEVEL, 9);
  content::RegisterLevelContent();
  eng::World world;
  content::LevelScene scene = content::BuildLevelScene();
  world.Frame(0.02f);  // the first build, with the templates' meshes made once
  std::size_t objects = 0;
  for (auto _ : state) {
    scene.masterLevel->LoadRoad();
    state.PauseTiming();
    objects = scene.masterLevel->TF_RoadHolder->GetComponentsInChildren<eng::Transform>(true).size();
    world.Frame(0.02f);
    state.ResumeTiming();
  }
  state.counters["objects"] = double(objects);
  eng::Preferences::Close();
}
BENCHMARK(BM_LoadRoadDrawnLevel)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The game scene at a drawn level, with the girl on the road; rebuilt with a new draw each time
// `next` is called.
struct CheckScene {
  eng::World world;
  GameManager* gm = nullptr;
  CheckScene() {
    eng::Log::SetStderr(false);
    eng::Preferences::OpenInMemory();
    eng::Preferences::SetInt(Helper::LEVEL, 9);
    eng::Random::InitState(3);
    content::RegisterAll();
    eng::SceneManager::LoadScene(content::kMasterScene);
    world.Frame(1.0f / 60);
    gm = eng::FindObjectOfType<GameManager>();
  }
  ~CheckScene() { eng::Preferences::Close(); }
  void Next() {
    gm->_MasterLevel->LoadRoad();
    world.Frame(1.0f / 60);
  }
  float Weight() const { return gm->playerController->bodyInfor.GirlFriendWeight; }
};

// Reading the model and searching it, as the assembler does after each build.
void BM_CheckLevel(benchmark::State& state) {
  CheckScene scene;
  int won = 0, checked = 0;
  for (auto _ : state) {
    const road::LevelCheck check = road::CheckLevel(*scene.gm, *scene.gm->_MasterLevel, *scene.gm->playerController, scene.Weight());
    benchmark::DoNotOptimize(check.winnable);
    state.PauseTiming();
    won += check.winnable;
    ++checked;
    scene.Next();
    state.ResumeTiming();
  }
  state.counters["winnable"] = checked ? double(won) / double(checked) : 0;
}
BENCHMARK(BM_CheckLevel)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The model alone (both routes of a level with an upper road count as two reads).
void BM_ReadRoadModel(benchmark::State& state) {
  CheckScene scene;
  for (auto _ : state) {
    road::ReadOptions stay;
    stay.viaUpper = false;
    benchmark::DoNotOptimize(road::ReadRoad(*scene.gm, *scene.gm->_MasterLevel, *scene.gm->playerController, stay));
    state.PauseTiming();
    scene.Next();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadRoadModel)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The search alone, on a model read once: what the bot pays for a new line. arg 1: the strict
// line a finger can hold.
void BM_FindWinningLine(benchmark::State& state) {
  CheckScene scene;
  const road::LevelCheck check = road::CheckLevel(*scene.gm, *scene.gm->_MasterLevel, *scene.gm->playerController, 50);
  road::CheckOptions o = road::CheckOptionsFor(*scene.gm, *scene.gm->playerController);
  o.strict = state.range(0) != 0;
  const road::RoadModel& m = check.main;
  float weight = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(road::FindWinningLine(m, 0, 0, weight, o));
    weight = weight >= 100 ? 0 : weight + 10;
  }
  state.counters["metres"] = double(m.finishS);
}
BENCHMARK(BM_FindWinningLine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
