#pragma once
// The window backend: an SDL2 window with an OpenGL 3.3 core context, touch, mouse and keys into
// the world's input, frame pacing, open-URL and screenshots. Start-up and shut-down pair up:
//   auto platform = SdlPlatform::Create(options);   // window + context
//   World world; platform->AttachRenderer(world);    // the world draws through GL
//   RunLoop(world, *platform, ...);
//   (world destroyed first, then the platform)
// Keys reach InputState as SDL keycodes: printable keys are their lower-case ASCII code.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/platform/Platform.h"

namespace eng {

class World;

struct WindowOptions {
  std::string title = "Glow Run";
  int width = 540;  // window size in screen points; the drawable may be larger on high-DPI screens
  int height = 960;
  bool fullscreen = false;
  bool vsync = true;
  /// Samples per pixel of multisample anti-aliasing; where the display cannot give them the
  /// window is made without (0 asks for none). kMsaaAuto: 4 unless the GL renderer is a software
  /// one, where they cost about half the frame rate and a hundred MB of memory.
  static constexpr int kMsaaAuto = -1;
  int msaaSamples = kMsaaAuto;
  /// Write the drawn frame number `screenshotFrame` (1 = the first) to this PNG, then quit.
  std::string screenshotPath;
  long screenshotFrame = -1;
  /// When positive every frame counts as this many seconds (reproducible screenshots).
  double fixedFrameSeconds = 0;
  /// Record each frame's duration (waits for the GPU at every present; for benchmarks).
  bool measureFrames = false;
  /// Keep focus changes and minimising from the game (recording and replaying a session: the
  /// game sees a window that always has the focus).
  bool pinFocus = false;
};

/// Whether a GL_RENDERER string names a renderer that draws on the CPU (llvmpipe, softpipe, ...).
bool IsSoftwareRenderer(std::string_view glRenderer);

class SdlPlatform final : public Platform {
 public:
  /// Opens the window and its GL context. Null, with `why` filled, when there is no display,
  /// SDL video fails or GL 3.3 core cannot be had.
  static std::unique_ptr<SdlPlatform> Create(const WindowOptions& options, std::string* why = nullptr);
  /// Whether a window may be tried at all: an X11 or Wayland display, or SDL_VIDEODRIVER set
  /// (e.g. "offscreen" to render without a display). Fills `why` when not.
  static bool DisplayAvailable(std::string* why = nullptr);
  ~SdlPlatform() override;

  const char* Name() const override { return "sdl"; }
  bool IsHeadless() const override { return false; }
  bool PumpEvents(InputState& input) override;
  double Now() override;
  /// Writes a due screenshot, swaps, then waits for the target frame rate: Application's
  /// targetFrameRate() frames a second, -1 for vsync (60 without it), 0 for no wait. A late
  /// frame does not wait (FramePacer); with vsync on only a pinned rate adds waiting.
  void Present() override;
  double FixedFrameSeconds() const override;

  /// Gives `world` the GL renderer and sends it pause messages when the window is minimised.
  /// Destroy the world before this platform.
  void AttachRenderer(World& world);
  bool screenshotWritten() const;
  /// Samples per pixel the window's framebuffer has (0: no multisampling).
  int msaaSamples() const;
  /// Drawable size in pixels.
  int drawableWidth() const;
  int drawableHeight() const;
  /// Durations of presented frames in seconds of real time (with measureFrames).
  const std::vector<double>& frameSeconds() const;

  /// Keeps the next frame drawn for RunBareLoop.
  void CaptureNextFrame();
  /// Redraws the kept frame `frames` times as a plain GL loop (the same triangles and shaders,
  /// one draw call per object, no engine work) and returns each frame's seconds of real time.
  std::vector<double> RunBareLoop(long frames);
  /// Draw calls of one bare-loop frame (0 before a capture).
  int bareDrawCalls() const;

 private:
  struct Impl;
  explicit SdlPlatform(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
