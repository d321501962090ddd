#pragma once
// Resumes suspended routines when what they wait for has happened. One per world.
#include <coroutine>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

#include "eng/async/Routine.h"

namespace eng {

class World;

class Scheduler {
 public:
  explicit Scheduler(World& world);
  ~Scheduler();
  static Scheduler& Current();

  using StatePtr = std::shared_ptr<detail::RoutineState>;

  /// Takes ownership of `routine`'s frame and runs it to its first wait.
  StatePtr Start(Routine routine, Behaviour* owner);
  /// Ends a routine: its frames are destroyed now, or right after it next suspends if it is running.
  void Stop(const StatePtr& state);

  /// Resumes `h` at step 4 of the first later frame at which `seconds` of game time have passed.
  void WaitGameTime(const StatePtr& s, std::coroutine_handle<> h, float seconds);
  /// As WaitGameTime, in seconds of real time (the time scale does not slow it).
  void WaitRealTime(const StatePtr& s, std::coroutine_handle<> h, float seconds);
  /// Resumes `h` at step 4 of the next frame.
  void WaitNextFrame(const StatePtr& s, std::coroutine_handle<> h);
  /// Resumes `h` after FixedUpdate of the next fixed step.
  void WaitFixedStep(const StatePtr& s, std::coroutine_handle<> h);
  /// Resumes `h` at step 4 of the first frame in which `condition` holds (asked once a frame).
  void WaitCondition(const StatePtr& s, std::coroutine_handle<> h, std::function<bool()> condition);
  /// Resumes `h` at step 4 of the first frame in which `*signal` is set (tween and scene-load
  /// completion).
  void WaitSignal(const StatePtr& s, std::coroutine_handle<> h, std::shared_ptr<bool> signal);

  /// Step 2: routines waiting for the fixed step.
  void ResumeFixedStep();
  /// Step 4: routines whose wait is over.
  void ResumeDue();
  /// Stops every routine and task (world teardown).
  void StopAll();

  int LiveCount() const;

 private:
  struct Entry {
    StatePtr state;
    std::coroutine_handle<> handle;
  };
  struct Timed {
    double at;
    std::uint64_t seq;
    long frame;
    Entry entry;
    bool operator>(const Timed& o) const { return at != o.at ? at > o.at : seq > o.seq; }
  };
  struct Conditional {
    Entry entry;
    long frame;
    std::function<bool()> condition;
  };
  struct Signalled {
    Entry entry;
    std::shared_ptr<bool> signal;
  };
  void Resume(const Entry& e);
  void Finish(const StatePtr& s);
  void DrainTimed(std::priority_queue<Timed, std::vector<Timed>, std::greater<>>& heap, double now, long frame);

  World& world_;
  std::uint64_t seq_ = 0;
  std::uint64_t nextId_ = 1;
  std::priority_queue<Timed, std::vector<Timed>, std::greater<>> gameTimed_, realTimed_;
  std::vector<std::pair<long, Entry>> nextFrame_, nextFrameSwap_;
  std::vector<Entry> fixed_, fixedSwap_;
  std::vector<Conditional> conditions_, conditionsSwap_;
  std::vector<Signalled> signals_, signalsSwap_;
  std::vector<StatePtr> all_;   // every live state, for teardown
};

}  // namespace eng
