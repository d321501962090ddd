#pragma once
// The runner animator's triggers; each value's name is the trigger's name.
#include <cstdint>

enum class TriggerAniParameter : std::int32_t {
  UpButt = 0,
  DownButt = 1,
  UpChest = 2,
  DownChest = 3,
  Jump = 4,
  PatinActive = 5,
  PatinUnActive = 6,
  CantPassGlass = 7,
};
