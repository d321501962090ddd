#pragma once
// Small value types shared by the UI toolkit. UI coordinates are canvas units (pixels of the
// 1080×1920 reference layout) unless a name says screen; screen space is pixels, origin bottom left.
#include "eng/core/Math.h"

namespace eng::ui {

/// An axis-aligned rectangle: `x`, `y` are its minimum corner (left, bottom).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Edges included on the minimum side, excluded on the maximum side.
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  static Rect MinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

/// A rectangle of whole pixels in an image: `x`, `y` are the top-left pixel (image rows run down).
struct IntRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const IntRect&, const IntRect&) = default;
};

/// Insets in canvas units, as layout groups use them.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

/// Where content sits inside a box: text alignment and layout-group child alignment.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

/// x: 0 left, 0.5 centre, 1 right; y: 0 lower, 0.5 middle, 1 upper.
inline Vec2 AnchorFraction(TextAnchor a) {
  int i = static_cast<int>(a);
  return {0.5f * float(i % 3), 1.0f - 0.5f * float(i / 3)};
}

enum class Axis { Horizontal = 0, Vertical = 1 };

namespace detail {
// Lets one dynamic_cast per component find every UI part of an object during a pass.
enum class UiPartKind { Rect, Canvas, Graphic, CanvasGroup, Mask, LayoutGroup, LayoutElement, SizeFitter };
class UiPart {
 public:
  virtual ~UiPart() = default;
  virtual UiPartKind UiKind() const = 0;
};
}  // namespace detail

}  // namespace eng::ui
