#include "eng/ui/Graphic.h"

#include "eng/core/GameObject.h"
#include "eng/ui/RectTransform.h"

namespace eng::ui {

void Graphic::SetColor(Vec4 c) {
  if (c == color_) return;
  color_ = c;
  OnColorChanged();
}

void Graphic::SetAlpha(float a) {
  Vec4 c = color_;
  c.w = a;
  SetColor(c);
}

RectTransform& Graphic::rectTransform() const { return RequireRect(gameObject()); }

void Graphic::Awake() { RequireRect(gameObject()); }

}  // namespace eng::ui
