/*
 * Puts together the objects a level needs and returns pointers to the main ones in a LevelScene.
 * Sky, fog, sun and water come first, then the progress helper, the road markers, the generator
 * tables, the road builder, the flag, the camera and the flow manager. Later objects are handed
 * pointers to earlier ones, so the steps cannot be freely reordered. Prefabs are found by name, so
 * they must be registered before BuildLevelScene is called.
 */
#include "content/level/LevelScene.h"

#include "content/DataLoader.h"
#include "content/girl/GirlPalette.h"
#include "content/level/LevelContent.h"
#include "content/level/LevelKit.h"
#include "content/level/LevelTables.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/render/Light.h"
#include "eng/render/MeshBuilder.h"
#include "eng/render/Renderer.h"
#include "eng/render/RenderModule.h"
#include "eng/resources/Resources.h"
#include "level/MasterLevel.h"
#include "level/RandomDataLevel.h"
#include "progress/Helper.h"
#include "runner/PlayerController.h"

namespace content {

namespace {

constexpr float kLastPointAhead = 10;   // the runner's last point, past the flag
constexpr float kWaterSize = 2400;

void Scenery() {
  eng::RenderSettings& look = eng::RenderModule::Get().settings;
  look.fogStart = 60;
  look.fogEnd = 320;
  look.fogColor = {0.80f, 0.88f, 0.98f};
  look.skyTop = {0.42f, 0.66f, 0.98f};
  look.skyHorizon = {0.86f, 0.92f, 1.0f};
  look.skyBottom = {0.70f, 0.82f, 0.95f};
  look.ambientSky = {0.56f, 0.58f, 0.66f};

  eng::GameObject* sun = eng::GameObject::Create("Sun");
  sun->transform().SetEulerAngles({52, -35, 0});
  sun->AddComponent<eng::Light>()->intensity = 0.7f;

  eng::GameObject* water = eng::GameObject::Create("Water");
  // Moved back by a quarter of its size, 600 units, so most of the sheet lies towards negative z,
  // the side the finish flag is on.
  water->transform().SetPosition({0, level::kWaterY, -kWaterSize * 0.25f});
  auto* r = water->AddComponent<eng::MeshRenderer>();
  r->mesh = eng::MeshBuilder::Plane({kWaterSize, kWaterSize}, 16);
  r->materials = {level::GetLook().water};
}

// A missing prefab is logged and returned empty, and building goes on. The caller has to test the
// result before instantiating it, as is done for the flag.
eng::Prefab Load(const char* path) {
  eng::Prefab p = eng::Resources::Load(path);
  if (!p) eng::Log::Error("BuildLevelScene: no prefab \"", path, "\" (is the road content registered?)");
  return p;
}

}  // namespace

LevelScene BuildLevelScene(PlayerController* runner) {
  LevelScene s;
  Scenery();

  s.helper = eng::GameObject::Create("Helper")->AddComponent<Helper>();
  ApplyProgressData(*s.helper);

  eng::Transform& holder = eng::GameObject::Create("Road")->transform();
  s.startPos = &eng::GameObject::Create("Start Pos From Base")->transform();
  s.lastPos = &eng::GameObject::Create("Last Pos Path")->transform();
  // Ten units forward of the start point, while the flag is placed backwards from that same point.
  s.lastPos->SetPosition(s.startPos->position() + eng::kVec3Forward * kLastPointAhead);

  s.randomDataLevel = eng::GameObject::Create("Random Data Level")->AddComponent<RandomDataLevel>();
  const LevelTables& tables = ShippedLevelTables();
  ApplyGeneratorTables(*s.randomDataLevel, tables.generator);

  // Inactive while its fields are set: its creation hook places the cursor at the start point.
  eng::GameObject* levelObject = eng::GameObject::Create("Master Level");
  levelObject->SetActive(false);
  s.masterLevel = levelObject->AddComponent<MasterLevel>();
  s.masterLevel->randomDataLevel = s.randomDataLevel;
  s.masterLevel->_LevelData = tables.plans;
  s.masterLevel->TF_StartPosFromBase = s.startPos;
  s.masterLevel->TF_LastPosPath = s.lastPos;
  s.masterLevel->HolderRoad = &holder;
  s.masterLevel->Suit = Load("Suit");
  s.masterLevel->Hair = Load("Hair");
  s.masterLevel->HairColor = Load("HairColor");
  s.masterLevel->Gate = Load("Gate");
  s.masterLevel->Umbrella = Load("Umbrella");
  levelObject->SetActive(true);

  // Without the prefab the flag is skipped and s.finishFlag keeps its initial value.
  if (eng::Prefab flag = Load("FinishFlag")) {
    s.finishFlag = eng::Instantiate(flag);
    s.finishFlag->transform().SetPosition(s.startPos->position() - eng::kVec3Forward * level::kFinishFlagBack);
  }

  eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  s.camera = cameraObject->AddComponent<eng::Camera>();
  // Well past the fog end of 320, so distant things fade out before the clip plane cuts them.
  s.camera->farClipPlane = 900;

  // The flow manager's creation hook must see its store, so it too is built inactive.
  eng::GameObject* flow = eng::GameObject::Create("GameManager");
  flow->SetActive(false);
  s.gameManager = flow->AddComponent<GameManager>();
  s.gameManager->helper = s.helper;
  s.gameManager->_MasterLevel = s.masterLevel;
  s.gameManager->playerController = runner;
  ApplyGameTunables(*s.gameManager);
  // The skin and hair colour records get their materials here, or gates and dyes change nothing.
  girl::ApplyGirlColours(*s.gameManager);
  // Must stay after the pointers, tunables and colours are set, because switching the object on is
  // what lets the creation hook run.
  flow->SetActive(true);
  return s;
}

}  // namespace content
