#pragma once
// Tweens: values, positions, rotations, scales and jump arcs eased over time.
//   Tweens::Move(t, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
// A tween starts on the first tween pass after it was made (after its delay), reading its
// start value then. A tween whose target has been destroyed dies quietly.
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "eng/core/Math.h"
#include "eng/tween/Ease.h"

namespace eng {

class Object;
class Transform;
class World;

enum class LoopType { Restart, Yoyo, Incremental };
enum class RotateMode { Fast, FastBeyond360 };

namespace detail {
struct TweenCore;
}

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  /// Not killed, and not completed-and-killed.
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  /// Seconds of one loop, on the tween's clock (game time, or real time with SetUpdate(true)).
  float Duration() const;
  /// Seconds into the current loop on the same clock; the delay is not counted.
  float Elapsed() const;

  Tween& SetEase(Ease ease);
  Tween& SetEase(AnimationCurve curve);
  /// Seconds before it starts, on the tween's own clock (game or real time, as SetUpdate says).
  Tween& SetDelay(float seconds);
  /// Number of passes; -1 loops forever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// true: runs on real time, independent of the time scale.
  Tween& SetUpdate(bool independentOfTimeScale);
  /// The tween dies quietly when `target` is destroyed; Tweens::Kill(target) finds it.
  Tween& SetTarget(const Object* target);
  Tween& SetAutoKill(bool autoKill);
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  /// Stops it; with `complete` it first jumps to its end and runs OnComplete.
  void Kill(bool complete = false);
  /// Jumps to the end, runs OnComplete, then dies (unless auto-kill is off).
  void Complete();
  void Pause();
  void Play();

  // co_await tween: resumes once it completed or was killed.
  bool await_ready() const { return !IsActive(); }
  template <class P> void await_suspend(std::coroutine_handle<P> h) { Suspend(h.promise().state, h); }
  void await_resume() const {}

  const std::shared_ptr<detail::TweenCore>& core() const { return core_; }
  explicit operator bool() const { return IsActive(); }

 private:
  template <class S> void Suspend(const std::shared_ptr<S>& s, std::coroutine_handle<> h);
  std::shared_ptr<detail::TweenCore> core_;
};

class TweenManager {
 public:
  explicit TweenManager(World& world);
  ~TweenManager();

  Tween Add(std::shared_ptr<detail::TweenCore> core);
  /// Step 4: moves every tween on by `dt` game seconds or `unscaledDt` real seconds.
  void Advance(float dt, float unscaledDt);
  int KillTarget(const Object* target, bool complete);
  void KillAll(bool complete);
  int ActiveCount() const;

 private:
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

// Every `duration` and `delay` is in seconds of game time (of real time once SetUpdate asks for
// it); positions are in world units (metres), angles in degrees. Each tween starts at the next
// tween pass (step 4 of a frame).
namespace Tweens {

/// A float from getter() (read when it starts) to `end`.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
Tween To(std::function<Vec4()> getter, std::function<void(Vec4)> setter, Vec4 end, float duration);
/// Calls `fn` after `delay` seconds (game time, or real time with ignoreTimeScale).
Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);

// Transform tweens; each targets its transform.
Tween Move(Transform& t, Vec3 end, float duration);
Tween LocalMove(Transform& t, Vec3 end, float duration);
Tween MoveX(Transform& t, float end, float duration);
Tween MoveY(Transform& t, float end, float duration);
Tween MoveZ(Transform& t, float end, float duration);
Tween LocalMoveX(Transform& t, float end, float duration);
Tween LocalMoveY(Transform& t, float end, float duration);
Tween LocalMoveZ(Transform& t, float end, float duration);
/// To Euler angles `end` (degrees): Fast takes the shortest way, FastBeyond360 turns through
/// every degree between the current and the end angles.
Tween Rotate(Transform& t, Vec3 end, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& t, Vec3 end, float duration, RotateMode mode = RotateMode::Fast);
Tween RotateQuaternion(Transform& t, Quat end, float duration);
Tween LocalRotateQuaternion(Transform& t, Quat end, float duration);
Tween Scale(Transform& t, Vec3 end, float duration);
Tween Scale(Transform& t, float end, float duration);
/// Arcs to `end` in `numJumps` hops of height `jumpPower` metres; the ease applies to the ground
/// path.
Tween Jump(Transform& t, Vec3 end, float jumpPower, int numJumps, float duration);
Tween LocalJump(Transform& t, Vec3 end, float jumpPower, int numJumps, float duration);

/// Kills every tween on `target`; returns how many.
int Kill(const Object* target, bool complete = false);
void KillAll(bool complete = false);
int ActiveCount();

}  // namespace Tweens

}  // namespace eng

#include "eng/async/Scheduler.h"

namespace eng {
namespace detail {
std::shared_ptr<bool> TweenDoneSignal(TweenCore& core);
}
template <class S> void Tween::Suspend(const std::shared_ptr<S>& s, std::coroutine_handle<> h) {
  Scheduler::Current().WaitSignal(s, h, detail::TweenDoneSignal(*core_));
}
}  // namespace eng
