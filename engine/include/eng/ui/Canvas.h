#pragma once
// A screen-space overlay at the root of a UI tree. It scales the tree from a reference
// resolution the way a phone layout does: the log-scale blend of the width and height ratios.
#include "eng/core/Component.h"
#include "eng/ui/UiTypes.h"

namespace eng::ui {

class RectTransform;

class Canvas final : public Behaviour, public detail::UiPart {
 public:
  detail::UiPartKind UiKind() const override { return detail::UiPartKind::Canvas; }

  /// Higher draws later (on top) and is hit first.
  int sortingOrder = 0;
  /// The layout the tree was authored for, in canvas units.
  Vec2 referenceResolution{1080.0f, 1920.0f};
  /// 0 matches the width, 1 the height, between blends them in log space.
  float matchWidthOrHeight = 0.5f;

  /// Screen pixels per canvas unit for the current Screen size.
  float scaleFactor() const;
  /// Screen pixels per canvas unit for a `width`×`height` screen.
  float ScaleFor(int width, int height) const;
  /// The root box; valid as long as the canvas.
  RectTransform& rectTransform();

  /// Fits the root box to the screen: size = screen / scale, centred, scaled by scaleFactor.
  void Refresh();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng::ui
