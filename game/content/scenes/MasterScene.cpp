/*
 * Assembles the game scene from parts built elsewhere and hands each builder the objects that
 * earlier ones made. The runner comes first because the level needs it; the level then supplies
 * the game manager and main camera that the camera holder, HUD, extras and base are wired to. The
 * two virtual cameras made here start inactive, so neither is live when the scene opens.
 */
#include "content/scenes/MasterScene.h"

#include "ads/FirebaseAnalyticsController.h"
#include "content/extras/ExtrasContent.h"
#include "content/base/BaseScene.h"
#include "content/level/LevelScene.h"
#include "content/runner/RunnerContent.h"
#include "content/scenes/MasterSceneSound.h"
#include "content/scenes/SaveNoticeContent.h"
#include "content/ui/GameUi.h"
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

// Makes an object that carries only a virtual camera. Priority is set before the active state, so
// the camera is complete when it is switched on; both callers here pass false.
eng::VirtualCamera* VirtualCam(const char* name, int priority, bool on) {
  eng::GameObject* go = eng::GameObject::Create(name);
  auto* cam = go->AddComponent<eng::VirtualCamera>();
  cam->priority = priority;
  go->SetActive(on);
  return cam;
}

}  // namespace

CameraManager* BuildCameras(eng::GameObject& mainCamera, eng::VirtualCamera& runnerCamera) {
  auto* manager = eng::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  auto* brain = mainCamera.AddComponent<eng::CameraBrain>();
  brain->blendSeconds = 0.6f;
  manager->MainCam = &mainCamera;

  eng::GameObject* shop = eng::GameObject::Create("Shop Camera");
  shop->AddComponent<eng::Camera>()->depth = 1;
  shop->SetActive(false);
  manager->ShopCam = shop;

  manager->RunnerCamera = &runnerCamera;

  // The base's camera; the base's builder gives it the man to follow.
  eng::VirtualCamera* base = VirtualCam("ChanGai Camera", 10, false);
  base->transform().SetPosition({0, 14, -24});
  // The direction is the position negated, so from (0, 14, -24) the camera looks straight at the
  // world origin. Change one and the other must follow, or the view drifts off the base.
  base->transform().SetRotation(eng::LookRotation(Vec3{0, -14, 24}));
  manager->ChanGaiCamera = base;

  // Above every other camera while a date action runs.
  eng::VirtualCamera* event = VirtualCam("Event Camera", 20, false);
  event->followOffset = {0, 3, -5};
  manager->EventCamera = event;
  return manager;
}

void BuildMasterScene(eng::Scene&) {
  PlayerController* runner = BuildRunner();
  LevelScene level = BuildLevelScene(runner);
  // The camera manager must be stored here, before the base is built: the last call dereferences
  // this same field.
  level.gameManager->cameraManager = BuildCameras(level.camera->gameObject(), *BuildRunnerCamera(*runner));
  auto* ui = eng::GameObject::Create("UIManager")->AddComponent<UIManager>();
  ui->mainCam = level.camera;
  content::ui::GameUi gameUi = content::ui::BuildGameUi(*ui, *level.gameManager);
  eng::GameObject::Create("FirebaseAnalyticsController")->AddComponent<FirebaseAnalyticsController>();
  // The slot comes from the HUD just built, so the HUD has to exist before the settings menu.
  BuildMasterSceneSound(gameUi.settingsSlot);
  BuildSaveNotice();
  BuildExtras(*ui, *level.gameManager);
  base::BuildBase(*level.gameManager, *ui, *level.gameManager->cameraManager);
}

void RegisterScenes() { eng::SceneManager::RegisterBuilder(kMasterScene, BuildMasterScene); }

}  // namespace content
