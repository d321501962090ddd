#pragma once
#include "level/SpecialItem.h"

// The special item chosen for one plan position.
struct PlatformSpecialItem {
  int index = 0;
  SpecialItem item = SpecialItem::None;
};
