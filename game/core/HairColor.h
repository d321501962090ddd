#pragma once
// A hair colour: the hair material and the effect tint.
#include <memory>

#include "core/HairColorTag.h"
#include "eng/core/Math.h"

namespace eng {
struct Material;
}

struct HairColor {
  HairColorTag colorTag = HairColorTag::Color1;
  std::shared_ptr<eng::Material> material;  // filled by the appearance work
  eng::Vec4 VFXColor{1, 1, 1, 1};
};
