/*
 * Pays out a won level once, plain or multiplied. OnEnable fixes the reward, enables both buttons
 * and starts the routine that places the banner; OnDisable undoes the banner part. Each collect
 * path turns both buttons off before it hands the coins to UIManager::CollectEvent, so the
 * buttons' interactable state doubles as the record that the win has been paid.
 */
#include "ui/GameWinPanel.h"

#include <memory>
#include <string>

#include "ads/AdsController.h"
#include "ads/GoogleMobileAdsController.h"
#include "ads/IronsourceAdsController.h"
#include "core/GameManager.h"
#include "eng/async/Awaitables.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Transform.h"
#include "eng/platform/Application.h"
#include "eng/tween/TweenAnimation.h"
#include "eng/ui/Button.h"
#include "eng/ui/Text.h"
#include "services/attribution/Attribution.h"
#include "ui/LuckyBar.h"
#include "ui/UIManager.h"

namespace {

bool Online() { return eng::Application::internetReachability() != eng::NetworkReachability::NotReachable; }

}  // namespace

void GameWinPanel::Awake() {
  eng::Ref<GameWinPanel> self(this);
  if (AdsCollectCoin)
    AdsCollectCoin->onClick.AddListener([self] {
      if (self) self->OnClickAdsCollectCoin();
    });
  if (NormalCollectCoin)
    NormalCollectCoin->onClick.AddListener([self] {
      if (self) self->OnClickNormalCollectCoin();
    });
}

void GameWinPanel::OnEnable() {
  if (Tween) Tween->Play();
  GameManager* gm = GM();
  // Read once here, so the labels and both payouts work from the same number while the panel is
  // open.
  BaseCoin = gm ? gm->CountCoin() : 0;
  if (CoinCollectionText) CoinCollectionText->SetText(std::to_string(BaseCoin) + "<sprite name=\"Money\">");
  if (LevelText) LevelText->SetText("LEVEL " + std::to_string(gm ? gm->CurrentLevel : 0));
  SetButtons(true);
  WriteMultiText();
  mrec_ = StartRoutine(ShowMrecBannerIEnumerator());
}

void GameWinPanel::OnDisable() {
  // Stopped before the banner is hidden; a routine still polling could otherwise request a banner
  // for a closed panel.
  StopRoutine(mrec_);
  if (GoogleMobileAdsController* banners = GOOGLEADS()) banners->HideMrecBanner();
  mrecBannerShowed = false;
}

// The multiplier changes as the pointer crosses the zones, so the offer is rewritten at each fixed
// step.
void GameWinPanel::FixedUpdate() { WriteMultiText(); }

void GameWinPanel::WriteMultiText() {
  if (!MultiCollectCoinText) return;
  // The fallback of 2 matches the one in the advert's close callback, so the amount offered and
  // the amount paid agree without a bar.
  const int multi = bar ? bar->MultiTime : 2;
  MultiCollectCoinText->SetText("<sprite name=\"Ads Play\"> +" + std::to_string(BaseCoin * multi) +
                                " <sprite name=\"Money\">");
}

eng::Routine GameWinPanel::ShowMrecBannerIEnumerator() {
  mrecBannerShowed = false;
  // Checks the connection once a second, in real time, and asks for the banner a single time when
  // online.
  while (!mrecBannerShowed) {
    if (Online()) {
      mrecBannerShowed = true;
      if (GoogleMobileAdsController* banners = GOOGLEADS()) banners->InitMrecBanner(mrecTransform.Get());
    }
    co_await eng::WaitForSecondsRealtime(1.0f);
  }
}

void GameWinPanel::SetButtons(bool interactable) {
  if (AdsCollectCoin) AdsCollectCoin->SetInteractable(interactable);
  if (NormalCollectCoin) NormalCollectCoin->SetInteractable(interactable);
}

void GameWinPanel::OnClickAdsCollectCoin() {
  AdsController* ads = ADS();
  IronsourceAdsController* mediation = IRONSOURCEADS();
  // Pausing holds MultiTime where the player pressed until the close callback reads it.
  if (Online() && mediation && mediation->IsRewardedVideoAdReady() && ads && ads->hien_qc && Tween) Tween->Pause();
  // Shared by both callbacks: the reward only sets the flag, and the payment waits for the close.
  auto rewarded = std::make_shared<bool>(false);
  eng::Ref<GameWinPanel> self(this);
  auto onReward = [rewarded] {
    *rewarded = true;
    eng::Log::Info("ShowedAds");
    services::Attribution::Current().InAppEvent("af_rewarded_ad_eligible", {});
  };
  auto onClose = [rewarded, self] {
    if (!*rewarded || !self) return;
    // Both buttons off first: one win pays once.
    if (self->AdsCollectCoin && !self->AdsCollectCoin->interactable()) return;
    self->SetButtons(false);
    // With BaseCoin 50 and the pointer last in the "x3" zone this pays 150.
    const int coins = self->BaseCoin * (self->bar ? self->bar->MultiTime : 2);
    UIManager* ui = self->UIM();
    if (ui && self->AdsCollectCoin)
      ui->CollectEvent(coins, self->AdsCollectCoin->transform().localPosition(), &self->gameObject());
  };
  if (ads) {
    ads->ShowVideoReward(onReward, onClose, "XCoin");
  } else if (UIManager* ui = UIM()) {
    ui->ShowNoAdsAvailable();  // no ad facade in this run: no advert, as when none is loaded
  }
}

void GameWinPanel::OnClickNormalCollectCoin() {
  // The buttons go off before the animation starts, so a second press (or a rewarded close that
  // arrives later) finds them off and pays nothing more.
  if (NormalCollectCoin && !NormalCollectCoin->interactable()) return;
  SetButtons(false);
  UIManager* ui = UIM();
  if (ui && NormalCollectCoin) ui->CollectEvent(BaseCoin, NormalCollectCoin->transform().localPosition(), &gameObject());
}
