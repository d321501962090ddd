#pragma once
// The look of one girl. A record read back from the store has 0 in every field instead.
#include <cstdint>

struct GirlBodyInformation {
  std::int32_t GirlDressIndex = -1;  // -1: no outfit
  std::int32_t GirlHairIndex = -1;   // -1: no hair
  float GirlButtSize = 0;
  float GirlChestSize = 0;
  float GirlFriendWeight = 0;
  std::int32_t GirlSkinIndex = 1;
  std::int32_t GirlHairColorIndex = 0;
};
