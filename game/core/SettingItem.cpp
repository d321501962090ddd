/*
 * Runs one settings toggle: the first frame reads the stored state and applies it, and each click
 * flips, stores, applies and redraws it. The icon and the sound calls both read `_isOn`, so it has
 * to change before either runs.
 */
#include "core/SettingItem.h"

#include <string_view>

#include "core/GameManager.h"
#include "core/SoundLightManager.h"
#include "eng/core/Log.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "progress/Helper.h"

void SettingItem::Awake() {
  if (!thisButton) return;
  eng::Ref<SettingItem> self(this);
  thisButton->onClick.AddListener([self] {
    if (self) self->OnClick();
  });
}

void SettingItem::Start() {
  Helper* store = HP();
  // Without a store the toggle counts as on.
  _isOn = store ? store->IsSettingOn(settingButtonName(ThisSetting)) : true;
  UpdateIcon();
  Handle(true);
}

void SettingItem::OnClick() {
  _isOn = !_isOn;
  // Stored before Handle, since the test vibration reads the saved value: in the other order,
  // switching haptics on would still find them off.
  if (Helper* store = HP()) store->ToggleSetting(settingButtonName(ThisSetting), _isOn);
  Handle(false);
  UpdateIcon();
}

void SettingItem::Handle(bool _isAwake) {
  // A failure here (no sound manager yet, a vibration that throws) must not reach the player.
  try {
    switch (ThisSetting) {
      case settingButton::Sound:
        if (SoundLightManager* sound = SM()) sound->IsUnMuteAll(_isOn);
        break;
      case settingButton::Music:
        if (SoundLightManager* sound = SM()) sound->IsUnMuteMusic(_isOn);
        break;
      case settingButton::Haptic:
        if (_isOn && !_isAwake)
          if (GameManager* gm = GM()) gm->HapticAndSoundFeedBack(50, nullptr);
        break;
    }
  } catch (...) {
  }
}

void SettingItem::UpdateIcon() {
  if (IconSprite) IconSprite->sprite = _isOn ? OnSprite : OffSprite;
}
