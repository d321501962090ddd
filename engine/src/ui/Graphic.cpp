/*
 * Holds a drawable's colour and finds the RectTransform it draws in, caching it in rect_ and
 * adding one when the object has none.
 */
#include "eng/ui/Graphic.h"

#include "eng/core/GameObject.h"
#include "eng/ui/RectTransform.h"
#include "UiWalk.h"

namespace eng::ui {

void Graphic::SetColor(Vec4 c) {
  // An equal colour does not trigger OnColorChanged.
  if (c == color_) return;
  color_ = c;
  OnColorChanged();
}

void Graphic::SetAlpha(float a) {
  Vec4 c = color_;
  c.w = a;
  SetColor(c);
}

RectTransform& Graphic::rectTransform() const {
  if (RectTransform* rt = rect_.Get()) return *rt;
  RectTransform* rt = detail::PartsOf(gameObject()).rect;
  if (!rt) rt = &RequireRect(gameObject());
  rect_ = rt;
  return *rt;
}

void Graphic::Awake() { RequireRect(gameObject()); }

}  // namespace eng::ui
