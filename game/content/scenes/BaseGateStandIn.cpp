/*
 * Watches every frame for the game manager to be in the win state with the base camera's object
 * active, and resets the base once per stay. The reset runs from the interstitial's callback, or
 * at once when there is no ads controller. It puts away the base's guide objects, repositions the
 * girls, leaves the base and may schedule the rating panel.
 */
#include "content/scenes/BaseGateStandIn.h"

#include "ads/AdsController.h"
#include "base/BaseManager.h"
#include "base/ManController.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GirlsManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/render/VirtualCamera.h"
#include "eng/tween/Tween.h"
#include "progress/Helper.h"
#include "runner/PlayerController.h"
#include "ui/RateUsPanel.h"
#include "ui/UIManager.h"

void BaseGateStandIn::Update() {
  GameManager* gm = GM();
  if (!gm) return;
  // The base's camera is live while the game is in the base.
  const bool inBase = gm->CurrentGameState == GameState::Win && gm->cameraManager && gm->cameraManager->ChanGaiCamera &&
                      gm->cameraManager->ChanGaiCamera->gameObject().activeSelf();
  // Leaving the base re-arms the latch, so the next visit gets its own reset.
  if (!inBase) {
    asked_ = false;
    return;
  }
  // Update keeps running while the advert is up; without this latch it would ask again each frame.
  if (asked_) return;
  asked_ = true;
  eng::Ref<BaseGateStandIn> self(this);
  auto reset = [self] {
    if (self) self->ResetBase();
  };
  if (AdsController* ads = ADS()) ads->ShowInterstitial(reset, "Inter_nextLevel");
  else reset();
}

void BaseGateStandIn::ResetBase() {
  GameManager* gm = GM();
  if (gm->SugarDaddy && gm->SugarDaddy->ArrowDir) gm->SugarDaddy->ArrowDir->SetActive(false);
  if (::BaseManager* base = BaseManager(); base && base->AdsHolder) base->AdsHolder->SetActive(false);
  if (Helper* store = HP()) store->SetNextLevelTutDone();
  if (GirlsManager* girls = GirlManager()) girls->ResetGirlsPos();
  gm->ExitBase();
  if (UIManager* ui = UIM(); ui && ui->HowToMoveGO) ui->HowToMoveGO->SetActive(false);
  if (gm->playerController) gm->playerController->StartTime = eng::Time::time() + 0.5f;
  AdsController* ads = ADS();
  // With a rating_location of 5, the panel comes up when GetLevel() returns 4.
  if (ads && ads->rating_popup && HP()->GetLevel() + 1 == ads->rating_location) {
    eng::Tweens::DelayedCall(
        0.2f,
        [] {
          UIManager* ui = Singleton<UIManager>::Instance();
          if (ui && ui->_RateUsPanel) ui->_RateUsPanel->_Active(true);
        },
        true);
  }
}
