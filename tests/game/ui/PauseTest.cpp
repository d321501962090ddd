// The desktop pause: Escape and a lost focus stop the game clock and show the pause card,
// Escape resumes at the rate the clock had, and nothing waiting on game time moves meanwhile.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "eng/async/Awaitables.h"
#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/core/World.h"
#include "eng/input/Input.h"
#include "eng/platform/Application.h"
#include "progress/Helper.h"
#include "support/FreshStore.h"
#include "support/GameManagerRig.h"
#include "ui/PauseMenu.h"

namespace {

// Steps a world by hand to check how a PauseMenu stops and restarts game time. The fixture wires
// the menu to a hidden card and counts its pause and resume events. Tests inject a key or focus
// change, then run frames before looking at the clock, the card and the popup flag.
class PauseTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  PauseTest() {
    hp = eng::GameObject::Create("Helper")->AddComponent<Helper>();
    gm = PlaceGameManager([this](GameManager& g) { g.helper = hp; });
    card = eng::GameObject::Create("Pause Card");
    card->SetActive(false);
    menu = eng::GameObject::Create("Pause")->AddComponent<PauseMenu>();
    menu->Overlay = card;
    menu->onPaused.AddListener([this] { ++opened; });
    menu->onResumed.AddListener([this] { ++folded; });
    Frames(1);
  }
  // Focus is set through a static call, not on this world, so a test that ends unfocused must not
  // leave that to the next.
  ~PauseTest() override { eng::Application::SetFocused(true); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kDt);
  }
  // The release gets its own frame, so a second call is a new press, not a held key.
  void Escape() {
    world.input().KeyDown(eng::kKeyEscape);
    Frames(1);
    world.input().KeyUp(eng::kKeyEscape);
    Frames(1);
  }
  // Game seconds that pass over one second of frames.
  double GameSecondsOverOneSecond() {
    // 50 frames of 0.02 s make one second; at half rate the clock gains 0.5.
    const double before = eng::Time::timeAsDouble();
    Frames(50);
    return eng::Time::timeAsDouble() - before;
  }

  FreshStore store;
  eng::World world;
  Helper* hp = nullptr;
  GameManager* gm = nullptr;
  eng::GameObject* card = nullptr;
  PauseMenu* menu = nullptr;
  int opened = 0, folded = 0;
};

TEST_F(PauseTest, EscapeStopsTheGameClockAndEscapeAgainResumesItAtItsRate) {
  eng::Time::SetTimeScale(0.5f);  // something had slowed the game down
  Escape();
  EXPECT_TRUE(menu->IsPaused());
  EXPECT_TRUE(card->activeSelf());
  EXPECT_TRUE(gm->_isShowPopup) << "a touch on the menu would steer her";
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(GameSecondsOverOneSecond(), 0.0);

  Escape();
  EXPECT_FALSE(menu->IsPaused());
  EXPECT_FALSE(card->activeSelf());
  EXPECT_FALSE(gm->_isShowPopup);
  EXPECT_EQ(folded, 1);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.5f);
  EXPECT_NEAR(GameSecondsOverOneSecond(), 0.5, 1e-6);
  eng::Time::SetTimeScale(1);
}

TEST_F(PauseTest, LosingTheFocusPausesAndTheGameWaitsForTheEscapeToGoOn) {
  bool woke = false;
  // The flag is a parameter, not a capture: the temporary lambda dies before the coroutine
  // resumes, while parameters live in its frame.
  eng::Run([](bool* flag) -> eng::Task {
    co_await eng::WaitForSeconds(0.5f);
    *flag = true;
  }(&woke));
  eng::Application::SetFocused(false);
  Frames(1);
  EXPECT_TRUE(menu->IsPaused());
  eng::Application::SetFocused(true);  // back in the window: still paused
  // Two seconds, four times the wait, so a running clock would have woken it.
  Frames(100);
  EXPECT_TRUE(menu->IsPaused());
  EXPECT_FALSE(woke) << "a game-time wait ran on while paused";
  Escape();
  Frames(30);
  EXPECT_TRUE(woke);
  EXPECT_EQ(opened, 1);
}

TEST_F(PauseTest, APauseEndsWithItsMenu) {
  menu->Pause();
  // No frame follows, so the clock and flag must be restored within this call.
  menu->gameObject().SetActive(false);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_FALSE(gm->_isShowPopup);
}

}  // namespace
