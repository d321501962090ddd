// The settings menu as laid out for the game: its three toggles' stored values, what each does
// to the sound manager and the vibration, and the gear's unfolding.
#include <gtest/gtest.h>

#include <vector>

#include "content/scenes/LastingManagers.h"
#include "content/ui/SettingsLayout.h"
#include "core/GameManager.h"
#include "core/SettingItem.h"
#include "core/SettingMenu.h"
#include "core/SoundLightManager.h"
#include "core/VibrationManager.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/GameObject.h"
#include "eng/core/Scene.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/core/World.h"
#include "eng/platform/Vibration.h"
#include "eng/storage/Preferences.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "support/FreshStore.h"
#include "support/GameManagerRig.h"

namespace {

constexpr float kDt = 0.02f;

// One run of the app: the sound manager, the haptics, a flow manager and the menu in a canvas.
struct App {
  eng::World world;
  SoundLightManager* sound = nullptr;
  SettingMenu* menu = nullptr;

  App() {
    // Built as a scene is, so every creation hook sees the fields the layout set.
    eng::SceneManager::RegisterBuilder("SettingsTest", [this](eng::Scene&) {
      sound = content::BuildSoundManager();
      eng::GameObject::Create("Haptics")->AddComponent<VibrationManager>();
      menu = content::ui::BuildSettingMenuCanvas();
    });
    // The builder holds a pointer to this App and runs during this load. A later App registers its
    // own under the same name first, so the load fills the App being built.
    eng::SceneManager::LoadScene("SettingsTest");
    sound->gameObject().SetActive(true);
    PlaceGameManager([](GameManager&) {});
    // Five frames, enough for the stored choices to be applied before a test looks at them.
    Run(0.1f);
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame count: 0.1 / 0.02 may come out just under 5, which a
    // bare cast would cut to 4.
    for (int i = 0, n = int(seconds / kDt + 0.5f); i < n; ++i) world.Frame(kDt);
  }
  // The enum value is the index, so the layout has to fill ItemButtons in the order of
  // settingButton.
  SettingItem& Item(settingButton s) { return *menu->ItemButtons[std::size_t(s)]; }
  // Runs the button's handlers directly, with no pointer or canvas involved, so a toggle can be
  // clicked while the menu is folded and transparent.
  void Click(settingButton s) { Item(s).thisButton->onClick.Invoke(); }
  bool effectsMuted() const { return sound->_effectSource->mute; }
  bool musicMuted() const { return sound->_musicSource->mute; }
};

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake device writes into this fixture, so TearDown must take it out again or a later
    // vibration would reach a destroyed vector.
    eng::Vibration::SetDevice([this](int ms) {
      felt.push_back(ms);
      return true;
    });
  }
  void TearDown() override { eng::Vibration::SetDevice(nullptr); }
  // Belongs to the test, not to App, so preferences written by one App are still there for the
  // next one made in the same test.
  FreshStore store;
  std::vector<int> felt;
};

TEST_F(SettingsTest, OnTheFirstLaunchEverythingIsOnAndNothingVibrates) {
  App app;
  for (settingButton s : {settingButton::Sound, settingButton::Music, settingButton::Haptic}) {
    SettingItem& item = app.Item(s);
    EXPECT_TRUE(item.isOn()) << settingButtonName(s);
    EXPECT_EQ(item.IconSprite->sprite, item.OnSprite);
  }
  EXPECT_FALSE(app.effectsMuted());
  EXPECT_FALSE(app.musicMuted());
  EXPECT_TRUE(felt.empty()) << "nothing vibrates at start-up";
}

