/*
 * Takes a run from parsed flags to an exit status: it chooses window or headless, bot or not, sets
 * up save, log, sound and scenes, and drives the frame loop. The steps lean on each other:
 * ReadTape may rewrite the flags, PlanLaunch turns flags and tape into a Launch,
 * ApplyProcessSettings needs the data folder that follows from the plan, and StartTape and
 * StartContent come before RunSession. OpenSaveEarly is a head start that ApplyProcessSettings
 * undoes when the plan ends in another folder. RunSession hangs bot, demo driver and tape on the
 * loop's callbacks, and FinishSession prints the results when the loop ends.
 */
#include "Launch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <random>
#include <vector>

#include "bot/Bot.h"
#include "content/Content.h"
#include "content/scenes/MasterScene.h"
#include "content/scenes/SplashScene.h"
#include "Replay.h"
#include "demos/Demos.h"
#include "eng/audio/Audio.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Scene.h"
#include "eng/core/Time.h"
#include "eng/core/World.h"
#include "eng/platform/Application.h"
#include "eng/platform/Paths.h"
#include "eng/platform/Screen.h"
#include "eng/render/RenderModule.h"
#include "eng/storage/Preferences.h"
#include "progress/Helper.h"

namespace {

// Keeps a headless run without bot, replay or --frames from going on for ever.
constexpr long kHeadlessDefaultFrames = 600;

struct Summary {
  double meanMs = 0, p50Ms = 0, p99Ms = 0;
};

// Frame-time figures, leaving out the warm-up while shaders compile and caches fill.
Summary Summarise(std::vector<double> seconds) {
  Summary s;
  // A fifth of the frames, at most 30: 100 frames lose 20, 1000 lose 30, and fewer than five lose
  // none. This has to happen before the sort, while the first entries are still the first frames.
  size_t skip = std::min<size_t>(seconds.size() / 5, 30);
  seconds.erase(seconds.begin(), seconds.begin() + static_cast<long>(skip));
  if (seconds.empty()) return s;
  s.meanMs = std::accumulate(seconds.begin(), seconds.end(), 0.0) / static_cast<double>(seconds.size()) * 1000.0;
  std::sort(seconds.begin(), seconds.end());
  // After the sort an index is a rank: of 970 frames left, entry 485 is the median and entry 960
  // the 99th percentile.
  s.p50Ms = seconds[seconds.size() / 2] * 1000.0;
  s.p99Ms = seconds[std::min(seconds.size() - 1, seconds.size() * 99 / 100)] * 1000.0;
  return s;
}

// The run's frame seconds but those of the frames in `left` (frame n is entry n - 1).
std::vector<double> MeasuredFrames(const std::vector<double>& seconds, const std::vector<long>& left) {
  std::vector<double> out;
  // Both lists are walked once side by side, so `left` must be in ascending order, as RunSession's
  // frame-by-frame appending makes it. With five frames and `left` holding 2 and 4, entries 0, 2
  // and 4 remain.
  size_t next = 0;
  for (size_t i = 0; i < seconds.size(); ++i) {
    const long frame = long(i) + 1;
    while (next < left.size() && left[next] < frame) ++next;
    if (next < left.size() && left[next] == frame) continue;
    out.push_back(seconds[i]);
  }
  return out;
}

void PrintMeasurement(eng::SdlPlatform& window, const eng::FrameStats& stats, const Launch& launch) {
  std::vector<double> measured = MeasuredFrames(window.frameSeconds(), launch.unmeasured);
  // Taken before `measured` is moved away below. It also sets the length of the bare loop, so both
  // summaries ask for the same number of frames.
  const long counted = long(measured.size());
  // Of every counted frame but the last, whose figures are `stats`.
  const double trianglesMean = counted > 1 ? launch.measuredTriangles / double(counted - 1) : double(stats.triangles);
  Summary scene = Summarise(std::move(measured));
  Summary bare = Summarise(window.RunBareLoop(counted));
  std::printf(
      "{\"frames\": %ld, \"width\": %d, \"height\": %d, \"draw_calls\": %d, \"triangles\": %ld, "
      "\"triangles_mean\": %.0f, "
      "\"scene_ms\": {\"mean\": %.3f, \"p50\": %.3f, \"p99\": %.3f}, "
      "\"bare_loop_draw_calls\": %d, \"bare_ms\": {\"mean\": %.3f, \"p50\": %.3f, \"p99\": %.3f}, "
      "\"ratio_mean\": %.3f}\n",
      counted, window.drawableWidth(), window.drawableHeight(), stats.drawCalls, stats.triangles, trianglesMean, scene.meanMs,
      scene.p50Ms, scene.p99Ms, window.bareDrawCalls(), bare.meanMs, bare.p50Ms, bare.p99Ms,
      bare.meanMs > 0 ? scene.meanMs / bare.meanMs : 0.0);
}

// What follows the loop: the result line(s), and why a screenshot was not written.
ExitStatus FinishSession(eng::World& world, const Flags& flags, Launch& launch, ScratchDataDir& scratch,
                         eng::Platform& platform, bot::Bot* player, long ran, double wall);

bot::BotOptions BotOptionsFrom(const Flags& flags) {
  bot::BotOptions o;
  // A style other than crash or idle counts as play. The flag table admits just the three, but a
  // replayed session's style comes from its file.
  o.style = flags.botStyle == "crash" ? bot::Style::Crash : flags.botStyle == "idle" ? bot::Style::Idle : bot::Style::Play;
  o.levels = flags.levels;
  o.levelTimeout = flags.levelTimeout;
  // Without --seed the bot still gets a fixed seed, while the game's own random generator is left
  // unseeded.
  o.seed = flags.seed.value_or(1);
  o.watchOnly = !flags.replay.empty();
  return o;
}

// Returns null when there is to be no window or none could be had, with the reason in `why`;
// PlanLaunch puts that reason in its notice.
std::unique_ptr<eng::SdlPlatform> OpenWindow(const Flags& flags, std::string& why) {
  if (flags.headless) {
    why = "--headless";
    return nullptr;
  }
  if (!eng::SdlPlatform::DisplayAvailable(&why)) return nullptr;
  eng::WindowOptions options;
  options.fullscreen = flags.fullscreen;
  options.width = flags.windowWidth, options.height = flags.windowHeight;
  options.vsync = flags.vsync;
  // An absent --msaa is not the same as 0: absent leaves the choice to the window code, 0 asks for
  // none.
  options.msaaSamples = flags.msaa.value_or(eng::WindowOptions::kMsaaAuto);
  options.screenshotPath = flags.screenshot;
  options.screenshotFrame = flags.atFrame;
  options.measureFrames = flags.measure;
  // A screenshot shows the same frame every time: each frame counts 1/60 s.
  if (!flags.screenshot.empty()) options.fixedFrameSeconds = 1.0 / 60.0;
  options.pinFocus = !flags.record.empty() || !flags.replay.empty();
  return eng::SdlPlatform::Create(options, &why);
}

}  // namespace

