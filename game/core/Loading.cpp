#include "core/Loading.h"

#include <string>

#include "ads/AdsController.h"
#include "ads/GoogleMobileAdsController.h"
#include "eng/core/Log.h"
#include "eng/platform/Application.h"
#include "eng/platform/Milestones.h"
#include "eng/render/RenderModule.h"
#include "eng/storage/Preferences.h"
#include "eng/ui/Image.h"
#include "eng/ui/Text.h"

namespace {
constexpr const char* kFirstOpen = "Frist open";
constexpr float kFirstLaunchSeconds = 10;
constexpr float kLaterLaunchSeconds = 15;
}  // namespace

void Loading::Start() {
  // 1. The game scene, built in the background and held back.
  load_ = eng::SceneManager::LoadSceneAsync(masterScene, /*additive=*/true);
  load_.SetAllowSceneActivation(false);
  const std::string master = masterScene;
  load_.OnCompleted([master] {
    // The game scene owns what its components make from now on (the road, the girls), so the
    // start-up scene's unload cannot take them with it.
    eng::SceneManager::SetActiveScene(eng::SceneManager::GetSceneByName(master));
  });

  // The game scene's drawing states are made ready behind the bar, so its first frame does not
  // stop the game for them.
  eng::RenderModule::Get().Prewarm();

  // 2. and 3. The bar, on a fixed time.
  barSeconds_ = ChooseBarTime();
  eng::Ref<Loading> self(this);
  eng::Ref<eng::ui::Image> bar = sliderBar;
  if (!bar) eng::Log::Warning("Loading: no loading bar; the game scene still waits out the bar's time");
  auto fill = std::make_shared<float>(bar ? bar->fillAmount() : 0.0f);
  bar_ = eng::Tweens::To([fill] { return *fill; },
                         [fill, bar](float v) {
                           *fill = v;
                           if (bar) bar->SetFillAmount(v);
                         },
                         1.0f, barSeconds_)
             .SetEase(eng::Ease::Linear)
             .SetTarget(this)
             .OnUpdate([self] {
               if (!self || !GoogleMobileAdsController::appOpenAdClose) return;
               // An app-open advert has just closed: the player has waited enough.
               GoogleMobileAdsController::appOpenAdClose = false;
               self->bar_.Complete();
             })
             .OnComplete([self] {
               if (self) self->OnBarFull();
             });

  // 4. The version text.
  if (verText)
    verText->SetText(eng::Application::version() + "_b" + std::to_string(buildNumber) + "_e" +
                     eng::Application::engineVersion());
}

float Loading::ChooseBarTime() {
  float seconds = kLaterLaunchSeconds;
  if (eng::Preferences::GetInt(kFirstOpen, 0) != 1) {
    eng::Preferences::SetInt(kFirstOpen, 1);
    seconds = kFirstLaunchSeconds;
  }
  return fastStartSeconds > 0 ? fastStartSeconds : seconds;
}

void Loading::OnBarFull() {
  load_.SetAllowSceneActivation(true);
  if (AdsController* ads = ADS()) ads->canShowResumeAppAds = true;
}

void Loading::Update() {
  // The start-up benchmark's mark: the game scene is built and waits behind the bar.
  if (load_.progress() >= 0.9f) eng::Milestones::Mark("master_scene_waiting");
}

void Loading::DoneLoadRoad() {
  if (unloadAsked_) return;
  unloadAsked_ = true;
  eng::Milestones::Mark("lobby");
  eng::SceneManager::UnloadSceneAsync(splashScene);
}
