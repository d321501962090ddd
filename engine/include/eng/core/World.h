#pragma once
// The World holds every piece of engine state for one run: objects, scenes, the clock, the
// routine scheduler, tweens, input and the modules (physics, rendering, audio) that plug in.
// Tests make one per test; the app makes one for its whole run.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "eng/core/Time.h"

namespace eng {

class GameObject;
class Component;
class Behaviour;
class Scene;
class SceneManager;
class Scheduler;
class TweenManager;
class InputState;

/// A module that plugs into the frame (physics, animation, rendering, audio).
class WorldModule {
 public:
  virtual ~WorldModule() = default;
  /// Lower runs first within a phase.
  virtual int Order() const { return 0; }
  /// Step 2, after FixedUpdate and fixed-step routines: `dt` seconds of game time.
  virtual void FixedStep(float /*dt*/) {}
  /// Between Update (and routines, tweens) and LateUpdate: animation; reads Time for its step.
  virtual void AfterUpdate() {}
  /// Step 6.
  virtual void Render() {}
  /// Step 7, before deferred destroys.
  virtual void EndFrame() {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world of this thread's run. Creating a World makes it current until it is destroyed.
  static World& Current();
  static World* TryCurrent();

  TimeState& time() { return time_; }
  SceneManager& scenes() { return *scenes_; }
  Scheduler& scheduler() { return *scheduler_; }
  TweenManager& tweens() { return *tweens_; }
  InputState& input() { return *input_; }

  /// The module of type M, created on first use and kept for the world's life.
  template <class M> M& Module() {
    auto it = modules_.find(typeid(M));
    if (it != modules_.end()) return static_cast<M&>(*it->second);
    auto owned = std::make_unique<M>();
    M& ref = *owned;
    AddModule(typeid(M), std::move(owned));
    return ref;
  }
  template <class M> M* FindModule() {
    auto it = modules_.find(typeid(M));
    return it == modules_.end() ? nullptr : static_cast<M*>(it->second.get());
  }

  /// One whole frame that lasted `unscaledDeltaSeconds` of real time (see the body for the order).
  void Frame(float unscaledDeltaSeconds);
  /// Called at step 1 to feed platform events into input; set by the app or a test.
  std::function<void()> pollInput;

  /// Visits live objects of loaded, activated scenes in scene order, roots first, depth first.
  void ForEachLiveObject(const std::function<void(GameObject&)>& visit);
  std::size_t ObjectCount() const { return objects_.size(); }
  /// True while the world's destructor unloads everything.
  bool isTearingDown() const { return tearingDown_; }

  /// Sends OnApplicationPause to every active behaviour.
  void SendApplicationPause(bool paused);

  // Used by GameObject, Behaviour and Scene; not for game code.
  GameObject* NewObject();
  void QueueStart(Behaviour* b);
  void QueueDestroy(GameObject* go, float delaySeconds);
  void QueueDestroy(Component* c);
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void Awaken(Behaviour* b);

 private:
  friend class SceneManager;
  void AddModule(std::type_index type, std::unique_ptr<WorldModule> module);
  void RunFixedSteps();
  void ForEachModule(const std::function<void(WorldModule&)>& fn);
  void RunStarts();
  void RunList(int list);
  void FlushDestroys();
  void CompactLists();
  void Teardown(GameObject* go);
  void Unregister(Behaviour* b);
  void EraseObject(GameObject* go);

  World* previous_ = nullptr;
  TimeState time_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<InputState> input_;
  std::unordered_map<std::type_index, std::unique_ptr<WorldModule>> modules_;
  std::vector<WorldModule*> moduleOrder_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> startQueue_;
  std::vector<Behaviour*> lists_[3];  // Update, LateUpdate, FixedUpdate
  int tombstones_ = 0;
  struct PendingDestroy {
    std::shared_ptr<void> token;  // LifeToken of the object, so a stale entry is harmless
    GameObject* object = nullptr;
    Component* component = nullptr;
    double atTime = 0.0;
  };
  std::vector<PendingDestroy> pendingDestroys_;
  bool tearingDown_ = false;
};

}  // namespace eng
