#pragma once
// Things a routine can co_await. All resume on the main thread at step 4 of a later frame,
// except WaitForFixedUpdate (after the next fixed step's FixedUpdate).
#include <coroutine>
#include <functional>

#include "eng/async/Routine.h"
#include "eng/async/Scheduler.h"

namespace eng {

/// Resumes once `seconds` of game time have passed (never in the frame it was awaited).
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  template <class P> void await_suspend(std::coroutine_handle<P> h) {
    Scheduler::Current().WaitGameTime(h.promise().state, h, seconds);
  }
  void await_resume() const noexcept {}
};

/// `milliseconds` of game time, for sequences written in milliseconds.
inline WaitForSeconds Delay(int milliseconds) { return WaitForSeconds(milliseconds / 1000.0f); }

/// Resumes once `seconds` of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  template <class P> void await_suspend(std::coroutine_handle<P> h) {
    Scheduler::Current().WaitRealTime(h.promise().state, h, seconds);
  }
  void await_resume() const noexcept {}
};

/// Resumes at step 4 of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  template <class P> void await_suspend(std::coroutine_handle<P> h) {
    Scheduler::Current().WaitNextFrame(h.promise().state, h);
  }
  void await_resume() const noexcept {}
};

/// Resumes after FixedUpdate of the next fixed step (before that step's physics).
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  template <class P> void await_suspend(std::coroutine_handle<P> h) {
    Scheduler::Current().WaitFixedStep(h.promise().state, h);
  }
  void await_resume() const noexcept {}
};

/// Resumes at the first frame's step 4 in which `condition` is true (checked once per frame).
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  template <class P> void await_suspend(std::coroutine_handle<P> h) {
    Scheduler::Current().WaitCondition(h.promise().state, h, condition);
  }
  void await_resume() const noexcept {}
};

/// Resumes at the first frame's step 4 in which `condition` is false (checked once per frame).
struct WaitWhile {
  std::function<bool()> condition;
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return !condition(); }
  template <class P> void await_suspend(std::coroutine_handle<P> h) {
    auto c = condition;
    Scheduler::Current().WaitCondition(h.promise().state, h, [c] { return !c(); });
  }
  void await_resume() const noexcept {}
};

}  // namespace eng
