#pragma once
// One arrangement of jump pads: the holder shown when it is chosen, and its pads.
#include <vector>

#include "eng/core/Ref.h"

namespace eng {
class GameObject;
}

struct JumpLayout {
  eng::Ref<eng::GameObject> Holder;
  std::vector<eng::Ref<eng::GameObject>> Jumpads;
};
