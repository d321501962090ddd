/*
 * Shows one shop item with its lock and applies it to the preview character. SetUpButton must come
 * first, since OnClick and OnUnlock work on the item and type it keeps.
 */
#include "ui/ItemButton.h"

#include "appearance/GirlFriendAppearance.h"
#include "eng/core/GameObject.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiModule.h"
#include "progress/Helper.h"
#include "ui/ShopManager.h"

void ItemButton::SetUpButton(const Item& item, ItemType type) {
  _item = item;
  itemType = type;
  Helper* store = HP();
  // Without a store the item counts as locked.
  _isUnlock = store && store->IsItemUnlock(ItemTypeName(type), item.ID);
  if (LockIcon) LockIcon->SetActive(!_isUnlock);
  if (IconImage) IconImage->sprite = eng::ui::UiModule::Get().spriteAtlas()->Find(item.IconItem);
}

void ItemButton::OnClick() {
  if (!_isUnlock) return;
  ShopManager* shop = ShopManager::Ins.Get();
  if (!shop || !shop->charPreview) return;
  if (itemType == ItemType::Suit) shop->charPreview->SuitSwitch(_item.ID);
  else shop->charPreview->HairSwitch(_item.ID);
}

void ItemButton::OnUnlock() {
  if (Helper* store = HP()) store->UnlockItem(ItemTypeName(itemType), _item.ID);
  // The cached flag is updated too, because OnClick reads it and not the store.
  _isUnlock = true;
  if (LockIcon) LockIcon->SetActive(false);
}
