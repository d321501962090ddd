#pragma once
// The shop's authored item lists (data/shop.json).
#include "progress/ItemList.h"

struct ShopData {
  ItemList HairList{.Type = ItemType::Hair};
  ItemList ClotherList{.Type = ItemType::Suit};
};
