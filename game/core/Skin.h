#pragma once
// A skin colour: the body material, the material a skin gate shows, and the effect tint.
#include <memory>

#include "core/SkinColorTag.h"
#include "eng/core/Math.h"

namespace eng {
struct Material;
}

struct Skin {
  SkinColorTag colorTag = SkinColorTag::Dark;
  std::shared_ptr<eng::Material> material;      // filled by the appearance work
  std::shared_ptr<eng::Material> GateMaterial;  // filled by the appearance work
  eng::Vec4 VFXColor{1, 1, 1, 1};
};
