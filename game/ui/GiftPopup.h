#pragma once
// GiftPopup: opens in the lobby and moves the gift towards the next album picture by one step
// of 25 %, with an animated bar; at 100 % it offers to collect the picture.
#include "eng/async/Routine.h"
#include "eng/core/Ref.h"
#include "ui/UIController.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

class GiftPopup : public UIController {
 public:
  eng::Ref<eng::ui::Button> Btn_CollectIt;  // collect the finished picture
  eng::Ref<eng::ui::Image> FillImg;         // fill: the part still missing, (100 − p) ÷ 100
  eng::Ref<eng::ui::Text> percentText;

  /// The collect control: the picture is won and the pop-up closes.
  void Collection();

  static constexpr int kFirstWaitMs = 1000, kLastWaitMs = 2000;  // game time
  static constexpr float kFillSeconds = 0.75f;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void OnClickOke();
  void Show(float percent);
  int CurrentIDArt() const;
  static eng::Task Advance(eng::Ref<GiftPopup> self);
};
