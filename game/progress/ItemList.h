/*
 * Pairs a vector of shop items with their shared kind.
 */
#pragma once
#include <vector>

#include "progress/Item.h"
#include "progress/ItemType.h"

struct ItemList {
  ItemType Type = ItemType::Hair;
  std::vector<Item> Items;
};
