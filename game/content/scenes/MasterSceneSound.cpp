#include "content/scenes/MasterSceneSound.h"

#include "content/ui/SettingsLayout.h"
#include "core/VibrationManager.h"
#include "eng/core/GameObject.h"

namespace content {

void BuildMasterSceneSound() {
  eng::GameObject::Create("VibrationManager")->AddComponent<VibrationManager>();
  ui::BuildSettingMenuCanvas();
}

}  // namespace content
