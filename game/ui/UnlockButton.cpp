/*
 * A press asks the advert controller for a rewarded video, and the piece is uncovered from the
 * close callback only if the reward callback ran first. Unlock skips the advert but ends in the
 * same Uncover, which stores the piece before it touches the screen.
 */
#include "ui/UnlockButton.h"

#include <memory>

#include "ads/AdsController.h"
#include "eng/core/Log.h"
#include "eng/tween/Tween.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiTweens.h"
#include "progress/Helper.h"
#include "services/attribution/Attribution.h"
#include "ui/ArtAlbumManager.h"
#include "ui/ButtonItem.h"
#include "ui/UIManager.h"

void UnlockButton::Awake() {
  eng::Ref<UnlockButton> self(this);
  if (UnhideBtn)
    UnhideBtn->onClick.AddListener([self] {
      if (self) self->OnClickUnHide();
    });
}

void UnlockButton::OnClickUnHide() {
  // Both callbacks outlive this call, so they share ownership of the flag; a plain local would be
  // gone by the time the advert pays.
  auto rewarded = std::make_shared<bool>(false);
  eng::Ref<UnlockButton> self(this);
  auto onReward = [rewarded] {
    *rewarded = true;
    eng::Log::Info("ShowedAds");
    services::Attribution::Current().InAppEvent("af_rewarded_ad_eligible", {});
  };
  auto onClose = [rewarded, self] {
    if (self && *rewarded) self->Uncover();
  };
  if (AdsController* ads = ADS()) ads->ShowVideoReward(onReward, onClose, "Unlock_Image");
  else if (UIManager* ui = UIM()) ui->ShowNoAdsAvailable();
}

void UnlockButton::Unlock() { Uncover(); }

// The picture is the one current when the advert closed.
void UnlockButton::Uncover() {
  ArtAlbumManager* album = ArtAlbumManager::Ins.Get();
  ButtonItem* picture = album ? album->Current() : nullptr;
  Helper* store = HP();
  // With no current picture or no store, nothing is recorded and the cover stays.
  if (!picture || !store) return;
  store->UnlockPice(picture->item.ID, index);
  album->CheckHide();
  OnUnHide();
}

void UnlockButton::OnUnHide() {
  if (UnhideBtn) UnhideBtn->SetInteractable(false);
  if (PiceImage) eng::Tweens::FillAmount(*PiceImage, 0, kUncover);
}
