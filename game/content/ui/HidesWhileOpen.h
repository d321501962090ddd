#pragma once
// HidesWhileOpen: a panel that covers the screen hides `target` (the HUD's level bar, which its
// title would otherwise sit on at short window shapes) while it is open.
#include "eng/core/Component.h"
#include "eng/core/GameObject.h"
#include "eng/core/Ref.h"

namespace content::ui {

class HidesWhileOpen : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> target;
  void OnEnable() override {
    if (target) target->SetActive(false);
  }
  void OnDisable() override {
    if (target) target->SetActive(true);
  }
};

}  // namespace content::ui
