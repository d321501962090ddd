#pragma once
// A manager that outlives scene loads: the first instance stays, later copies destroy themselves.
#include "core/ComponentCore.h"
#include "eng/core/GameObject.h"
#include "eng/core/Ref.h"
#include "eng/core/Scene.h"

template <class T>
class SingletonPersistent : public ComponentCore {
 public:
  /// The stored T, or null; never searches, never creates.
  static T* Instance() { return instance_.Get(); }

 protected:
  void Awake() override {
    if (instance_) {
      eng::Destroy(&gameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
    eng::SceneManager::DontDestroyOnLoad(&gameObject());
  }

 private:
  static inline eng::Ref<T> instance_;
};
