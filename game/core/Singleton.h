#pragma once
// A manager that lives with its scene: found or created on first use, replaced by the newest.
#include "core/ComponentCore.h"
#include "eng/core/GameObject.h"
#include "eng/core/Ref.h"
#include "eng/core/World.h"
#include "eng/platform/Application.h"

template <class T>
class Singleton : public ComponentCore {
 public:
  /// The current T: the stored one while it lives, else the first active one in the loaded
  /// scenes, else a new one on a new empty object. Null only while the world is torn down.
  static T* Instance() {
    if (!_instance) _instance = eng::FindObjectOfType<T>();
    if (!_instance) {
      eng::World* world = eng::World::TryCurrent();
      if (!world || world->isTearingDown()) return nullptr;
      eng::GameObject* go = eng::GameObject::Create();
      T* created = go->AddComponent<T>();  // its own creation hook runs here
      _instance = created;
    }
    return _instance.Get();
  }

 protected:
  void Awake() override {
    if (!eng::Application::isPlaying()) return;
    _instance = static_cast<T*>(this);  // no duplicate check: the newest wins
  }

  static inline eng::Ref<T> _instance;
};
