#pragma once
// GameRevicePanel: opens when a run is lost; its one control asks for an interstitial and goes
// back to the lobby with the same level built again. It keeps the base open counter.
#include <functional>

#include "eng/core/Ref.h"
#include "ui/UIController.h"

namespace eng::ui {
class Button;
}

class GameRevicePanel : public UIController {
 public:
  eng::Ref<eng::ui::Button> Reset;  // the retry control

  void OnClickReset();

 protected:
  void Start() override;

 private:
  std::function<void()> onInterClosed_;  // made once, handed to every request
};
