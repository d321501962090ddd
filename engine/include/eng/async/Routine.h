#pragma once
// Routines: C++20 coroutines run by the world's scheduler on the main thread.
//
//   eng::Routine Blink(Ref<Light> l) { while (true) { co_await eng::WaitForSeconds(0.5f); ... } }
//   behaviour->StartRoutine(Blink(light));   // owned: stops when the behaviour is disabled
//   eng::Run(SaveLater());                   // free-standing task: runs to its end
//   co_await Child();                        // nested: runs inside the caller, stops with it
//
// Take coroutine parameters by value: a reference parameter bound to a temporary dangles after
// the first wait. g++ 12 miscompiles co_await inside a brace initialiser: await into a local.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <utility>

namespace eng {

class Behaviour;

namespace detail {

/// One started routine tree (a root coroutine and the children it is awaiting).
struct RoutineState {
  std::coroutine_handle<> root;
  Behaviour* owner = nullptr;  // null for a free-standing task
  std::uint64_t id = 0;
  std::size_t slot = 0;  // index in the scheduler's list of live states
  bool alive = true;     // false once finished or stopped; the frames are gone then
  bool running = false;  // inside resume()
  bool finished = false;
  bool stopRequested = false;
};

struct PromiseBase {
  std::shared_ptr<RoutineState> state;
  std::coroutine_handle<> continuation;  // the parent awaiting this one, if nested
};

}  // namespace detail

class [[nodiscard]] Routine {
 public:
  struct promise_type : detail::PromiseBase {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) return p.continuation;
        if (p.state) p.state->finished = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  /// Gives up ownership of the frame (the scheduler takes it).
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    handle_.promise().state = parent.promise().state;
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// A free-standing asynchronous sequence: the same coroutine type, started with Run().
using Task = Routine;

/// Names a started routine so it can be stopped; empty when the routine already ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  /// True while the routine has not ended or been stopped.
  bool running() const {
    auto s = state_.lock();
    return s && s->alive;
  }
  explicit operator bool() const { return running(); }
  std::shared_ptr<detail::RoutineState> state() const { return state_.lock(); }

 private:
  std::weak_ptr<detail::RoutineState> state_;
};

/// Starts `task` not tied to any component; it runs to its first wait at once and then to its end
/// (or until the world is torn down).
RoutineHandle Run(Task task);
/// Stops a free-standing task or an owned routine.
void Stop(const RoutineHandle& handle);

}  // namespace eng
