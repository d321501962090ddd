#pragma once
// The settings menu as a scene author lays it out: a round gear and, folded under it, three
// rounded cards (sound, music, vibration) with an icon whose colour and mark say on or off.
namespace eng::ui {
class RectTransform;
}
class SettingMenu;

namespace content::ui {

/// Builds the menu into `slot` (the gear sits at its centre; the cards unfold downwards).
SettingMenu* BuildSettingMenu(eng::ui::RectTransform& slot);
/// A canvas of its own at the lobby's top left with the menu in it (until the lobby gives a slot).
SettingMenu* BuildSettingMenuCanvas();

}  // namespace content::ui
