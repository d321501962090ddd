#include "LevelDemo.h"

#include <algorithm>
#include <cmath>

#include "Flags.h"
#include "content/Content.h"
#include "content/level/LevelKit.h"
#include "content/level/LevelScene.h"
#include "demos/Demos.h"
#include "eng/core/GameObject.h"
#include "core/GameManager.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/render/BlobShadow.h"
#include "eng/render/Camera.h"
#include "eng/render/RenderModule.h"
#include "eng/render/Renderer.h"
#include "eng/storage/Preferences.h"
#include "level/MasterLevel.h"
#include "progress/Helper.h"
#include "runner/PlayerController.h"

namespace demos {

namespace {

using eng::Vec3;
namespace lk = content::level;

// Puts the lens behind the runner, or above the whole road once it is built.
class LevelDemoCamera : public eng::Behaviour {
 public:
  eng::Ref<eng::Camera> lens;
  eng::Ref<MasterLevel> level;
  eng::Ref<eng::Transform> runner;
  eng::Ref<GameManager> flow;
  bool fromAbove = false;
  float runAfter = 1.0f;  // seconds; then the stand-in runs the road (no track events: it has no body)

  void Update() override {
    // Straight into the run state: the demo is no real start, so it sends no analytics.
    if (!fromAbove && flow && flow->CurrentGameState == GameState::Lobby && eng::Time::time() >= runAfter)
      flow->CurrentGameState = GameState::Ingame;
  }

  void LateUpdate() override {
    if (!lens) return;
    eng::Transform& tf = lens->transform();
    if (!fromAbove) {
      if (!runner) return;
      const Vec3 at = runner->position();
      tf.SetPosition(at + Vec3{0, 6.0f, -9.5f});
      tf.SetRotation(eng::LookRotation(Vec3{0, 1.2f, 12} - Vec3{0, 6.0f, -9.5f}));
      lens->fieldOfView = 60;
      return;
    }
    if (!level || level->PathPos.size() < 2) return;
    Vec3 lo{1e9f}, hi{-1e9f};
    for (const auto& p : level->PathPos)
      if (p) {
        lo = glm::min(lo, p->position());
        hi = glm::max(hi, p->position());
      }
    for (const auto& p : level->PathPosSecond)
      if (p) {
        lo = glm::min(lo, p->position());
        hi = glm::max(hi, p->position());
      }
    // Straight down, the road running up the screen from the start to the finish.
    const float length = hi.z - lo.z + 24;
    const float fov = 50;
    const float height = length * 0.5f / std::tan(fov * 0.5f * eng::kDeg2Rad);
    tf.SetPosition({(lo.x + hi.x) * 0.5f, hi.y + height, (lo.z + hi.z) * 0.5f});
    tf.SetRotation(eng::LookRotation(Vec3{0, -1, 0}, Vec3{0, 0, 1}));
    lens->fieldOfView = fov;
    eng::RenderSettings& look = eng::RenderModule::Get().settings;
    look.fogStart = height * 1.2f;
    look.fogEnd = height * 3;
  }
};

// A stand-in for the girl, so the runner's view has its subject and the scale reads.
PlayerController* StandInRunner() {
  eng::GameObject* go = eng::GameObject::Create("Runner");
  auto* runner = go->AddComponent<PlayerController>();
  eng::GameObject* body = eng::GameObject::Create("Body", &go->transform());
  runner->TF_PLayerBody = &body->transform();
  lk::Kit k;
  k.Rounded(lk::Paint::Prop, {0, 0.75f, 0}, {0.7f, 1.1f, 0.5f}, 0.25f, {1.0f, 0.62f, 0.78f, 1});
  k.Sphere(lk::Paint::Prop, {0, 1.55f, 0}, 0.32f, {1.0f, 0.84f, 0.74f, 1});
  k.Sphere(lk::Paint::Prop, {0, 1.68f, -0.08f}, 0.34f, {0.55f, 0.35f, 0.3f, 1}, {1, 0.9f, 1});
  for (float side : {-1.0f, 1.0f})
    k.Rounded(lk::Paint::Prop, {side * 0.17f, 0.15f, 0}, {0.2f, 0.4f, 0.24f}, 0.08f, {1, 1, 1, 1});
  lk::Show(*body, k.Build());
  auto* shadow = go->AddComponent<eng::BlobShadow>();
  shadow->radius = 0.6f;
  return runner;
}

}  // namespace

void BuildLevelDemo(eng::Scene&, bool fromAbove) {
  // The demo must not touch the player's save: the level to show lives in memory only.
  eng::Preferences::OpenInMemory();
  const int level = std::max(CurrentFlags().level, 1);
  eng::Preferences::SetInt(Helper::LEVEL, level - 1);
  content::RegisterAll();

  PlayerController* runner = StandInRunner();
  content::LevelScene scene = content::BuildLevelScene(runner);
  auto* rig = eng::GameObject::Create("Demo Camera Rig")->AddComponent<LevelDemoCamera>();
  rig->lens = scene.camera;
  rig->level = scene.masterLevel;
  rig->runner = &runner->transform();
  rig->fromAbove = fromAbove;
  rig->flow = scene.gameManager;
  eng::Log::Info("Level demo: level ", level, fromAbove ? " from above" : " from the runner's camera");
}

namespace {
const DemoRegistration kRunnerView("level", [](eng::Scene& s) { BuildLevelDemo(s, false); });
const DemoRegistration kTopView("level-top", [](eng::Scene& s) { BuildLevelDemo(s, true); });
}  // namespace

}  // namespace demos
