/*
 * Builds, activates and unloads scenes. Loading has two stages: Build runs a registered builder
 * while the objects stay inactive, and Activate wakes them and, unless additive, unloads the
 * others. LoadScene does both at once; the asynchronous calls queue requests that BuildPending and
 * ProcessPending carry out. building_ tells GameObject::Create where new roots belong, so it is
 * set around builders and activation hooks and then restored. A persistent scene, made on demand,
 * survives non-additive loads.
 */
#include "eng/core/Scene.h"

#include <algorithm>
#include <map>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/World.h"

namespace eng {

namespace {
// Shared by all worlds and built on first use, so builders can be registered before a world
// exists.
std::map<std::string, SceneBuilder>& Builders() {
  static std::map<std::string, SceneBuilder> builders;
  return builders;
}
SceneManager& SM() { return World::Current().scenes(); }
constexpr const char* kPersistentName = "DontDestroyOnLoad";
}  // namespace

// A negative index, or one at or past the end, appends.
void Scene::AddRoot(GameObject* go, int index) {
  if (index < 0 || index >= static_cast<int>(roots_.size())) roots_.push_back(go);
  else roots_.insert(roots_.begin() + index, go);
}

void Scene::RemoveRoot(GameObject* go) {
  auto it = std::find(roots_.begin(), roots_.end(), go);
  if (it != roots_.end()) roots_.erase(it);
}

// A callback added after completion runs at once, so callers needn't check whether they are late.
void AsyncOperation::OnCompleted(std::function<void()> fn) {
  if (state_->isDone) fn();
  else state_->completed.push_back(std::move(fn));
}

SceneManager::SceneManager(World& world) : world_(world) {}
SceneManager::~SceneManager() = default;

void SceneManager::RegisterBuilder(const std::string& name, SceneBuilder builder) {
  Builders()[name] = std::move(builder);
}

bool SceneManager::HasBuilder(const std::string& name) { return Builders().count(name) > 0; }

// Returns a scene even for an unknown name, logged and left empty. Its objects run no activation
// hooks yet, because activated_ isn't set here.
Scene* SceneManager::Build(const std::string& name) {
  auto owned = std::make_unique<Scene>(name);
  Scene* scene = owned.get();
  scenes_.push_back(std::move(owned));
  scene->loaded_ = true;
  auto it = Builders().find(name);
  if (it == Builders().end()) {
    Log::Error("SceneManager: no scene named '", name, "' is registered; loading it empty");
    return scene;
  }
  // Saved and restored so that a load started inside a builder doesn't lose the outer scene.
  Scene* previous = building_;
  building_ = scene;
  it->second(*scene);
  building_ = previous;
  return scene;
}

void SceneManager::Activate(Scene* scene, bool additive) {
  if (!additive) {
    // LoadedScenes returns a separate list, since Unload erases from scenes_. The persistent scene
    // is spared.
    for (auto& s : std::vector<Scene*>(LoadedScenes()))
      if (s != scene && s != persistent_) Unload(s);
    active_ = scene;
  } else if (!active_) {
    active_ = scene;
  }
  // Must precede the refresh: objects that hooks create in this scene read the flag to learn
  // whether they start active.
  scene->activated_ = true;
  // Objects made by the creation hooks that run now belong to the scene that woke them.
  Scene* previous = building_;
  building_ = scene;
  for (GameObject* root : std::vector<GameObject*>(scene->roots_)) {
    Ref<GameObject> alive(root);
    if (alive) root->RefreshActive(true);
  }
  building_ = previous;
}

void SceneManager::Unload(Scene* scene) {
  // Hides the scene from lookups by name and from LoadedScenes while its objects are being
  // destroyed.
  scene->unloading_ = true;
  for (GameObject* root : std::vector<GameObject*>(scene->roots_)) world_.DestroyNow(root);
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](const auto& p) { return p.get() == scene; });
  // Keeps the scene alive until the function returns, so active_ and building_ are cleared before
  // it is freed.
  std::unique_ptr<Scene> keep;
  if (it != scenes_.end()) {
    keep = std::move(*it);
    scenes_.erase(it);
  }
  if (active_ == scene) {
    active_ = nullptr;
    // The first other activated scene takes over; scenes still awaiting activation don't qualify.
    for (auto& s : scenes_)
      if (s.get() != persistent_ && s->activated_) {
        active_ = s.get();
        break;
      }
  }
  if (building_ == scene) building_ = nullptr;
}

void SceneManager::Complete(const std::shared_ptr<AsyncOperation::State>& op) {
  op->progress = 1.0f;
  // Set before the callbacks run, so one that registers another callback has it called at once
  // instead of added to a list already moved away.
  op->isDone = true;
  auto callbacks = std::move(op->completed);
  for (auto& fn : callbacks) fn();
}

