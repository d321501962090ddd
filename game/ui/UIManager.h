#pragma once
// UIManager: the UI root, holding the panels of the game scene.
#include "core/Singleton.h"
#include "eng/core/Ref.h"

namespace eng {
class GameObject;
}
class LoobyUI;
class InGameUI;
class RateUsPanel;

class UIManager : public Singleton<UIManager> {
 public:
  eng::Ref<LoobyUI> _LoobyUI;
  eng::Ref<InGameUI> _InGameUI;
  eng::Ref<RateUsPanel> _RateUsPanel;
  eng::Ref<eng::GameObject> HowToMoveGO;  // the joystick hint of the base

  void UpdateLevelText();
  /// `fill`: the level progress, 0 to 1 (the bar keeps it in that range).
  void SetProcessRoadPass(float fill);
  void CheckInternetConnection();
  void DisableBtn();
  void EnableBtn();
};
