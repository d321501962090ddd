// Animation and audio mixing costs per frame.
//   BM_TenSkeletonsCrossFading: ten animators of 30 bones, each kept in a 0.25 s cross-fade
//     between two clips that key every bone's rotation and position; time is per whole world
//     frame (the budget is 0.3 ms).
//   BM_MixSixteenSources: the mixer rendering one 1024-frame device block (23.2 ms of sound) of
//     16 looping voices, half of them pitched (interpolated); time is per block.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "eng/anim/Animator.h"
#include "eng/audio/AudioMixer.h"
#include "eng/audio/Synth.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/World.h"

namespace {

constexpr int kBones = 30;
constexpr int kSkeletons = 10;

// Bone i hangs under bone (i - 1) / 2: a tree five levels deep, like a small rig.
std::vector<std::string> BonePaths() {
  std::vector<std::string> paths(kBones);
  paths[0] = "b0";
  for (int i = 1; i < kBones; ++i) {
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on a chain of string +.
    std::string& p = paths[std::size_t(i)];
    p = paths[std::size_t((i - 1) / 2)];
    p.append("/b").append(std::to_string(i));
  }
  return paths;
}

eng::AnimationClipRef Swing(const std::string& name, float amplitude, const std::vector<std::string>& paths) {
  auto clip = std::make_shared<eng::AnimationClip>(name, true);
  for (std::size_t b = 0; b < paths.size(); ++b)
    for (int k = 0; k <= 4; ++k) {
      float t = 0.25f * float(k);
      float s = (k % 2 ? 1.0f : -1.0f) * amplitude;
      clip->AddEulerKey(paths[b], t, {s, 0.5f * s, float(b)});
      clip->AddPositionKey(paths[b], t, {0, 0.1f + 0.01f * s, 0});
    }
  clip->AddEvent(0.5f, "Step");
  return clip;
}

void BM_TenSkeletonsCrossFading(benchmark::State& state) {
  eng::Log::SetMinLevel(eng::LogLevel::Error);
  eng::World world;
  auto paths = BonePaths();
  auto c = std::make_shared<eng::AnimatorController>("Bench");
  c->AddBool("Run");
  c->AddState({.name = "Idle", .clip = Swing("idle", 10, paths)});
  c->AddState({.name = "Run", .clip = Swing("run", 40, paths)});
  c->AddTransition({.from = "Idle", .to = "Run", .conditions = {eng::AnimatorCondition::If("Run")}, .duration = 0.25f});
  c->AddTransition({.from = "Run", .to = "Idle", .conditions = {eng::AnimatorCondition::IfNot("Run")}, .duration = 0.25f});
  std::vector<eng::Animator*> animators;
  int steps = 0;
  for (int s = 0; s < kSkeletons; ++s) {
    auto* root = eng::GameObject::Create(std::string("skeleton").append(std::to_string(s)));
    std::vector<eng::Transform*> bones(kBones);
    for (int i = 0; i < kBones; ++i) {
      eng::Transform* parent = i == 0 ? &root->transform() : bones[std::size_t((i - 1) / 2)];
      bones[std::size_t(i)] = &eng::GameObject::Create(std::string("b").append(std::to_string(i)), parent)->transform();
    }
    auto* a = root->AddComponent<eng::Animator>();
    a->controller = c;
    a->AddEventHook("Step", [&steps] { ++steps; });
    animators.push_back(a);
  }
  long fading = 0, frames = 0;
  for (auto _ : state) {
    for (eng::Animator* a : animators)
      if (!a->IsInTransition()) a->SetBool("Run", !a->GetBool("Run"));
    world.Frame(1.0f / 60.0f);
    for (eng::Animator* a : animators) fading += a->IsInTransition();
    ++frames;
  }
  benchmark::DoNotOptimize(steps);
  state.counters["fading%"] = 100.0 * double(fading) / double(frames * kSkeletons);
}
BENCHMARK(BM_TenSkeletonsCrossFading)->Unit(benchmark::kMicrosecond);

void BM_MixSixteenSources(benchmark::State& state) {
  eng::Log::SetMinLevel(eng::LogLevel::Error);
  eng::AudioMixer mixer;
  const eng::Wave waves[] = {eng::Wave::Sine, eng::Wave::Square, eng::Wave::Triangle, eng::Wave::Saw};
  for (int i = 0; i < 16; ++i) {
    auto clip = eng::Synth::Tone({.wave = waves[i % 4], .frequency = 220.0f + 55.0f * float(i), .duration = 1.0f, .volume = 0.05f});
    mixer.Start(clip, {.gain = 0.8f, .pitch = i % 2 ? 1.0f : 1.0f + 0.03f * float(i), .loop = true});
  }
  constexpr int kFrames = 1024;
  std::vector<float> out(kFrames * 2);
  for (auto _ : state) {
    mixer.Render(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = mixer.ActiveVoices();
}
BENCHMARK(BM_MixSixteenSources)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
