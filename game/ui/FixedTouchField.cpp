/*
 * Turns a press into per-frame movement: the pointer events open and close it, and Update measures
 * against the position kept from the frame before.
 */
#include "ui/FixedTouchField.h"

#include "eng/input/Input.h"

void FixedTouchField::OnPointerDown(eng::ui::PointerEventData& e) {
  Pressed = true;
  PointerId = e.pointerId;
  PointerOld = e.position;
}

void FixedTouchField::OnPointerUp(eng::ui::PointerEventData&) { Pressed = false; }

void FixedTouchField::Update() {
  if (!Pressed) {
    TouchDist = {0, 0};
    return;
  }
  eng::Vec2 now = eng::Input::mousePosition();
  // An id outside the current touches leaves the mouse position in use.
  if (PointerId >= 0 && PointerId < eng::Input::touchCount()) now = eng::Input::GetTouch(PointerId).position;
  TouchDist = now - PointerOld;
  PointerOld = now;
}
