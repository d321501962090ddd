#include "eng/platform/SdlPlatform.h"

#include <SDL.h>
#include "render/GlApi.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "eng/core/Log.h"
#include "eng/core/World.h"
#include "eng/input/Input.h"
#include "eng/platform/Application.h"
#include "eng/platform/FramePacer.h"
#include "eng/platform/Milestones.h"
#include "eng/platform/Screen.h"
#include "eng/render/ImageIO.h"
#include "eng/render/RenderModule.h"
#include "render/GlRenderer.h"

namespace eng {

namespace {

// The module owns its backend; the platform keeps the renderer too, so that GL objects are
// freed while the context still exists and the bare loop can reach it.
class SharedBackend final : public RenderBackend {
 public:
  explicit SharedBackend(std::shared_ptr<GlRenderer> r) : r_(std::move(r)) {}
  void DrawScene(const FramePlan& plan) override { r_->DrawScene(plan); }
  void DrawUi(const DrawList2D& list) override { r_->DrawUi(list); }
  bool PrewarmStep() override { return r_->PrewarmStep(); }

 private:
  std::shared_ptr<GlRenderer> r_;
};

constexpr int kAutoSamples = 4;

// A variable that is set but empty counts as not set.
bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

struct SdlPlatform::Impl {
  WindowOptions options;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::shared_ptr<GlRenderer> renderer;
  World* world = nullptr;
  bool vsyncActive = false;
  int msaaSamples = 0;  // samples per pixel of the window's framebuffer (0: none)
  bool screenshotDone = false;
  bool paused = false;
  int drawW = 0, drawH = 0, winW = 0, winH = 0;
  std::map<SDL_FingerID, int> fingers;  // SDL's finger ids → small touch ids
  std::vector<double> frameSeconds;
  double lastPresent = 0;
  FramePacer pacer;
  GLsync lastFrameDone = nullptr;  // the fence after the previous frame's commands

  void UpdateSize() {
    SDL_GL_GetDrawableSize(window, &drawW, &drawH);
    SDL_GetWindowSize(window, &winW, &winH);
    float ddpi = 0;
    // Without a usable figure from the display, 160 is scaled by the pixel density: 1080 pixels
    // across a window 540 points wide give 320.
    float dpi = SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0
                    ? ddpi
                    : 160.0f * (winW > 0 ? static_cast<float>(drawW) / static_cast<float>(winW) : 1.0f);
    Screen::Set(drawW, drawH, dpi);
  }

  // Window points (origin top left) → drawable pixels (origin bottom left, y up).
  Vec2 FromWindow(int x, int y) const {
    float sx = winW > 0 ? static_cast<float>(drawW) / static_cast<float>(winW) : 1.0f;
    float sy = winH > 0 ? static_cast<float>(drawH) / static_cast<float>(winH) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(drawH) - static_cast<float>(y) * sy};
  }
  Vec2 FromTouch(float x, float y) const {
    return {x * static_cast<float>(drawW), (1.0f - y) * static_cast<float>(drawH)};
  }
  int FingerId(SDL_FingerID f, bool create) {
    auto it = fingers.find(f);
    if (it != fingers.end()) return it->second;
    if (!create) return -2;
    auto inUse = [this](int id) {
      for (auto& entry : fingers)
        if (entry.second == id) return true;
      return false;
    };
    int id = 0;
    while (inUse(id)) ++id;
    fingers[f] = id;
    return id;
  }
  // At most one frame queued behind the one just sent: a driver that draws on the CPU would
  // otherwise keep every frame's buffers until its threads caught up (hundreds of MB at the lobby).
  void WaitForFrameBefore() {
    if (lastFrameDone) {
      glClientWaitSync(lastFrameDone, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1'000'000'000));
      glDeleteSync(lastFrameDone);
    }
    lastFrameDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();  // this frame is drawn while the next one is made
  }
  void Pause(bool on) {
    if (on == paused || options.pinFocus) return;
    paused = on;
    if (world) world->SendApplicationPause(on);
  }
};

namespace {

// A window and its context with `samples` per pixel; fills `why` when either cannot be had.
bool OpenWindow(const WindowOptions& options, Uint32 flags, int samples, SDL_Window*& window, SDL_GLContext& context,
                std::string& why) {
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, std::max(samples, 0));
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                            options.height, flags);
  if (!window) {
    why = std::string("window: ") + SDL_GetError();
    return false;
  }
  if (!(context = SDL_GL_CreateContext(window))) {
    why = std::string("GL context: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    window = nullptr;
    return false;
  }
  return true;
}

#ifndef __EMSCRIPTEN__
void CloseWindow(SDL_Window*& window, SDL_GLContext& context) {
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  context = nullptr;
  window = nullptr;
}
#endif

}  // namespace

bool IsSoftwareRenderer(std::string_view glRenderer) {
  std::string lower(glRenderer);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "basic render driver"})
    if (lower.find(cpu) != std::string::npos) return true;
  return false;
}

