#pragma once
// What the game scene adds for sound and touch: the haptics manager and the settings menu.
namespace eng::ui {
class RectTransform;
}

namespace content {

/// Builds both into the scene being built: the menu into the lobby's `settingsSlot`, or on a
/// canvas of its own at the same place when there is none.
void BuildMasterSceneSound(eng::ui::RectTransform* settingsSlot);

}  // namespace content
