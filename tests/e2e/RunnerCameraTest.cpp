// Her camera in the game scene: dragged to either turn limit, and tilted either way on the
// tightrope, her whole body (every mesh she wears, as drawn this frame) stays on the screen.
#include <gtest/gtest.h>

#include <string>

#include "GameRun.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/platform/Screen.h"
#include "eng/render/Camera.h"
#include "eng/render/SkinnedMeshRenderer.h"
#include "level/MasterLevel.h"
#include "runner/PlayerController.h"

namespace {

class RunnerCamera : public ::testing::Test {
 protected:
  // Stored level 2 is the authored one with a tightrope.
  RunnerCamera() : game((content::SetFastStart(true), 3), 1) {
    // Through the start-up screen to the lobby of the game scene.
    eng::RunLoop(game.world, game.platform, {.maxFrames = 60 * 30, .afterFrame = [&](eng::World&, long) {
                   gm = eng::FindObjectOfType<GameManager>();
                   return !(gm && gm->_MasterLevel && !gm->_MasterLevel->PathPos.empty());
                 }});
    Frames(2);
    runner = gm ? gm->playerController.Get() : nullptr;
  }
  ~RunnerCamera() override { content::SetFastStart(false); }

  void Frames(long n) { eng::RunLoop(game.world, game.platform, {.maxFrames = n}); }
  void Finger(eng::Vec2 at, bool down) {
    if (down && !fingerDown_) game.world.input().PointerDown(0, at);
    else if (down) game.world.input().PointerMove(0, at);
    else game.world.input().PointerUp(0, at);
    fingerDown_ = down;
    finger_ = at;
  }
  void DragBy(float pixels) { Finger(finger_ + eng::Vec2{pixels, 0}, true); }

  // Every corner of the box around each of her drawn meshes, on the screen and in front.
  void ExpectWholeBodyInView(const std::string& where) {
    eng::Camera* camera = eng::Camera::main();
    ASSERT_NE(camera, nullptr);
    const float w = float(eng::Screen::width()), h = float(eng::Screen::height());
    int meshes = 0;
    for (eng::SkinnedMeshRenderer* skin : runner->gameObject().GetComponentsInChildren<eng::SkinnedMeshRenderer>()) {
      if (!skin->isActiveAndEnabled() || !skin->sharedMesh) continue;
      ++meshes;
      eng::Mesh posed;
      skin->BakeMesh(posed);
      const eng::Vec3 lo = posed.bounds.min(), hi = posed.bounds.max();
      for (int corner = 0; corner < 8; ++corner) {
        const eng::Vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        const eng::Vec3 s = camera->WorldToScreenPoint(p);
        EXPECT_GT(s.z, 0) << where << ": " << skin->gameObject().name << " behind the lens";
        EXPECT_TRUE(s.x >= 0 && s.x <= w && s.y >= 0 && s.y <= h)
            << where << ": a corner of " << skin->gameObject().name << " at (" << s.x << ", " << s.y << ") of " << w
            << "x" << h;
      }
    }
    EXPECT_GT(meshes, 0) << where;
  }

  GameRun game;
  GameManager* gm = nullptr;
  PlayerController* runner = nullptr;

 private:
  bool fingerDown_ = false;
  eng::Vec2 finger_{0, 0};
};

TEST_F(RunnerCamera, KeepsHerWholeBodyInViewAtBothTurnLimitsAndOnTheTightrope) {
  ASSERT_NE(runner, nullptr);
  ASSERT_EQ(gm->CurrentGameState, GameState::Lobby);
  const float w = float(eng::Screen::width()), h = float(eng::Screen::height());
  Finger({w / 2, h * 0.3f}, true);
  Frames(1);
  Finger({w / 2, h * 0.3f + 100}, true);  // the swipe that starts the run
  Frames(1);
  ASSERT_EQ(gm->CurrentGameState, GameState::Ingame);

  for (float side : {1.0f, -1.0f}) {
    DragBy(side * 3000);
    Frames(45);  // she settles at the limit and the lens catches up
    ASSERT_FLOAT_EQ(runner->newPos.x, side * runner->TurnLimit);
    ExpectWholeBodyInView(side > 0 ? "at the right limit" : "at the left limit");
  }
  DragBy(runner->TurnLimit / runner->DragPerPixel());  // back to the middle for the rope
  Frames(1);
  Finger(eng::Vec2{w / 2, h * 0.3f}, false);

  int waited = 0;
  while (runner->followType != FollowPathType::Line && gm->CurrentGameState == GameState::Ingame && waited < 60 * 40) {
    Frames(1);
    ++waited;
  }
  ASSERT_EQ(runner->followType, FollowPathType::Line) << "she never reached the rope";
  Finger({w / 2, h * 0.3f}, true);
  Frames(1);
  for (float side : {1.0f, -1.0f}) {
    DragBy(side * 3000);
    Frames(15);
    ASSERT_FLOAT_EQ(std::abs(runner->newRotation.z), runner->RotateLimit);
    ExpectWholeBodyInView(side > 0 ? "on the rope tilted right" : "on the rope tilted left");
  }
}

}  // namespace