bool SdlPlatform::DisplayAvailable(std::string* why) {
#ifdef __EMSCRIPTEN__
  (void)why;
  return true;  // the page's canvas
#endif
  // Looks at the environment alone, so true does not promise a window; Create() finds that out. A
  // chosen SDL driver counts because some drivers need no display.
  if (EnvSet("SDL_VIDEODRIVER") || EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY")) return true;
  if (why) *why = "no DISPLAY or WAYLAND_DISPLAY, and SDL_VIDEODRIVER is not set";
  return false;
}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const WindowOptions& options, std::string* why) {
  auto fail = [&](std::string reason) -> std::unique_ptr<SdlPlatform> {
    if (why) *why = std::move(reason);
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(std::string("SDL video: ") + SDL_GetError());
  auto impl = std::make_unique<Impl>();
  impl->options = options;
#ifdef __EMSCRIPTEN__
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);  // WebGL 2
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::string e;
  int samples = options.msaaSamples;
#ifndef __EMSCRIPTEN__
  if (samples == WindowOptions::kMsaaAuto) {
    // The renderer is known only once a context exists: a hidden window without multisampling
    // asks, and is kept when the renderer draws on the CPU.
    if (OpenWindow(options, flags | SDL_WINDOW_HIDDEN, 0, impl->window, impl->context, e)) {
      const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
      if (IsSoftwareRenderer(renderer ? renderer : "")) {
        SDL_ShowWindow(impl->window);
        samples = 0;
      } else {
        CloseWindow(impl->window, impl->context);
      }
    }
  }
#endif
  if (samples == WindowOptions::kMsaaAuto) samples = kAutoSamples;
  // Multisampling where the display offers it: a window or context it cannot give is asked for
  // again without.
  if (!impl->window && !OpenWindow(options, flags, samples, impl->window, impl->context, e) && samples > 0) {
    Log::Info("Window: no ", samples, "x multisampling here (", e, "); drawing without");
    OpenWindow(options, flags, 0, impl->window, impl->context, e);
  }
  if (!impl->window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail(e);
  }
#ifndef __EMSCRIPTEN__  // the browser's context is WebGL 2 or nothing
  if (epoxy_gl_version() < 33) {
    SDL_GL_DeleteContext(impl->context);
    SDL_DestroyWindow(impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail("OpenGL 3.3 is not available");
  }
#endif
  GLint sampleBuffers = 0;
  glGetIntegerv(GL_SAMPLES, &sampleBuffers);
  impl->msaaSamples = sampleBuffers;
  // Xvfb refuses the interval but reads back 0; an offscreen buffer has no refresh to wait for.
  int set = SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  const char* driver = SDL_GetCurrentVideoDriver();
  impl->vsyncActive = options.vsync && set == 0 && SDL_GL_GetSwapInterval() == 1 && !(driver && std::string(driver) == "offscreen");
  impl->UpdateSize();
  Milestones::Mark("window");
  Log::Info("Window: ", impl->drawW, "x", impl->drawH, " pixels, ", driver ? driver : "?", " video, ",
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ", vsync ", impl->vsyncActive ? "on" : "off",
            ", ", impl->msaaSamples > 0 ? std::to_string(impl->msaaSamples) + "x multisampling" : "no multisampling");

  Application::Hooks hooks;
  hooks.openUrl = [](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("OpenURL failed for ", url, ": ", SDL_GetError());
    return false;
  };
  Application::SetHooks(std::move(hooks));
  auto p = std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(impl)));
  return p;
}

// Starts the clock here, so the first measured frame does not count from zero.
SdlPlatform::SdlPlatform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->lastPresent = Now(); }

