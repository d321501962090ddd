// The level's coins, the owned items, the feedback call, the level reload and the start-up.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "core/VibrationManager.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/platform/Application.h"
#include "eng/storage/Preferences.h"
#include "game/core/FlowFixture.h"

using eng::Preferences;

namespace {

// No level is stored, which counts as the first one. Bn is zeroed beforehand so that a value
// worked out by the call would show.
TEST_F(FlowTest, TheFirstLevelPaysAFlat150) {
  gm->Bn = 0;
  EXPECT_EQ(gm->CountCoin(), 150);
  EXPECT_EQ(gm->Bn, 0) << "no base worked out for the first level";
}

// The base is 210 x 1.05 = 220.5, and the draw covers the 60 coins below it, from 160.5 to 220.5.
// Cutting off the fraction gives whole results from 160 to 220.
TEST_F(FlowTest, TheCoinsOfALevelAreDrawnBelowTheBase) {
  Preferences::SetInt("LEVEL", 3);
  Preferences::SetFloat("BBaseVariable", 210);
  Preferences::SetFloat("CoinCounterVariable", 1.05f);
  std::set<int> seen;
  for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
    // Seeding before each draw makes a failure repeatable from the seed in its message.
    eng::Random::InitState(seed);
    int coins = gm->CountCoin();
    ASSERT_GE(coins, 160) << "seed " << seed;
    ASSERT_LE(coins, 220) << "seed " << seed;
    seen.insert(coins);
  }
  EXPECT_FLOAT_EQ(gm->Bn, 210 * 1.05f);
  // Both truncated ends occur (each covers half a coin of the 60-coin range).
  EXPECT_TRUE(seen.count(160));
  // An end has a chance of about 0.5 in 60, or 1 in 120, so 3000 seeds should hit each roughly 25
  // times. Far fewer seeds could miss one.
  EXPECT_TRUE(seen.count(220));
}

TEST_F(FlowTest, TheCoinsOfALevelStopAtTheCap) {
  Preferences::SetInt("LEVEL", 80);
  struct Case {
    float b, c;
  };
  // The bases are 5000, 5040 and 101000, so the cap is met exactly, passed slightly and passed by
  // far. Drawing up to 60 coins below 5040 could give less than 5000, so the exact result shows
  // that a capped level pays a flat sum.
  for (Case k : {Case{5000, 1}, Case{4800, 1.05f}, Case{100000, 1.01f}}) {
    Preferences::SetFloat("BBaseVariable", k.b);
    Preferences::SetFloat("CoinCounterVariable", k.c);
    EXPECT_EQ(gm->CountCoin(), 5000) << k.b << " x " << k.c;
  }
}

TEST_F(FlowTest, OwnedItemsAreTheDefaultOnesAndTheUnlockedOnesInListOrder) {
  auto item = [](int id, bool isDefault) { return Item{.ID = id, ._isDefaultUnlock = isDefault}; };
  // Hair 0 and 3 are owned by default and 2 is unlocked below, giving 0, 2, 3, while 1 stays out.
  // In the other list 1 is the default and 0 is unlocked, yet 0 comes first because list order
  // decides.
  hp->Data.HairList.Items = {item(0, true), item(1, false), item(2, false), item(3, true)};
  hp->Data.ClotherList.Items = {item(0, false), item(1, true)};
  hp->UnlockItem("Hair", 2);
  hp->UnlockItem("Suit", 0);
  hp->UnlockItem("Hair", 1 + 100);  // an id outside the list changes nothing
  gm->LoadWaerAbleItem();
  gm->LoadWaerAbleItem();  // rebuilt, not appended to
  EXPECT_EQ(gm->HairList, (std::vector<std::int32_t>{0, 2, 3}));
  EXPECT_EQ(gm->SuitList, (std::vector<std::int32_t>{0, 1}));
}

// Records the strength before throwing, so a call that fails is still counted and the test can
// tell it from a call never made.
class CountingHaptics : public VibrationManager {
 public:
  std::vector<int> calls;
  bool fail = false;
  void Vibrate(int CuongDo) override {
    calls.push_back(CuongDo);
    if (fail) throw std::runtime_error("no vibrator");
  }
};

