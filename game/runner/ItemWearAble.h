#pragma once
// ItemWearAble: a wearable pickup ("Dress" volume): a hair style or an outfit from the shop.
#include <cstdint>

#include "eng/core/Component.h"
#include "progress/ItemType.h"

class ItemWearAble : public eng::Behaviour {
 public:
  ItemType itemType = ItemType::Hair;
  std::int32_t ID = 0;  // the item's index in the shop list of its type
};
