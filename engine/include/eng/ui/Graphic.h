#pragma once
// Base of everything the UI draws (images, text). A graphic fills its object's RectTransform.
#include "eng/core/Component.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"
#include "eng/ui/UiTypes.h"

namespace eng::ui {

class RectTransform;
namespace detail {
class DrawBuilder;
// The 2D part of a UI object's local-to-screen matrix.
struct Affine2 {
  Vec2 ax{1, 0}, ay{0, 1}, t{0, 0};
  Vec2 operator()(Vec2 p) const { return ax * p.x + ay * p.y + t; }
  Vec2 operator()(float x, float y) const { return ax * x + ay * y + t; }
};
}  // namespace detail

class Graphic : public Behaviour, public detail::UiPart {
 public:
  detail::UiPartKind UiKind() const override { return detail::UiPartKind::Graphic; }

  /// Straight RGBA, 0..1.
  Vec4 color() const { return color_; }
  void SetColor(Vec4 c);
  /// Alpha of `color`, 0..1; the setter changes only it.
  float alpha() const { return color_.w; }
  void SetAlpha(float a);
  /// false: the pointer passes through this graphic.
  bool raycastTarget = true;

  /// A colour multiplied in on top of `color` by controls (a button's pressed or disabled tint).
  Vec4 tint() const { return tint_; }
  void SetTint(Vec4 t) { tint_ = t; }

  /// The box it fills (added when missing); valid as long as the object.
  RectTransform& rectTransform() const;

  void Awake() override;

  /// Emits this graphic's triangles; `toScreen` maps its local space to screen pixels and
  /// `colorMul` is the tint and group alpha to multiply in. Called by the UI module.
  virtual void Populate(detail::DrawBuilder& out, const detail::Affine2& toScreen, Vec4 colorMul) = 0;

 protected:
  virtual void OnColorChanged() {}

 private:
  Vec4 color_{1, 1, 1, 1};
  Vec4 tint_{1, 1, 1, 1};
  mutable Ref<RectTransform> rect_;
};

}  // namespace eng::ui
