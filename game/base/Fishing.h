#pragma once
// Fishing: pulls the man's fish in towards the rod's tip while it shows.
#include "core/ComponentCore.h"
#include "eng/core/Ref.h"

namespace eng {
class Transform;
}

class Fishing : public ComponentCore {
 public:
  eng::Ref<eng::Transform> Target;  // where the fish is pulled to

 protected:
  void Update() override;
  void OnDisable() override;
};
