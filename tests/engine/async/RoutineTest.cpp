// Routines owned by behaviours, free tasks, and what each kind of wait waits for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/async/Awaitables.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/World.h"
#include "eng/tween/Tween.h"

namespace {

// It adds nothing to the base class; the tests only need something that can own routines and be
// disabled.
class Host : public eng::Behaviour {};

struct Trace {
  std::vector<std::string> steps;
};

// The frame keeps the pointer across its waits, so the trace must outlive every resume. With n =
// 2, tick0 is logged at the start, tick1 in the first frame and done in the second.
eng::Routine Ticker(Trace* trace, int n) {
  for (int i = 0; i < n; ++i) {
    trace->steps.push_back("tick" + std::to_string(i));
    co_await eng::NextFrame();
  }
  trace->steps.push_back("done");
}

eng::Routine WaitGame(Trace* trace, float s) {
  co_await eng::WaitForSeconds(s);
  trace->steps.push_back("game");
}

eng::Routine WaitReal(Trace* trace, float s) {
  co_await eng::WaitForSecondsRealtime(s);
  trace->steps.push_back("real");
}

class RoutineTest : public ::testing::Test {
 protected:
  // The world is a member, so it exists before this body creates the object in it.
  RoutineTest() {
    go = eng::GameObject::Create("host");
    host = go->AddComponent<Host>();
  }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
  eng::World world;
  eng::GameObject* go;
  Host* host;
  // Being declared last, it is destroyed before the world. Routines still suspended then hold a
  // dead pointer, so nothing in their frames may write to it while being destroyed.
  Trace trace;
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenOneStepPerFrame) {
  host->StartRoutine(Ticker(&trace, 2));
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"tick0"}));
  Frames(1);
  EXPECT_EQ(trace.steps.back(), "tick1");
  Frames(1);
  EXPECT_EQ(trace.steps.back(), "done");
  EXPECT_EQ(host->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, StopsWhenItsBehaviourIsDisabledOrItsObjectDeactivated) {
  host->StartRoutine(Ticker(&trace, 100));
  Frames(2);
  host->SetEnabled(false);
  size_t seen = trace.steps.size();
  Frames(5);
  EXPECT_EQ(trace.steps.size(), seen);
  EXPECT_EQ(host->RunningRoutineCount(), 0);

  // Enabling the behaviour does not revive the stopped routine, so a new one is started for the
  // second half.
  host->SetEnabled(true);
  host->StartRoutine(Ticker(&trace, 100));
  // The count is taken again because the new routine has already logged a tick on its way to its
  // first wait.
  seen = trace.steps.size();
  go->SetActive(false);
  Frames(3);
  EXPECT_EQ(trace.steps.size(), seen);
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDestroyedButAFreeTaskGoesOn) {
  Trace free;
  host->StartRoutine(Ticker(&trace, 100));
  eng::Run(Ticker(&free, 5));
  eng::Destroy(go);
  // The count is taken only after a full frame, which gives the destruction time to take effect.
  Frames(1);
  size_t seen = trace.steps.size();
  Frames(10);
  EXPECT_EQ(trace.steps.size(), seen);
  EXPECT_EQ(free.steps.back(), "done");
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroRealTimeWaitsDoNot) {
  eng::Time::SetTimeScale(0);
  host->StartRoutine(WaitGame(&trace, 0.1f));
  host->StartRoutine(WaitReal(&trace, 0.1f));
  Frames(10);  // 0.2 s of real time
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"real"}));
  eng::Time::SetTimeScale(1);
  // The game wait starts to count only now: 0.1 s is five frames of 0.02 s, and the sixth is
  // spare.
  Frames(6);
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, GameTimeWaitResumesOnTheFirstFrameAtOrPastItsTime) {
  host->StartRoutine(WaitGame(&trace, 0.1f));
  // The bound of ten frames ends the loop if the wait never resumes; the size check after it then
  // reports that, since the frame check inside would have been skipped.
  for (int frame = 1; frame <= 10 && trace.steps.empty(); ++frame) {
    world.Frame(0.02f);
    if (!trace.steps.empty()) {
      EXPECT_EQ(frame, 5);
    }
  }
  EXPECT_EQ(trace.steps.size(), 1u);
}

eng::Routine Parent(Trace* trace) {
  trace->steps.push_back("parent-start");
  co_await Ticker(trace, 2);
  trace->steps.push_back("parent-end");
}

TEST_F(RoutineTest, AwaitedChildRunsInsideItsParentAndStopsWithIt) {
  host->StartRoutine(Parent(&trace));
  // The child finishes in the second frame and the parent goes on within that same frame, so the
  // third is spare.
  Frames(3);
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"parent-start", "tick0", "tick1", "done", "parent-end"}));

  trace.steps.clear();
  auto h = host->StartRoutine(Parent(&trace));
  // The child has logged tick0 and is suspended inside the parent, so stopping the parent must end
  // both.
  host->StopRoutine(h);
  EXPECT_FALSE(h.running());
  Frames(3);
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"parent-start", "tick0"}));
}

