#pragma once
// The change a gate makes, and its size variants.
#include <vector>

#include "core/SkinColorTag.h"
#include "eng/core/Ref.h"
#include "runner/GateType.h"

namespace eng {
class GameObject;
}

struct GateData {
  GateType type = GateType::Skin;
  SkinColorTag color = SkinColorTag::Normal;
  float Size = 0;  // the new bottom or chest size
  std::vector<eng::Ref<eng::GameObject>> Big;    // [0] bottom, [1] chest
  std::vector<eng::Ref<eng::GameObject>> Small;  // [0] bottom, [1] chest
};
