#pragma once
// One shop item: a hair style or an outfit.
#include <cstdint>
#include <string>

struct Item {
  std::int32_t ID = 0;  // its index in its list; the code relies on this
  bool _isDefaultUnlock = false;
  // Resource names; game/content resolves them to the sprite, the pickup template and the model.
  std::string IconItem;
  std::string ItemPerfabs;  // empty when the item has no pickup template
  std::string ClotherObject;
};
