/*
 * Turns a world point into a canvas position for its own box, and switches the content off when
 * the target, camera or box is missing.
 */
#include "content/base/ScreenFollow.h"

#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/RectTransform.h"

namespace content::base {

void ScreenFollow::LateUpdate() {
  eng::Camera* cam = eng::Camera::main();
  auto* rect = GetComponent<eng::ui::RectTransform>();
  bool on = target && target->gameObject().activeInHierarchy() && cam && rect;
  if (on) {
    const eng::Vec3 screen = cam->WorldToScreenPoint(target->position() + offset);
    on = screen.z > 0.1f;
    eng::ui::Canvas* canvas = rect->canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Screen pixels over the canvas scale give canvas units: at a scale of 2, x = 540 becomes 270.
    if (on && scale > 0) rect->SetAnchoredPosition({screen.x / scale, screen.y / scale});
  }
  if (content && content->activeSelf() != on) content->SetActive(on);
}

}  // namespace content::base
