#include "content/Content.h"

#include "content/girl/GirlContent.h"
#include "content/level/LevelContent.h"
#include "content/runner/RunnerContent.h"
#include "content/scenes/MasterScene.h"
#include "content/scenes/SplashScene.h"

namespace content {

void RegisterAll() {
  // Areas add their registration here, in dependency order (materials before the prefabs that
  // use them).
  girl::RegisterGirlContent();
  RegisterLevelContent();
  RegisterRunnerContent();
  RegisterScenes();
  RegisterSplashScene();
}

}  // namespace content
