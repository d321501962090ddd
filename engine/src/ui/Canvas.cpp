#include "eng/ui/Canvas.h"

#include <cmath>

#include "eng/core/GameObject.h"
#include "eng/platform/Screen.h"
#include "eng/ui/EventSystem.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/UiModule.h"

namespace eng::ui {

float Canvas::ScaleFor(int width, int height) const {
  if (width <= 0 || height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  float logW = std::log2(float(width) / referenceResolution.x);
  float logH = std::log2(float(height) / referenceResolution.y);
  float m = Clamp01(matchWidthOrHeight);
  return std::exp2(logW + (logH - logW) * m);
}

float Canvas::scaleFactor() const { return ScaleFor(Screen::width(), Screen::height()); }

RectTransform& Canvas::rectTransform() { return RequireRect(gameObject()); }

void Canvas::Refresh() {
  Transform* parent = transform().parent();
  if (parent && parent->gameObject().GetComponentInParent<Canvas>(true)) return;  // a nested canvas is laid out by its parent
  const float s = scaleFactor();
  const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  RectTransform& rt = rectTransform();
  if (rt.pivot() != Vec2(0.5f, 0.5f)) rt.SetPivot({0.5f, 0.5f});
  Vec2 size = screen / s;
  if (rt.sizeDelta() != size) rt.SetSizeDelta(size);
  Transform& t = transform();
  Vec3 centre(screen * 0.5f, 0.0f);
  if (!parent) {
    if (t.localPosition() != centre) t.SetLocalPosition(centre);
    if (t.localScale() != Vec3(s, s, 1)) t.SetLocalScale({s, s, 1});
  } else {
    // Under a plain object: undo its placement so canvas space still maps onto the screen.
    Vec3 ps = parent->lossyScale();
    Vec3 want(s / (ps.x != 0 ? ps.x : 1), s / (ps.y != 0 ? ps.y : 1), 1);
    if (t.localScale() != want) t.SetLocalScale(want);
    if (t.position() != centre) t.SetPosition(centre);
  }
  rt.SyncAsRoot();
}

void Canvas::Awake() {
  RequireRect(gameObject());
  World& w = World::Current();
  w.Module<UiModule>();
  w.Module<EventSystem>();
}

// Placed at once, so world positions read before the first layout pass are already on screen.
void Canvas::OnEnable() {
  World::Current().Module<UiModule>().Register(this);
  Refresh();
}

void Canvas::OnDisable() {
  if (auto* ui = World::Current().FindModule<UiModule>()) ui->Unregister(this);
}

}  // namespace eng::ui
