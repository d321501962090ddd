#pragma once
// CameraSideFollow: the point her camera follows and looks from, under her root. It takes a share
// of the steering child's sideways offset, so the lens drifts with her toward either edge of the
// road and keeps her whole body in view without pulling back far enough to show the road's full
// width at her feet.
#include "eng/core/Component.h"
#include "eng/core/Ref.h"

namespace eng {
class Transform;
}

namespace content {

class CameraSideFollow : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> steering;  // her steering child
  float share = 0.5f;                 // 0: the path's middle, 1: right behind her

  void LateUpdate() override;
};

}  // namespace content
