#include <algorithm>
#include <chrono>

#include "eng/core/World.h"
#include "eng/input/Input.h"
#include "eng/platform/Application.h"
#include "eng/platform/Milestones.h"
#include "eng/platform/Platform.h"
#include "eng/platform/Screen.h"

namespace eng {

namespace {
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

long RunLoop(World& world, Platform& platform, const LoopOptions& options) {
  long frames = 0;
  double last = platform.Now();
  bool open = true;
  world.pollInput = [&] { open = platform.PumpEvents(world.input()) && open; };
  while (open && !Application::quitRequested() && (options.maxFrames < 0 || frames < options.maxFrames)) {
    if (options.beforeFrame) options.beforeFrame(world, world.time().frameCount + 1);
    double now = platform.Now();
    double dt = platform.FixedFrameSeconds() > 0 ? platform.FixedFrameSeconds()
                                                 : std::clamp(now - last, 0.0, options.maxFrameSeconds);
    last = now;
    world.Frame(static_cast<float>(dt));  // pumps the platform's events at its step 1
    platform.Present();
    if (frames == 0) Milestones::Mark("first_frame");
    ++frames;
    if (options.afterFrame && !options.afterFrame(world, world.time().frameCount)) break;
  }
  world.pollInput = nullptr;
  return frames;
}

}  // namespace eng
