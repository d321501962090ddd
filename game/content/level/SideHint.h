#pragma once
// SideHint: a hint laid out for an obstacle on the left lane; when its obstacle stands on the
// right it mirrors its pieces across the obstacle so they point to the open side.
#include "eng/core/Component.h"

namespace content::level {

class SideHint : public eng::Behaviour {
 public:
  void Start() override;

 private:
  bool mirrored_ = false;
};

}  // namespace content::level
