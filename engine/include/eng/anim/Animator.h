#pragma once
// Animator: runs an AnimatorController on the bones (Transforms) below its object, once per
// frame after Update and the tweens, on game time.
//
// Bones are found by path when the animator first binds (on its first step or first parameter
// call) and cached; Rebind finds them again. Only channels a playing clip animates are written,
// so code may move other bones freely. A disabled animator writes nothing: the pose stays where
// it is (the ragdoll takes over) and its state resumes when it is enabled again.
//
// Animation events call hooks registered by name on the animator:
//   animator->AddEventHook("CompleteAction", [this] { DoneAction(); }, this);
// Events fire once per pass when the clip time crosses them, in either direction, also across a
// loop's wrap. During a cross-fade both the state being left and the state being entered fire
// their events, so an event near the end of a clip is not lost to the fade. Hooks run after the
// step's pose is written; what they change takes effect on the next step.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "eng/anim/AnimatorController.h"
#include "eng/core/Component.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"

namespace eng {

struct AnimatorStateInfo {
  std::string name;
  /// Time over length: grows past 1 on later passes of a looping clip, below 0 when it runs backwards.
  float normalizedTime = 0.0f;
  float length = 0.0f;  // seconds
  float speed = 0.0f;   // effective playback rate (negative: backwards)
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Behaviour {
 public:
  Animator();
  ~Animator() override;

  /// Shared by every animator that uses it; replacing it rebinds on the next step.
  std::shared_ptr<AnimatorController> controller;
  /// Unitless factor on every state's speed and on the cross-fade clock (its size, for the fade).
  float speed = 1.0f;

  // Parameters by name. An unknown name (or one of another type) logs one warning per name.
  // Writes made before a controller is assigned are kept and applied when it binds, since a
  // component's creation hook may run before the scene builder sets the controller.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name);  // also reads whether a trigger is set
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name);
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name);
  bool HasParameter(std::string_view name);

  /// Jumps to `state` at `normalizedTime` (a fraction of the clip's length) without a fade (a running fade is dropped). Before a
  /// controller is assigned, the last such call is kept for the binding.
  void Play(std::string_view state, float normalizedTime = 0.0f);
  /// Default state at time 0, default parameter values, bones found again and put back in the
  /// bind pose captured when the animator first bound.
  void Rebind();

  AnimatorStateInfo GetCurrentAnimatorStateInfo();
  /// The state being faded into; empty while not in a transition.
  AnimatorStateInfo GetNextAnimatorStateInfo();
  bool IsInTransition() const { return fading_; }

  using EventHook = std::function<void(const AnimationEvent&)>;
  /// Runs `hook` for every event named `function`; with an `owner`, only while the owner lives.
  void AddEventHook(const std::string& function, EventHook hook, const Object* owner = nullptr);
  void AddEventHook(const std::string& function, std::function<void()> hook, const Object* owner = nullptr);
  /// Drops every hook of `owner`.
  void RemoveEventHooks(const Object* owner);

  /// Advances by `deltaSeconds` of game time and writes the pose. The frame calls this; tests
  /// and tools may too.
  void Step(float deltaSeconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Playing {
    int state = -1;
    double time = 0.0;  // seconds; unbounded for a looping clip
    double previousTime = 0.0;
    bool fresh = true;  // events exactly at the start time still fire
  };
  struct Bone {
    std::string path;
    Ref<Transform> transform;
    Vec3 bindPosition{0.0f};
    Quat bindRotation{1, 0, 0, 0};
    Vec3 bindScale{1.0f};
    bool captured = false;
  };
  struct ParameterValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct Hook {
    std::string function;
    EventHook fn;
    std::shared_ptr<detail::LifeToken> owner;  // null: lives as long as the animator
  };
  struct EarlyWrite {
    std::string name;
    AnimatorParameterType type;
    ParameterValue value;
  };
  struct PendingEvent {
    AnimationEvent event;
    std::string clip;
  };
  enum : unsigned char { kPos = 1, kRot = 2, kScale = 4 };
  struct Pose {
    std::vector<Vec3> position;
    std::vector<Quat> rotation;
    std::vector<Vec3> scale;
    std::vector<unsigned char> mask;
    void Resize(std::size_t n);
  };

  enum class BindMode { NewController, ControllerEdited, Rebind };
  bool EnsureBound();
  void Bind(BindMode mode);
  void ResolveBone(Bone& bone);
  bool WarnOnce(const std::string& key);
  void ResetParameters();
  int Parameter(std::string_view name, AnimatorParameterType type, bool triggerReadsAsBool = false);
  void Remember(std::string_view name, AnimatorParameterType type, ParameterValue value);
  const ParameterValue* Remembered(std::string_view name) const;
  void ApplyEarlyWrites();
  void StartState(Playing& p, int state, float normalizedTime);
  void Advance(Playing& p, float deltaSeconds);
  void CollectEvents(const Playing& p, double from, double to);
  bool ConditionsHold(const AnimatorController::Transition& t) const;
  bool ExitTimeReached(const Playing& p, float exitTime) const;
  void EvaluateTransitions();
  float StateLength(int state) const;
  float StateSpeed(int state) const;
  void Sample(const Playing& p, Pose& pose) const;
  void WritePose();
  void DispatchEvents();
  AnimatorStateInfo Info(const Playing& p) const;

  std::shared_ptr<AnimatorController> bound_;
  unsigned boundRevision_ = 0;
  std::vector<ParameterValue> values_;
  std::vector<Bone> bones_;
  std::unordered_map<std::string, std::size_t> boneIndex_;    // path -> index in bones_
  std::vector<std::vector<int>> trackBones_;                   // per state, per track: bone or -1
  Playing current_;
  Playing next_;
  bool fading_ = false;
  float fadeDuration_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  Pose a_;
  Pose b_;
  std::vector<std::string> parameterNames_;  // as bound, to keep values across a controller edit
  std::vector<std::string> stateNames_;
  std::vector<Hook> hooks_;
  std::vector<PendingEvent> pending_;
  std::vector<EarlyWrite> early_;  // parameter writes made before there was a controller
  std::string earlyPlay_;
  float earlyPlayTime_ = 0.0f;
  std::unordered_set<std::string> warned_;  // "kind:name", one warning each
  std::unordered_set<const AnimationClip*> warnedClips_;
};

}  // namespace eng
