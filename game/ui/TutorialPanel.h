#pragma once
// TutorialPanel: a first-time hint over one lobby button: a highlight frame and a pointing hand
// that follow the button every physics step.
#include "eng/core/Ref.h"
#include "ui/UIController.h"

namespace eng::ui {
class RectTransform;
}

class TutorialPanel : public UIController {
 public:
  eng::Ref<eng::ui::RectTransform> HightlightContainer;  // the highlight frame
  eng::Ref<eng::ui::RectTransform> Target;               // the button to point at (set by the lobby)
  eng::Ref<eng::ui::RectTransform> hand;                 // the pointing hand

 protected:
  void FixedUpdate() override;
};