// The stop arrives while this coroutine is running, so its frame can't be freed on the spot. The
// code up to the next co_await still runs, and nothing after it does.
eng::Routine SelfStopper(Host* host, Trace* trace) {
  trace->steps.push_back("before");
  host->StopAllRoutines();
  trace->steps.push_back("still-runs-until-its-wait");
  co_await eng::NextFrame();
  trace->steps.push_back("never");
}

TEST_F(RoutineTest, StoppingItselfTakesEffectAtItsNextWait) {
  host->StartRoutine(SelfStopper(host, &trace));
  Frames(3);
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"before", "still-runs-until-its-wait"}));
}

eng::Routine FixedWaiter(Trace* trace) {
  co_await eng::WaitForFixedUpdate();
  trace->steps.push_back("fixed");
}

TEST_F(RoutineTest, FixedStepWaitResumesInsideTheFixedStep) {
  host->StartRoutine(FixedWaiter(&trace));
  world.Frame(0.01f);  // no fixed step due yet
  EXPECT_TRUE(trace.steps.empty());
  // The two frames add up to 0.02 s, which is when the fixed step falls due.
  world.Frame(0.01f);
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"fixed"}));
}

class FixedStarter : public eng::Behaviour {
 public:
  Trace* trace = nullptr;
  bool armed = false;
  void FixedUpdate() override {
    if (!armed) return;
    // Clearing the flag first makes each arming start one wait, however many fixed steps follow.
    armed = false;
    StartRoutine(WaitGame(trace, 0.2f));
  }
};

TEST_F(RoutineTest, AGameTimeWaitStartedInAFixedStepAfterAnHourTakesItsTime) {
  // An hour of 1/60 s frames: the frame clock and the fixed-step clock must still agree, or a
  // wait begun in FixedUpdate resumes seconds late (or at once).
  auto* starter = go->AddComponent<FixedStarter>();
  starter->trace = &trace;
  Frames(60 * 3600, 1.0f / 60);
  starter->armed = true;
  int frames = 0;
  // The limit is ten seconds of frames, so a wait that never ends fails the checks below and does
  // not hang the test.
  while (trace.steps.empty() && frames < 600) {
    world.Frame(1.0f / 60);
    ++frames;
  }
  EXPECT_GE(frames, 12);
  EXPECT_LE(frames, 14) << "0.2 s is twelve frames, give or take the step it began in";
}

// The lambda copies the pointer, not the flag, so it sees later changes, and the flag must live as
// long as the wait.
eng::Routine UntilFlag(bool* flag, Trace* trace) {
  co_await eng::WaitUntil([flag] { return *flag; });
  trace->steps.push_back("flag");
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
  bool flag = false;
  host->StartRoutine(UntilFlag(&flag, &trace));
  Frames(3);
  EXPECT_TRUE(trace.steps.empty());
  flag = true;
  Frames(1);
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"flag"}));
}

eng::Routine AwaitTween(eng::Transform* t, Trace* trace) {
  // The tween is a local of the coroutine, so it stays alive in the frame while the routine is
  // suspended on it.
  eng::Tween tw = eng::Tweens::MoveX(*t, 1.0f, 0.1f);
  co_await tw;
  trace->steps.push_back("tween-done");
}

TEST_F(RoutineTest, AwaitingATweenResumesAfterItCompletes) {
  host->StartRoutine(AwaitTween(&go->transform(), &trace));
  Frames(5);
  EXPECT_TRUE(trace.steps.empty());
  Frames(2);
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"tween-done"}));
  EXPECT_FLOAT_EQ(go->transform().position().x, 1.0f);
}

TEST_F(RoutineTest, StartingOnAnInactiveBehaviourIsRefused) {
  go->SetActive(false);
  eng::LogCapture log;
  auto h = host->StartRoutine(Ticker(&trace, 3));
  EXPECT_FALSE(h.running());
  // The refusal comes before the body runs, so not even the first tick is logged.
  EXPECT_TRUE(trace.steps.empty());
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "routine not started"), 1);
}

TEST_F(RoutineTest, WorldTeardownFreesSuspendedFrames) {
  // Under AddressSanitizer a leaked coroutine frame fails this test.
  auto w = std::make_unique<eng::World>();
  auto* g = eng::GameObject::Create("x");
  g->AddComponent<Host>()->StartRoutine(Ticker(&trace, 100));
  // Both waits are far longer than the test and no frame is stepped, so the owned routine and the
  // free task are both still suspended when the world goes.
  eng::Run(WaitGame(&trace, 100));
  w.reset();
  SUCCEED();
}

}  // namespace
