/*
 * Turns one finger's press and drag into a vector of length at most 1. A press moves the
 * background under the finger and shows it, drags go through Follow, and lifting that finger or
 * disabling the component clears the input and hides the background. pointer_ holds the steering
 * finger's id, or -1 when none steers.
 */
#include "eng/ui/FloatingJoystick.h"

#include "eng/core/GameObject.h"
#include "eng/ui/RectTransform.h"

namespace eng::ui {

void FloatingJoystick::Awake() { RequireRect(gameObject()); }

// In Start, not Awake: the scene author sets the ring and knob after adding the component.
void FloatingJoystick::Start() {
  // Skipped if a press has already begun, so a finger in use is not dropped.
  if (pointer_ < 0) Release();
}

float FloatingJoystick::Radius() const {
  RectTransform* bg = background.Get();
  return bg ? bg->rect().width * 0.5f * handleRange : 0.0f;
}

void FloatingJoystick::Release() {
  input_ = {0, 0};
  pointer_ = -1;
  if (RectTransform* h = handle.Get()) h->SetAnchoredPosition({0, 0});
  if (RectTransform* bg = background.Get()) bg->gameObject().SetActive(false);
}

void FloatingJoystick::OnDisable() { Release(); }

void FloatingJoystick::OnPointerDown(PointerEventData& e) {
  if (pointer_ >= 0) return;  // one finger steers; others are ignored until it lifts
  pointer_ = e.pointerId;
  if (RectTransform* bg = background.Get()) {
    Transform& t = bg->transform();
    t.SetPosition({e.position.x, e.position.y, t.position().z});
    bg->gameObject().SetActive(true);
  }
  Follow(e.position);
}

void FloatingJoystick::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void FloatingJoystick::OnDrag(PointerEventData& e) {
  if (e.pointerId == pointer_) Follow(e.position);
}

void FloatingJoystick::OnPointerUp(PointerEventData& e) {
  if (e.pointerId == pointer_) Release();
}

void FloatingJoystick::Follow(Vec2 screen) {
  RectTransform* bg = background.Get();
  const float r = Radius();
  if (!bg || r <= 0) return;
  Vec2 delta = bg->ScreenToLocalPoint(screen) - bg->rect().center();
  Vec2 in = delta / r;
  float mag = glm::length(in);
  // With r = 50, a finger 100 units to the right gives (2, 0), cut to (1, 0), so the knob stops at
  // the rim.
  if (mag > 1) in /= mag;
  if (mag < deadZone) in = {0, 0};
  input_ = in;
  if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(in * r);
}

}  // namespace eng::ui
