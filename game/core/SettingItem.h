#pragma once
// SettingItem: one toggle of the settings menu. It stores its state, shows it on its icon and
// applies it: sound and music through the sound manager, haptics with a short test vibration
// when switched on (the vibration itself reads the stored value every time).
#include "core/ComponentCore.h"
#include "core/settingButton.h"
#include "eng/core/Ref.h"
#include "eng/ui/Sprite.h"

namespace eng::ui {
class Button;
class CanvasGroup;
class Image;
}  // namespace eng::ui

class SettingItem : public ComponentCore {
 public:
  settingButton ThisSetting = settingButton::Sound;
  eng::ui::SpriteRef OnSprite, OffSprite;
  eng::Ref<eng::ui::Image> IconSprite;
  eng::Ref<eng::ui::CanvasGroup> canvas;  // its alpha, animated by the menu
  eng::Ref<eng::ui::Button> thisButton;

  /// The toggle's click: flip, store, apply, show.
  void OnClick();
  /// Applies the state; `_isAwake` on the first frame (nothing vibrates then).
  void Handle(bool _isAwake);
  void UpdateIcon();
  bool isOn() const { return _isOn; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool _isOn = true;
};
