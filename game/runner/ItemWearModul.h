#pragma once
// ItemWearModul: a stand that offers two owned items of one kind, one at each anchor.
#include <cstdint>

#include "core/ComponentCore.h"
#include "eng/core/Ref.h"

namespace eng {
class GameObject;
}

class ItemWearModul : public ComponentCore {
 public:
  eng::Ref<eng::GameObject> left;
  eng::Ref<eng::GameObject> right;
  bool _isSuit = false;  // outfits when true, hair styles when false

 private:
  std::int32_t index = 0;
  std::int32_t index1 = 0;
};
