#pragma once
// SettingMenu: the gear that unfolds the settings toggles. Unfolding turns the gear half round
// and slides each toggle out along `spacing`, fading it in; folding brings them back under the
// gear, invisible. Every tween runs on real time.
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"
#include "eng/tween/Ease.h"

namespace eng::ui {
class Button;
}
class SettingItem;

class SettingMenu : public eng::Behaviour {
 public:
  eng::Vec2 spacing{0, -170};  // canvas units from one toggle to the next when unfolded
  eng::Ref<eng::ui::Button> MainButton;  // the gear
  std::vector<eng::Ref<SettingItem>> ItemButtons;  // in unfolding order
  bool _isExpanded = false;
  float rotationDuration = 0.35f;
  eng::Ease rotationEase = eng::Ease::OutBack;
  float expanDuration = 0.35f;
  eng::Ease expandEase = eng::Ease::OutBack;
  float collapseDuration = 0.25f;
  eng::Ease collapEase = eng::Ease::InBack;
  float expanFadeDuration = 0.25f;
  float collapFadeDuration = 0.2f;

  /// Folds the menu: toggles back to the gear and invisible.
  void Collapse();
  /// Unfolds it.
  void Expanded();
  void ToggleMenu();

 protected:
  void Awake() override;

 private:
  float MenuTilt() const;
  eng::Vec2 MainButtonPos{0, 0};
};
