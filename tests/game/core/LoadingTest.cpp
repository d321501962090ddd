// The start-up screen's bar: its time on the first and later launches, an app-open advert that
// cuts it short, the game scene held back until it is full, and the hand-over after the first
// road.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsController.h"
#include "ads/GoogleMobileAdsController.h"
#include "core/Loading.h"
#include "eng/core/GameObject.h"
#include "eng/core/Scene.h"
#include "eng/core/World.h"
#include "eng/platform/Application.h"
#include "eng/storage/Preferences.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Text.h"
#include "support/FreshStore.h"

namespace {

constexpr float kDt = 0.05f;

// Stands for the game scene: counts its wake-ups and, on its first frame, builds something of
// its own (as the level assembler builds the road).
int gAwakes = 0;
int gStarts = 0;
class GameProbe : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> made;
  void Awake() override { ++gAwakes; }
  void Start() override {
    ++gStarts;
    made = eng::GameObject::Create("Road Holder");
  }
};

class LoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gAwakes = gStarts = 0;
    // The flag is static and outlives a test, so it is cleared here and in TearDown; left true, it
    // would fill the next test's bar at once.
    GoogleMobileAdsController::appOpenAdClose = false;
    eng::SceneManager::RegisterBuilder("MasterScene", [](eng::Scene&) {
      eng::GameObject::Create("Game")->AddComponent<GameProbe>();
    });
    // The builder captures the fixture, so each load of this scene points bar, version, ads and
    // loading at the objects just built. Pointers from an earlier load are overwritten.
    eng::SceneManager::RegisterBuilder("SplashScene", [this](eng::Scene&) {
      eng::GameObject* go = eng::GameObject::Create("Splash");
      auto* barObject = eng::ui::CreateUiObject("Bar", static_cast<eng::Transform*>(nullptr));
      bar = barObject->gameObject().AddComponent<eng::ui::Image>();
      bar->SetFillAmount(0);
      version = eng::ui::CreateUiObject("Version", static_cast<eng::Transform*>(nullptr))->gameObject().AddComponent<eng::ui::Text>();
      ads = eng::GameObject::Create("Ads")->AddComponent<AdsController>();
      loading = go->AddComponent<Loading>();
      loading->sliderBar = bar;
      loading->verText = version;
      loading->buildNumber = 42;
    });
  }
  void TearDown() override { GoogleMobileAdsController::appOpenAdClose = false; }

  void Open() { eng::SceneManager::LoadScene("SplashScene"); }
  // Finding the scene is not enough: it can be found from the second frame on while still asleep,
  // so activation is what counts as shown.
  bool GameShown() const {
    eng::Scene* master = eng::SceneManager::GetSceneByName("MasterScene");
    return master && master->isActivated();
  }
  // Frames until the game scene activates; the seconds they took.
  float SecondsUntilTheGameShows(float limit = 30) {
    float t = 0;
    // The limit, twice the longest bar, ends the loop if the scene never activates; a caller that
    // checks the time then gets about 30 s and fails.
    while (!GameShown() && t < limit) {
      // Steps the current world rather than the fixture's own, since the first test runs each
      // launch in a world it makes itself.
      eng::World::Current().Frame(kDt);
      t += kDt;
    }
    return t;
  }

  // Declared before the world, so it is destroyed after it and the store is still in place while
  // the world's objects go.
  FreshStore store;
  eng::World world;
  eng::ui::Image* bar = nullptr;
  eng::ui::Text* version = nullptr;
  AdsController* ads = nullptr;
  Loading* loading = nullptr;
};

// Only a stored 1 gives the 15 s bar; an absent key, 0 and 7 give 10 s. Each launch leaves 1
// behind, so the one after it would take 15 s.
TEST_F(LoadingTest, TheFirstLaunchTakesTenSecondsAndEveryLaterOneFifteen) {
  struct Case {
    const char* what;
    int stored;  // "Frist open" before the launch; -1: absent
    float seconds;
  };
  for (Case c : {Case{"the very first launch", -1, 10}, Case{"a stored 1", 1, 15}, Case{"a stored 0", 0, 10},
                 Case{"some other value", 7, 10}}) {
    SCOPED_TRACE(c.what);
    eng::World run;  // a launch of its own
    // The previous case left a 1 in the store, so "absent" has to delete the key, not just skip
    // writing it.
    if (c.stored >= 0) eng::Preferences::SetInt("Frist open", c.stored);
    else eng::Preferences::DeleteKey("Frist open");
    gAwakes = 0;
    Open();
    const float took = SecondsUntilTheGameShows();
    EXPECT_FLOAT_EQ(loading->barSeconds(), c.seconds);
    EXPECT_NEAR(took, c.seconds, 2 * kDt);
    EXPECT_EQ(eng::Preferences::GetInt("Frist open", 0), 1);
    EXPECT_EQ(gAwakes, 1);
  }
}

