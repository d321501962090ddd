#pragma once
// VeilsWhileOpen: a screen over the lobby fades the lobby out of sight and out of reach while it
// is open, without closing it (closing it would run its opening rules again when it came back).
#include "eng/core/Component.h"
#include "eng/core/Ref.h"
#include "eng/ui/CanvasGroup.h"

namespace content::ui {

class VeilsWhileOpen : public eng::Behaviour {
 public:
  eng::Ref<eng::ui::CanvasGroup> target;
  void OnEnable() override { Set(false); }
  void OnDisable() override { Set(true); }

 private:
  void Set(bool on) {
    if (!target) return;
    target->alpha = on ? 1.0f : 0.0f;
    target->blocksRaycasts = on;
    target->interactable = on;
  }
};

}  // namespace content::ui
