#include "eng/ui/Button.h"

#include "eng/core/GameObject.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/RectTransform.h"

namespace eng::ui {

void Button::Awake() {
  RequireRect(gameObject());
  RefreshVisual();
}

bool Button::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

void Button::SetInteractable(bool on) {
  interactable_ = on;
  if (!on) EndPress();
  RefreshVisual();
}

void Button::RefreshVisual() {
  // Without a target the object's own graphic is tinted, whichever was added first.
  Graphic* g = targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>();
  if (!g) return;
  g->SetTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

// Groups above can change at any time; the tint follows once a frame.
void Button::Update() { RefreshVisual(); }

void Button::OnDisable() { EndPress(); }

void Button::EndPress() {
  if (!pressed_) return;
  pressed_ = false;
  Transform& t = transform();
  const Vec3 held(restScale_.x * pressedScale, restScale_.y * pressedScale, restScale_.z);
  // Leave the scale alone when something else (a tween) changed it while held.
  if (pressedScale != 1.0f && t.localScale() == held) t.SetLocalScale(restScale_);
}

void Button::OnPointerDown(PointerEventData&) {
  if (!IsInteractable() || pressed_) return;
  pressed_ = true;
  Transform& t = transform();
  restScale_ = t.localScale();
  if (pressedScale != 1.0f) t.SetLocalScale({restScale_.x * pressedScale, restScale_.y * pressedScale, restScale_.z});
  RefreshVisual();
}

void Button::OnPointerUp(PointerEventData&) {
  EndPress();
  RefreshVisual();
}

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace eng::ui
