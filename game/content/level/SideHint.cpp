/*
 * Flips the child pieces in x once, at start, if the parent's x is above zero; with no parent
 * nothing moves.
 */
#include "content/level/SideHint.h"

#include "eng/core/Transform.h"

namespace content::level {

void SideHint::Start() {
  eng::Transform* obstacle = transform().parent();
  if (mirrored_ || !obstacle || obstacle->position().x <= 0) return;
  mirrored_ = true;
  for (eng::Transform* piece : transform().Children()) {
    eng::Vec3 p = piece->localPosition();
    p.x = -p.x;
    piece->SetLocalPosition(p);
    eng::Vec3 e = piece->localEulerAngles();
    // Mirroring in x reverses turns about y and z but keeps those about x.
    piece->SetLocalEulerAngles({e.x, -e.y, -e.z});
  }
}

}  // namespace content::level
