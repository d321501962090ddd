/*
 * Moves values from a start to an end over time. The functions in Tweens build a TweenCore around
 * one lambda that reads the start value and one that writes the eased value, then hand it to the
 * current world's TweenManager, which shares ownership with the returned Tween handle. Advance
 * steps the running cores once per pass and sweeps out the killed ones afterwards. The start value
 * is read on the first step after the delay, or on completion if that comes sooner, so setters
 * chained onto the handle still take effect.
 */
#include "eng/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/World.h"

namespace eng {

namespace detail {

struct TweenCore {
  float duration = 0;
  float delay = 0;
  float delayElapsed = 0;
  float elapsed = 0;  // within the current loop
  Ease ease = Ease::OutQuad;
  std::optional<AnimationCurve> curve;
  int loops = 1;
  int loopsDone = 0;
  LoopType loopType = LoopType::Restart;
  bool realtime = false;
  bool paused = false;
  bool started = false;
  bool complete = false;
  bool killed = false;
  bool autoKill = true;
  bool inManager = false;
  // Used only for its address, to match in KillTarget and to tell whether a target was set.
  // Whether the object still lives is read from the token.
  const Object* targetId = nullptr;
  std::shared_ptr<LifeToken> target;
  std::function<void()> startup;           // reads start values
  std::function<void(float, int)> apply;  // eased progress, loops completed (for incremental)
  std::function<void()> onStart, onUpdate, onComplete, onKill;
  // Made on demand by TweenDoneSignal. It turns true on completion, on a kill and when the target
  // is gone, so whoever polls it stops waiting in each case.
  std::shared_ptr<bool> done;

  float Eased(float t) const { return curve ? curve->Evaluate(t) : EvaluateEase(ease, t); }
  bool TargetGone() const { return targetId && (!target || !target->object); }

