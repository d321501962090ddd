/*
 * Runs a World frame by frame on a Platform until the window closes, a quit is requested, the
 * afterFrame hook returns false or the frame limit is reached. World::Frame pulls input through
 * the pollInput callback installed here, and the result is then presented. Natively RunLoop blocks
 * until the end; in the browser it registers a step and returns at once. The screen size and
 * density kept here are shared by the whole process.
 */
#include <algorithm>
#include <chrono>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "eng/core/World.h"
#include "eng/input/Input.h"
#include "eng/platform/Application.h"
#include "eng/platform/Milestones.h"
#include "eng/platform/Platform.h"
#include "eng/platform/Screen.h"

namespace eng {

namespace {
// Screen reports these portrait values until the first Set, which replaces all three together.
struct ScreenState {
  int width = 540;
  int height = 960;
  float dpi = 160.0f;
};
ScreenState& Scr() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() { return Scr().width; }
int Screen::height() { return Scr().height; }
float Screen::dpi() { return Scr().dpi; }
void Screen::Set(int w, int h, float dpi) { Scr() = {w, h, dpi}; }

double HeadlessPlatform::Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

#ifdef __EMSCRIPTEN__
namespace {
// The browser owns the loop: each animation frame calls one step.
struct BrowserLoop {
  World* world;
  Platform* platform;
  LoopOptions options;
  long frames = 0;
  double last = 0;
  bool open = true;
};

void BrowserStep(void* arg) {
  auto& s = *static_cast<BrowserLoop*>(arg);
  // The end is noticed at the start of a step, so a frame in which the window closes still
  // finishes. A negative maxFrames means no limit; 0 ends before any frame.
  if (!s.open || Application::quitRequested() || (s.options.maxFrames >= 0 && s.frames >= s.options.maxFrames)) {
    emscripten_cancel_main_loop();
    s.world->pollInput = nullptr;
    if (s.options.onEnd) s.options.onEnd(s.frames);
    return;
  }
  if (s.options.beforeFrame) s.options.beforeFrame(*s.world, s.world->time().frameCount + 1);
  double now = s.platform->Now();
  double dt = s.platform->FixedFrameSeconds() > 0 ? s.platform->FixedFrameSeconds()
                                                  : std::clamp(now - s.last, 0.0, s.options.maxFrameSeconds);
  s.last = now;
  s.world->Frame(static_cast<float>(dt));
  s.platform->Present();
  if (s.frames == 0) Milestones::Mark("first_frame");
  ++s.frames;
  if (s.options.afterFrame && !s.options.afterFrame(*s.world, s.world->time().frameCount)) s.open = false;
}
}  // namespace

long RunLoop(World& world, Platform& platform, const LoopOptions& options) {
  auto* loop = new BrowserLoop{&world, &platform, options};  // lives as long as the page
  loop->last = platform.Now();
  world.pollInput = [loop] { loop->open = loop->platform->PumpEvents(loop->world->input()) && loop->open; };
  // No simulated infinite loop: its unwinding would run the destructors of the caller's
  // objects under wasm exceptions. The caller keeps what the frames use alive instead.
  emscripten_set_main_loop_arg(BrowserStep, loop, 0, 0);
  // No frame has run yet; the real count goes to onEnd.
  return 0;
}
#else
long RunLoop(World& world, Platform& platform, const LoopOptions& options) {
  long frames = 0;
  double last = platform.Now();
  bool open = true;
  // PumpEvents stands first so that it runs even when open is already false, and the && keeps a
  // later true from reopening the loop.
  world.pollInput = [&] { open = platform.PumpEvents(world.input()) && open; };
  while (open && !Application::quitRequested() && (options.maxFrames < 0 || frames < options.maxFrames)) {
    if (options.beforeFrame) options.beforeFrame(world, world.time().frameCount + 1);
    double now = platform.Now();
    // A fixed step wins over the clock. Otherwise a stall is cut short: with maxFrameSeconds at
    // 0.1, a 2 second gap advances the world by 0.1.
    double dt = platform.FixedFrameSeconds() > 0 ? platform.FixedFrameSeconds()
                                                 : std::clamp(now - last, 0.0, options.maxFrameSeconds);
    last = now;
    world.Frame(static_cast<float>(dt));  // pumps the platform's events at its step 1
    if (open) platform.Present();           // a closed window shows nothing more
    Milestones::FramePresented();
    if (frames == 0) Milestones::Mark("first_frame");
    ++frames;
    if (options.afterFrame && !options.afterFrame(world, world.time().frameCount)) break;
  }
  // The callback refers to locals of this call, so it must be gone before they are.
  world.pollInput = nullptr;
  if (options.onEnd) options.onEnd(frames);
  return frames;
}
#endif

}  // namespace eng
