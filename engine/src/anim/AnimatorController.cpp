/*
 * Collects the parameters, states and transitions of an animation graph by name and turns them on
 * demand into tables of indices. Every call that adds or changes something bumps a revision
 * counter, and compiled() rebuilds only when that counter differs from the one it last built from.
 * Names are resolved in that build and not when they are added, so parameters, states and
 * transitions may arrive in any order. References that fail to resolve are logged there, then
 * dropped or given a fallback.
 */
#include "eng/anim/AnimatorController.h"

#include "eng/core/Log.h"

namespace eng {

// A name added twice overwrites the earlier parameter in place, so names stay unique and indices
// already in use do not shift.
void AnimatorController::AddParameter(AnimatorParameter p) {
  ++revision_;
  for (AnimatorParameter& q : parameters_)
    if (q.name == p.name) {
      q = std::move(p);
      return;
    }
  parameters_.push_back(std::move(p));
}

void AnimatorController::AddBool(const std::string& parameter, bool defaultValue) {
  AddParameter({.name = parameter, .type = AnimatorParameterType::Bool, .defaultBool = defaultValue});
}
void AnimatorController::AddTrigger(const std::string& parameter) {
  AddParameter({.name = parameter, .type = AnimatorParameterType::Trigger});
}
void AnimatorController::AddFloat(const std::string& parameter, float defaultValue) {
  AddParameter({.name = parameter, .type = AnimatorParameterType::Float, .defaultFloat = defaultValue});
}
void AnimatorController::AddInt(const std::string& parameter, int defaultValue) {
  AddParameter({.name = parameter, .type = AnimatorParameterType::Int, .defaultInt = defaultValue});
}

void AnimatorController::AddState(AnimatorState state) {
  ++revision_;
  for (AnimatorState& s : states_)
    if (s.name == state.name) {
      s = std::move(state);
      return;
    }
  states_.push_back(std::move(state));
}

// Unlike parameters and states, transitions are not matched against earlier ones: adding the same
// one twice keeps both, in order.
void AnimatorController::AddTransition(AnimatorTransition transition) {
  ++revision_;
  transitions_.push_back(std::move(transition));
}

void AnimatorController::SetDefaultState(const std::string& state) {
  ++revision_;
  defaultState_ = state;
}

int AnimatorController::ParameterIndex(std::string_view parameter) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == parameter) return static_cast<int>(i);
  return -1;
}

int AnimatorController::StateIndex(std::string_view state) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == state) return static_cast<int>(i);
  return -1;
}

// Returns -1 only when there are no states; an unset or unknown default name falls back to state
// 0.
int AnimatorController::defaultState() const {
  if (states_.empty()) return -1;
  if (defaultState_.empty()) return 0;
  int i = StateIndex(defaultState_);
  return i >= 0 ? i : 0;
}

const AnimatorController::Compiled& AnimatorController::compiled() const {
  // Also keeps the warnings below to one round per revision. The returned reference is to the
  // cache itself, so its contents change when a later edit leads to a rebuild.
  if (compiledRevision_ == revision_) return compiled_;
  compiledRevision_ = revision_;
  Compiled c;
  c.fromState.resize(states_.size());
  if (!defaultState_.empty() && StateIndex(defaultState_) < 0)
    Log::Warning("AnimatorController '", name, "': default state '", defaultState_, "' does not exist; using '",
                 states_.empty() ? std::string() : states_[0].name, "'");
  for (const AnimatorState& s : states_) {
    int p = -1;
    if (!s.speedParameter.empty()) {
      p = ParameterIndex(s.speedParameter);
      if (p < 0 || parameters_[static_cast<std::size_t>(p)].type != AnimatorParameterType::Float) {
        Log::Warning("AnimatorController '", name, "': state '", s.name, "' speed parameter '", s.speedParameter,
                     "' is not a float parameter; ignored");
        p = -1;
      }
    }
    // Pushed for every state, -1 included, so that this list stays parallel to states_.
    c.speedParameter.push_back(p);
  }
  for (const AnimatorTransition& t : transitions_) {
    const std::string label = (t.from.empty() ? std::string("any state") : t.from) + " -> " + t.to;
    // Here a from of -1 can mean either any state or a name that was not found; the next check
    // drops the second kind, so afterwards it means any state.
    Transition r{.from = t.from.empty() ? -1 : StateIndex(t.from),
                 .to = StateIndex(t.to),
                 .hasExitTime = t.hasExitTime,
                 .exitTime = t.exitTime,
                 .duration = t.duration,
                 .canTransitionToSelf = t.canTransitionToSelf};
    if (r.to < 0 || (!t.from.empty() && r.from < 0)) {
      Log::Warning("AnimatorController '", name, "': transition ", label, " names a missing state; dropped");
      continue;
    }
    if (r.from < 0 && t.conditions.empty()) {
      // It would fire on every step.
      Log::Warning("AnimatorController '", name, "': transition ", label, " has no condition; dropped");
      continue;
    }
    bool ok = true;
    // One unknown parameter drops the whole transition, so a stored condition always has a valid
    // parameter index.
    for (const AnimatorCondition& cond : t.conditions) {
      int p = ParameterIndex(cond.parameter);
      if (p < 0) {
        Log::Warning("AnimatorController '", name, "': transition ", label, " tests unknown parameter '",
                     cond.parameter, "'; it never fires");
        ok = false;
        break;
      }
      r.conditions.push_back({cond.mode, p, parameters_[static_cast<std::size_t>(p)].type, cond.threshold});
    }
    if (!ok) continue;
    // Counts kept transitions, not authored ones: if the second of three is dropped, the third
    // gets index 1.
    int index = static_cast<int>(c.transitions.size());
    if (r.from < 0) c.fromAny.push_back(index);
    else c.fromState[static_cast<std::size_t>(r.from)].push_back(index);
    c.transitions.push_back(std::move(r));
  }
  compiled_ = std::move(c);
  return compiled_;
}

}  // namespace eng