ScratchDataDir::ScratchDataDir(bool wanted) {
  // When no scratch folder is wanted the path stays empty, and the destructor then touches
  // nothing.
  if (wanted) path_ = eng::Paths::MakeTempDir("glowrun-bot-");
}

ScratchDataDir::~ScratchDataDir() {
  if (path_.empty()) return;
  if (keep_) {
    std::fprintf(stderr, "glowrun: the bot's save and log are kept in %s\n", path_.c_str());
    return;
  }
  // The error_code form reports a failed removal without throwing; an exception leaving a
  // destructor would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

namespace {
std::string gEarlySave;  // the save OpenSaveEarly started to open
// Worked out at each call, since the data folder can change between OpenSaveEarly and
// ApplyProcessSettings, which compares the two answers.
std::string SavePath() { return eng::Paths::DataDir() + "/prefs.sqlite3"; }
}  // namespace

void OpenSaveEarly(const Flags& flags) {
  // A recorded or replayed session reads or writes the save file itself first.
  if (!flags.demo.empty() || !flags.record.empty() || !flags.replay.empty()) return;
  // Without a window the bot plays; on a scratch folder when none was given.
  const bool mayPlayOnScratch = flags.bot || (!flags.headless && !eng::SdlPlatform::DisplayAvailable());
  if (flags.dataDir.empty() && mayPlayOnScratch) return;
  // The folder is set first because the log path and SavePath below are both built from it.
  if (!flags.dataDir.empty()) eng::Paths::SetDataDir(flags.dataDir);
  // A fault the save reports while it opens belongs in the game's log.
  eng::Log::SetFile(eng::Paths::DataDir() + "/glowrun.log");
  gEarlySave = SavePath();
  eng::Preferences::OpenInBackground(gEarlySave);
}

ExitStatus ReadTape(Flags& flags, std::unique_ptr<SessionTape>& tape) {
  // A recording needs a seed that can be written down: StartTape stores this one in the file's
  // header, and a replay takes it from there.
  if (!flags.record.empty() && !flags.seed) flags.seed = std::random_device{}();
  if (flags.replay.empty()) return ExitStatus::Ok;
  Replay replay;
  if (std::string error = ReadReplay(flags.replay, replay); !error.empty()) {
    std::fprintf(stderr, "glowrun: %s\n", error.c_str());
    return ExitStatus::BadReplay;
  }
  // Checked before the tape is made, so a refused replay leaves `tape` as it was. A --data-dir
  // that does not exist yet passes.
  std::error_code ec;
  if (!flags.dataDir.empty() && std::filesystem::exists(flags.dataDir + "/prefs.sqlite3", ec)) {
    // The replay writes its own save: it must never overwrite one.
    std::fprintf(stderr, "glowrun: --replay plays into a fresh save, and %s already holds prefs.sqlite3\n",
                 flags.dataDir.c_str());
    return ExitStatus::BadReplay;
  }
  const ReplayHeader& h = replay.header;
  // The file's settings replace the flags, so later steps treat a replay like the session it came
  // from. CheckTogether has already refused --seed, --fast-start and --bot beside --replay.
  flags.seed = h.seed;
  flags.fastStart = h.fastStart;
  flags.bot = h.bot.has_value();
  if (h.bot) flags.botStyle = h.bot->style, flags.levels = h.bot->levels, flags.levelTimeout = h.bot->levelTimeout;
  // Comes last because `h` refers into `replay`, which is moved away here.
  tape = SessionTape::Play(flags.replay, std::move(replay));
  return ExitStatus::Ok;
}

// Makes the tape of a recording; a replay arrives with the one from ReadTape, and without either
// flag `tape` stays null.
ExitStatus StartTape(const Flags& flags, const Launch& launch, std::unique_ptr<SessionTape>& tape) {
  if (!flags.record.empty()) {
    ReplayHeader h;
    h.seed = flags.seed.value_or(0);
    // Asked of the application, not of the flags, so a reachability forced by --offline reaches
    // the header only if ApplyProcessSettings ran before.
    h.online = eng::Application::internetReachability() != eng::NetworkReachability::NotReachable;
    h.screenWidth = eng::Screen::width(), h.screenHeight = eng::Screen::height(), h.dpi = eng::Screen::dpi();
    h.fastStart = flags.fastStart;
    // botRun and not flags.bot: without a display the bot also plays unasked, and the replay has
    // to know.
    if (launch.botRun) h.bot = ReplayBot{flags.botStyle, flags.levels, flags.levelTimeout};
    std::string error;
    tape = SessionTape::Record(flags.record, std::move(h), error);
    if (!tape) {
      std::fprintf(stderr, "glowrun: %s\n", error.c_str());
      return ExitStatus::BadReplay;
    }
  }
  if (tape) tape->Pin(launch.window != nullptr);
  return ExitStatus::Ok;
}

// Decides what kind of run this is, opening the window on the way because the rest depends on
// whether that worked. Flags and tape must be final by now, so ReadTape comes first.
Launch PlanLaunch(const Flags& flags, const SessionTape* tape) {
  Launch launch;
  launch.window = OpenWindow(flags, launch.why);
  // With no display the game is played by the bot, so the run still shows something.
  launch.botRun = flags.bot || (!launch.window && !flags.headless && flags.demo.empty());
  if (!launch.window && !flags.headless && flags.screenshot.empty()) {
    const std::string instead = launch.botRun && !flags.bot
                                    ? "the bot plays " + std::to_string(flags.levels) + " levels headless"
                                    : std::string("running the headless loop");
    std::printf(
        "Glow Run: no window (%s); for one, run it in a desktop session or under xvfb-run "
        "(SDL_VIDEODRIVER=offscreen draws without a display); now %s\n",
        launch.why.c_str(), instead.c_str());
  }
  // -1 means no limit: a window runs until it is closed, and the bot ends its own run through
  // AfterFrame.
  launch.frames = flags.frames >= 0 ? flags.frames : (launch.window || launch.botRun ? -1 : kHeadlessDefaultFrames);
  if (tape && tape->replaying()) {
    // The tape has the last word: a session played by hand must not turn into a bot run because
    // this machine has no display.
    launch.botRun = tape->header().bot.has_value();
    // --frames can only shorten a replay: of a 900-frame file, --frames 100 plays 100 and --frames
    // 2000 plays 900.
    launch.frames = flags.frames >= 0 ? std::min(flags.frames, tape->frames()) : tape->frames();
  }
  return launch;
}

// `dataDir` is the --data-dir folder or the scratch folder, and empty keeps the default one. The
// folders are set first, since the log and the save below are looked up in them.
void ApplyProcessSettings(const Flags& flags, const std::string& dataDir) {
  if (!flags.data.empty()) eng::Paths::SetDataRoot(flags.data);
  if (!dataDir.empty()) eng::Paths::SetDataDir(dataDir);
  // Has to stand between SetDataDir, which SavePath follows, and the SetInt below, which would
  // otherwise write the start level into the save opened early.
  if (!gEarlySave.empty() && gEarlySave != SavePath()) eng::Preferences::Close();  // no window: a scratch save after all
  eng::Log::SetFile(eng::Paths::DataDir() + "/glowrun.log");
  eng::Application::SetVersion(GLOW_VERSION);
  eng::Log::Info("glowrun ", GLOW_VERSION, ": data from ", eng::Paths::DataRoot(), ", fonts from ",
                 std::filesystem::path(eng::Paths::FontFile("DejaVuSans.ttf")).parent_path().string());
  if (flags.seed) eng::Random::InitState(*flags.seed);
  if (flags.offline) eng::Application::ForceReachability(eng::NetworkReachability::NotReachable);
  if (flags.fps) eng::Application::PinTargetFrameRate(*flags.fps);  // the scene's own rate must not override it
  // A recorded frame counts 1/60 s: the window shows it in real time at 60 frames a second.
  else if (!flags.record.empty() || !flags.replay.empty()) eng::Application::PinTargetFrameRate(60);
  // The save counts levels from 0 and the flag from 1: --start-level 1 stores 0.
  if (flags.startLevel && flags.demo.empty()) eng::Preferences::SetInt(Helper::LEVEL, *flags.startLevel - 1);
  // A desktop session ends games with SIGTERM: the frame finishes and the save is closed.
  eng::Application::QuitOnSignals();
}

// Queues the first scene; the frames themselves are left to RunSession. The game starts at its
// splash scene, a demo under the fixed scene name "Demo".
void StartContent(eng::World& world, const Flags& flags, Launch& launch) {
  if (launch.window) launch.window->AttachRenderer(world);
  // Sound goes to the device only with a window: headless runs and screenshots stay silent.
  if (launch.window && flags.screenshot.empty()) eng::Audio::SetOutput(eng::AudioOutput::Device);
  eng::Audio::SetMuted(flags.mute);
  if (flags.demo.empty()) {
    content::RegisterAll();
    // Set before the splash scene is loaded.
    content::SetFastStart(flags.fastStart);
    eng::SceneManager::LoadScene(content::kSplashScene);
    return;
  }
  // The flag table only takes registered demo names.
  eng::SceneManager::RegisterBuilder("Demo", demos::Registry().at(flags.demo));
  eng::SceneManager::LoadScene("Demo");
}

// Wires the callbacks, runs the loop and returns the status FinishSession worked out. The
// callbacks hold `world`, `flags`, `launch` and `scratch` by reference, so these must live until
// the loop has ended.
ExitStatus RunSession(eng::World& world, const Flags& flags, Launch& launch, ScratchDataDir& scratch,
                      SessionTape* tape) {
  // What the frames use, shared with the loop's callbacks: in the browser they outlive this call.
  struct Session {
    eng::HeadlessPlatform headless;
    std::unique_ptr<bot::Bot> player;
    std::chrono::steady_clock::time_point began;
    ExitStatus status = ExitStatus::Ok;
  };
  auto session = std::make_shared<Session>();
  eng::Platform& device = launch.window ? static_cast<eng::Platform&>(*launch.window) : session->headless;
  // With a tape the loop talks to the wrapped platform, which lets the tape stand between the
  // device and the game.
  eng::Platform& platform = tape ? tape->Wrap(device) : device;
  eng::LoopOptions loop{.maxFrames = launch.frames};
  if (launch.botRun) {
    session->player = std::make_unique<bot::Bot>(BotOptionsFrom(flags));
    session->player->onLevel = [](const bot::LevelResult& r) {
      std::printf("%s\n", bot::ToJson(r).c_str());
      // Flushed at once, because stdout is buffered in blocks when piped: whoever reads the lines
      // sees each level as it ends.
      std::fflush(stdout);
    };
    bot::Bot* player = session->player.get();
    if (tape) player->writeInt = [tape](const std::string& key, int value) { tape->BotWrite(key, value); };
    // `player` is a bare pointer into the session; capturing `session` beside it keeps the bot
    // alive as long as the callback.
    loop.beforeFrame = [session, player](eng::World& w, long frame) { player->BeforeFrame(w, frame); };
    loop.afterFrame = [session, player](eng::World& w, long frame) { return player->AfterFrame(w, frame); };
  } else {
    auto found = demos::Drivers().find(flags.demo);
    demos::DemoDriver drive = found != demos::Drivers().end() ? found->second : demos::DemoDriver{};
    const bool capture = flags.measure && launch.window && launch.frames > 0;
    if (drive || capture)
      loop.beforeFrame = [&launch, drive, capture](eng::World& w, long frame) {
        // The last frame's figures, if it was counted.
        const bool lastCounted = launch.unmeasured.empty() || launch.unmeasured.back() != frame - 1;
        // The renderer's figures are one frame behind here: before frame 4 they belong to frame 3.
        // This must run before the driver below, which may append the current frame and hide
        // whether the last one was left out.
        if (capture && frame > 1 && lastCounted) launch.measuredTriangles += double(w.Module<eng::RenderModule>().stats().triangles);
        // A driver returns false for a frame whose time should not count; PrintMeasurement drops
        // those frames.
        if (drive && !drive(w, frame)) launch.unmeasured.push_back(frame);
        if (capture && frame == launch.frames) launch.window->CaptureNextFrame();
      };
  }

  if (tape) {
    // The writes a recording kept come after the frame's own (the bot's come there too).
    loop.afterFrame = [tape, next = loop.afterFrame](eng::World& w, long frame) {
      // `next` is a copy of the callback set above, made before it is replaced, so this does not
      // call itself. It is empty unless the bot plays, and then the run goes on. The tape gets its
      // turn even when the bot asks to stop.
      const bool go = next ? next(w, frame) : true;
      tape->AfterFrame(frame);
      return go;
    };
  }

  // Taken after the setup, so the wall time covers the loop alone.
  session->began = std::chrono::steady_clock::now();
  loop.onEnd = [session, &world, &flags, &launch, &scratch, &platform, tape](long ran) {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - session->began).count();
    session->status = FinishSession(world, flags, launch, scratch, platform, session->player.get(), ran, wall);
    // After FinishSession, so the results are printed and the status is stored before the tape is
    // closed off.
    if (tape) tape->Finish(ran);
  };
  eng::RunLoop(world, platform, loop);
  // In the browser the frames run later, so this is still Ok there, and RunInBrowser does not use
  // it.
  return session->status;
}

