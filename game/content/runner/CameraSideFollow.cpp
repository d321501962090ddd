/*
 * Places this object at share times the steering child's local x, with y and z at zero.
 */
#include "content/runner/CameraSideFollow.h"

#include "eng/core/Transform.h"

namespace content {

void CameraSideFollow::LateUpdate() {
  if (!steering) return;
  transform().SetLocalPosition({steering->localPosition().x * share, 0, 0});
}

}  // namespace content
