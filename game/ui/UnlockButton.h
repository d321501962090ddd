#pragma once
// UnlockButton: one piece covering the album's large picture; one rewarded advert uncovers it.
#include <cstdint>

#include "core/ComponentCore.h"
#include "eng/core/Ref.h"

namespace eng::ui {
class Button;
class Image;
}  // namespace eng::ui

class UnlockButton : public ComponentCore {
 public:
  std::int32_t index = 0;               // the piece number
  eng::Ref<eng::ui::Image> PiceImage;   // the cover: fill 1 covers, 0 uncovers
  eng::Ref<eng::ui::Button> UnhideBtn;

  static constexpr float kUncover = 0.3f;  // seconds of game time

  /// The piece's button: a rewarded advert ("Unlock_Image"), the piece stored once it paid.
  void OnClickUnHide();
  /// The same without an advert.
  void Unlock();
  /// The cover goes (0.3 s) and the button stops taking presses.
  void OnUnHide();

 protected:
  void Awake() override;

 private:
  void Uncover();
};