  void Signal() {
    if (done) *done = true;
  }
  void DoKill() {
    if (killed) return;
    // Set before onKill runs, so a callback that kills this tween again returns at once instead of
    // recursing.
    killed = true;
    if (onKill) {
      // A copy is run because the callback may assign a new onKill through its handle, which would
      // destroy the function while it executes. The other callbacks are copied for the same
      // reason.
      auto fn = onKill;
      fn();
    }
    Signal();
  }
  void Start() {
    if (started) return;
    started = true;
    if (startup) startup();
    if (onStart) {
      auto fn = onStart;
      fn();
    }
  }
  void ApplyAt(float t) {
    // Odd loops of a Yoyo run backwards: with loopsDone 1 and t 0.25, p is 0.75. The flip comes
    // before the easing, so the way back retraces the same curve.
    bool backward = loopType == LoopType::Yoyo && (loopsDone % 2 == 1);
    float p = backward ? 1 - t : t;
    if (apply) apply(Eased(p), loopType == LoopType::Incremental ? loopsDone : 0);
  }
  void DoComplete() {
    if (killed || complete) return;
    if (TargetGone()) {
      // Completing a tween of a destroyed target must not write into it: die quietly instead.
      killed = true;
      Signal();
      return;
    }
    // A tween completed during its delay has not read its start value yet, and apply needs it.
    Start();
    // Goes to the last loop so the final value matches a normal run: a Yoyo with 2 loops gets
    // loopsDone 1, hence p 0, and ends where it began. An endless tween has no last loop and
    // finishes the current one.
    if (loops > 0) loopsDone = loops - 1;
    elapsed = duration;
    ApplyAt(1);
    if (onUpdate) {
      auto fn = onUpdate;
      fn();
    }
    // Set before onComplete, so calling Complete from inside the callback does nothing.
    complete = true;
    if (onComplete) {
      auto fn = onComplete;
      fn();
    }
    Signal();
    // With autoKill off the core stays in the manager's list, complete but not killed, and Advance
    // passes over it.
    if (autoKill) DoKill();
  }
  // Returns false once it is dead.
  void Step(float dt) {
    if (delayElapsed < delay) {
      delayElapsed += dt;
      if (delayElapsed < delay) return;
      // Time beyond the delay goes into the tween: with delay 0.5, 0.4 already waited and dt 0.3,
      // the first step moves by 0.2.
      dt = delayElapsed - delay;
    }
    Start();
    if (killed) return;
    elapsed += dt;
    // Must come before the loop below: with a zero duration, subtracting it would never end an
    // endless tween, and the progress would divide by zero.
    if (duration <= 0) {
      DoComplete();
      return;
    }
    // One long frame may cross several loops: with duration 1, loops 3 and elapsed 2.5, two are
    // taken off and the third stands at 0.5. The last loop is never subtracted, so its end reaches
    // DoComplete.
    while (elapsed >= duration && (loops < 0 || loopsDone + 1 < loops)) {
      elapsed -= duration;
      ++loopsDone;
    }
    if (elapsed >= duration) {
      DoComplete();
      return;
    }
    ApplyAt(elapsed / duration);
    if (onUpdate) {
      auto fn = onUpdate;
      fn();
    }
  }
};

std::shared_ptr<bool> TweenDoneSignal(TweenCore& core) {
  // Starts out true for a tween that has already ended, as a late caller could otherwise wait for
  // a signal that has passed.
  if (!core.done) core.done = std::make_shared<bool>(core.killed || core.complete);
  return core.done;
}

}  // namespace detail

using detail::TweenCore;

// A completed tween with autoKill on already counts as inactive inside its onComplete, so Kill
// does nothing there and DoComplete does the killing itself.
bool Tween::IsActive() const { return core_ && !core_->killed && !(core_->complete && core_->autoKill); }
bool Tween::IsPlaying() const { return IsActive() && !core_->paused && !core_->complete; }
bool Tween::IsComplete() const { return core_ && core_->complete; }
float Tween::Duration() const { return core_ ? core_->duration : 0; }
float Tween::Elapsed() const { return core_ ? core_->elapsed : 0; }

Tween& Tween::SetEase(Ease e) {
  if (core_) {
    core_->ease = e;
    // Eased prefers a curve whenever there is one, so an old curve would hide the new ease.
    core_->curve.reset();
  }
  return *this;
}
Tween& Tween::SetEase(AnimationCurve c) {
  if (core_) core_->curve = std::move(c);
  return *this;
}
Tween& Tween::SetDelay(float s) {
  if (core_) core_->delay = s;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    // Zero is taken as one loop; a negative count repeats until killed or completed.
    core_->loops = loops == 0 ? 1 : loops;
    core_->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUpdate(bool independent) {
  if (core_) core_->realtime = independent;
  return *this;
}
Tween& Tween::SetTarget(const Object* target) {
  if (core_) {
    core_->targetId = target;
    core_->target = target ? target->LifeToken() : nullptr;
  }
  return *this;
}
Tween& Tween::SetAutoKill(bool a) {
  if (core_) core_->autoKill = a;
  return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
  if (core_) core_->onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (core_) core_->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (core_) core_->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  if (core_) core_->onKill = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  if (complete) core_->DoComplete();
  // Returns early if DoComplete has already killed the tween; it matters when autoKill is off or
  // no completion was asked for.
  core_->DoKill();
}
void Tween::Complete() {
  if (core_ && !core_->killed) core_->DoComplete();
}
void Tween::Pause() {
  if (core_) core_->paused = true;
}
void Tween::Play() {
  if (core_) core_->paused = false;
}

TweenManager::TweenManager(World&) {}
TweenManager::~TweenManager() = default;

Tween TweenManager::Add(std::shared_ptr<TweenCore> core) {
  core->inManager = true;
  tweens_.push_back(core);
  return Tween(std::move(core));
}

void TweenManager::Advance(float dt, float unscaledDt) {
  // Tweens made by callbacks join the list and move from the next pass on.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    auto core = tweens_[i];  // keep alive through callbacks
    if (core->killed || core->paused || (core->complete && !core->autoKill)) continue;
    if (core->TargetGone()) {
      core->killed = true;  // quietly: no callbacks touch a destroyed target
      core->Signal();
      continue;
    }
    core->Step(core->realtime ? unscaledDt : dt);
  }
  // Removal waits until the pass is over, so kills made by callbacks do not shift the indices in
  // the loop above.
  std::erase_if(tweens_, [](const auto& c) { return c->killed; });
}

int TweenManager::KillTarget(const Object* target, bool complete) {
  int n = 0;
  // Walks a copy, since callbacks may add tweens and reallocate the list. The killed cores stay in
  // the list until the next Advance removes them.
  for (auto& c : std::vector(tweens_))
    if (!c->killed && c->targetId == target) {
      if (complete) c->DoComplete();
      c->DoKill();
      ++n;
    }
  return n;
}

void TweenManager::KillAll(bool complete) {
  for (auto& c : std::vector(tweens_)) {
    if (complete) c->DoComplete();
    c->DoKill();
  }
  tweens_.clear();
}

// Paused tweens and completed ones kept by autoKill off are counted too.
int TweenManager::ActiveCount() const {
  int n = 0;
  for (auto& c : tweens_) n += !c->killed;
  return n;
}

namespace Tweens {

namespace {
TweenManager& M() { return World::Current().tweens(); }

template <class V>
Tween ToImpl(std::function<V()> getter, std::function<void(V)> setter, V end, float duration) {
  auto core = std::make_shared<TweenCore>();
  core->duration = duration;
  // Shared by both lambdas: startup fills it and apply reads it on each step.
  auto from = std::make_shared<V>();
  core->startup = [getter, from] { *from = getter(); };
  core->apply = [setter, from, end](float e, int loop) {
    V delta = end - *from;
    // Each finished Incremental loop adds a whole delta: from 2 to 5 with e 0.5 and loop 2 gives 2
    // + 1.5 + 6 = 9.5.
    setter(*from + delta * e + delta * float(loop));
  };
  return M().Add(std::move(core));
}

Tween TransformTween(Transform& t, std::function<void()> startup, std::function<void(float, int)> apply,
                     float duration) {
  auto core = std::make_shared<TweenCore>();
  core->duration = duration;
  core->startup = std::move(startup);
  core->apply = std::move(apply);
  Tween tw = M().Add(std::move(core));
  // The lambdas hold a bare Transform pointer. Setting the target lets Advance and DoComplete
  // notice that it is gone before they call them.
  tw.SetTarget(&t);
  return tw;
}

Tween AxisMove(Transform& t, int axis, float end, float duration, bool local) {
  auto from = std::make_shared<float>();
  Transform* tp = &t;
  return TransformTween(
      t, [tp, from, axis, local] { *from = (local ? tp->localPosition() : tp->position())[axis]; },
      [tp, from, axis, end, local](float e, int) {
        // Reads the position afresh and replaces one component, so tweens on different axes of one
        // transform can run together.
        Vec3 p = local ? tp->localPosition() : tp->position();
        p[axis] = LerpUnclamped(*from, end, e);
        local ? tp->SetLocalPosition(p) : tp->SetPosition(p);
      },
      duration);
}

Tween MoveImpl(Transform& t, Vec3 end, float duration, bool local) {
  auto from = std::make_shared<Vec3>();
  Transform* tp = &t;
  return TransformTween(
      t, [tp, from, local] { *from = local ? tp->localPosition() : tp->position(); },
      [tp, from, end, local](float e, int) {
        Vec3 p = LerpUnclamped(*from, end, e);
        local ? tp->SetLocalPosition(p) : tp->SetPosition(p);
      },
      duration);
}

Tween RotateQuatImpl(Transform& t, Quat end, float duration, bool local) {
  auto from = std::make_shared<Quat>();
  Transform* tp = &t;
  return TransformTween(
      t, [tp, from, local] { *from = local ? tp->localRotation() : tp->rotation(); },
      [tp, from, end, local](float e, int) {
        // Slerp takes the shorter way round, so this never turns by more than 180 degrees between
        // the two rotations.
        Quat q = glm::slerp(*from, end, e);
        local ? tp->SetLocalRotation(q) : tp->SetRotation(q);
      },
      duration);
}

Tween RotateImpl(Transform& t, Vec3 end, float duration, RotateMode mode, bool local) {
  // Fast goes by quaternion and takes the short way. Otherwise the Euler angles are interpolated,
  // so going from 0 to 360 makes a full turn, which as quaternions would be no movement.
  if (mode == RotateMode::Fast) return RotateQuatImpl(t, QuatFromEuler(end), duration, local);
  auto from = std::make_shared<Vec3>();
  Transform* tp = &t;
  return TransformTween(
      t, [tp, from, local] { *from = local ? tp->localEulerAngles() : tp->eulerAngles(); },
      [tp, from, end, local](float e, int) {
        Quat q = QuatFromEuler(LerpUnclamped(*from, end, e));
        local ? tp->SetLocalRotation(q) : tp->SetRotation(q);
      },
      duration);
}

Tween JumpImpl(Transform& t, Vec3 end, float power, int jumps, float duration, bool local) {
  auto from = std::make_shared<Vec3>();
  Transform* tp = &t;
  jumps = std::max(jumps, 1);
  auto core = std::make_shared<TweenCore>();
  core->duration = duration;
  core->startup = [tp, from, local] { *from = local ? tp->localPosition() : tp->position(); };
  // The ground path follows the ease; each hop is a parabola over linear time (OutQuad up, InQuad
  // down), so the arcs stay symmetric whatever the ease.
  auto corePtr = core.get();
  core->apply = [tp, from, end, power, jumps, local, corePtr](float e, int) {
    Vec3 p = LerpUnclamped(*from, end, e);
    // DoComplete sets elapsed to the duration before its last apply, so this reaches 1 and the hop
    // height drops to zero on landing.
    float lt = corePtr->duration > 0 ? Clamp01(corePtr->elapsed / corePtr->duration) : 1.0f;
    float f = lt * float(jumps);
    f -= std::floor(f);
    if (lt >= 1.0f) f = 0;
    // The factor 4 makes the peak equal to power: with 2 jumps at lt 0.25, f is 0.5 and 4 * 0.5 *
    // 0.5 is 1.
    p.y += power * 4.0f * f * (1.0f - f);
    local ? tp->SetLocalPosition(p) : tp->SetPosition(p);
  };
  Tween tw = M().Add(std::move(core));
  tw.SetTarget(&t);
  return tw;
}
}  // namespace

Tween To(std::function<float()> g, std::function<void(float)> s, float end, float d) { return ToImpl<float>(g, s, end, d); }
Tween To(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, float d) { return ToImpl<Vec2>(g, s, end, d); }
Tween To(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float d) { return ToImpl<Vec3>(g, s, end, d); }
Tween To(std::function<Vec4()> g, std::function<void(Vec4)> s, Vec4 end, float d) { return ToImpl<Vec4>(g, s, end, d); }

Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
  auto core = std::make_shared<TweenCore>();
  // With no duration, the first step past the delay goes straight to DoComplete, which runs the
  // function and then kills the tween.
  core->duration = 0;
  core->delay = delay;
  core->realtime = ignoreTimeScale;
  core->onComplete = std::move(fn);
  return M().Add(std::move(core));
}

Tween Move(Transform& t, Vec3 end, float d) { return MoveImpl(t, end, d, false); }
Tween LocalMove(Transform& t, Vec3 end, float d) { return MoveImpl(t, end, d, true); }
Tween MoveX(Transform& t, float end, float d) { return AxisMove(t, 0, end, d, false); }
Tween MoveY(Transform& t, float end, float d) { return AxisMove(t, 1, end, d, false); }
Tween MoveZ(Transform& t, float end, float d) { return AxisMove(t, 2, end, d, false); }
Tween LocalMoveX(Transform& t, float end, float d) { return AxisMove(t, 0, end, d, true); }
Tween LocalMoveY(Transform& t, float end, float d) { return AxisMove(t, 1, end, d, true); }
Tween LocalMoveZ(Transform& t, float end, float d) { return AxisMove(t, 2, end, d, true); }
Tween Rotate(Transform& t, Vec3 end, float d, RotateMode m) { return RotateImpl(t, end, d, m, false); }
Tween LocalRotate(Transform& t, Vec3 end, float d, RotateMode m) { return RotateImpl(t, end, d, m, true); }
Tween RotateQuaternion(Transform& t, Quat end, float d) { return RotateQuatImpl(t, end, d, false); }
Tween LocalRotateQuaternion(Transform& t, Quat end, float d) { return RotateQuatImpl(t, end, d, true); }

Tween Scale(Transform& t, Vec3 end, float d) {
  auto from = std::make_shared<Vec3>();
  Transform* tp = &t;
  return TransformTween(
      t, [tp, from] { *from = tp->localScale(); },
      [tp, from, end](float e, int) { tp->SetLocalScale(LerpUnclamped(*from, end, e)); }, d);
}
Tween Scale(Transform& t, float end, float d) { return Scale(t, Vec3(end), d); }

Tween Jump(Transform& t, Vec3 end, float power, int n, float d) { return JumpImpl(t, end, power, n, d, false); }
Tween LocalJump(Transform& t, Vec3 end, float power, int n, float d) { return JumpImpl(t, end, power, n, d, true); }

// Null is refused because tweens without a target store null, and KillTarget would match them all.
int Kill(const Object* target, bool complete) { return target ? M().KillTarget(target, complete) : 0; }
void KillAll(bool complete) { M().KillAll(complete); }
int ActiveCount() { return M().ActiveCount(); }

}  // namespace Tweens

}  // namespace eng
