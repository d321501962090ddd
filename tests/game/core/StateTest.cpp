// The game state machine and the sequences around it: the run's start, the win with its delay
// and interstitial, the loss, the idle interstitial, the base and the date actions.
#include <gtest/gtest.h>

#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/input/Input.h"
#include "eng/storage/Preferences.h"
#include "game/core/FlowFixture.h"

namespace {

using State = GameState;

TEST_F(FlowTest, TransitionsFollowTheStateTable) {
  EXPECT_EQ(gm->CurrentGameState, State::Lobby);  // on creation
  struct Row {
    const char* trigger;
    State from;
    std::function<void(GameManager&)> op;
    State to;
  };
  const Row rows[] = {
      {"play", State::Lobby, [](GameManager& g) { g.EnterInGameState(); }, State::Ingame},
      {"finish", State::Ingame, [](GameManager& g) { g.EnterWinState(); }, State::Win},
      {"obstacle", State::Ingame, [](GameManager& g) { g.EnterLoseState(); }, State::Revice},
      {"coins collected", State::Win, [](GameManager& g) { g.EnterBase(); }, State::Win},
      {"man leaves the base", State::Win, [](GameManager& g) { g.ExitBase(); }, State::Lobby},
  };
  for (const Row& r : rows) {
    // Written directly, so each row starts from its own state whatever the row before left behind.
    gm->CurrentGameState = r.from;
    r.op(*gm);
    EXPECT_EQ(gm->CurrentGameState, r.to) << r.trigger;
    // 2 s outlasts the win's 1.5 s delay, so the steps it sets off fall inside the wait and are
    // checked too.
    Frames(100);  // whatever runs on afterwards never writes the state by itself
    EXPECT_EQ(gm->CurrentGameState, r.to) << r.trigger << ", 2 s later";
  }
}

TEST_F(FlowTest, StartingARunLogsTheLevelAndStartsTheWalk) {
  struct Case {
    int level;
    const char* event;
  };
  // The event name counts levels from 1 and pads to three digits: 0 gives 001, 99 gives 100, and
  // 1233 gives 1234, since a longer number is not cut.
  for (Case c : {Case{0, "start_level_001"}, Case{6, "start_level_007"}, Case{99, "start_level_100"},
                 Case{1233, "start_level_1234"}}) {
    store.analytics->Clear();
    gm->CurrentLevel = c.level;
    gm->EnterInGameState();
    ASSERT_EQ(store.analytics->entries().size(), 1u);
    const auto& e = store.analytics->entries()[0];
    EXPECT_EQ(e.name, c.event);
    ASSERT_EQ(e.params.size(), 1u);
    EXPECT_EQ(e.params[0].name, "percent");
    // The value is a float widened to double, about 0.400000006, so comparing with a plain 0.4
    // would fail.
    EXPECT_EQ(std::get<double>(e.params[0].value), double(0.4f));
  }
  EXPECT_TRUE(runner->_isWalking);
  ASSERT_FALSE(runner->animations.empty());
  EXPECT_EQ(runner->animations.back(), BoolAniParameter::Walk);
}

TEST_F(FlowTest, LosingStopsTheRunnerAndOpensTheRevivePanel) {
  gm->EnterInGameState();
  // Capturing starts after the run has begun, so the count covers the loss alone.
  eng::LogCapture log;
  gm->EnterLoseState();
  EXPECT_FALSE(runner->_isWalking);
  EXPECT_TRUE(Active(ui->_InGameUI->_GameRevicePanel.Get()));
  EXPECT_EQ(log.Count("Cant vibration"), 1);  // no haptics in this scene: logged, not raised
}

class WinTest : public FlowTest {
 protected:
  // Frames from EnterWinState until the panel is open (-1 if not within 3 s).
  int FramesUntilPanel(std::function<void(int)> eachFrame = {}) {
    gm->EnterWinState();
    // 150 frames are 3 s, twice the panel's delay, so -1 means held back rather than slightly
    // late.
    for (int f = 1; f <= 150; ++f) {
      Frames(1);
      // Calling an empty std::function throws, hence the test. The hook runs before the panel is
      // looked at, so it also sees the frame in which the panel opens.
      if (eachFrame) eachFrame(f);
      if (Active(ui->_InGameUI->_GameWinPanel.Get())) return f;
    }
    return -1;
  }
};

TEST_F(WinTest, TheFirstWinOpensThePanelAfterOneAndAHalfSecondsWithoutAnAdvert) {
  Frames(3);
  eng::Preferences::SetInt("LEVEL", 1);  // the finish has advanced the level to 1
  int frames = FramesUntilPanel();
  ASSERT_GT(frames, 0);
  // The panel may open on frame 75 (1.50 s) or 76 (1.52 s); the 1e-4 absorbs float error in the
  // product.
  EXPECT_GE(frames * kDt, 1.5f - 1e-4f);
  EXPECT_LE(frames * kDt, 1.5f + kDt + 1e-4f);
  EXPECT_TRUE(ads->requests.empty());
}

TEST_F(WinTest, LaterWinsOpenThePanelWhenTheInterstitialCloses) {
  eng::Preferences::SetInt("LEVEL", 2);
  ads->hold = true;
  int frames = FramesUntilPanel();
  EXPECT_EQ(frames, -1) << "the panel must wait for the advert";
  // The idle check asks too while in Win; the win asks exactly once, with its own label.
  int winRequests = 0;
  // Goes by index and reads size() again on each pass, because Close runs the game's close action
  // and an index stays usable if that adds a request.
  for (std::size_t i = 0; i < ads->requests.size(); ++i)
    if (ads->requests[i].type == "Inter_af_complete_level") {
      ++winRequests;
      ads->Close(i);
    }
  EXPECT_EQ(winRequests, 1);
  EXPECT_TRUE(Active(ui->_InGameUI->_GameWinPanel.Get()));
}

TEST_F(WinTest, WithNoAdvertShownALaterWinStillOpensOnTime) {
  eng::Preferences::SetInt("LEVEL", 5);
  int frames = FramesUntilPanel();
  EXPECT_NEAR(frames * kDt, 1.5f, kDt + 1e-4f);
}

class IdleTest : public FlowTest {
 protected:
  IdleTest() {
    ads->ads_interval_afk = 1;
    ads->hold = true;
    gm->CurrentGameState = State::Win;
  }
  std::size_t Afk() const {
    std::size_t n = 0;
    // The comparison adds 1 or 0; the label keeps other kinds of request out of the count.
    for (const auto& r : ads->requests) n += r.type == "Inter_afk";
    return n;
  }
};

TEST_F(IdleTest, TheRequestRepeatsEveryFrameUntilItsCloseActionRan) {
  Frames(45);  // 0.9 s: not idle long enough
  EXPECT_EQ(Afk(), 0u);
  Frames(10);
  std::size_t first = Afk();
  // 55 frames are 1.1 s, so about five lie past the 1 s interval; asking for four leaves one for
  // rounding.
  EXPECT_GE(first, 4u);
  Frames(5);
  EXPECT_EQ(Afk(), first + 5) << "one request per frame while the advert is up";

  // Closing one request is enough, though the later ones are still open.
  ads->Close(0);  // the idle clock restarts now
  EXPECT_FLOAT_EQ(gm->GetLastIdleTime(), eng::Time::time());
  std::size_t closed = Afk();
  Frames(45);
  EXPECT_EQ(Afk(), closed);
  Frames(10);
  EXPECT_GT(Afk(), closed);
}

TEST_F(IdleTest, AFingerOnTheScreenKeepsTheIdleClockAtNow) {
  // The finger stays down for 100 frames, 2 s, twice the interval, so a clock that only noticed
  // the press itself would have led to a request by then.
  world.input().PointerDown(0, {100, 100});
  Frames(100);
  EXPECT_EQ(Afk(), 0u);
  EXPECT_FLOAT_EQ(gm->GetLastIdleTime(), eng::Time::time());
  world.input().PointerUp(0, {100, 100});
  Frames(70);
  EXPECT_GT(Afk(), 0u);
}

TEST_F(IdleTest, AWinAfterALongLobbyMayAskOnItsFirstFrame) {
  gm->CurrentGameState = State::Lobby;
  // 60 frames are 1.2 s, already past the 1 s interval, so the request is due as soon as the state
  // turns to Win.
  Frames(60);  // idle in the lobby: the clock only moves in Win
  gm->CurrentGameState = State::Win;
  Frames(1);
  EXPECT_EQ(Afk(), 1u);
}

TEST_F(FlowTest, EnteringAndLeavingTheBaseSwitchesTheManAndTheCameras) {
  // A position and turn unlike the base's, so the checks on x, z and rotation can only pass if
  // EnterBase replaces them.
  man->transform().SetPosition({1, 0.75f, 2});
  man->transform().SetRotation(eng::AngleAxis(40, eng::kVec3Up));
  // Moves the time on, so that an idle clock not set by EnterBase would not match it by chance.
  Frames(10);
  gm->CurrentGameState = State::Win;
  gm->EnterBase();
  EXPECT_TRUE(Active(ui->HowToMoveGO.Get()));
  EXPECT_FLOAT_EQ(gm->GetLastIdleTime(), eng::Time::time());
  EXPECT_TRUE(man->enabled());
  EXPECT_TRUE(Active(man->joystick.Get()));
  eng::Vec3 placed = man->transform().position();
  EXPECT_FLOAT_EQ(placed.x, 5);
  EXPECT_FLOAT_EQ(placed.y, 0.75f);  // raised by his own height
  EXPECT_FLOAT_EQ(placed.z, 100);
  EXPECT_LT(eng::Angle(man->transform().rotation(), eng::kQuatIdentity), 1e-3f);
  EXPECT_FALSE(Active(cameras->RunnerCamera.Get()));
  EXPECT_TRUE(Active(cameras->ChanGaiCamera.Get()));

  gm->ExitBase();
  EXPECT_EQ(gm->CurrentGameState, State::Lobby);
  EXPECT_TRUE(Active(ui->_LoobyUI.Get()));
  EXPECT_FALSE(Active(man->joystick.Get()));
  EXPECT_TRUE(Active(cameras->RunnerCamera.Get()));
  EXPECT_FALSE(Active(cameras->ChanGaiCamera.Get()));
  EXPECT_FALSE(man->enabled());
}

TEST_F(FlowTest, ADateActionLetsGoOfTheJoystick) {
  gm->CurrentGameState = State::Win;
  gm->EnterBase();
  Frames(1);
  eng::ui::FloatingJoystick& stick = *man->joystick;
  eng::ui::PointerEventData press;
  press.pointerId = 0;
  press.position = {120, 200};
  stick.OnPointerDown(press);
  ASSERT_TRUE(stick.isHeld());

  gm->OnEventRunning(&eng::GameObject::Create("couple")->transform());
  EXPECT_FALSE(stick.isHeld());
  EXPECT_EQ(stick.Direction(), eng::Vec2(0, 0));
  gm->OnEventComplete();
  EXPECT_TRUE(Active(man->joystick.Get()));
  EXPECT_FALSE(stick.isHeld()) << "the finger that held it before the action holds it no more";
}

TEST_F(FlowTest, ADateActionPausesTheFlowUntilItEnds) {
  // With no interval a request can come on each frame, so a pause shows up at once as a count that
  // stops growing.
  ads->ads_interval_afk = 0;
  ads->hold = true;
  gm->CurrentGameState = State::Win;
  gm->EnterBase();
  Frames(2);
  // If nothing had been asked before the pause, an unchanged count afterwards would prove nothing.
  ASSERT_GT(ads->requests.size(), 0u);

  eng::Transform& couple = eng::GameObject::Create("couple")->transform();
  gm->OnEventRunning(&couple);
  EXPECT_EQ(cameras->EventCamera->lookAt.Get(), &couple);
  EXPECT_TRUE(Active(cameras->EventCamera.Get()));
  EXPECT_FALSE(Active(man->joystick.Get()));
  EXPECT_FALSE(Active(man->ArrowDir.Get()));
  EXPECT_FALSE(Active(girls));
  EXPECT_FALSE(Active(gm));
  // A search of active objects alone would miss the manager now, and a fresh one could be created
  // in its place.
  EXPECT_EQ(Singleton<GameManager>::Instance(), gm) << "still found while its object is inactive";
  std::size_t before = ads->requests.size();
  Frames(20);
  EXPECT_EQ(ads->requests.size(), before) << "the idle check pauses with the flow manager";

  gm->OnEventComplete();
  EXPECT_TRUE(Active(man->ArrowDir.Get()));
  EXPECT_TRUE(Active(gm));
  EXPECT_FALSE(Active(cameras->EventCamera.Get()));
  EXPECT_TRUE(Active(man->joystick.Get()));
  Frames(1);
  EXPECT_GT(ads->requests.size(), before);
}

}  // namespace