TEST_F(FlowTest, AFailingVibrationIsLoggedAndTheCallGoesOn) {
  struct Case {
    const char* what;
    bool present;
    bool fail;
    int logged;
  };
  for (Case c : {Case{"no haptics", false, false, 1}, Case{"haptics that throw", true, true, 1},
                 Case{"working haptics", true, false, 0}}) {
    SCOPED_TRACE(c.what);
    CountingHaptics* haptics = nullptr;
    if (c.present) {
      // Each case with haptics adds a new component to the same scene, and the call must reach the
      // newest one, whose list starts empty.
      haptics = Make<CountingHaptics>("Haptics");
      haptics->fail = c.fail;
    } else {
      VibrationManager::Ins = nullptr;
    }
    // A fresh capture for each case keeps the counts from adding up across the loop.
    eng::LogCapture log;
    // Nothing here catches an exception, so one escaping from the feedback call would fail the
    // test.
    gm->HapticAndSoundFeedBack(50, std::make_shared<eng::AudioClip>());
    EXPECT_EQ(log.Count("Cant vibration"), c.logged);
    if (haptics) {
      EXPECT_EQ(haptics->calls, std::vector<int>{50});
    }
  }
}

TEST_F(FlowTest, AReloadResetsTheRunAndMeasuresTheRoad) {
  Preferences::SetInt("LEVEL", 4);
  // The road bends sideways by 3, so its length along the points is about 40.45, while the
  // straight line between its ends is 40. The two differ enough to show which one is measured.
  SetRoad({{0, 0, 0}, {3, 0, 20}, {0, 0, 40}});
  // The road and the current girl are put in the wrong state first, so the checks after the reload
  // can't pass on leftovers from the set-up.
  gm->SwitchRoad(Road::SecondRoad);
  gm->CurrentNewGirl = nullptr;
  // Only the increase is checked, so reloads made during the set-up don't matter.
  int reloads = runner->reloads;
  gm->ReLoad();
  EXPECT_EQ(gm->CurrentLevel, 4);
  EXPECT_EQ(gm->GetCurrentRoad(), Road::MainRoad);
  EXPECT_FLOAT_EQ(gm->GetCurrentSpeed(), gm->NormalSpeed);
  EXPECT_EQ(gm->CurrentNewGirl.Get(), runner);
  EXPECT_EQ(runner->reloads, reloads + 1);
  EXPECT_FLOAT_EQ(gm->GetTotalS(), 40);  // first to last point, straight
}

// No frame is run, so both results must already be in place once the fixture has built the scene.
TEST_F(FlowTest, CreationAimsForAHundredAndTwentyFramesAndLoadsTheRoster) {
  EXPECT_EQ(eng::Application::targetFrameRate(), 120);
  EXPECT_EQ(hp->hangdoi, (std::vector<int>{0, 1, 2, 3}));
}

// With the location at 3, the prompt is expected on stored level 2 but not on level 1, and not at
// all when the popup is switched off.
struct StartUpCase {
  const char* what;
  bool showFps;
  bool ratingPopup;
  int ratingLocation;
  int level;
  bool expectRating;
};

class StartUpTest : public FlowTest, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(StartUpTest, ShowsTheCounterAndTheRatingPromptAsConfigured) {
  const StartUpCase& c = GetParam();
  // The settings and the level must be in place before the first frame, because that frame runs
  // the start-up that reads them.
  ads->showFps = c.showFps;
  ads->rating_popup = c.ratingPopup;
  ads->rating_location = c.ratingLocation;
  Preferences::SetInt("LEVEL", c.level);
  eng::GameObject* fps = eng::GameObject::Create("Fps");
  fps->SetActive(!c.showFps);  // start the wrong way round
  gm->FpsCouter = fps;

  Frames(1);  // the first frame runs the start-up
  EXPECT_EQ(fps->activeSelf(), c.showFps);
  EXPECT_EQ(gm->CurrentLevel, c.level);
  Frames(9);  // 180 ms after the first frame: not yet
  EXPECT_FALSE(Active(ui->_RateUsPanel.Get()));
  // A frame lasts 20 ms, so this reaches 220 ms after the first one. The prompt must therefore
  // open between 180 and 220 ms, and changing the delay or the frame step means changing these
  // counts.
  Frames(2);
  EXPECT_EQ(Active(ui->_RateUsPanel.Get()), c.expectRating);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUpTest,
                         ::testing::Values(StartUpCase{"rating due", true, true, 3, 2, true},
                                           StartUpCase{"another level", false, true, 3, 1, false},
                                           StartUpCase{"rating off", false, false, 3, 2, false}),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           // Test names can't contain spaces, so "rating due" becomes "ratingdue".
                           std::erase(name, ' ');
                           return name;
                         });

}  // namespace