#ifdef __EMSCRIPTEN__
// The order is forced: the plan says whether the bot plays, that decides on the scratch folder,
// and the settings need its path. There is no tape, since CheckTogether refuses --record and
// --replay in this build.
int RunInBrowser(const Flags& given) {
  // Nothing here is torn down: the page runs the frames after main has returned, and a closed
  // tab ends the process with the save already copied out (see Paths::FilesChanged).
  auto* flags = new Flags(given);
  auto* launch = new Launch(PlanLaunch(*flags, nullptr));
  auto* scratch = new ScratchDataDir(launch->botRun && flags->dataDir.empty());
  ApplyProcessSettings(*flags, flags->dataDir.empty() ? scratch->path() : flags->dataDir);
  auto* world = new eng::World;
  StartContent(*world, *flags, *launch);
  RunSession(*world, *flags, *launch, *scratch, nullptr);
  return 0;
}
#endif

namespace {
ExitStatus FinishSession(eng::World& world, const Flags& flags, Launch& launch, ScratchDataDir& scratch,
                         eng::Platform& platform, bot::Bot* player, long ran, double wall) {
  if (int signal = eng::Application::quitSignal())
    std::fprintf(stderr, "glowrun: %s after frame %ld; closing the save\n", strsignal(signal), ran);

  ExitStatus status = ExitStatus::Ok;
  // The bot's summary takes the place of the other result lines, so --measure prints nothing in a
  // bot run.
  if (player) {
    std::printf("%s\n", bot::ToJson(player->Summarise(wall)).c_str());
    if (player->faulted()) {
      status = ExitStatus::BotFault;
      // Keeps the save and log of a stuck level for a look afterwards; the scratch folder would
      // otherwise be deleted.
      scratch.Keep();
    }
  } else if (flags.measure && launch.window) {
    PrintMeasurement(*launch.window, world.Module<eng::RenderModule>().stats(), launch);
  } else {
    std::printf("{\"frames\": %ld, \"time\": %.2f, \"platform\": \"%s\"}\n", ran, eng::Time::time(), platform.Name());
  }
  // With --screenshot this relies on launch.window being set. A missing picture outranks a bot
  // fault in the exit status. A run stopped at frame 3 with --at-frame 10 gets the first message,
  // a failed write the second.
  if (!flags.screenshot.empty() && !launch.window->screenshotWritten()) {
    if (ran < flags.atFrame)
      std::fprintf(stderr, "glowrun: no screenshot: the run ended at frame %ld, before frame %ld\n", ran, flags.atFrame);
    else
      std::fprintf(stderr, "glowrun: the screenshot of frame %ld was not written to %s (the reason is above)\n",
                   flags.atFrame, flags.screenshot.c_str());
    status = ExitStatus::ScreenshotFailed;
  }
  return status;
}
}  // namespace
