// Glow Run: flags, the platform backend, content, the loop; start-up and shut-down in pairs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "Flags.h"
#include "bot/Bot.h"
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
#include "eng/storage/Preferences.h"
#include "progress/Helper.h"

namespace {

constexpr int kNoWindowForScreenshot = 3;
constexpr int kBotFault = 4;
constexpr long kHeadlessDefaultFrames = 600;

const std::map<std::string, demos::DemoBuilder>& Demos() { return demos::Registry(); }

// A save of its own for a bot run that was given none, removed at the end unless a level got
// stuck (then it is kept, with its log, for a look).
class ScratchDataDir {
 public:
  explicit ScratchDataDir(bool wanted) {
    if (wanted) path_ = eng::Paths::MakeTempDir("glowrun-bot-");
  }
  ~ScratchDataDir() {
    if (path_.empty()) return;
    if (keep_) {
      std::fprintf(stderr, "glowrun: the bot's save and log are kept in %s\n", path_.c_str());
      return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDataDir(const ScratchDataDir&) = delete;
  ScratchDataDir& operator=(const ScratchDataDir&) = delete;
  const std::string& path() const { return path_; }
  void Keep() { keep_ = true; }

 private:
  std::string path_;
  bool keep_ = false;
};

void ApplyProcessSettings(const Flags& flags, const std::string& dataDir) {
  if (!dataDir.empty()) eng::Paths::SetDataDir(dataDir);
  eng::Log::SetFile(eng::Paths::DataDir() + "/glowrun.log");
  if (flags.seed) eng::Random::InitState(*flags.seed);
  if (flags.offline) eng::Application::ForceReachability(eng::NetworkReachability::NotReachable);
  if (flags.fps) eng::Application::SetTargetFrameRate(*flags.fps);
}

// The window, or null when there is no display (or the flags ask for none).
std::unique_ptr<eng::SdlPlatform> OpenWindow(const Flags& flags, std::string& why) {
  if (flags.headless) return nullptr;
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
  return window;
}

// Builds what the run shows: a demo scene, or the game (at the level asked for).
bool StartContent(const Flags& flags) {
  if (flags.demo.empty()) {
    if (flags.startLevel) eng::Preferences::SetInt(Helper::LEVEL, *flags.startLevel - 1);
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

bot::BotOptions BotOptionsFrom(const Flags& flags) {
  bot::BotOptions o;
  o.style = flags.botStyle == "crash" ? bot::Style::Crash : flags.botStyle == "idle" ? bot::Style::Idle : bot::Style::Play;
  o.levels = flags.levels;
  o.levelTimeout = flags.levelTimeout;
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const Flags flags = ParseFlagsOrExit(argc, argv);

  std::string why;
  std::unique_ptr<eng::SdlPlatform> window = OpenWindow(flags, why);
  if (!window && !flags.screenshot.empty()) {
    std::fprintf(stderr, "glowrun: cannot take a screenshot without a window\n");
    return kNoWindowForScreenshot;
  }
  // With no display the game is played by the bot, so the run still shows something.
  const bool botRun = flags.bot || (!window && !flags.headless && flags.demo.empty());
  if (!window && !flags.headless) {
    if (botRun && !flags.bot)
      std::printf("Glow Run: no window (%s); the bot plays %d levels headless\n", why.c_str(), flags.levels);
    else
      std::printf("Glow Run: no window (%s); running the headless loop\n", why.c_str());
  }
  ScratchDataDir scratch(botRun && flags.dataDir.empty());
  ApplyProcessSettings(flags, flags.dataDir.empty() ? scratch.path() : flags.dataDir);

  eng::HeadlessPlatform headless;
  eng::Platform& platform = window ? static_cast<eng::Platform&>(*window) : headless;
  const long frames = flags.frames >= 0 ? flags.frames : (window || botRun ? -1 : kHeadlessDefaultFrames);

  int status = 0;
  {
    eng::World world;
    if (window) window->AttachRenderer(world);
    // Sound goes to the device only with a window: headless runs and screenshots stay silent.
    if (window && flags.screenshot.empty()) eng::Audio::SetOutput(eng::AudioOutput::Device);
    eng::Audio::SetMuted(flags.mute);
    if (StartContent(flags)) {
      eng::LoopOptions loop{.maxFrames = frames};
      std::unique_ptr<bot::Bot> player;
      if (botRun) {
        player = std::make_unique<bot::Bot>(BotOptionsFrom(flags));
        player->onLevel = [](const bot::LevelResult& r) {
          std::printf("%s\n", bot::ToJson(r).c_str());
          std::fflush(stdout);
        };
        loop.beforeFrame = [&](eng::World& w, long frame) { player->BeforeFrame(w, frame); };
        loop.afterFrame = [&](eng::World& w, long frame) { return player->AfterFrame(w, frame); };
      } else if (flags.measure && window && frames > 0) {
        loop.beforeFrame = [&](eng::World&, long frame) {
          if (frame == frames) window->CaptureNextFrame();
        };
      }
      const auto began = std::chrono::steady_clock::now();
      long ran = eng::RunLoop(world, platform, loop);
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
      if (player) {
        std::printf("%s\n", bot::ToJson(player->Summarise(wall)).c_str());
        if (player->faulted()) {
          status = kBotFault;
          scratch.Keep();
        }
      } else if (flags.measure && window) {
        PrintMeasurement(*window, world.Module<eng::RenderModule>().stats(), ran);
      } else {
        std::printf("{\"frames\": %ld, \"time\": %.2f, \"platform\": \"%s\"}\n", ran, eng::Time::time(), platform.Name());
      }
      if (!flags.screenshot.empty() && !window->screenshotWritten()) status = 1;
    } else {
      status = 2;
    }
  }  // the world (and its renderer) goes before the window
  eng::Preferences::Close();  // the save is folded back before its folder may go
  window.reset();
  return status;
}
