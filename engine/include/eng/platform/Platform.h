#pragma once
// A platform backend: the source of events, real time and frame presentation. The app loop is
// the same for the window backend and the headless one.
#include <functional>
#include <memory>
#include <string>

namespace eng {

class InputState;
class World;

class Platform {
 public:
  virtual ~Platform() = default;
  virtual const char* Name() const = 0;
  virtual bool IsHeadless() const = 0;
  /// Feeds this frame's events into `input`; false when the player closed the window.
  virtual bool PumpEvents(InputState& input) = 0;
  /// Seconds of real time on a monotonic clock (any origin: only differences count).
  virtual double Now() = 0;
  /// Shows the frame just rendered, waiting for the target rate when there is one.
  virtual void Present() {}
  /// When positive, every frame counts as exactly this many seconds instead of the real time.
  virtual double FixedFrameSeconds() const { return 0; }
};

/// Advances time by a fixed step per frame as fast as the machine allows; draws nothing.
class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(double frameSeconds = 1.0 / 60.0) : step_(frameSeconds) {}
  const char* Name() const override { return "headless"; }
  bool IsHeadless() const override { return true; }
  bool PumpEvents(InputState&) override { return true; }
  double Now() override;
  double FixedFrameSeconds() const override { return step_; }

 private:
  double step_;
};

struct LoopOptions {
  /// Stop after this many frames (-1: until quit). The callbacks' `frame` is Time::frameCount:
  /// of the frame about to run before it, of the frame just run after it.
  long maxFrames = -1;
  /// Called before each frame's events (scripted input, bots).
  std::function<void(World&, long frame)> beforeFrame;
  /// Called after each frame; return false to stop.
  std::function<bool(World&, long frame)> afterFrame;
  /// Real frames longer than this many seconds are counted as this long (a stalled process must not leap).
  double maxFrameSeconds = 0.1;
  /// Called once when the loop has ended, with the frames run. In the browser RunLoop returns at
  /// once (the page owns the loop and calls each frame), so what follows the loop goes here.
  std::function<void(long frames)> onEnd;
};

/// Runs frames until the platform closes, Application::Quit, afterFrame says stop, or maxFrames,
/// then calls onEnd. Returns the number of frames run. In the browser it returns 0 at once and
/// the page runs the frames: world, platform and what the callbacks use must outlive the caller.
long RunLoop(World& world, Platform& platform, const LoopOptions& options);

}  // namespace eng
