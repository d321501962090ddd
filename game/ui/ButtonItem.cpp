/*
 * Records a won picture in the store and unlocks its icon at once, even with no store or album
 * present, then fades the album overlay.
 */
#include "ui/ButtonItem.h"

#include "eng/core/GameObject.h"
#include "eng/tween/Tween.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiTweens.h"
#include "core/Singleton.h"
#include "progress/Helper.h"
#include "ui/ArtAlbumManager.h"

void ButtonItem::OnClickUnlockArt() {
  if (Helper* store = Singleton<Helper>::Instance()) store->UnlockArtID(item.ID);
  IsUnlock = true;
  if (Btn_UnlockArt) Btn_UnlockArt->SetEnabled(false);
  if (LockImage) LockImage->SetActive(false);
  ArtAlbumManager* album = ArtAlbumManager::Ins.Get();
  if (!album || !album->LockFullArt) return;
  // The callback runs after this function has returned, so it holds its own reference and tests it
  // again.
  eng::Ref<eng::ui::Image> overlay = album->LockFullArt;
  eng::Tweens::Fade(*overlay, 0, 0.3f).OnComplete([overlay] {
    if (overlay) overlay->gameObject().SetActive(false);
  });
}
