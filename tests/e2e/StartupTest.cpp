// The game as the app opens it: the start-up screen holds the game scene back until its bar is
// full, then the first road brings the lobby music and the start-up scene goes, leaving the
// lasting managers.
#include <gtest/gtest.h>

#include "ads/AdsController.h"
#include "content/Content.h"
#include "content/scenes/SplashScene.h"
#include "core/GameManager.h"
#include "core/Loading.h"
#include "core/SoundLightManager.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/GameObject.h"
#include "eng/core/Scene.h"
#include "eng/core/World.h"
#include "eng/platform/Platform.h"
#include "eng/ui/Image.h"
#include "support/FreshStore.h"

namespace {

TEST(Startup, TheGameComesInOnlyWithAFullBarAndThenTheLobbyMusicPlays) {
  struct Case {
    const char* what;
    bool fast;
    double seconds;
  };
  // The short bar first: the clips are still being made when it fills (they are made once per
  // process), and the lobby music must be there all the same.
  for (Case c : {Case{"--fast-start", true, 1.0}, Case{"the first launch", false, 10.0}}) {
  SCOPED_TRACE(c.what);
  FreshStore store;
  eng::World world;
  eng::HeadlessPlatform platform(1.0 / 60);
  content::RegisterAll();
  content::SetFastStart(c.fast);
  eng::SceneManager::LoadScene(content::kSplashScene);

  eng::Ref<Loading> loading = Loading::Ins;
  ASSERT_TRUE(loading);
  eng::Ref<eng::ui::Image> bar = loading->sliderBar;
  bool shown = false;
  long shownAt = -1;
  eng::RunLoop(world, platform, {.maxFrames = 60 * 12, .afterFrame = [&](eng::World&, long frame) {
                                   eng::Scene* game = eng::SceneManager::GetSceneByName("MasterScene");
                                   if (game && game->isActivated() && !shown) {
                                     shown = true;
                                     shownAt = frame;
                                     EXPECT_FLOAT_EQ(bar ? bar->fillAmount() : 1.0f, 1.0f) << "shown before the bar was full";
                                   }
                                   return true;
                                 }});
  ASSERT_TRUE(shown);
  EXPECT_NEAR(double(shownAt) / 60, c.seconds, 0.05);

  EXPECT_EQ(eng::SceneManager::GetSceneByName("SplashScene"), nullptr) << "unloaded after the first road";
  EXPECT_FALSE(loading);
  GameManager* gm = eng::FindObjectOfType<GameManager>();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->CurrentGameState, GameState::Lobby);
  SoundLightManager* sound = SoundLightManager::instance.Get();
  ASSERT_NE(sound, nullptr) << "the sound manager outlives the start-up scene";
  ASSERT_NE(sound->LobbyBG, nullptr);
  EXPECT_EQ(sound->_musicSource->clip, sound->LobbyBG);
  EXPECT_TRUE(sound->_musicSource->isPlaying());
  EXPECT_NE(AdsController::Instance(), nullptr);
  EXPECT_TRUE(AdsController::Instance()->canShowResumeAppAds);
  content::SetFastStart(false);
  }
}

}  // namespace
