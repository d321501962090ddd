/*
 * Ties one icon button to one picture, first from the stored state and later when the picture is
 * won. The album reads item and IsUnlock from here when the icon is selected.
 */
#include "ui/ButtonItem.h"

#include "eng/core/GameObject.h"
#include "eng/tween/Tween.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiModule.h"
#include "eng/ui/UiTweens.h"
#include "progress/Helper.h"
#include "ui/ArtAlbumManager.h"

void ButtonItem::SetUpBtn(const ArtData& picture) {
  item = picture;
  if (IconImage) IconImage->sprite = eng::ui::UiModule::Get().spriteAtlas()->Find(item.ArtIcon);
  Helper* store = HP();
  // Without a store the picture counts as locked.
  IsUnlock = store && store->IsArtUnlocked(item.ID);
  // The lock is only ever hidden here, so a locked picture relies on LockImage being active
  // already.
  if (IsUnlock && LockImage) LockImage->SetActive(false);
}

void ButtonItem::OnClickUnlockArt() {
  if (Helper* store = HP()) store->UnlockArtID(item.ID);
  IsUnlock = true;
  if (Btn_UnlockArt) Btn_UnlockArt->SetEnabled(false);
  if (LockImage) LockImage->SetActive(false);
  ArtAlbumManager* album = ArtAlbumManager::Ins.Get();
  if (!album || !album->LockFullArt) return;
  // The overlay belongs to the picture shown large: another one keeps its lock.
  if (ButtonItem* shown = album->Current(); shown && shown != this) return;
  // Also reached when no icon has been selected yet. The callback keeps its own Ref, so it need
  // not go through the album when the fade ends.
  eng::Ref<eng::ui::Image> overlay = album->LockFullArt;
  eng::Tweens::Kill(overlay.Get(), false);
  eng::Tweens::Fade(*overlay, 0, ArtAlbumManager::kLockFade).OnComplete([overlay] {
    if (overlay) overlay->gameObject().SetActive(false);
  });
}
