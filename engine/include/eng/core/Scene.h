#pragma once
// Scenes are built by registered builder functions and hold their root objects.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class World;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  /// Built and not unloaded.
  bool isLoaded() const { return loaded_; }
  /// Its objects have woken up (a scene held back by allowSceneActivation is loaded, not activated).
  bool isActivated() const { return activated_; }
  const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class World;
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  void AddRoot(GameObject* go, int index = -1);
  void RemoveRoot(GameObject* go);

  std::string name_;
  bool loaded_ = false;
  bool activated_ = false;
  bool unloading_ = false;
  std::vector<GameObject*> roots_;
};

/// Progress of an asynchronous scene load or unload; `co_await Wait(op)` resumes when done.
class AsyncOperation {
 public:
  struct State {
    bool allowSceneActivation = true;
    float progress = 0.0f;  // 0.9 while activation is held, 1 when done
    bool isDone = false;
    std::vector<std::function<void()>> completed;
  };
  AsyncOperation() : state_(std::make_shared<State>()) {}
  explicit AsyncOperation(std::shared_ptr<State> s) : state_(std::move(s)) {}

  bool allowSceneActivation() const { return state_->allowSceneActivation; }
  void SetAllowSceneActivation(bool allow) { state_->allowSceneActivation = allow; }
  /// 0..1 fraction; 0.9 while activation is held back, 1 when done.
  float progress() const { return state_->progress; }
  bool isDone() const { return state_->isDone; }
  /// Runs `fn` when done (at once if already done).
  void OnCompleted(std::function<void()> fn);
  const std::shared_ptr<State>& state() const { return state_; }

 private:
  std::shared_ptr<State> state_;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  /// Registers how to build the scene `name` (process-wide, shared by every world).
  static void RegisterBuilder(const std::string& name, SceneBuilder builder);
  static bool HasBuilder(const std::string& name);

  /// Builds `name` at the start of the next frame (so the frame that asks is shown first; a load
  /// asked for between frames is built at the start of the coming one), held inactive; it
  /// activates at the end of the first frame in which it is built and allowSceneActivation is set. Without `additive`, activation unloads every
  /// other scene (objects marked DontDestroyOnLoad stay) and makes it the active scene.
  static AsyncOperation LoadSceneAsync(const std::string& name, bool additive = false);
  /// Builds and activates `name` now.
  static Scene* LoadScene(const std::string& name, bool additive = false);
  /// Destroys the scene's objects at the end of this frame.
  static AsyncOperation UnloadSceneAsync(const std::string& name);
  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(const std::string& name);
  static int sceneCount();
  /// Moves the root of `go` into the scene that outlives every load.
  static void DontDestroyOnLoad(GameObject* go);

  // Used by the world.
  Scene* BuildingScene() const { return building_; }
  Scene& PersistentScene();
  /// Step 0 of a frame: builds the scenes asked for by LoadSceneAsync.
  void BuildPending();
  /// Step 7: activations and unloads.
  void ProcessPending();
  void UnloadAll();
  std::vector<Scene*> LoadedScenes() const;

 private:
  struct PendingLoad {
    std::string name;
    bool additive;
    std::shared_ptr<AsyncOperation::State> op;
    Scene* scene = nullptr;
  };
  struct PendingUnload {
    Scene* scene;
    std::shared_ptr<AsyncOperation::State> op;
  };
  Scene* Build(const std::string& name);
  void Activate(Scene* scene, bool additive);
  void Unload(Scene* scene);
  static void Complete(const std::shared_ptr<AsyncOperation::State>& op);

  World& world_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  Scene* persistent_ = nullptr;
  std::vector<PendingLoad> loads_;
  std::vector<PendingUnload> unloads_;
};

}  // namespace eng
