/*
 * Runs the life cycle of game objects and their behaviours: creation, activation, enabling,
 * routines and requests for destruction. An object's effective activity combines its own flag with
 * its parent's, or its scene's for a root, and RefreshActive pushes changes down the tree. Attach,
 * RefreshActive and SetEnabled follow one order: awaken, set enabledCalled_, call OnEnable, then
 * queue the start. enabledCalled_ records whether OnEnable is still unmatched, so it and OnDisable
 * come in pairs. World holds the start and destruction queues and the scheduler.
 */
#include "eng/core/GameObject.h"

#include "eng/async/Scheduler.h"
#include "eng/core/Log.h"
#include "eng/core/Scene.h"
#include "eng/core/World.h"

namespace eng {

// The Transform is a member and doesn't pass through Attach, so its back pointer is set here.
GameObject::GameObject() { transform_.gameObject_ = this; }

GameObject::~GameObject() {
  // Components go first, newest first, while the Transform is still valid.
  while (!components_.empty()) components_.pop_back();
}

// A child takes scene and activity from its parent. A root goes to the scene being built, if there
// is one, or else to the active scene.
GameObject* GameObject::Create(std::string name, Transform* parent) {
  World& world = World::Current();
  GameObject* go = world.NewObject();
  go->name = std::move(name);
  if (parent) {
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
    go->scene_ = parent->gameObject().scene_;
    // Set directly, without RefreshActive, because a new object has no components or children to
    // notify.
    go->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
  } else {
    SceneManager& sm = world.scenes();
    Scene* scene = sm.BuildingScene() ? sm.BuildingScene() : SceneManager::GetActiveScene();
    go->scene_ = scene;
    scene->AddRoot(go);
    // In a scene that is still waiting for activation the object stays inactive, and its hooks run
    // later when SceneManager::Activate refreshes the roots.
    go->activeInHierarchy_ = scene->isActivated();
  }
  return go;
}

GameObject* GameObject::CreateIn(Scene& scene, std::string name) {
  GameObject* go = World::Current().NewObject();
  go->name = std::move(name);
  go->scene_ = &scene;
  scene.AddRoot(go);
  go->activeInHierarchy_ = scene.isActivated();
  return go;
}

// Takes ownership, and links the component to its object before any hook runs, since hooks may
// reach through gameObject_. On an inactive object the hooks wait for RefreshActive.
void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  if (auto* b = dynamic_cast<Behaviour*>(c); b && activeInHierarchy_) {
    World& world = World::Current();
    world.Awaken(b);
    // Checked again after Awaken, which may have run code that disabled the behaviour, deactivated
    // the object or already enabled it.
    if (b->enabled_ && activeInHierarchy_ && !b->enabledCalled_) {
      // Set before the hook so that a nested activation or enabling doesn't call OnEnable twice.
      b->enabledCalled_ = true;
      b->OnEnable();
      if (!b->started_) world.QueueStart(b);
    }
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root without a scene counts as having an inactive parent.
  bool parentActive = transform_.parent_ ? transform_.parent_->gameObject().activeInHierarchy_
                                         : (scene_ && scene_->isActivated());
  RefreshActive(parentActive);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = activeSelf_ && parentActive;
  // No change here means no change below, because children depend on this value and their own
  // flags. A child whose own flag is off stops the walk in the same way.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  World& world = World::Current();
  // Hooks may add or remove components and children: walk snapshots.
  std::vector<Ref<Behaviour>> behaviours;
  for (auto& c : components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
  for (auto& ref : behaviours) {
    Behaviour* b = ref.Get();
    // A hook may have destroyed this behaviour or switched the object back. In the second case a
    // nested call has already handled the new state, so the rest of this pass is dropped.
    if (!b || activeInHierarchy_ != now) continue;
    if (now) {
      world.Awaken(b);
      if (b->enabled_ && !b->enabledCalled_ && activeInHierarchy_) {
        b->enabledCalled_ = true;
        b->OnEnable();
        if (!b->started_) world.QueueStart(b);
      }
    } else if (b->enabledCalled_) {
      b->enabledCalled_ = false;
      // Routines are stopped before OnDisable, the same order as in SetEnabled.
      b->StopAllRoutines();
      b->OnDisable();
    }
  }
  std::vector<Ref<Transform>> children(transform_.children_.begin(), transform_.children_.end());
  // Children moved elsewhere by a hook are skipped. The current value is passed, not now, so a
  // switch made by a hook reaches the children.
  for (auto& child : children)
    if (child && child->parent_ == &transform_) child->gameObject().RefreshActive(activeInHierarchy_);
}

// Changes the scene pointer alone; root lists and activity are left to the caller, as
// DontDestroyOnLoad shows.
void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (Transform* c : transform_.children_) c->gameObject().SetSceneRecursive(scene);
}

// --- Component and Behaviour ---

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

Behaviour::~Behaviour() {
  // A behaviour can be destroyed when there is no current world, and then there is no scheduler to
  // ask.
  if (auto* world = World::TryCurrent()) {
    // Walks a copy so that changes to routines_ during Stop can't disturb the loop.
    for (auto& s : std::vector(routines_)) world->scheduler().Stop(s);
  }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // On an inactive object just the flag changes; RefreshActive reads it when the object wakes.
  if (!gameObject().activeInHierarchy()) return;
  if (on && !enabledCalled_) {
    World::Current().Awaken(this);
    enabledCalled_ = true;
    OnEnable();
    if (!started_) World::Current().QueueStart(this);
  } else if (!on && enabledCalled_) {
    enabledCalled_ = false;
    StopAllRoutines();
    OnDisable();
  }
}

// The routine is started with this behaviour as its owner, which StopRoutine checks later. An
// invalid routine or an inactive behaviour gives back an empty handle.
RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!routine.valid()) return {};
  if (!isActiveAndEnabled()) {
    Log::Error("StartRoutine: '", gameObject().name, "' is inactive or its behaviour disabled; routine not started");
    return {};
  }
  return RoutineHandle(World::Current().scheduler().Start(std::move(routine), this));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  // Handles of routines owned by another behaviour, and empty ones, are ignored.
  if (auto s = handle.state(); s && s->owner == this) World::Current().scheduler().Stop(s);
}

void Behaviour::StopAllRoutines() {
  if (routines_.empty()) return;
  Scheduler& sched = World::Current().scheduler();
  for (auto& s : std::vector(routines_)) sched.Stop(s);
}

int Behaviour::RunningRoutineCount() const {
  int n = 0;
  // Entries that have finished can still be in the list, so live ones are counted instead of
  // taking its size.
  for (auto& s : routines_) n += s->alive;
  return n;
}

// --- Destruction ---

void Destroy(GameObject* object, float delaySeconds) {
  if (!object) return;
  World::Current().QueueDestroy(object, delaySeconds);
}

void Destroy(Component* component) {
  if (!component) return;
  // The Transform is embedded in its GameObject and not held in components_, so it can't be
  // removed separately.
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("Destroy: a Transform cannot be destroyed on its own; destroy its GameObject");
    return;
  }
  World::Current().QueueDestroy(component);
}

void DestroyImmediate(GameObject* object) {
  if (object) World::Current().DestroyNow(object);
}

}  // namespace eng
