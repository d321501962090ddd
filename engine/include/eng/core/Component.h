#pragma once
// Component: anything attached to a GameObject. Behaviour adds `enabled`, the lifecycle hooks
// and routines.
#include <memory>
#include <string>
#include <vector>

#include "eng/core/Object.h"
#include "eng/core/Ref.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
class Collision;
class Collider2D;
class Routine;
class RoutineHandle;
namespace detail {
struct RoutineState;
}

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
};

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  /// Runs OnEnable/OnDisable at once when the object is active.
  void SetEnabled(bool on);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Starts `routine` owned by this behaviour; it runs to its first wait at once.
  /// It stops when the behaviour is disabled or destroyed (or its object deactivated).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();
  /// Routines of this behaviour that have not ended.
  int RunningRoutineCount() const;

  // Lifecycle hooks, in the order of a frame (see World::Frame).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { flags_ |= kNoFixedUpdate; }
  virtual void Update() { flags_ |= kNoUpdate; }
  virtual void LateUpdate() { flags_ |= kNoLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics and app messages.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(Collision& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 protected:
  Behaviour() = default;

 private:
  friend class GameObject;
  friend class World;
  friend class Scheduler;
  enum : unsigned {
    kNoUpdate = 1u << 0,
    kNoLateUpdate = 1u << 1,
    kNoFixedUpdate = 1u << 2,
  };
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  unsigned flags_ = 0;
  int listIndex_[3] = {-1, -1, -1};  // update, late update, fixed update
  std::vector<std::shared_ptr<detail::RoutineState>> routines_;
};

}  // namespace eng
