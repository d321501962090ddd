#pragma once
// HairModul: two dye machines side by side; when it appears it may hide one of them.
#include "core/ComponentCore.h"
#include "eng/core/Ref.h"

namespace eng {
class GameObject;
}

class HairModul : public ComponentCore {
 public:
  eng::Ref<eng::GameObject> Blue;
  eng::Ref<eng::GameObject> Pink;

 protected:
  /// Turns the pair about and may hide one of them, each time it appears.
  void OnEnable() override;
};
