/*
 * Runs coroutines for a world. Start takes over a coroutine and runs it at once up to its first
 * suspension; the Wait methods then park its handle in the queue for what it waits on.
 * ResumeFixedStep and ResumeDue take entries out of those queues and pass them to Resume, which
 * calls Finish once the routine has ended or a stop was requested. Queue entries share ownership
 * of the routine's state, so a stopped routine may stay queued until its cleared alive flag gets
 * it skipped.
 */
#include "eng/async/Scheduler.h"

#include <algorithm>

#include "eng/core/Component.h"
#include "eng/core/Log.h"
#include "eng/core/World.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
  // Nothing throws across a frame: log and end this routine.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine ended by an exception: ", e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

Scheduler::Scheduler(World& world) : world_(world) {}
Scheduler::~Scheduler() { StopAll(); }

Scheduler& Scheduler::Current() { return World::Current().scheduler(); }

Scheduler::StatePtr Scheduler::Start(Routine routine, Behaviour* owner) {
  auto state = std::make_shared<detail::RoutineState>();
  auto handle = routine.Release();
  handle.promise().state = state;
  state->root = handle;
  state->owner = owner;
  state->id = nextId_++;
  state->slot = all_.size();
  all_.push_back(state);
  if (owner) owner->routines_.push_back(state);
  // The routine runs inside this call and may already end here, so the root, owner and slot that
  // Finish relies on must be set first. The state returned may therefore be dead.
  Resume({state, handle});
  return state;
}

void Scheduler::Resume(const Entry& e) {
  const StatePtr& s = e.state;
  if (!s->alive) return;
  s->running = true;
  std::coroutine_handle<> handle = e.handle;  // older libc++ resumes only through a non-const handle
  handle.resume();
  s->running = false;
  if (s->finished || s->stopRequested) Finish(s);
}

void Scheduler::Stop(const StatePtr& s) {
  if (!s || !s->alive) return;
  // A frame cannot be destroyed while its own code is executing, so Resume picks up the flag after
  // handle.resume() returns.
  if (s->running) s->stopRequested = true;  // destroyed once it next suspends
  else Finish(s);
}

void Scheduler::Finish(const StatePtr& s) {
  if (!s->alive) return;
  StatePtr keep = s;  // the vectors below may hold the last other reference
  // Cleared before anything is torn down, so a Stop or Finish reached again from the frame's
  // destructors returns at once.
  keep->alive = false;
  if (keep->owner) {
    auto& list = keep->owner->routines_;
    list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    keep->owner = nullptr;
  }
  std::size_t i = keep->slot;
  if (i < all_.size() && all_[i] == keep) {
    // Removes in constant time by moving the last entry into the gap: with slots 0 to 3, finishing
    // slot 1 moves entry 3 there and sets its slot to 1.
    if (i != all_.size() - 1) {
      all_[i] = std::move(all_.back());
      all_[i]->slot = i;
    }
    all_.pop_back();
  }
  // Comes last because destroying the frame runs the destructors of its locals, which must find
  // the lists above already consistent.
  auto root = std::exchange(keep->root, {});
  if (root) root.destroy();
}

void Scheduler::WaitGameTime(const StatePtr& s, std::coroutine_handle<> h, float seconds) {
  // The frame number lets DrainTimed hold back a wait of zero seconds: queued in frame 10, it
  // resumes in frame 11 at the earliest.
  gameTimed_.push({Time::timeAsDouble() + seconds, seq_++, world_.time().frameCount, {s, h}});
}

void Scheduler::WaitRealTime(const StatePtr& s, std::coroutine_handle<> h, float seconds) {
  realTimed_.push({world_.time().realtime + seconds, seq_++, world_.time().frameCount, {s, h}});
}

void Scheduler::WaitNextFrame(const StatePtr& s, std::coroutine_handle<> h) {
  nextFrame_.push_back({world_.time().frameCount, {s, h}});
}

// No frame number is kept, so the wait ends at the next ResumeFixedStep, even within the same
// frame.
void Scheduler::WaitFixedStep(const StatePtr& s, std::coroutine_handle<> h) { fixed_.push_back({s, h}); }

void Scheduler::WaitCondition(const StatePtr& s, std::coroutine_handle<> h, std::function<bool()> c) {
  conditions_.push_back({{s, h}, world_.time().frameCount, std::move(c)});
}

void Scheduler::WaitSignal(const StatePtr& s, std::coroutine_handle<> h, std::shared_ptr<bool> signal) {
  signals_.push_back({{s, h}, std::move(signal)});
}

void Scheduler::ResumeFixedStep() {
  fixedSwap_.clear();
  std::swap(fixed_, fixedSwap_);
  for (auto& e : fixedSwap_) Resume(e);
}

void Scheduler::DrainTimed(std::priority_queue<Timed, std::vector<Timed>, std::greater<>>& heap, double now,
                           long frame) {
  std::vector<Timed> notYet;  // due by time but awaited this very frame
  while (!heap.empty() && heap.top().at <= now) {
    Timed t = heap.top();
    heap.pop();
    if (!t.entry.state->alive) continue;
    if (t.frame >= frame) {
      // Set aside until the loop is done; pushed straight back, it would be on top again and the
      // loop would not end.
      notYet.push_back(std::move(t));
      continue;
    }
    Resume(t.entry);
  }
  for (auto& t : notYet) heap.push(std::move(t));
}

void Scheduler::ResumeDue() {
  const long frame = world_.time().frameCount;
  DrainTimed(gameTimed_, world_.time().time + 1e-6, frame);
  DrainTimed(realTimed_, world_.time().realtime + 1e-9, frame);

  nextFrameSwap_.clear();
  // Resumed routines may wait again and push into nextFrame_, so the loop walks a swapped-out
  // vector that does not grow under it.
  std::swap(nextFrame_, nextFrameSwap_);
  for (auto& [queuedAt, e] : nextFrameSwap_) {
    if (queuedAt < frame) Resume(e);
    else nextFrame_.push_back({queuedAt, e});
  }

  conditionsSwap_.clear();
  std::swap(conditions_, conditionsSwap_);
  for (auto& c : conditionsSwap_) {
    if (!c.entry.state->alive) continue;
    // The frame test comes first, so a condition is not evaluated in the frame it was queued.
    if (c.frame < frame && c.condition()) Resume(c.entry);
    else conditions_.push_back(std::move(c));
  }

  signalsSwap_.clear();
  std::swap(signals_, signalsSwap_);
  for (auto& sg : signalsSwap_) {
    if (!sg.entry.state->alive) continue;
    // Signals have no frame test: a routine resumed earlier in this call that waits on an already
    // set signal goes on right away.
    if (*sg.signal) Resume(sg.entry);
    else signals_.push_back(std::move(sg));
  }
}

void Scheduler::StopAll() {
  while (!all_.empty()) {
    // This copy keeps the state alive while Finish removes it from all_. Taking the last entry
    // also spares the move into a gap.
    StatePtr s = all_.back();
    s->running = false;
    Finish(s);
  }
  gameTimed_ = {};
  realTimed_ = {};
  nextFrame_.clear();
  fixed_.clear();
  conditions_.clear();
  signals_.clear();
}

int Scheduler::LiveCount() const { return static_cast<int>(all_.size()); }

RoutineHandle Run(Task task) {
  if (!task.valid()) return {};
  return RoutineHandle(Scheduler::Current().Start(std::move(task), nullptr));
}

void Stop(const RoutineHandle& handle) {
  if (auto s = handle.state()) Scheduler::Current().Stop(s);
}

}  // namespace eng
