// The run's feedback layer: what each hook shows, that its pieces are reused and stop with the
// game clock, and that its draws leave the game's random sequence alone.
#include <gtest/gtest.h>

#include "content/extras/ExtrasContent.h"
#include "content/extras/FeedbackPops.h"
#include "eng/core/GameObject.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/core/World.h"
#include "eng/platform/Screen.h"
#include "eng/render/Camera.h"
#include "runner/RunnerFeedback.h"

namespace {

using Kind = content::extras::FeedbackPops::Kind;

// Sets up the screen, a tagged camera and a girl to show things at, then builds the pops under
// test.
class FeedbackPopsTest : public ::testing::Test {
 protected:
  FeedbackPopsTest() {
    eng::Screen::Set(540, 960);
    eng::GameObject* cam = eng::GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<eng::Camera>();
    cam->transform().SetPosition({0, 4, -8});
    girl = &eng::GameObject::Create("Girl")->transform();
    pops = content::BuildFeedbackPops();
    // One frame passes before a test calls a hook, so the new objects have been through an update.
    Frames(1);
  }
  // A frame is 0.02 s, so 60 frames are 1.2 s of game time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.02f);
  }

  // Declared first, so the world exists before the constructor creates objects in it.
  eng::World world;
  eng::Transform* girl = nullptr;
  content::extras::FeedbackPops* pops = nullptr;
};

TEST_F(FeedbackPopsTest, AFoodPopsHerWeightChangeAndAGateAWordWithTwinkles) {
  struct Case {
    float delta;
    const char* text;  // empty: nothing shows
  };
  // Amounts are rounded to whole kilos, but a change that is not zero shows at least 1: 2.4 gives
  // 2 and 0.3 gives 1. The literal is split because a hex escape takes in the hex digits after it,
  // and the 2 of "2 kg" would join the last byte.
  for (Case c : {Case{3, "+3 kg"}, Case{-2.4f, "\xE2\x88\x92" "2 kg"}, Case{0.3f, "+1 kg"}, Case{0, ""}}) {
    // No frame runs inside the loop, so earlier pops are still alive and the change in the count
    // is what matters.
    const int before = pops->LiveCount(Kind::Pop);
    RunnerFeedback::WeightChanged(c.delta, *girl);
    if (*c.text) {
      EXPECT_EQ(pops->LastPopText(), c.text);
      EXPECT_EQ(pops->LiveCount(Kind::Pop), before + 1) << c.delta;
    } else {
      EXPECT_EQ(pops->LiveCount(Kind::Pop), before) << "a change at her limit popped";
    }
  }
  RunnerFeedback::Passed(FeedbackSpot::DyeMachine, *girl);
  EXPECT_EQ(pops->LastPopText(), "New hair colour!");
  EXPECT_GT(pops->LiveCount(Kind::Spark), 0);
  Frames(60);
  EXPECT_EQ(pops->LiveCount(Kind::Pop), 0);
  EXPECT_EQ(pops->LiveCount(Kind::Spark), 0);
}

TEST_F(FeedbackPopsTest, TheFinishConfettiHoldsStillWhilePausedAndIsGoneAfterwards) {
  RunnerFeedback::Finished(*girl);
  const int thrown = pops->LiveCount(Kind::Confetti);
  EXPECT_GT(thrown, 40);
  eng::Time::SetTimeScale(0);
  // 300 frames are 6 s, longer than the 3.2 s that clear the confetti once the clock runs.
  Frames(300);
  EXPECT_EQ(pops->LiveCount(Kind::Confetti), thrown);
  eng::Time::SetTimeScale(1);
  Frames(160);
  EXPECT_EQ(pops->LiveCount(Kind::Confetti), 0);
  // A second finish finds its pieces again.
  RunnerFeedback::Finished(*girl);
  EXPECT_EQ(pops->LiveCount(Kind::Confetti), thrown);
}

TEST_F(FeedbackPopsTest, ItsDrawsLeaveTheGamesRandomSequenceAlone) {
  eng::Random::InitState(7);
  const float first = eng::Random::value();
  eng::Random::InitState(7);
  RunnerFeedback::Finished(*girl);
  RunnerFeedback::Passed(FeedbackSpot::Stand, *girl);
  // The frames are part of the check, since a moving piece could draw random numbers too.
  Frames(10);
  EXPECT_EQ(eng::Random::value(), first) << "a seeded run would build other roads";
}

}  // namespace
