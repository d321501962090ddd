#pragma once
// TabGroup: the shop's tabs; bringing one to the front grows its button and flies its list in
// from the button while the old list goes. One switch at a time.
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Ref.h"
#include "eng/tween/Ease.h"
#include "eng/ui/Sprite.h"

namespace eng::ui {
class CanvasGroup;
}
class TabButton;

class TabGroup : public eng::Behaviour {
 public:
  std::vector<eng::Ref<TabButton>> tabbuttons;  // the outfit tab first
  eng::ui::SpriteRef tabIdle, tabActive;
  bool IgnoreTimeScale = true;       // the tweens run on real time
  float changeContenDuration = 0.3f;  // seconds of the list's flight
  eng::Ease AnimType = eng::Ease::OutQuad;

  /// Brings `button`'s list to the front; nothing while a switch runs or if it is already there.
  void OnTabEnter(TabButton& button);
  void OnTabExit(TabButton&) {}
  /// Every tab but the current one shows the idle sprite.
  void ResetTab();

  TabButton* CurrentTab() const { return currentTab.Get(); }
  bool isSwitching() const { return IsSwitchTab; }

  static constexpr float kTabGrow = 0.2f;     // seconds
  static constexpr float kCheckDelay = 0.2f;  // seconds of real time

 protected:
  void OnEnable() override;

 private:
  eng::Ref<TabButton> currentTab;
  eng::Ref<eng::ui::CanvasGroup> newTabConten, currentTabConten;
  bool IsSwitchTab = false;
};
