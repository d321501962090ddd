#pragma once
// The settings menu's painted sprites: the gear disc and an on and an off icon per setting.
#include "core/settingButton.h"
#include "eng/ui/Sprite.h"

namespace content::ui {

struct SettingIcons {
  eng::ui::SpriteRef on, off;
};

/// Paints them into the current world's UI atlas once; later calls find them.
SettingIcons IconsFor(settingButton setting);
eng::ui::SpriteRef GearDisc();
eng::ui::SpriteRef SettingCard();

}  // namespace content::ui