TEST_F(SettingsTest, EachToggleStoresItsValueAndSwitchesOnlyItsOwnThing) {
  App app;
  struct Case {
    settingButton setting;
    bool effectsMuted, musicMuted;
    std::vector<int> felt;  // when switched back on
  };
  for (Case c : {Case{settingButton::Sound, true, false, {}}, Case{settingButton::Music, false, true, {}},
                 Case{settingButton::Haptic, false, false, {50}}}) {
    const auto key = settingButtonName(c.setting);
    SCOPED_TRACE(key);
    felt.clear();
    app.Click(c.setting);  // off
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(eng::Preferences::GetInt(key, -1), 0);
    EXPECT_EQ(app.effectsMuted(), c.effectsMuted);
    EXPECT_EQ(app.musicMuted(), c.musicMuted);
    EXPECT_EQ(app.Item(c.setting).IconSprite->sprite, app.Item(c.setting).OffSprite);
    EXPECT_TRUE(felt.empty()) << "switching off does not vibrate";
    app.Click(c.setting);  // on again
    EXPECT_EQ(eng::Preferences::GetInt(key, -1), 1);
    // Both are unmuted whatever the case, because each earlier case switched its own toggle back
    // on.
    EXPECT_FALSE(app.effectsMuted());
    EXPECT_FALSE(app.musicMuted());
    EXPECT_EQ(felt, c.felt) << "switching haptics on gives one 50 ms test vibration";
  }
}

TEST_F(SettingsTest, HapticsOffStopsEveryVibrationOfTheGame) {
  App app;
  app.Click(settingButton::Haptic);
  // Cleared after the click, so only the feedback call below could put anything in the list.
  felt.clear();
  eng::FindObjectOfType<GameManager>()->HapticAndSoundFeedBack(50, nullptr);
  EXPECT_TRUE(felt.empty());
}

TEST_F(SettingsTest, StoredChoicesAreAppliedOnTheFirstFrameOfTheNextRun) {
  {
    // The first App ends with this block; the choices reach the second one only through the stored
    // preferences.
    App first;
    first.Click(settingButton::Music);
    first.Click(settingButton::Haptic);
  }
  felt.clear();
  App next;
  EXPECT_TRUE(next.Item(settingButton::Sound).isOn());
  EXPECT_FALSE(next.Item(settingButton::Music).isOn());
  EXPECT_FALSE(next.Item(settingButton::Haptic).isOn());
  EXPECT_EQ(next.Item(settingButton::Music).IconSprite->sprite, next.Item(settingButton::Music).OffSprite);
  EXPECT_TRUE(next.musicMuted());
  EXPECT_FALSE(next.effectsMuted());
  EXPECT_TRUE(felt.empty());
}

TEST_F(SettingsTest, TheGearUnfoldsTheTogglesInOrderAndTwoClicksFoldThemBack) {
  App app;
  auto& gear = *app.menu->MainButton;
  const eng::Vec3 home = gear.transform().localPosition();
  for (auto& item : app.menu->ItemButtons) {
    EXPECT_EQ(item->transform().localPosition(), home) << "folded at the start";
    EXPECT_FLOAT_EQ(item->canvas->alpha, 0.0f);
  }
  gear.onClick.Invoke();
  app.Run(1.0f);
  EXPECT_TRUE(app.menu->_isExpanded);
  int k = 0;
  for (auto& item : app.menu->ItemButtons) {
    ++k;
    const eng::Vec3 at = item->transform().localPosition();
    // k is already 1 for the first toggle, so toggle k rests k whole steps from the gear: with a
    // spacing.y of -100 the third would lie 300 below it.
    EXPECT_NEAR(at.x, home.x + app.menu->spacing.x * float(k), 0.01f);
    EXPECT_NEAR(at.y, home.y + app.menu->spacing.y * float(k), 0.01f);
    EXPECT_FLOAT_EQ(item->canvas->alpha, 1.0f);
  }
  EXPECT_NEAR(gear.transform().eulerAngles().z, 180.0f, 0.5f) << "the gear has turned half round";

  // With the scale at 0, an animation on game time would never move and the toggles would stay
  // unfolded, so their reaching home shows which clock drives them.
  eng::Time::SetTimeScale(0);  // the menu runs on real time
  gear.onClick.Invoke();
  app.Run(1.0f);
  eng::Time::SetTimeScale(1);
  EXPECT_FALSE(app.menu->_isExpanded);
  for (auto& item : app.menu->ItemButtons) {
    EXPECT_NEAR(glm::distance(item->transform().localPosition(), home), 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(item->canvas->alpha, 0.0f);
  }
}

}  // namespace
