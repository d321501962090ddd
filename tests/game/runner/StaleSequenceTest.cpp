// Sequences that wait (the glass floor's fall, the launch, the glass wall) belong to the run that
// started them: once the level is reloaded they leave the new run alone.
#include <gtest/gtest.h>

#include "eng/anim/Animator.h"
#include "eng/physics/Collider.h"
#include "game/runner/RunnerFixture.h"
#include "level/GlassModul.h"
#include "level/MasterLevel.h"
#include "level/Platform.h"

namespace runnertest {
namespace {

class StaleSequences : public RunnerTest {
 protected:
  // The revive panel's retry: back to the lobby with the level rebuilt.
  void Retry() {
    gm->CurrentGameState = GameState::Lobby;
    gm->ReLoad();
  }
  GlassModul* Glass(const char* tag, bool trigger) {
    eng::BoxCollider* v = Volume(tag, {4, 3, 4}, trigger);
    auto* glass = v->gameObject().AddComponent<GlassModul>();
    glass->MainGlass = &v->gameObject();
    glass->DesGlass = eng::GameObject::Create("Shards");
    glass->DesGlass->SetActive(false);
    return glass;
  }
  // A light girl running into the launch ramp, with an upper road whose first point is at
  // (0, 15, 30).
  void LaunchFromTheRamp() {
    level->PathPosSecond.emplace_back(&eng::GameObject::Create("Upper0")->transform());
    level->PathPosSecond.back()->SetPosition({0, 15, 30});
    Run();
    SetWeight(40);
    eng::GameObject* ramp = eng::GameObject::Create("ToTheMoon");
    ramp->AddComponent<Platform>();
    Volume("ToTheMoon", {2, 3, 2}, true, &ramp->transform());
    Frames(1);
  }
};

TEST_F(StaleSequences, AFloorThatBrokeBeforeAReloadDoesNotDropTheNewRun) {
  Run();
  SetWeight(90);
  Glass("Glass", /*trigger=*/true);
  Frames(2);
  ASSERT_EQ(gm->CurrentGameState, GameState::Ingame) << "broken, and waiting its 0.2 s";
  Retry();
  const int generation = runner->ReloadGeneration();
  Seconds(1);
  EXPECT_EQ(gm->CurrentGameState, GameState::Lobby) << "the old fall must not lose the new run";
  EXPECT_EQ(runner->TF_PLayerBody->localPosition().y, 0);
  EXPECT_EQ(runner->ReloadGeneration(), generation);
}

TEST_F(StaleSequences, ALaunchCutShortByAReloadNeitherLiftsNorCarriesTheNewRun) {
  LaunchFromTheRamp();
  ASSERT_EQ(gm->GetCurrentRoad(), Road::SecondRoad);
  Seconds(0.5f);
  Retry();
  const eng::Vec3 at = runner->transform().position();
  Seconds(4);
  EXPECT_EQ(runner->transform().position(), at) << "lifted or carried after the reload";
  EXPECT_EQ(gm->GetCurrentRoad(), Road::MainRoad);
  EXPECT_FALSE(runner->_anim->GetBool("Fly"));
  EXPECT_FLOAT_EQ(gm->GetCurrentSpeed(), gm->NormalSpeed);
}

TEST_F(StaleSequences, AWallThatStoppedHerBeforeAReloadDoesNotLoseTheNewRun) {
  Run();
  SetWeight(20);
  Glass("Glass", /*trigger=*/false);
  Frames(1);
  ASSERT_FLOAT_EQ(gm->GetCurrentSpeed(), 0) << "stopped at the wall, turning away";
  Retry();
  Seconds(0.5f);
  EXPECT_EQ(gm->CurrentGameState, GameState::Lobby);
}

TEST_F(StaleSequences, WithoutAReloadTheLaunchCarriesHerOntoTheUpperRoad) {
  LaunchFromTheRamp();
  Seconds(1.96f);
  EXPECT_GT(runner->transform().position().y, 12) << "lifted by 15 over 2 s";
  EXPECT_TRUE(runner->_anim->GetBool("Fly"));
  Seconds(0.94f);
  EXPECT_FALSE(runner->_anim->GetBool("Fly"));
  Seconds(4);
  EXPECT_LT(eng::Distance(runner->transform().position(), {0, 15, 30}), 1e-3f) << "on the upper road's first point";
  EXPECT_FLOAT_EQ(gm->GetCurrentSpeed(), gm->NormalSpeed);
}

}  // namespace
}  // namespace runnertest
