#pragma once
// RewardPopup: counts five seconds down, then plays a rewarded advert that pays a fixed number
// of coins; the player may refuse before the count ends.
#include <cstdint>

#include "eng/core/Ref.h"
#include "eng/tween/Tween.h"
#include "ui/UIController.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

class RewardPopup : public UIController {
 public:
  eng::Ref<eng::ui::Button> NoThankBtn;  // the refusal control
  eng::Ref<eng::ui::Text> CountDownText, CoinTakenAfRw;
  std::int32_t RewardCoinCount = 500;  // coins the advert pays

  void OnClickNoThank();

  static constexpr int kCountFrom = 5;  // seconds of game time

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RequestAdvert();

  eng::Tween t;  // the running countdown
};
