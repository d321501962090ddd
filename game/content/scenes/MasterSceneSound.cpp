/*
 * Adds the vibration manager as an object of its own, then picks the settings menu's home by
 * whether a slot was given.
 */
#include "content/scenes/MasterSceneSound.h"

#include "content/ui/SettingsLayout.h"
#include "core/VibrationManager.h"
#include "eng/core/GameObject.h"

namespace content {

void BuildMasterSceneSound(eng::ui::RectTransform* settingsSlot) {
  eng::GameObject::Create("VibrationManager")->AddComponent<VibrationManager>();
  if (settingsSlot) ui::BuildSettingMenu(*settingsSlot);
  else ui::BuildSettingMenuCanvas();
}

}  // namespace content
