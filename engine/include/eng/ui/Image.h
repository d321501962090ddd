#pragma once
// A sprite (or a plain colour) drawn over its box: stretched, 9-sliced, or partly filled.
#include <vector>

#include "eng/render/DrawList2D.h"
#include "eng/ui/Graphic.h"
#include "eng/ui/Sprite.h"

namespace eng::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Fill origins, by method: horizontal Left/Right; vertical Bottom/Top; radial Bottom/Right/Top/Left.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
 public:
  /// Null draws a plain quad in `color`.
  SpriteRef sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// One of the origin enumerations above, as an int (they share the slot, as per method).
  int fillOrigin = 0;
  /// Radial fills sweep clockwise on screen when true.
  bool fillClockwise = true;
  /// Simple and filled images keep the sprite's aspect ratio inside the box.
  bool preserveAspect = false;
  /// Sliced images draw their middle part.
  bool fillCenter = true;
  /// Sliced borders are the sprite's pixels divided by this, in canvas units.
  float pixelsPerUnitMultiplier = 1.0f;

  /// 0..1: the visible part of a filled image.
  float fillAmount() const { return fillAmount_; }
  /// Clamped into 0..1.
  void SetFillAmount(float f);

  /// Sizes the box to the sprite's pixel size.
  void SetNativeSize();

  void Populate(detail::DrawBuilder& out, const detail::Affine2& toScreen, Vec4 colorMul) override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace eng::ui
