// Glow Run: flags, the platform backend, content, the loop; start-up and shut-down in pairs.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "Flags.h"
#include "content/Content.h"
#include "content/scenes/MasterScene.h"
#include "demos/Demos.h"
#include "eng/audio/Audio.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Scene.h"
#include "eng/core/World.h"
#include "eng/platform/Application.h"
#include "eng/platform/Paths.h"
#include "eng/platform/Platform.h"
#include "eng/platform/SdlPlatform.h"
#include "eng/render/RenderModule.h"

namespace {

constexpr int kNoWindowForScreenshot = 3;
constexpr long kHeadlessDefaultFrames = 600;

const std::map<std::string, demos::DemoBuilder>& Demos() { return demos::Registry(); }

void ApplyProcessSettings(const Flags& flags) {
  if (!flags.dataDir.empty()) eng::Paths::SetDataDir(flags.dataDir);
  eng::Log::SetFile(eng::Paths::DataDir() + "/glowrun.log");
  if (flags.seed) eng::Random::InitState(*flags.seed);
  if (flags.offline) eng::Application::ForceReachability(eng::NetworkReachability::NotReachable);
  if (flags.fps) eng::Application::SetTargetFrameRate(*flags.fps);
}

// The window, or null when there is no display (or the flags ask for none).
std::unique_ptr<eng::SdlPlatform> OpenWindow(const Flags& flags) {
  if (flags.headless) return nullptr;
  std::string why;
  std::unique_ptr<eng::SdlPlatform> window;
  if (eng::SdlPlatform::DisplayAvailable(&why)) {
    eng::WindowOptions options;
    options.fullscreen = flags.fullscreen;
    options.vsync = flags.vsync;
    options.screenshotPath = flags.screenshot;
    options.screenshotFrame = flags.atFrame;
    options.measureFrames = flags.measure;
    // A screenshot shows the same frame every time: each frame counts 1/60 s.
    if (!flags.screenshot.empty()) options.fixedFrameSeconds = 1.0 / 60.0;
    window = eng::SdlPlatform::Create(options, &why);
  }
  if (!window) std::printf("Glow Run: no window (%s); running the headless loop\n", why.c_str());
  return window;
}

// Builds what the run shows: a demo scene, or the game.
bool StartContent(const Flags& flags) {
  if (flags.demo.empty()) {
    content::RegisterAll();
    eng::SceneManager::LoadScene(content::kMasterScene);
    return true;
  }
  auto it = Demos().find(flags.demo);
  if (it == Demos().end()) {
    std::string names;
    for (auto& [name, build] : Demos()) names += (names.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "glowrun: unknown demo '%s' (known: %s)\n", flags.demo.c_str(), names.c_str());
    return false;
  }
  eng::SceneManager::RegisterBuilder("Demo", it->second);
  eng::SceneManager::LoadScene("Demo");
  return true;
}

struct Summary {
  double meanMs = 0, p50Ms = 0, p99Ms = 0;
};

// Frame-time figures, leaving out the warm-up while shaders compile and caches fill.
Summary Summarise(std::vector<double> seconds) {
  Summary s;
  size_t skip = std::min<size_t>(seconds.size() / 5, 30);
  seconds.erase(seconds.begin(), seconds.begin() + static_cast<long>(skip));
  if (seconds.empty()) return s;
  s.meanMs = std::accumulate(seconds.begin(), seconds.end(), 0.0) / static_cast<double>(seconds.size()) * 1000.0;
  std::sort(seconds.begin(), seconds.end());
  s.p50Ms = seconds[seconds.size() / 2] * 1000.0;
  s.p99Ms = seconds[std::min(seconds.size() - 1, seconds.size() * 99 / 100)] * 1000.0;
  return s;
}

void PrintMeasurement(eng::SdlPlatform& window, const eng::FrameStats& stats, long frames) {
  Summary scene = Summarise(window.frameSeconds());
  Summary bare = Summarise(window.RunBareLoop(frames));
  std::printf(
      "{\"frames\": %ld, \"width\": %d, \"height\": %d, \"draw_calls\": %d, \"triangles\": %ld, "
      "\"scene_ms\": {\"mean\": %.3f, \"p50\": %.3f, \"p99\": %.3f}, "
      "\"bare_loop_draw_calls\": %d, \"bare_ms\": {\"mean\": %.3f, \"p50\": %.3f, \"p99\": %.3f}, "
      "\"ratio_mean\": %.3f}\n",
      frames, window.drawableWidth(), window.drawableHeight(), stats.drawCalls, stats.triangles, scene.meanMs,
      scene.p50Ms, scene.p99Ms, window.bareDrawCalls(), bare.meanMs, bare.p50Ms, bare.p99Ms,
      bare.meanMs > 0 ? scene.meanMs / bare.meanMs : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  const Flags flags = ParseFlagsOrExit(argc, argv);
  ApplyProcessSettings(flags);

  std::unique_ptr<eng::SdlPlatform> window = OpenWindow(flags);
  if (!window && !flags.screenshot.empty()) {
    std::fprintf(stderr, "glowrun: cannot take a screenshot without a window\n");
    return kNoWindowForScreenshot;
  }
  eng::HeadlessPlatform headless;
  eng::Platform& platform = window ? static_cast<eng::Platform&>(*window) : headless;
  const long frames = flags.frames >= 0 ? flags.frames : (window ? -1 : kHeadlessDefaultFrames);

  int status = 0;
  {
    eng::World world;
    if (window) window->AttachRenderer(world);
    // Sound goes to the device only with a window: headless runs and screenshots stay silent.
    if (window && flags.screenshot.empty()) eng::Audio::SetOutput(eng::AudioOutput::Device);
    eng::Audio::SetMuted(flags.mute);
    if (StartContent(flags)) {
      eng::LoopOptions loop{.maxFrames = frames};
      if (flags.measure && window && frames > 0)
        loop.beforeFrame = [&](eng::World&, long frame) {
          if (frame == frames) window->CaptureNextFrame();
        };
      long ran = eng::RunLoop(world, platform, loop);
      if (flags.measure && window) PrintMeasurement(*window, world.Module<eng::RenderModule>().stats(), ran);
      else std::printf("{\"frames\": %ld, \"time\": %.2f, \"platform\": \"%s\"}\n", ran, eng::Time::time(), platform.Name());
      if (!flags.screenshot.empty() && !window->screenshotWritten()) status = 1;
    } else {
      status = 2;
    }
  }  // the world (and its renderer) goes before the window
  window.reset();
  return status;
}