TEST_F(LoadingTest, TheGameSceneWaitsBuiltButAsleepUntilTheBarIsFull) {
  Open();
  world.Frame(kDt);
  world.Frame(kDt);
  eng::Scene* master = eng::SceneManager::GetSceneByName("MasterScene");
  ASSERT_NE(master, nullptr) << "built in the background from the second frame";
  EXPECT_NEAR(loading->masterLoad().progress(), 0.9f, 1e-6f);
  // t starts at 0.1 s for the two frames already run, and the loop stops two frames short of 10 s,
  // so rounding in the summed steps cannot carry it past the full bar.
  for (float t = 2 * kDt; t < 10 - 2 * kDt; t += kDt) {
    world.Frame(kDt);
    ASSERT_FALSE(master->isActivated()) << "shown at " << t << " s, before the bar was full";
    ASSERT_EQ(gAwakes, 0);
    ASSERT_LT(bar->fillAmount(), 1.0f);
  }
  EXPECT_FALSE(ads->canShowResumeAppAds);
  EXPECT_GT(bar->fillAmount(), 0.97f);
  EXPECT_NEAR(bar->fillAmount(), 9.8f / 10, 0.02f) << "the bar fills at an even pace";
  SecondsUntilTheGameShows();
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
  EXPECT_TRUE(ads->canShowResumeAppAds);
  EXPECT_EQ(gAwakes, 1);
}

TEST_F(LoadingTest, AnAppOpenAdvertClosingFillsTheBarAtOnce) {
  // A stored 1 picks the 15 s bar, which is only about 2 / 15 = 0.13 full after 40 frames, so the
  // jump to 1 can only come from the advert's flag.
  eng::Preferences::SetInt("Frist open", 1);
  Open();
  for (int i = 0; i < 40; ++i) world.Frame(kDt);  // 2 s into a 15 s bar
  ASSERT_FALSE(GameShown());
  GoogleMobileAdsController::appOpenAdClose = true;
  world.Frame(kDt);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
  EXPECT_FALSE(GoogleMobileAdsController::appOpenAdClose) << "read and cleared";
  EXPECT_TRUE(GameShown()) << "the game scene is let in at the end of that frame";
  EXPECT_TRUE(ads->canShowResumeAppAds);
}

TEST_F(LoadingTest, TheVersionTextJoinsAppBuildAndEngineVersions) {
  Open();
  world.Frame(kDt);
  EXPECT_EQ(version->text(), eng::Application::version() + "_b42_e" + eng::Application::engineVersion());
}

TEST_F(LoadingTest, AfterTheFirstRoadTheStartUpSceneGoesAndTheGameKeepsWhatItMade) {
  Open();
  // Refs are taken before the unload because a raw pointer could not tell afterwards whether its
  // object still lives. "Splash" is the first object the builder makes, hence index 0.
  eng::Ref<eng::GameObject> splash(eng::SceneManager::GetSceneByName("SplashScene")->GetRootGameObjects()[0]);
  eng::Ref<AdsController> lasting(ads);
  SecondsUntilTheGameShows();
  world.Frame(kDt);  // the game's first frame builds its road
  ASSERT_EQ(gStarts, 1);
  GameProbe* probe = eng::FindObjectOfType<GameProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(eng::SceneManager::GetActiveScene()->name(), "MasterScene");

  Loading::Ins->DoneLoadRoad();
  Loading::Ins->DoneLoadRoad();  // a second call asks nothing more
  world.Frame(kDt);
  EXPECT_FALSE(splash);
  EXPECT_EQ(eng::SceneManager::GetSceneByName("SplashScene"), nullptr);
  EXPECT_TRUE(lasting) << "the lasting managers stay";
  EXPECT_TRUE(probe->made) << "what the game made on its first frame belongs to the game scene";
}

}  // namespace
