// A small headless run through the real frame loop: a scene with the flow manager, a runner and
// a straight road, started as the lobby's play action starts it, runs to the road's last point.
#include <gtest/gtest.h>

#include <cmath>

#include "content/DataLoader.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Math.h"
#include "eng/core/Transform.h"
#include "eng/core/World.h"
#include "eng/platform/Platform.h"
#include "support/FreshStore.h"
#include "support/GameManagerRig.h"
#include "level/MasterLevel.h"
#include "progress/Helper.h"
#include "runner/PlayerController.h"

namespace {

TEST(HeadlessRun, TheRunnerReachesTheLastPointInTheTimeTheRoadTakes) {
  FreshStore store;
  eng::World world;
  constexpr double kFrame = 1.0 / 64;  // exact in binary, so the steps add up without drift
  eng::HeadlessPlatform platform(kFrame);

  auto* helper = eng::GameObject::Create("Helper")->AddComponent<Helper>();
  content::ApplyProgressData(*helper);
  auto* level = eng::GameObject::Create("Level")->AddComponent<MasterLevel>();
  auto* runner = eng::GameObject::Create("Runner")->AddComponent<PlayerController>();
  constexpr int kPoints = 5;
  constexpr float kSpacing = 10;
  for (int i = 0; i < kPoints; ++i) {
    eng::Transform& p = eng::GameObject::Create("Point")->transform();
    p.SetPosition({0, 0, kSpacing * float(i)});
    level->PathPos.emplace_back(&p);
  }
  GameManager* gm = PlaceGameManager([&](GameManager& g) {
    g.helper = helper;
    g._MasterLevel = level;
    g.playerController = runner;
    content::ApplyGameTunables(g);
  });

  eng::RunLoop(world, platform, {.maxFrames = 1});  // the start-up loads the level
  ASSERT_EQ(gm->CurrentGameState, GameState::Lobby);
  ASSERT_FLOAT_EQ(gm->GetCurrentSpeed(), gm->NormalSpeed);
  EXPECT_FLOAT_EQ(gm->GetTotalS(), kSpacing * (kPoints - 1));

  gm->EnterInGameState();
  const eng::Vec3 last = level->PathPos.back()->position();
  long frames = eng::RunLoop(world, platform, {
      .maxFrames = 5000,
      .afterFrame = [&](eng::World&, long) { return eng::Distance(runner->transform().position(), last) > 0; },
  });

  // The road's length at NormalSpeed, plus one frame at each point the runner reaches before
  // the last (the index moves on in that frame, the runner does not).
  const double expected = kSpacing * (kPoints - 1) / (gm->NormalSpeed * kFrame) + (kPoints - 1);
  EXPECT_LE(std::abs(double(frames) - expected), 1.0) << frames << " frames, expected " << expected;
  EXPECT_TRUE(runner->_isWalking);

  eng::RunLoop(world, platform, {.maxFrames = 120});  // two seconds more: she stays at the end
  EXPECT_EQ(runner->transform().position(), last);
  EXPECT_EQ(gm->CurrentPosInPath, kPoints - 1);
  EXPECT_EQ(gm->CurrentGameState, GameState::Ingame);
}

}  // namespace