// Just queues the request. The scene is built in BuildPending and activated in ProcessPending,
// once allowSceneActivation permits it.
AsyncOperation SceneManager::LoadSceneAsync(const std::string& name, bool additive) {
  AsyncOperation op;
  SM().loads_.push_back({name, additive, op.state(), nullptr});
  return op;
}

Scene* SceneManager::LoadScene(const std::string& name, bool additive) {
  SceneManager& sm = SM();
  Scene* scene = sm.Build(name);
  sm.Activate(scene, additive);
  return scene;
}

AsyncOperation SceneManager::UnloadSceneAsync(const std::string& name) {
  AsyncOperation op;
  Scene* scene = GetSceneByName(name);
  if (!scene) {
    Log::Warning("SceneManager: cannot unload '", name, "': it is not loaded");
    // Completed even though nothing was unloaded, so code waiting on the operation still
    // continues.
    Complete(op.state());
    return op;
  }
  SM().unloads_.push_back({scene, op.state()});
  return op;
}

void SceneManager::BuildPending() {
  for (auto& load : loads_) {
    if (!load.scene) {
      load.scene = Build(load.name);
      // Built but not active: progress rests at 0.9 until Complete sets it to 1.
      load.op->progress = 0.9f;
    }
  }
}

void SceneManager::ProcessPending() {
  // Loads first: a scene built this frame waits for its activation like any other; one asked
  // for during this frame is built at the start of the next.
  std::vector<PendingLoad> waiting;
  // Takes the queue out first, so loads requested by hooks gather in loads_ and are kept for
  // later.
  for (auto& load : std::vector<PendingLoad>(std::move(loads_))) {
    if (load.scene && load.op->allowSceneActivation) {
      Activate(load.scene, load.additive);
      Complete(load.op);
    } else {
      waiting.push_back(std::move(load));
    }
  }
  for (auto& w : loads_) waiting.push_back(std::move(w));  // loads requested by activation hooks
  loads_ = std::move(waiting);

  auto unloads = std::move(unloads_);
  unloads_.clear();
  for (auto& u : unloads) {
    // A non-additive load above may already have unloaded this scene, so the pointer is compared
    // with the live ones before use. The operation completes either way.
    bool stillLoaded = std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == u.scene; });
    if (stillLoaded) Unload(u.scene);
    Complete(u.op);
  }
}

void SceneManager::UnloadAll() {
  loads_.clear();
  unloads_.clear();
  while (!scenes_.empty()) Unload(scenes_.back().get());
  persistent_ = nullptr;
  active_ = nullptr;
}

Scene* SceneManager::GetActiveScene() {
  SceneManager& sm = SM();
  if (!sm.active_) {
    // Objects made outside any scene (tests, tools) go to an untitled scene.
    auto owned = std::make_unique<Scene>("Untitled");
    owned->loaded_ = true;
    owned->activated_ = true;
    sm.active_ = owned.get();
    sm.scenes_.push_back(std::move(owned));
  }
  return sm.active_;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  // The persistent scene can't be active, so new roots don't end up there by default.
  if (!scene || !scene->loaded_ || scene == SM().persistent_) return false;
  SM().active_ = scene;
  return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : SM().scenes_)
    if (s->name() == name && !s->unloading_) return s.get();
  return nullptr;
}

int SceneManager::sceneCount() {
  int n = 0;
  for (auto& s : SM().scenes_) n += s.get() != SM().persistent_;
  return n;
}

// Created on first use, already activated, so objects moved into it are awake at once.
Scene& SceneManager::PersistentScene() {
  if (!persistent_) {
    auto owned = std::make_unique<Scene>(kPersistentName);
    owned->loaded_ = true;
    owned->activated_ = true;
    persistent_ = owned.get();
    scenes_.push_back(std::move(owned));
  }
  return *persistent_;
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // Scenes list roots, so the whole tree containing the object moves, even when a child was
  // passed.
  Transform* root = go->transform().root();
  GameObject& r = root->gameObject();
  Scene& persistent = SM().PersistentScene();
  if (r.scene() == &persistent) return;
  if (r.scene()) r.scene()->RemoveRoot(&r);
  persistent.AddRoot(&r);
  r.SetSceneRecursive(&persistent);
  // Wakes objects taken from a scene that wasn't activated yet; for those already active it
  // changes nothing.
  r.RefreshActive(true);
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_)
    if (s->loaded_ && !s->unloading_) out.push_back(s.get());
  return out;
}

}  // namespace eng
