// Building a level's road: LoadRoad for a drawn level with the shipped segments and tables,
// headless (the old road is let go between builds, outside the timing).
#include <benchmark/benchmark.h>

#include "content/level/LevelContent.h"
#include "content/level/LevelScene.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/World.h"
#include "eng/storage/Preferences.h"
#include "level/MasterLevel.h"
#include "progress/Helper.h"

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

}  // namespace

BENCHMARK_MAIN();
