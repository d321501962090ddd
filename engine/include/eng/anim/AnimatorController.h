#pragma once
// The state machine an Animator runs: named parameters, states that play clips, and transitions
// with conditions. Built once in code and shared by every animator that uses it.
//   auto c = std::make_shared<AnimatorController>("Girl");
//   c->AddBool("Walk");
//   c->AddState({.name = "Idle", .clip = idle});
//   c->AddState({.name = "Walk", .clip = walk});
//   c->AddTransition({.from = "Idle", .to = "Walk", .conditions = {AnimatorCondition::If("Walk")}});
#include <memory>
#include <string>
#include <vector>

#include "eng/anim/AnimationClip.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode {
  If,         // bool true, or trigger set
  IfNot,      // bool false, or trigger not set
  Greater,    // float or int strictly above the threshold
  Less,       // float or int strictly below the threshold
  Equals,     // int equal to the threshold
  NotEquals,  // int not equal to the threshold
};

struct AnimatorCondition {
  ConditionMode mode = ConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;

  static AnimatorCondition If(std::string p) { return {ConditionMode::If, std::move(p)}; }
  static AnimatorCondition IfNot(std::string p) { return {ConditionMode::IfNot, std::move(p)}; }
  static AnimatorCondition Greater(std::string p, float v) { return {ConditionMode::Greater, std::move(p), v}; }
  static AnimatorCondition Less(std::string p, float v) { return {ConditionMode::Less, std::move(p), v}; }
  static AnimatorCondition Equals(std::string p, int v) { return {ConditionMode::Equals, std::move(p), float(v)}; }
  static AnimatorCondition NotEquals(std::string p, int v) { return {ConditionMode::NotEquals, std::move(p), float(v)}; }
};

struct AnimatorState {
  std::string name;
  AnimationClipRef clip;  // none: a state that moves no bones and lasts one second
  float speed = 1.0f;  // playback rate: clip seconds per game second
  /// A float parameter that multiplies `speed` (empty: none). Negative plays backwards: a looping
  /// clip wraps, a clip that does not loop stops at its start.
  std::string speedParameter;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  /// With an exit time the transition also waits for the state's normalized time to reach
  /// `exitTime` (for a looping clip and an exit time below 1, at that point of every pass).
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.15f;  // seconds of game time times |Animator::speed|; 0 switches at once
  /// Only for transitions from any state: whether it may restart the state it leads to.
  bool canTransitionToSelf = false;
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string controllerName = {}) : name(std::move(controllerName)) {}

  std::string name;

  /// Parameters. A second parameter with the same name replaces the first.
  void AddBool(const std::string& parameter, bool defaultValue = false);
  void AddTrigger(const std::string& parameter);
  void AddFloat(const std::string& parameter, float defaultValue = 0.0f);
  void AddInt(const std::string& parameter, int defaultValue = 0);
  /// The first state added is the default state until SetDefaultState names another.
  void AddState(AnimatorState state);
  void AddTransition(AnimatorTransition transition);
  void SetDefaultState(const std::string& state);

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  int ParameterIndex(std::string_view parameter) const;
  int StateIndex(std::string_view state) const;
  int defaultState() const;
  /// Bumped by every change; animators rebind when it moves.
  unsigned revision() const { return revision_; }

  // Names resolved to indices, built on first use after a change. For the Animator.
  struct Condition {
    ConditionMode mode;
    int parameter;
    AnimatorParameterType type;
    float threshold;
  };
  struct Transition {
    int from;  // -1: any state
    int to;
    std::vector<Condition> conditions;
    bool hasExitTime;
    float exitTime;
    float duration;
    bool canTransitionToSelf;
  };
  struct Compiled {
    std::vector<Transition> transitions;
    std::vector<std::vector<int>> fromState;  // per state, indices into transitions, in order
    std::vector<int> fromAny;
    std::vector<int> speedParameter;  // per state, float parameter index or -1
  };
  const Compiled& compiled() const;

 private:
  void AddParameter(AnimatorParameter p);
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::string defaultState_;
  unsigned revision_ = 1;
  mutable Compiled compiled_;
  mutable unsigned compiledRevision_ = 0;
};

}  // namespace eng
