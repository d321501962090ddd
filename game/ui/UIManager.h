#pragma once
// UIManager: the UI root, holding the panels of the game scene.
#include "core/Singleton.h"
#include "eng/core/Ref.h"

namespace eng {
class Camera;
class GameObject;
}
namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui
class LoobyUI;
class InGameUI;
class RateUsPanel;

class UIManager : public Singleton<UIManager> {
 public:
  eng::Ref<eng::Camera> mainCam;  // read by the camera-facing billboards
  eng::Ref<eng::ui::Text> CrrLevelText;   // the current level number beside the progress bar
  eng::Ref<eng::ui::Text> NextLevelText;  // the next level number
  eng::Ref<eng::ui::Image> ProcessRoadPass;  // the level progress bar (filled 0 to 1)
  eng::Ref<LoobyUI> _LoobyUI;
  eng::Ref<InGameUI> _InGameUI;
  eng::Ref<RateUsPanel> _RateUsPanel;
  eng::Ref<eng::GameObject> HowToMoveGO;  // the joystick hint of the base

  /// Writes CurrentLevel + 1 and + 2 into the two level labels (either may be missing).
  void UpdateLevelText();
  /// `fill`: the level progress, 0 to 1 (the bar keeps it in that range).
  void SetProcessRoadPass(float fill);
  void CheckInternetConnection();
  /// Tells the player that no advert is available right now.
  void ShowNoAdsAvailable();
  void DisableBtn();
  void EnableBtn();
};
