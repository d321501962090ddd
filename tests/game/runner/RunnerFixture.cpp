/*
 * Sets up a runner standing still in a small scene, with helpers to step time, set her weight,
 * start the run, place volumes and move a finger. The constructor builds in dependency order:
 * progress, UI, cameras and level, then the runner, then the flow manager that refers to them, and
 * last the lobby. The pointer and volume helpers only change the scene, so a test steps the world
 * with Frames() afterwards to let her react.
 */
#include "game/runner/RunnerFixture.h"

#include "content/Content.h"
#include "content/DataLoader.h"
#include "content/runner/RunnerContent.h"
#include "core/CameraManager.h"
#include "eng/anim/Animator.h"
#include "eng/input/Input.h"
#include "eng/physics/Collider.h"
#include "eng/render/VirtualCamera.h"
#include "level/MasterLevel.h"
#include "progress/Helper.h"
#include "support/GameManagerRig.h"
#include "ui/LoobyUI.h"
#include "ui/UIManager.h"

namespace runnertest {

content::RunnerTunables TestTunables() {
  content::RunnerTunables t = content::LoadRunnerTunables();
  // A curve then widens the range to TurnLimit + 1, and the outer edge of a two-sided road lies at
  // TurnLimit + 0.5.
  t.AddToLimitCurve = 1;
  t.AddToLimitTurnRoadTwo = 0.5f;
  return t;
}

RunnerTest::RunnerTest() : RunnerTest(TestTunables()) {}

RunnerTest::RunnerTest(const content::RunnerTunables& tunables) {
  // Static, so registration happens once per test process however many fixtures are built.
  static const bool registered = [] {
    content::RegisterAll();
    return true;
  }();
  (void)registered;

  hp = eng::GameObject::Create("Helper")->AddComponent<Helper>();
  content::ApplyProgressData(*hp);
  ui = eng::GameObject::Create("UI")->AddComponent<UIManager>();
  cameras = eng::GameObject::Create("Cameras")->AddComponent<CameraManager>();
  level = eng::GameObject::Create("Level")->AddComponent<MasterLevel>();

  runner = content::BuildRunner(nullptr, tunables);
  cameras->RunnerCamera = content::BuildRunnerCamera(*runner, nullptr, tunables);

  gm = PlaceGameManager([&](GameManager& g) {
    g.helper = hp;
    g._MasterLevel = level;
    g.cameraManager = cameras;
    g.playerController = runner;
    content::ApplyGameTunables(g);
    g.speedTranDuration = 0;  // speeds switch on the tween's first update
  });
  // After the flow manager: the lobby's opening hook reads it.
  lobby = eng::GameObject::Create("Lobby")->AddComponent<LoobyUI>();
  ui->_LoobyUI = lobby;
  Frames(1);  // the first frame resets her for the level
}

void RunnerTest::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) world.Frame(dt);
}

// Both change together, or the current weight would ease away toward the old target in the
// following frames.
void RunnerTest::SetWeight(float w) {
  runner->bodyInfor.GirlFriendWeight = w;
  runner->weightTarget = w;
}

// The fatal assertion leaves only this function; the calling test or constructor carries on.
void RunnerTest::Run() {
  lobby->LetPlay();
  ASSERT_EQ(gm->CurrentGameState, GameState::Ingame);
}

eng::BoxCollider* RunnerTest::Volume(const std::string& tag, eng::Vec3 size, bool trigger, eng::Transform* parent) {
  eng::GameObject* go = eng::GameObject::Create(tag + " volume", parent);
  go->tag = tag;
  // Set in world space after parenting, so a parent's own offset does not move the volume away
  // from her.
  go->transform().SetPosition(runner->TF_Player->position() + eng::Vec3{0, 1, 0});
  auto* box = go->AddComponent<eng::BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return box;
}

void RunnerTest::Away(eng::Component& c) { c.transform().SetPosition(c.transform().position() + eng::Vec3{0, 500, 0}); }

void RunnerTest::Down(eng::Vec2 at) { world.input().PointerDown(0, at); }
void RunnerTest::Move(eng::Vec2 at) { world.input().PointerMove(0, at); }
void RunnerTest::Up(eng::Vec2 at) { world.input().PointerUp(0, at); }

bool RunnerTest::AnimBool(const char* name) const { return runner->_anim->GetBool(name); }

}  // namespace runnertest
