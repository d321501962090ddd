#pragma once
// ItemButton: one shop item's button; pressing an owned item dresses the preview girl in it.
#include "core/ComponentCore.h"
#include "eng/core/Ref.h"
#include "progress/Item.h"
#include "progress/ItemType.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Image;
}  // namespace eng::ui

class ItemButton : public ComponentCore {
 public:
  eng::Ref<eng::ui::Image> IconImage;
  eng::Ref<eng::GameObject> LockIcon;  // shown while the item is locked
  eng::Ref<eng::ui::Button> Btn_Item;  // the template binds its press to OnClick

  /// Shows `item` of kind `type` and its lock, read from the progress store.
  void SetUpButton(const Item& item, ItemType type);
  /// Dresses the preview girl in the item if it is owned; nothing otherwise.
  void OnClick();
  /// Makes the item owned (stored) and drops the lock.
  void OnUnlock();

  bool isUnlock() const { return _isUnlock; }
  const Item& item() const { return _item; }
  ItemType type() const { return itemType; }

 private:
  ItemType itemType = ItemType::Hair;
  Item _item;
  bool _isUnlock = false;
};
