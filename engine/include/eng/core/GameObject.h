#pragma once
// GameObject: a named, tagged node that owns its components and its Transform.
// Objects live in the World; the hierarchy runs through their Transforms.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Transform.h"

namespace eng {

class Scene;

class GameObject final : public Object {
 public:
  /// True while teardown hooks run or after; the object is about to be freed.
  bool isDying() const { return dying_; }
  /// Creates an active object under `parent`, or as a root of the scene being built
  /// (or of the active scene) when `parent` is null. Owned by the world; valid until destroyed.
  static GameObject* Create(std::string name = {}, Transform* parent = nullptr);
  /// Same, as a root of `scene`.
  static GameObject* CreateIn(Scene& scene, std::string name = {});

  ~GameObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  std::string tag = "Untagged";
  int layer = 0;  // layer index 0..31, for physics and camera masks
  bool CompareTag(std::string_view t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// OnEnable/OnDisable of every component below run at once; deactivation stops their routines.
  void SetActive(bool active);

  /// Adds a T built with `args`. On an active object its Awake and OnEnable run before this returns.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  template <class T> T* GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
      return const_cast<Transform*>(&transform_);
    } else {
      for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t) return t;
      return nullptr;
    }
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t) out.push_back(t);
    return out;
  }
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children_)
      if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T> T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* g = this; g; g = g->transform_.parent_ ? &g->transform_.parent_->gameObject() : nullptr)
      if (includeInactive || g->activeInHierarchy_)
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  friend class Scene;
  friend class Component;
  friend class SceneManager;
  GameObject();

  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t) out.push_back(t);
    if constexpr (std::is_same_v<T, Transform>) out.push_back(const_cast<Transform*>(&transform_));
    for (Transform* child : transform_.children_) child->gameObject().template CollectInChildren<T>(out, includeInactive);
  }

  void Attach(std::unique_ptr<Component> component);
  void RefreshActive(bool parentActive);
  void SetSceneRecursive(Scene* scene);

  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool dying_ = false;  // teardown hooks have run or are running
  std::size_t worldIndex_ = 0;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent(bool inc) const { return gameObject_->GetComponentInParent<T>(inc); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return gameObject_->GetComponentsInChildren<T>(inc);
}

/// Destroys `object` (and everything below it) at the end of the frame; `delaySeconds` of game
/// time later when positive. Null or already-destroyed objects are ignored.
void Destroy(GameObject* object, float delaySeconds = 0.0f);
void Destroy(Component* component);
/// Destroys at once, running OnDisable/OnDestroy now. Only for teardown and tools.
void DestroyImmediate(GameObject* object);

/// First active object's component of type T in the loaded, activated scenes; null if none.
template <class T> T* FindObjectOfType();
template <class T> std::vector<T*> FindObjectsOfType();

}  // namespace eng

#include "eng/core/World.h"

namespace eng {
template <class T> T* FindObjectOfType() {
  T* found = nullptr;
  World::Current().ForEachLiveObject([&](GameObject& go) {
    if (found || !go.activeInHierarchy()) return;
    found = go.GetComponent<T>();
  });
  return found;
}
template <class T> std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  World::Current().ForEachLiveObject([&](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (T* t : go.GetComponents<T>()) out.push_back(t);
  });
  return out;
}
}  // namespace eng
