#pragma once
// FireBaseConfig: marks the configuration services' object as lasting.
#include "eng/core/Component.h"
#include "eng/core/GameObject.h"
#include "eng/core/Ref.h"
#include "eng/core/Scene.h"

class FireBaseConfig : public eng::Behaviour {
 public:
  static inline eng::Ref<FireBaseConfig> Ins;
  void Awake() override {
    Ins = this;
    eng::SceneManager::DontDestroyOnLoad(&gameObject());
  }
};