SdlPlatform::~SdlPlatform() {
  Application::SetHooks({});
  impl_->renderer.reset();  // GL objects go while their context is current
  if (impl_->lastFrameDone) glDeleteSync(impl_->lastFrameDone);
  SDL_GL_DeleteContext(impl_->context);
  SDL_DestroyWindow(impl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlPlatform::AttachRenderer(World& world) {
  impl_->world = &world;
  auto renderer = std::make_shared<GlRenderer>();
  // The renderer pointer stays null in this case; the window still pumps events and swaps, and the
  // code that needs a renderer tests for it.
  if (!renderer->ok()) {
    Log::Error("Window: the renderer could not build its shaders; nothing will be drawn");
    return;
  }
  impl_->renderer = renderer;
  world.Module<RenderModule>().SetBackend(std::make_unique<SharedBackend>(renderer));
  // Where a touch device exists, fingers send their own events, so the mouse no longer has to
  // stand for one.
  if (SDL_GetNumTouchDevices() > 0) world.input().SetMouseAsTouch(false);
}

double SdlPlatform::Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool SdlPlatform::PumpEvents(InputState& input) {
  Impl& s = *impl_;
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: s.UpdateSize(); break;
          case SDL_WINDOWEVENT_MINIMIZED: s.Pause(true); break;
          case SDL_WINDOWEVENT_RESTORED: s.Pause(false); break;
          case SDL_WINDOWEVENT_CLOSE: open = false; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!s.options.pinFocus) Application::SetFocused(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            if (!s.options.pinFocus) Application::SetFocused(false);
            break;
          default: break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND: s.Pause(true); break;
      case SDL_APP_DIDENTERFOREGROUND: s.Pause(false); break;
      // Mouse events that SDL makes up from touches carry SDL_TOUCH_MOUSEID: the finger already counted.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.PointerDown(InputState::kMouseId, s.FromWindow(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.PointerUp(InputState::kMouseId, s.FromWindow(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) input.PointerMove(InputState::kMouseId, s.FromWindow(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN: input.PointerDown(s.FingerId(e.tfinger.fingerId, true), s.FromTouch(e.tfinger.x, e.tfinger.y)); break;
      case SDL_FINGERMOTION: {
        int id = s.FingerId(e.tfinger.fingerId, false);
        if (id >= 0) input.PointerMove(id, s.FromTouch(e.tfinger.x, e.tfinger.y));
        break;
      }
      case SDL_FINGERUP: {
        int id = s.FingerId(e.tfinger.fingerId, false);
        if (id >= 0) input.PointerUp(id, s.FromTouch(e.tfinger.x, e.tfinger.y));
        s.fingers.erase(e.tfinger.fingerId);
        break;
      }
      case SDL_KEYDOWN:
        if (!e.key.repeat) input.KeyDown(static_cast<int>(e.key.keysym.sym));
        break;
      case SDL_KEYUP: input.KeyUp(static_cast<int>(e.key.keysym.sym)); break;
      default: break;
    }
  }
  // A closed window goes at once; the frame under way and the teardown finish out of sight.
  if (!open) SDL_HideWindow(s.window);
  return open;
}

void SdlPlatform::Present() {
  Impl& s = *impl_;
  World* w = World::TryCurrent();
  if (!s.screenshotDone && !s.options.screenshotPath.empty() && s.renderer && w &&
      w->time().frameCount >= std::max(s.options.screenshotFrame, 1L)) {
    Image img = s.renderer->ReadPixels(s.drawW, s.drawH);
    if (SavePng(img, s.options.screenshotPath)) {
      s.screenshotDone = true;
      Log::Info("Screenshot of frame ", w->time().frameCount, " written to ", s.options.screenshotPath);
    }
    Application::Quit();
  }
  SDL_GL_SwapWindow(s.window);
#ifndef __EMSCRIPTEN__  // WebGL refuses client waits; the page paces its frames
  s.WaitForFrameBefore();
#endif
  if (s.options.measureFrames) {
    glFinish();
    double now = Now();
    s.frameSeconds.push_back(now - s.lastPresent);
    s.lastPresent = now;
  }

#ifdef __EMSCRIPTEN__
  return;  // the browser paces frames itself; sleeping would only block its thread
#endif
  // With vsync the display's refresh sets the pace and a rate the game asks for is left aside;
  // a rate given on the command line still holds.
  const int fps = Application::targetFrameRate();
  double period = fps > 0 ? 1.0 / fps : (fps < 0 && !s.vsyncActive ? 1.0 / 60.0 : 0.0);
  if (s.vsyncActive && !Application::targetFrameRatePinned()) period = 0;
  const auto wait = s.pacer.Wait(FramePacer::Clock::now(), period);
  if (wait > FramePacer::Clock::duration::zero()) std::this_thread::sleep_for(wait);
}

double SdlPlatform::FixedFrameSeconds() const { return impl_->options.fixedFrameSeconds; }

bool SdlPlatform::screenshotWritten() const { return impl_->screenshotDone; }
int SdlPlatform::msaaSamples() const { return impl_->msaaSamples; }
int SdlPlatform::drawableWidth() const { return impl_->drawW; }
int SdlPlatform::drawableHeight() const { return impl_->drawH; }
const std::vector<double>& SdlPlatform::frameSeconds() const { return impl_->frameSeconds; }

void SdlPlatform::CaptureNextFrame() {
  if (impl_->renderer) impl_->renderer->CaptureNextScene();
}

int SdlPlatform::bareDrawCalls() const { return impl_->renderer ? impl_->renderer->capturedDrawCalls() : 0; }

// Returns the seconds each pass took, with no world step, UI or pacing in between. A frame must
// have been drawn after CaptureNextFrame(), else the result is empty.
std::vector<double> SdlPlatform::RunBareLoop(long frames) {
  std::vector<double> out;
  Impl& s = *impl_;
  if (!s.renderer || !s.renderer->hasCapture()) {
    Log::Error("RunBareLoop: no frame was captured");
    return out;
  }
  double last = Now();
  for (long i = 0; i < frames; ++i) {
    // Keeps the window answering the system. The events are gathered but not handled, so a close
    // request does not stop this loop.
    SDL_PumpEvents();
    s.renderer->DrawCapturedScene();
    SDL_GL_SwapWindow(s.window);
    glFinish();
    double now = Now();
    out.push_back(now - last);
    last = now;
  }
  return out;
}

}  // namespace eng
