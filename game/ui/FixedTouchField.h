#pragma once
// FixedTouchField: an area that reports how far the finger pressed on it moved this frame.
#include "core/ComponentCore.h"
#include "eng/core/Math.h"
#include "eng/ui/PointerEvents.h"

class FixedTouchField : public ComponentCore, public eng::ui::PointerDownHandler, public eng::ui::PointerUpHandler {
 public:
  eng::Vec2 TouchDist{0, 0};   // pixels the pointer moved during the last frame
  eng::Vec2 PointerOld{0, 0};  // pixels
  int PointerId = 0;
  bool Pressed = false;

  void OnPointerDown(eng::ui::PointerEventData& e) override;
  void OnPointerUp(eng::ui::PointerEventData& e) override;

 protected:
  void Update() override;
};
