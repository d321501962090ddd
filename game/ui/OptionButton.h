#pragma once
// OptionButton: one date action on the option panel. An action behind adverts shows a lock
// badge with the adverts watched so far; each rewarded advert plays it once, and after
// NumberAds of them it is free.
#include <functional>

#include "base/PlayAction.h"
#include "core/ComponentCore.h"
#include "eng/core/Ref.h"
#include "ui/BtnType.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui
class OptionPanel;

class OptionButton : public ComponentCore {
 public:
  eng::Ref<eng::GameObject> AdsLock;  // the lock badge
  eng::Ref<eng::ui::Image> PreviewIM;
  eng::Ref<eng::ui::Text> TitleText;
  eng::Ref<eng::ui::Text> AdsText;

 private:
  PlayAction currentAction;

 public:
  eng::Ref<eng::ui::Button> ActionButton;
  BtnType currentType = BtnType::AdsUnlock;

 private:
  eng::Ref<OptionPanel> optionPanel;

 public:
  std::function<void()> eventAction;  // the spot's action starter, bound by the panel

  void SetUp(const PlayAction& action, OptionPanel* optionPanel);
  /// SetUp's badge and texts again, after a rewarded play.
  void ResetAfReward(const PlayAction& action);
  /// The button's click.
  void OnClickPlayAction();

  const PlayAction& action() const { return currentAction; }

 protected:
  void Start() override;

 private:
  void Fill(const PlayAction& action);
  int Watched(const PlayAction& action);
};
