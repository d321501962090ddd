#pragma once
// One album picture.
#include <cstdint>
#include <string>

struct ArtData {
  std::int32_t ID = 0;  // its index in the album's list
  std::string ArtSprite;  // resource names, resolved by game/content
  std::string ArtIcon;
};
