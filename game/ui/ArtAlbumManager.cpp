/*
 * Builds one icon button per stored picture and keeps the large picture in step with the row's
 * selection. An icon entering the detector leads to OnItemSelected, which starts ShowSelected to
 * set the lock, the sprite and the pieces. The selection itself lives in the detector and is read
 * through Current().
 */
#include "ui/ArtAlbumManager.h"

#include "core/GameManager.h"
#include "eng/async/Awaitables.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/tween/Tween.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/SnapScrollView.h"
#include "eng/ui/UiModule.h"
#include "eng/ui/UiTweens.h"
#include "progress/Helper.h"
#include "ui/ButtonItem.h"
#include "ui/GetCurrentItem.h"
#include "ui/UnlockButton.h"

void ArtAlbumManager::Awake() {
  Ins = this;
  eng::Ref<ArtAlbumManager> self(this);
  if (Btn_Back)
    Btn_Back->onClick.AddListener([self] {
      if (self) self->OnClickBack();
    });
  Helper* store = HP();
  if (store && Contener && ButtonPerfab) {
    for (const ArtData& picture : store->ArtData.ArtList) {
      ButtonItem* button = ButtonPerfab(*Contener);
      if (!button) continue;
      button->SetUpBtn(picture);
      buttons.emplace_back(button);
    }
  }
  if (scrollSnap) scrollSnap->gameObject().SetActive(true);
}

void ArtAlbumManager::OnDestroy() {
  // Cleared only while it still points here, so an instance that woke later and took over Ins
  // stays registered.
  if (Ins.Get() == this) Ins = nullptr;
}

ButtonItem* ArtAlbumManager::Current() const { return currentItem ? currentItem->CurrentItem.Get() : nullptr; }

void ArtAlbumManager::OnClickBack() {
  if (GameManager* gm = GM()) gm->_isShowPopup = false;
  _Active(false);
}

void ArtAlbumManager::OnItemSelected() { StartRoutine(ShowSelected()); }

eng::Routine ArtAlbumManager::ShowSelected() {
  ButtonItem* c = Current();
  if (!c) co_return;
  if (LockFullArt) {
    // A fade left running by a won picture scrolled past would take the lock off this one.
    eng::Tweens::Kill(LockFullArt.Get(), false);
    if (!c->IsUnlock) {
      LockFullArt->gameObject().SetActive(true);
      LockFullArt->SetAlpha(1);
    } else {
      eng::Tween fade = eng::Tweens::Fade(*LockFullArt, 0, kLockFade);
      // For a won picture the sprite and pieces below wait for this fade, 0.3 s; a locked one goes
      // straight on.
      co_await fade;
      // Another picture may be current by now: only a won one loses the lock.
      ButtonItem* now = Current();
      if (LockFullArt && now && now->IsUnlock) LockFullArt->gameObject().SetActive(false);
    }
  }
  // Read again because the selection can change during the fade; the rest then follows the newer
  // icon.
  c = Current();
  if (!c) co_return;
  // The same pieces serve every picture, so all are covered first and the stored ones uncovered
  // afterwards.
  for (const eng::Ref<UnlockButton>& piece : UnHideButton) {
    if (!piece) continue;
    if (piece->PiceImage) {
      eng::Tweens::Kill(piece->PiceImage.Get(), false);  // an uncovering still under way
      piece->PiceImage->SetFillAmount(1);
    }
    if (piece->UnhideBtn) piece->UnhideBtn->SetInteractable(true);
  }
  if (FullArtImage) FullArtImage->sprite = eng::ui::UiModule::Get().spriteAtlas()->Find(c->item.ArtSprite);
  Helper* store = HP();
  if (!store) co_return;
  // A piece's position in UnHideButton is its number in the store, so reordering the vector
  // changes which pieces show as uncovered.
  for (std::size_t i = 0; i < UnHideButton.size(); ++i)
    if (UnHideButton[i] && store->IsPiceUnlock(c->item.ID, int(i))) UnHideButton[i]->OnUnHide();
}

// Stops at the first piece still covered: with four pieces and number 2 missing, it returns at i =
// 2 without the effect. An empty list passes straight through to the effect.
void ArtAlbumManager::CheckHide() {
  ButtonItem* c = Current();
  Helper* store = HP();
  if (!c || !store) return;
  for (std::size_t i = 0; i < UnHideButton.size(); ++i)
    if (!store->IsPiceUnlock(c->item.ID, int(i))) return;
  UnlockedEffect();
}

void ArtAlbumManager::UnlockedEffect() {
  eng::Log::Info("Unlock confesti");
  if (!UnlockEffect) return;
  UnlockEffect->SetActive(false);  // restarts it
  UnlockEffect->SetActive(true);
}
