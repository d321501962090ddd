/*
 * Plays the states of a controller on the transforms below this object. Binding happens lazily:
 * public calls and Step go through EnsureBound, which rebuilds the bone map, parameter values and
 * current state when the controller is swapped or edited; writes made before there is a controller
 * are kept and replayed then. Each Step advances time and collects events, finishes or starts a
 * fade, writes the blended pose and last runs the event hooks. States, parameters and bones are
 * plain indices that hold only for the bound revision, so they must not be used before
 * EnsureBound.
 */
#include "eng/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "anim/AnimatorModule.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Transform.h"

namespace eng {

namespace {

// Clip times are summed from float frame steps: 25 steps of 0.02f fall just short of 0.5.
// Shifting both ends of every range by the same amount keeps consecutive ranges tiling exactly.
constexpr double kTimeSlack = 1e-6;
// The same kind of tolerance for times already divided by the clip length, used by the exit time
// tests.
constexpr double kNormalizedSlack = 1e-5;
// A clip far shorter than a frame would otherwise fire its events thousands of times per step.
constexpr long kMaxPassesPerStep = 8;

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

}  // namespace

// Only the mask is cleared; the value arrays keep stale data from the last step. A channel may be
// read only when its mask bit is set.
void Animator::Pose::Resize(std::size_t n) {
  if (mask.size() != n) {
    position.resize(n);
    rotation.resize(n);
    scale.resize(n);
    mask.resize(n);
  }
  std::fill(mask.begin(), mask.end(), static_cast<unsigned char>(0));
}

Animator::Animator() = default;

// An animator can be destroyed when there is no current world or no animator module, so both
// lookups are checked before it removes itself.
Animator::~Animator() {
  if (World* w = World::TryCurrent())
    if (auto* m = w->FindModule<AnimatorModule>()) m->Remove(this);
}

void Animator::OnEnable() { World::Current().Module<AnimatorModule>().Add(this); }

void Animator::OnDisable() {
  if (auto* m = World::Current().FindModule<AnimatorModule>()) m->Remove(this);
}

// True only the first time a key is seen by this animator. Callers prefix keys with their kind
// ("param:", "state:", "event:") so that a state and a parameter of the same name each get their
// warning.
bool Animator::WarnOnce(const std::string& key) { return warned_.insert(key).second; }

// ---- binding -------------------------------------------------------------------------------

bool Animator::EnsureBound() {
  if (!controller) return false;
  // The pointer is compared first: a different controller starts afresh, while a new revision of
  // the same one keeps what still matches by name.
  if (controller != bound_) Bind(BindMode::NewController);
  else if (controller->revision() != boundRevision_) Bind(BindMode::ControllerEdited);
  return true;
}

void Animator::ResolveBone(Bone& bone) {
  // An empty path means the animator's own object.
  Transform* t = bone.path.empty() ? &transform() : transform().Find(bone.path);
  if (!t) {
    bone.transform.Reset();
    return;
  }
  // A bone replaced by a new object at the same path brings its own rest pose.
  if (!bone.captured || bone.transform.Get() != t) {
    // The rest pose is read once per object, before the animator has written to it. Reading it
    // again on a later bind would capture an animated pose, and fades and Rebind would then use
    // the wrong values.
    bone.bindPosition = t->localPosition();
    bone.bindRotation = t->localRotation();
    bone.bindScale = t->localScale();
    bone.captured = true;
  }
  bone.transform.Reset(t);
}

// NewController and Rebind start in the default state with default parameters, while
// ControllerEdited carries values and the current state over by name. Rebind also looks up every
// known bone again and puts the bones back in their bind pose.
void Animator::Bind(BindMode mode) {
  const bool sameController = bound_ == controller;
  // Set before anything else because ApplyEarlyWrites, further down, calls the public setters:
  // their EnsureBound must find the controller already bound, or it would enter Bind again.
  bound_ = controller;
  boundRevision_ = controller->revision();
  const AnimatorController& c = *bound_;
  const auto& states = c.states();

  // Bones: every path any state's clip animates.
  if (mode == BindMode::Rebind)
    for (Bone& b : bones_) ResolveBone(b);
  // One map per state, parallel to its clip's tracks: entry j is the index in bones_ that track j
  // drives, or -1 if that bone is missing.
  trackBones_.assign(states.size(), {});
  for (std::size_t s = 0; s < states.size(); ++s) {
    const AnimationClip* clip = states[s].clip.get();
    if (!clip) continue;
    auto& map = trackBones_[s];
    int missing = 0;
    const std::string* firstMissing = nullptr;
    for (const BoneTrack& track : clip->tracks()) {
      // Bones are shared by path across all states, so two clips that move the same bone meet in
      // one entry and can be blended. Entries are only added, so existing indices stay valid.
      auto [it, added] = boneIndex_.try_emplace(track.path, bones_.size());
      if (added) {
        bones_.push_back({.path = track.path});
        ResolveBone(bones_.back());
      } else if (!bones_[it->second].transform) {
        // A bone that was missing at an earlier bind may exist by now, so it is looked up again.
        ResolveBone(bones_[it->second]);
      }
      const Bone& bone = bones_[it->second];
      if (bone.transform) {
        map.push_back(static_cast<int>(it->second));
      } else {
        // The placeholder keeps the map aligned with the tracks; leaving the entry out would shift
        // every later track onto the wrong bone.
        map.push_back(-1);
        if (!firstMissing) firstMissing = &track.path;
        ++missing;
      }
    }
    if (missing > 0 && warnedClips_.insert(clip).second)
      Log::Warning("Animator '", gameObject().name, "': clip '", clip->name, "' animates ", missing,
                   " missing bone(s) (first '", *firstMissing, "'); skipped");
  }

  // Parameters and state.
  std::vector<ParameterValue> old = std::move(values_);
  // Indices may mean something else after an edit, so the old names are saved before the lists are
  // refilled. They are the only link from old values to new ones.
  std::vector<std::string> oldNames = std::move(parameterNames_);
  std::string oldState =
      current_.state >= 0 && static_cast<std::size_t>(current_.state) < stateNames_.size() ? stateNames_[current_.state] : "";
  parameterNames_.clear();
  stateNames_.clear();
  for (const AnimatorParameter& p : c.parameters()) parameterNames_.push_back(p.name);
  for (const AnimatorState& s : states) stateNames_.push_back(s.name);
  ResetParameters();
  if (mode == BindMode::ControllerEdited && sameController) {
    // A parameter that moved from index 0 to index 2 keeps its value. Removed ones are dropped,
    // and new ones keep the defaults just set.
    for (std::size_t i = 0; i < oldNames.size(); ++i) {
      int j = c.ParameterIndex(oldNames[i]);
      if (j >= 0) values_[static_cast<std::size_t>(j)] = old[i];
    }
    int s = c.StateIndex(oldState);
    if (s >= 0) {
      current_.state = s;  // keeps its time
    } else {
      StartState(current_, c.defaultState(), 0.0f);
    }
  } else {
    StartState(current_, c.defaultState(), 0.0f);
  }
  // A running fade and undelivered events refer to the old set of states, so they are dropped in
  // every mode.
  fading_ = false;
  next_ = {};
  pending_.clear();
  // Must follow ResetParameters and the choice of the start state, since early writes override the
  // defaults and an early Play replaces the start state.
  ApplyEarlyWrites();

  if (mode == BindMode::Rebind)
    for (Bone& b : bones_)
      if (Transform* t = b.transform.Get()) {
        t->SetLocalPosition(b.bindPosition);
        t->SetLocalRotation(b.bindRotation);
        t->SetLocalScale(b.bindScale);
      }
}

void Animator::Rebind() {
  if (!controller) return;
  Bind(BindMode::Rebind);
}

void Animator::ResetParameters() {
  const auto& params = bound_->parameters();
  values_.assign(params.size(), {});
  for (std::size_t i = 0; i < params.size(); ++i) {
    values_[i].f = params[i].defaultFloat;
    values_[i].i = params[i].defaultInt;
    // A trigger starts unset whatever its defaultBool says; only a Bool takes that default.
    values_[i].b = params[i].type == AnimatorParameterType::Bool && params[i].defaultBool;
  }
}

// ---- parameters ----------------------------------------------------------------------------

int Animator::Parameter(std::string_view name, AnimatorParameterType type, bool triggerReadsAsBool) {
  // The result is an index into values_, or -1 for no controller, an unknown name or the wrong
  // type. Setters then do nothing and getters return zero or false.
  if (!EnsureBound()) return -1;
  int i = bound_->ParameterIndex(name);
  if (i >= 0) {
    AnimatorParameterType actual = bound_->parameters()[static_cast<std::size_t>(i)].type;
    if (actual == type || (triggerReadsAsBool && type == AnimatorParameterType::Bool &&
                           actual == AnimatorParameterType::Trigger))
      return i;
    if (WarnOnce("param:" + std::string(name)))
      Log::Warning("Animator '", gameObject().name, "': parameter '", name, "' is a ", TypeName(actual), ", not a ",
                   TypeName(type), "; ignored");
    return -1;
  }
  if (WarnOnce("param:" + std::string(name)))
    Log::Warning("Animator '", gameObject().name, "': no parameter '", name, "'; ignored");
  return -1;
}

// Keeps one entry per name, so a later write replaces an earlier one even if its type differs:
// SetTrigger followed by ResetTrigger leaves the trigger unset.
void Animator::Remember(std::string_view name, AnimatorParameterType type, ParameterValue value) {
  for (EarlyWrite& w : early_)
    if (w.name == name) {
      w.type = type;
      w.value = value;
      return;
    }
  early_.push_back({std::string(name), type, value});
}

const Animator::ParameterValue* Animator::Remembered(std::string_view name) const {
  for (const EarlyWrite& w : early_)
    if (w.name == name) return &w.value;
  return nullptr;
}

void Animator::ApplyEarlyWrites() {
  std::vector<EarlyWrite> writes = std::move(early_);
  early_.clear();
  for (const EarlyWrite& w : writes) {
    switch (w.type) {
      case AnimatorParameterType::Bool: SetBool(w.name, w.value.b); break;
      case AnimatorParameterType::Trigger:
        if (w.value.b) SetTrigger(w.name);
        else ResetTrigger(w.name);
        break;
      case AnimatorParameterType::Float: SetFloat(w.name, w.value.f); break;
      case AnimatorParameterType::Int: SetInteger(w.name, w.value.i); break;
    }
  }
  // Replayed after the parameters. The names are checked only now, so a mistake in an early call
  // is warned about here.
  if (!earlyPlay_.empty()) {
    std::string state = std::move(earlyPlay_);
    earlyPlay_.clear();
    Play(state, earlyPlayTime_);
  }
}

void Animator::SetBool(std::string_view name, bool value) {
  if (!controller) return Remember(name, AnimatorParameterType::Bool, {.b = value});
  if (int i = Parameter(name, AnimatorParameterType::Bool); i >= 0) values_[static_cast<std::size_t>(i)].b = value;
}
bool Animator::GetBool(std::string_view name) {
  if (!controller) return Remembered(name) && Remembered(name)->b;
  // Passing true lets a trigger be read as a bool; SetBool does not pass it and so refuses
  // triggers.
  int i = Parameter(name, AnimatorParameterType::Bool, true);
  return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
void Animator::SetTrigger(std::string_view name) {
  if (!controller) return Remember(name, AnimatorParameterType::Trigger, {.b = true});
  if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<std::size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (!controller) return Remember(name, AnimatorParameterType::Trigger, {.b = false});
  if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<std::size_t>(i)].b = false;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (!controller) return Remember(name, AnimatorParameterType::Float, {.f = value});
  if (int i = Parameter(name, AnimatorParameterType::Float); i >= 0) values_[static_cast<std::size_t>(i)].f = value;
}
float Animator::GetFloat(std::string_view name) {
  if (!controller) return Remembered(name) ? Remembered(name)->f : 0.0f;
  int i = Parameter(name, AnimatorParameterType::Float);
  return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (!controller) return Remember(name, AnimatorParameterType::Int, {.i = value});
  if (int i = Parameter(name, AnimatorParameterType::Int); i >= 0) values_[static_cast<std::size_t>(i)].i = value;
}
int Animator::GetInteger(std::string_view name) {
  if (!controller) return Remembered(name) ? Remembered(name)->i : 0;
  int i = Parameter(name, AnimatorParameterType::Int);
  return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}
// Unlike the getters, this asks without logging a warning for an unknown name.
bool Animator::HasParameter(std::string_view name) { return EnsureBound() && bound_->ParameterIndex(name) >= 0; }

// ---- states --------------------------------------------------------------------------------

float Animator::StateLength(int state) const {
  const AnimationClip* clip = bound_->states()[static_cast<std::size_t>(state)].clip.get();
  // No clip, or a single pose: one second, so exit times and normalized time stay meaningful.
  float len = clip ? clip->length() : 0.0f;
  return len > 0.0f ? len : 1.0f;
}

float Animator::StateSpeed(int state) const {
  const auto s = static_cast<std::size_t>(state);
  // Animator speed, state speed and the optional speed parameter multiply: 2 × 0.5 × -1 gives -1,
  // which plays backwards. A parameter index below 0 means the state has none.
  float v = speed * bound_->states()[s].speed;
  int p = bound_->compiled().speedParameter[s];
  if (p >= 0) v *= values_[static_cast<std::size_t>(p)].f;
  return v;
}

void Animator::StartState(Playing& p, int state, float normalizedTime) {
  p = {};
  p.state = state;
  if (state < 0) return;
  // Time is stored in seconds, so 0.5 in a 2 second clip starts at 1.0. Both times are equal, so
  // no exit point counts as passed yet.
  p.time = p.previousTime = double(normalizedTime) * StateLength(state);
}

void Animator::Play(std::string_view state, float normalizedTime) {
  if (!controller) {
    earlyPlay_ = state;
    earlyPlayTime_ = normalizedTime;
    return;
  }
  EnsureBound();
  int s = bound_->StateIndex(state);
  if (s < 0) {
    if (WarnOnce("state:" + std::string(state)))
      Log::Warning("Animator '", gameObject().name, "': no state '", state, "'; Play ignored");
    return;
  }
  // Cuts at once, even to the state already playing, and drops any fade. The bones change at the
  // next Step.
  StartState(current_, s, normalizedTime);
  fading_ = false;
  next_ = {};
}

AnimatorStateInfo Animator::Info(const Playing& p) const {
  AnimatorStateInfo info;
  if (p.state < 0 || !bound_) return info;
  const AnimatorState& s = bound_->states()[static_cast<std::size_t>(p.state)];
  info.name = s.name;
  info.length = StateLength(p.state);
  // Looping time is not wrapped, so this can exceed 1: 2.5 seconds into a 1 second loop gives 2.5.
  info.normalizedTime = static_cast<float>(p.time / info.length);
  info.speed = StateSpeed(p.state);
  info.loop = s.clip && s.clip->loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() {
  EnsureBound();
  return Info(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo() {
  EnsureBound();
  return fading_ ? Info(next_) : AnimatorStateInfo{};
}

// ---- stepping ------------------------------------------------------------------------------

void Animator::Advance(Playing& p, float deltaSeconds) {
  const AnimatorState& s = bound_->states()[static_cast<std::size_t>(p.state)];
  const double len = StateLength(p.state);
  const bool loop = s.clip && s.clip->loop;
  double from = p.time;
  double to = from + double(deltaSeconds) * StateSpeed(p.state);
  // A state that does not loop stops at either end. Once there, `from` equals `to`, so the last
  // event does not fire again on later steps.
  if (!loop) to = std::clamp(to, 0.0, len);
  if (s.clip && !s.clip->events().empty()) CollectEvents(p, from, to);
  p.previousTime = from;
  p.time = to;
  p.fresh = false;
}

void Animator::CollectEvents(const Playing& p, double from, double to) {
  const AnimationClip& clip = *bound_->states()[static_cast<std::size_t>(p.state)].clip;
  const auto& events = clip.events();
  const double len = StateLength(p.state);
  const bool forward = to >= from;
  // The range leaves out its start and includes its end, so an event on a step boundary fires
  // once. While `fresh` is set the start counts too, which lets an event at time 0 fire on entry.
  // If a step ends at 0.49999999, an event at 0.5 fires then, and the next step leaves it out.
  auto inRange = [&](double at) {
    if (forward) return (at > from + kTimeSlack || (p.fresh && at >= from - kTimeSlack)) && at <= to + kTimeSlack;
    return (at < from - kTimeSlack || (p.fresh && at <= from + kTimeSlack)) && at >= to - kTimeSlack;
  };
  auto visitPass = [&](double base) {
    auto check = [&](const AnimationEvent& e) {
      if (inRange(base + std::clamp(double(e.time), 0.0, len))) pending_.push_back({e, clip.name});
    };
    // Playing backwards visits the events in reverse, so they are queued in the order they are
    // passed.
    if (forward) std::for_each(events.begin(), events.end(), check);
    else std::for_each(events.rbegin(), events.rend(), check);
  };
  if (!clip.loop) {
    visitPass(0.0);
    return;
  }
  // Passes are numbered by floor(time / length); look one pass either side for the slack.
  long k0 = static_cast<long>(std::floor(from / len));
  // With length 1 and `to` at 0.9999999 the pass number is 0, yet an event at the start of pass 1
  // lies within the slack. That is why the loops also visit the next pass; inRange rejects what
  // does not belong.
  long k1 = static_cast<long>(std::floor(to / len));
  if (forward) {
    // Caps a huge step to its latest passes: from 0 to 100 with length 1, the loop starts at pass
    // 92 and events of earlier passes are dropped.
    k0 = std::max(k0 - 1, k1 - kMaxPassesPerStep);
    for (long k = k0; k <= k1 + 1; ++k) visitPass(double(k) * len);
  } else {
    k0 = std::min(k0 + 1, k1 + kMaxPassesPerStep);
    for (long k = k0; k >= k1 - 1; --k) visitPass(double(k) * len);
  }
}

bool Animator::ExitTimeReached(const Playing& p, float exitTime) const {
  const double len = StateLength(p.state);
  const double n0 = p.previousTime / len;
  const double n1 = p.time / len;
  const AnimationClip* clip = bound_->states()[static_cast<std::size_t>(p.state)].clip.get();
  // These cases count from the start of the state, so an exit time of 2.5 on a loop means two and
  // a half passes. Below 1, a loop offers its exit point again in each pass.
  if (!clip || !clip->loop || exitTime >= 1.0f) return n1 >= exitTime - kNormalizedSlack;
  if (n1 - std::floor(n1) >= exitTime - kNormalizedSlack) return true;
  // A long step can wrap past the point without stopping in the tail of the pass.
  return std::floor(n1 - exitTime + kNormalizedSlack) != std::floor(n0 - exitTime + kNormalizedSlack);
}

// All conditions must hold, and a transition with none passes at once. It only reads values;
// triggers are cleared in EvaluateTransitions once the transition is taken, so a failed attempt
// leaves them set.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
  for (const auto& c : t.conditions) {
    const ParameterValue& v = values_[static_cast<std::size_t>(c.parameter)];
    const bool isFloat = c.type == AnimatorParameterType::Float;
    const bool isInt = c.type == AnimatorParameterType::Int;
    // Bools and triggers become 1 or 0, so one comparison serves all types.
    const float number = isFloat ? v.f : isInt ? float(v.i) : (v.b ? 1.0f : 0.0f);
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::If: holds = number != 0.0f; break;
      case ConditionMode::IfNot: holds = number == 0.0f; break;
      case ConditionMode::Greater: holds = number > c.threshold; break;
      case ConditionMode::Less: holds = number < c.threshold; break;
      case ConditionMode::Equals:
        // Ints compare as ints against the rounded threshold, so 2.6 equals 3; Greater and Less
        // use the threshold unrounded.
        holds = isInt ? v.i == static_cast<int>(std::lround(c.threshold)) : number == c.threshold;
        break;
      case ConditionMode::NotEquals:
        holds = isInt ? v.i != static_cast<int>(std::lround(c.threshold)) : number != c.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::EvaluateTransitions() {
  const auto& compiled = bound_->compiled();
  auto attempt = [&](int index) {
    const auto& t = compiled.transitions[static_cast<std::size_t>(index)];
    // A negative `from` marks an any-state transition. Without this test it could restart its own
    // target on every step while its conditions hold.
    if (t.from < 0 && t.to == current_.state && !t.canTransitionToSelf) return false;
    if (t.hasExitTime && !ExitTimeReached(current_, t.exitTime)) return false;
    if (!ConditionsHold(t)) return false;
    // The transition consumes the triggers it tested, so no other transition sees them.
    for (const auto& c : t.conditions)
      if (c.type == AnimatorParameterType::Trigger) values_[static_cast<std::size_t>(c.parameter)].b = false;
    if (t.duration <= 0.0f) {
      StartState(current_, t.to, 0.0f);
    } else {
      // current_ stays the source until the fade ends; Step then moves next_ into it.
      StartState(next_, t.to, 0.0f);
      fading_ = true;
      fadeDuration_ = t.duration;
      fadeElapsed_ = 0.0f;
    }
    return true;
  };
  // Any-state transitions come first, then those of the current state. The first that passes wins,
  // so list order is priority and at most one is taken per call.
  for (int i : compiled.fromAny)
    if (attempt(i)) return;
  for (int i : compiled.fromState[static_cast<std::size_t>(current_.state)])
    if (attempt(i)) return;
}

void Animator::Step(float deltaSeconds) {
  // Everything below indexes by current_.state, so a controller without a start state stops here.
  if (!EnsureBound() || current_.state < 0) return;
  Advance(current_, deltaSeconds);
  if (fading_) {
    Advance(next_, deltaSeconds);
    // Only the animator's own speed scales the fade, not that of the states. abs lets it finish
    // when playing backwards, and speed 0 freezes it.
    fadeElapsed_ += deltaSeconds * std::abs(speed);
    if (fadeElapsed_ >= fadeDuration_ - 1e-6f) {
      // The target keeps the time it gained while fading in, so its clip runs on without a jump.
      current_ = next_;
      next_ = {};
      fading_ = false;
    }
  }
  // No transition is tested during a fade, so it cannot be interrupted by one. A fade that ended
  // just above may be followed by a new transition in the same step.
  if (!fading_) EvaluateTransitions();
  WritePose();
  // Last, so hooks see the new pose, and because a hook may destroy this animator: nothing may
  // touch members after it.
  DispatchEvents();
}

void Animator::Sample(const Playing& p, Pose& pose) const {
  const AnimationClip* clip = bound_->states()[static_cast<std::size_t>(p.state)].clip.get();
  if (!clip) return;
  const double len = StateLength(p.state);
  // floor also wraps negative time: -0.25 in a 1 second loop becomes 0.75.
  double t = clip->loop ? p.time - std::floor(p.time / len) * len : std::clamp(p.time, 0.0, len);
  const float local = static_cast<float>(t);
  const auto& tracks = clip->tracks();
  const auto& map = trackBones_[static_cast<std::size_t>(p.state)];
  // Tracks added to the clip after binding wait for Rebind.
  const std::size_t n = std::min(map.size(), tracks.size());
  for (std::size_t j = 0; j < n; ++j) {
    const int b = map[j];
    if (b < 0) continue;
    const auto bi = static_cast<std::size_t>(b);
    const BoneTrack& track = tracks[j];
    if (!track.position.empty()) {
      pose.position[bi] = AnimationClip::Sample(track.position, local);
      pose.mask[bi] |= kPos;
    }
    if (!track.rotation.empty()) {
      pose.rotation[bi] = AnimationClip::Sample(track.rotation, local);
      pose.mask[bi] |= kRot;
    }
    if (!track.scale.empty()) {
      pose.scale[bi] = AnimationClip::Sample(track.scale, local);
      pose.mask[bi] |= kScale;
    }
  }
}

void Animator::WritePose() {
  const std::size_t n = bones_.size();
  a_.Resize(n);
  Sample(current_, a_);
  float w = 0.0f;
  if (fading_) {
    b_.Resize(n);
    Sample(next_, b_);
    w = fadeDuration_ > 0.0f ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char ma = a_.mask[i];
    // b_ still holds the masks of the last fade, so they count only while fading.
    const unsigned char mb = fading_ ? b_.mask[i] : 0;
    // A bone that neither side animates is not written and stays where it was, rather than going
    // back to its bind pose.
    if (!(ma | mb)) continue;
    Transform* t = bones_[i].transform.Get();
    if (!t) continue;
    const Bone& bone = bones_[i];
    if (!fading_) {
      if (ma & kPos) t->SetLocalPosition(a_.position[i]);
      if (ma & kRot) t->SetLocalRotation(a_.rotation[i]);
      if (ma & kScale) t->SetLocalScale(a_.scale[i]);
      continue;
    }
    // A channel only one side animates blends against the bind pose, as if the other held it.
    if ((ma | mb) & kPos) {
      // At weight 0.25, a keyed position of 0 on the old side and a bind position of 4 on the new
      // side give 1.
      Vec3 pa = (ma & kPos) ? a_.position[i] : bone.bindPosition;
      Vec3 pb = (mb & kPos) ? b_.position[i] : bone.bindPosition;
      t->SetLocalPosition(glm::mix(pa, pb, w));
    }
    if ((ma | mb) & kRot) {
      Quat ra = (ma & kRot) ? a_.rotation[i] : bone.bindRotation;
      Quat rb = (mb & kRot) ? b_.rotation[i] : bone.bindRotation;
      t->SetLocalRotation(glm::slerp(ra, rb, w));
    }
    if ((ma | mb) & kScale) {
      Vec3 sa = (ma & kScale) ? a_.scale[i] : bone.bindScale;
      Vec3 sb = (mb & kScale) ? b_.scale[i] : bone.bindScale;
      t->SetLocalScale(glm::mix(sa, sb, w));
    }
  }
}

// ---- events --------------------------------------------------------------------------------

void Animator::AddEventHook(const std::string& function, EventHook hook, const Object* owner) {
  if (!hook) return;
  // Holds the owner's life token rather than a pointer to the owner, so DispatchEvents can tell
  // that the owner is gone. A hook without an owner stays for good.
  hooks_.push_back({.function = function, .fn = std::move(hook), .owner = owner ? owner->LifeToken() : nullptr});
}

void Animator::AddEventHook(const std::string& function, std::function<void()> hook, const Object* owner) {
  if (!hook) return;
  AddEventHook(function, EventHook([h = std::move(hook)](const AnimationEvent&) { h(); }), owner);
}

void Animator::RemoveEventHooks(const Object* owner) {
  if (!owner) return;
  const auto& token = owner->LifeToken();
  std::erase_if(hooks_, [&](const Hook& h) { return h.owner == token; });
}

void Animator::DispatchEvents() {
  if (pending_.empty()) return;
  std::vector<PendingEvent> events;
  // Taken out before any hook runs, since a hook that sets a parameter may cause a new bind, which
  // clears pending_.
  events.swap(pending_);
  Ref<Animator> self(this);
  std::vector<EventHook> calls;
  for (const PendingEvent& pe : events) {
    // Copied first: a hook may add or remove hooks.
    calls.clear();
    for (const Hook& h : hooks_)
      if (h.function == pe.event.function && (!h.owner || h.owner->object)) calls.push_back(h.fn);
    if (calls.empty()) {
      if (WarnOnce("event:" + pe.event.function))
        Log::Warning("Animator '", gameObject().name, "': animation event '", pe.event.function, "' of clip '",
                     pe.clip, "' has no hook; ignored");
      continue;
    }
    for (const EventHook& fn : calls) fn(pe.event);
    // A hook may have destroyed this animator. The events and calls are locals and outlive it, but
    // the next round would read hooks_.
    if (!self) return;
  }
  // Hooks of dead owners are removed only here, when hooks_ is not being walked.
  std::erase_if(hooks_, [](const Hook& h) { return h.owner && !h.owner->object; });
}

}  // namespace eng
