/*
 * Drives the game scene's shared UI: the coin payout, level labels, connection panel, advert
 * notices and the entrances to shop and album. A payout runs as two routines in turn:
 * SpawmAroudAnim scatters the coins, then CollectAnim sends them off, pays and moves the game into
 * its base. The connection check and both entrances write the same _isShowPopup flag on the game
 * manager, so the latest of them wins. Scene references are tested before use, so a scene may
 * leave panels out.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdsController.h"
#include "ads/GoogleMobileAdsController.h"
#include "ads/IronsourceAdsController.h"
#include "base/BaseManager.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/ShownLevel.h"
#include "core/SoundLightManager.h"
#include "eng/audio/AudioSource.h"
#include "eng/async/Awaitables.h"
#include "eng/core/GameObject.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/platform/Application.h"
#include "eng/render/VirtualCamera.h"
#include "eng/storage/Preferences.h"
#include "eng/tween/Tween.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Text.h"
#include "eng/ui/UiTweens.h"
#include "progress/Helper.h"
#include "ui/ArtAlbumManager.h"
#include "ui/TutorialPanel.h"
#include "ui/Yielders.h"

namespace {

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

template <class C> void Show(const eng::Ref<C>& c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

bool Online() { return eng::Application::internetReachability() != eng::NetworkReachability::NotReachable; }

void ShowChild(eng::GameObject& panel, int index, bool on) {
  if (eng::Transform* child = panel.transform().GetChild(index)) child->gameObject().SetActive(on);
}

}  // namespace

// --- Coin-collect animation ------------------------------------------------------------------

void UIManager::CollectEvent(int coinAmount, eng::Vec3 pos, eng::Ref<eng::GameObject> POPUP) {
  StartRoutine(SpawmAroudAnim(coinAmount, pos, POPUP));
}

// The first coin image that has a parent stands for the whole layer, so the images are expected to
// share one parent. With no such image the point comes back unconverted.
eng::Vec3 UIManager::CoinLayerPoint(eng::Vec3 world) const {
  for (const eng::Ref<eng::GameObject>& coin : coinUI)
    if (coin && coin->transform().parent()) return coin->transform().parent()->InverseTransformPoint(world);
  return world;
}

// Sine goes to x and cosine to y, so 0 degrees points up and 90 points right; the result has
// length 1.
eng::Vec3 UIManager::DirectionFromAngle(float eulerY, float angleInDegrees) {
  const float a = (eulerY + angleInDegrees) * eng::kDeg2Rad;
  return {std::sin(a), std::cos(a), 0};
}

eng::Routine UIManager::SpawmAroudAnim(int coinAmount, eng::Vec3 StartPos, eng::Ref<eng::GameObject> POPUP) {
  for (std::size_t i = 0; i < coinUI.size(); ++i) {
    eng::GameObject* coin = coinUI[i].Get();
    if (!coin) continue;
    eng::Transform& t = coin->transform();
    t.SetLocalPosition(StartPos);
    coin->SetActive(true);
    // The step is drawn anew for each coin and multiplied by its index, not added up. Coin 0 thus
    // goes straight up, and coin 3 with a step of 30 goes to 90 degrees, to the right.
    const int R = eng::Random::Range(20, 45);  // 20 to 44 degrees a step
    const float theta = float(i) * float(R);
    const float r = eng::Random::Range(MinRadius, MaxRadius);
    eng::Tweens::LocalMove(t, StartPos + r * DirectionFromAngle(0, theta), SpeedMoveOut).SetEase(eng::Ease::OutBack);
    eng::Tweens::Scale(t, 2.0f, SpeedMoveOut).SetEase(eng::Ease::OutBack);
  }
  // Shorter than the default 0.4 s burst, so the first coins are called away while they are still
  // spreading.
  co_await Yielders::Get(0.2f);
  StartRoutine(CollectAnim(coinAmount, POPUP));
}

eng::Routine UIManager::CollectAnim(int coinAmount, eng::Ref<eng::GameObject> POPUP) {
  // Each wait is measured from when the last one was due, not from the frame it ended in, so the
  // payment comes n × WaitToCollect + 0.5 s after this starts at any frame rate.
  double due = eng::Time::timeAsDouble();
  // A late frame shortens the next wait: if the wait due at 0.05 s ends at 0.07 s, the next is due
  // at 0.10 s and lasts 0.03 s. An overdue wait becomes 0, not negative.
  auto until = [&due](float seconds) {
    due += seconds;
    return eng::WaitForSeconds(float(std::max(0.0, due - eng::Time::timeAsDouble())));
  };
  for (std::size_t i = 0; i < coinUI.size(); ++i) {
    // Waits before the null test, so an empty slot still takes its turn and the payment time
    // depends on the list's size alone: 10 slots at 0.05 s pay after 1 s.
    co_await until(WaitToCollect);
    eng::GameObject* coin = coinUI[i].Get();
    if (!coin) continue;
    eng::Transform& t = coin->transform();
    // The burst may still be moving and scaling this coin, and its tweens would pull against the
    // flight.
    eng::Tweens::Kill(&t, false);
    const float d = eng::Random::Range(MinSpeed, MaxSpeed);
    const eng::Vec3 goal = CoinPos ? CoinPos->position() : t.position();
    eng::Tweens::Move(t, goal, d).SetEase(eng::Ease::InBack);
    // With d = 0.8 s the shrink runs from 0.6 s to 1.4 s after departure. The coins are not
    // deactivated; they end at scale 0, from which the next burst grows them.
    eng::Tweens::Scale(t, 0.0f, d).SetDelay(0.75f * d);
  }
  co_await until(0.5f);
  ::BaseManager* base = BaseManager();
  if (base && !base->_isUnlockfull) Show(base->AdsHolder, true);
  // The full amount is paid once here, whatever the number of coin images, and before ReLoad runs.
  if (Helper* store = HP()) store->AddCoin(coinAmount);
  GameManager* gm = GM();
  if (gm) gm->EnterBase();
  if (gm && gm->cameraManager) Show(gm->cameraManager->RunnerCamera, false);
  if (SoundLightManager* sound = SM()) sound->SwapBackground(sound->PlayBG);
  if (gm) gm->ReLoad();
  Show(POPUP, false);
}

// --- Labels ----------------------------------------------------------------------------------

void UIManager::UpdateLevelText() {
  GameManager* gm = GM();
  if (!gm) return;
  if (CrrLevelText) CrrLevelText->SetText(std::to_string(ShownLevel(gm->CurrentLevel)));
  if (NextLevelText) NextLevelText->SetText(std::to_string(ShownLevel(gm->CurrentLevel, 2)));
}

void UIManager::SetProcessRoadPass(float fill) {
  if (ProcessRoadPass) ProcessRoadPass->SetFillAmount(fill);
}

void UIManager::CheatCoin() {
  if (Helper* store = HP()) store->AddCoin(100000000);
}

// --- Notices and the connection --------------------------------------------------------------

void UIManager::ShowNoAdsAvailable() {
  for (const eng::Ref<eng::GameObject>& notice : NoAdsAvailableTexts) {
    // An active notice is still sliding; skipping it lets repeated calls leave that slide alone.
    if (!notice || notice->activeSelf()) continue;
    notice->SetActive(true);
    eng::ui::RectTransform& rect = eng::ui::RequireRect(*notice);
    eng::Ref<eng::GameObject> self = notice;
    eng::Ref<eng::ui::RectTransform> box(&rect);
    eng::Tweens::AnchorPosY(rect, 0, kNoticeSlide)
        .SetEase(eng::Ease::Linear)
        .SetUpdate(true)
        .OnComplete([self, box] {
          if (self) self->SetActive(false);
          // Returns the hidden notice to its start, so that the next slide again runs from -280 to
          // 0.
          if (box) box->SetAnchoredPosition({0, kNoticeRestY});
        });
  }
}

void UIManager::CheckInternetConnection() {
  GameManager* gm = GM();
  if (Online()) {
    Show(NoInternetPanel, false);
    if (gm) gm->_isShowPopup = false;
    if (AdsController* ads = ADS()) ads->StartCountDownShowInter();
    IronsourceAdsController* mediation = IRONSOURCEADS();
    if (mediation) mediation->SetAdsTrackingAndInitIronsource();
    if (GoogleMobileAdsController* banners = GOOGLEADS()) banners->InitBanner();
    if (mediation) mediation->ShowBanner();
  } else {
    Show(NoInternetPanel, true);
    if (gm) gm->_isShowPopup = true;
  }
  // Runs for both outcomes: it undoes the waiting state set by the retry, so the panel shows its
  // message and retry control the next time it is seen.
  if (NoInternetPanel) {
    ShowChild(*NoInternetPanel, 0, true);
    ShowChild(*NoInternetPanel, 1, false);
  }
}

void UIManager::OnClickCheckInternetConnection() {
  if (NoInternetPanel) {
    ShowChild(*NoInternetPanel, 0, false);
    ShowChild(*NoInternetPanel, 1, true);
  }
  StartRoutine(RetryConnection());
}

eng::Routine UIManager::RetryConnection() {
  co_await eng::WaitForSecondsRealtime(kRetryWait);
  CheckInternetConnection();
}

// --- Shop and album buttons ------------------------------------------------------------------

void UIManager::EnableBtn() {
  Helper* store = HP();
  // Without a store the level counts as 0, which hides both buttons at the default thresholds of 2
  // and 3.
  const int level = store ? store->GetLevel() : 0;
  Show(Btn_Album, level >= LevelOpenArtCollection);
  Show(Btn_Shop, level >= LevelOpenShop);
}

void UIManager::DisableBtn() {
  Show(Btn_Album, false);
  Show(Btn_Shop, false);
}

void UIManager::ClickShopButton() {
  // Stored before the checks below, so the press is recorded even in a scene without a shop
  // screen.
  eng::Preferences::SetInt("TutShop", 1);
  // A scene without a shop screen: the button only ends the hint, so the player is not left
  // behind a camera and a flag that nothing would put back.
  GameManager* gm = GM();
  if (!ShopScreen || !gm || !gm->cameraManager) {
    if (gm) gm->_isShowPopup = false;
    Show(_TutPopup, false);
    return;
  }
  gm->_isShowPopup = true;
  Show(_TutPopup, false);
  Show(gm->cameraManager->MainCam, false);
  Show(gm->cameraManager->ShopCam, true);
  if (SoundLightManager* sound = SM()) {
    // The clip has to be read before TransitionBG changes the music; with no music source,
    // preAudio is cleared.
    preAudio = sound->_musicSource ? sound->_musicSource->clip : nullptr;
    sound->TransitionBG(sound->ShopBG);
  }
  ShopScreen->SetActive(true);
}

void UIManager::ClickAlbum() {
  eng::Preferences::SetInt("TutAlbum", 1);
  Show(_TutPopup, false);
  GameManager* gm = GM();
  // No album screen in the scene yet: the hint ends and the lobby is free again.
  if (!ArtPanel) {
    if (gm) gm->_isShowPopup = false;
    return;
  }
  if (gm) gm->_isShowPopup = true;
  ArtPanel->_Active(true);
}
