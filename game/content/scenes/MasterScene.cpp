#include "content/scenes/MasterScene.h"

#include "appearance/GirlFriendAppearance.h"
#include "content/girl/GirlContent.h"
#include "content/level/LevelScene.h"
#include "content/scenes/HudContent.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/render/CameraBrain.h"
#include "eng/render/VirtualCamera.h"
#include "runner/PlayerController.h"
#include "ui/UIManager.h"

namespace content {

namespace {

using eng::Vec3;

// The runner's view: behind and above her root, looking a little down the road. The lens
// follows the root, not the steering child, so the road stays centred while she drifts.
constexpr Vec3 kRunnerCamOffset{0, 6.4f, -8.8f};
constexpr Vec3 kRunnerCamLook{0, 1.0f, 9.0f};
constexpr float kRunnerCamFov = 58;
constexpr float kRunnerCamDamping = 0.12f;  // seconds: the flight and the descent read smoothly

// Until the runner's own rig lands: the girl model on the three transforms the runner needs,
// with plain steering values, so the scene is complete and her root follows the road.
PlayerController* BuildStandInRunner() {
  eng::GameObject* root = eng::GameObject::Create("Runner");
  root->SetActive(false);
  auto* runner = root->AddComponent<PlayerController>();
  eng::GameObject* player = eng::GameObject::Create("Player", &root->transform());
  eng::GameObject* body = eng::GameObject::Create("Body", &player->transform());
  girl::GirlModel model = girl::BuildGirlModel(*body);
  girl::DressAppearance(*runner, model);
  runner->TF_Player = &player->transform();
  runner->TF_PLayerBody = &body->transform();
  runner->TurnLimit = 4;
  runner->minDisToPlay = 60;
  runner->smothTime = 0.1f;
  runner->smoothTimeRotate = 0.25f;
  root->SetActive(true);
  return runner;
}

eng::VirtualCamera* VirtualCam(const char* name, int priority, bool on) {
  eng::GameObject* go = eng::GameObject::Create(name);
  auto* cam = go->AddComponent<eng::VirtualCamera>();
  cam->priority = priority;
  go->SetActive(on);
  return cam;
}

}  // namespace

CameraManager* BuildCameras(eng::GameObject& mainCamera, PlayerController& runner) {
  auto* manager = eng::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  auto* brain = mainCamera.AddComponent<eng::CameraBrain>();
  brain->blendSeconds = 0.6f;
  manager->MainCam = &mainCamera;

  eng::GameObject* shop = eng::GameObject::Create("Shop Camera");
  shop->AddComponent<eng::Camera>()->depth = 1;
  shop->SetActive(false);
  manager->ShopCam = shop;

  eng::VirtualCamera* run = VirtualCam("Runner Camera", 10, true);
  run->follow = &runner.transform();
  run->followOffset = kRunnerCamOffset;
  run->lookAt = &runner.transform();
  run->lookAtOffset = kRunnerCamLook;
  run->fieldOfView = kRunnerCamFov;
  run->positionDamping = kRunnerCamDamping;
  manager->RunnerCamera = run;

  // The base is not built yet: its camera only has to exist for the flow to switch it.
  eng::VirtualCamera* base = VirtualCam("ChanGai Camera", 10, false);
  base->transform().SetPosition({0, 14, -24});
  base->transform().SetRotation(eng::LookRotation(Vec3{0, -14, 24}));
  manager->ChanGaiCamera = base;

  // Above every other camera while a date action runs.
  eng::VirtualCamera* event = VirtualCam("Event Camera", 20, false);
  event->followOffset = {0, 3, -5};
  manager->EventCamera = event;
  return manager;
}

void BuildMasterScene(eng::Scene&) {
  PlayerController* runner = BuildStandInRunner();
  LevelScene level = BuildLevelScene(runner);
  level.gameManager->cameraManager = BuildCameras(level.camera->gameObject(), *runner);
  auto* ui = eng::GameObject::Create("UIManager")->AddComponent<UIManager>();
  BuildStandInHud(*ui, *level.gameManager);
}

void RegisterScenes() { eng::SceneManager::RegisterBuilder(kMasterScene, BuildMasterScene); }

}  // namespace content
