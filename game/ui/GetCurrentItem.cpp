/*
 * Turns a trigger entry into the album's selection, ignoring colliders whose object has no
 * ButtonItem.
 */
#include "ui/GetCurrentItem.h"

#include "eng/core/GameObject.h"
#include "eng/physics/Physics2D.h"
#include "ui/ArtAlbumManager.h"
#include "ui/ButtonItem.h"

void GetCurrentItem::OnTriggerEnter2D(eng::Collider2D& other) {
  auto* item = other.gameObject().GetComponent<ButtonItem>();
  if (!item) return;
  // Stored before the call, since the album reads it back through Current().
  CurrentItem = item;
  if (ArtAlbumManager* album = ArtAlbumManager::Ins.Get()) album->OnItemSelected();
}
