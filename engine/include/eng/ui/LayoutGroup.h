#pragma once
// Rows and columns: a layout group places (and, when asked, sizes) its active children one
// after another, with padding, spacing and an alignment for the whole run.
#include <vector>

#include "eng/core/Component.h"
#include "eng/ui/UiTypes.h"

namespace eng::ui {

class RectTransform;

class LayoutGroup : public Behaviour, public detail::UiPart {
 public:
  detail::UiPartKind UiKind() const override { return detail::UiPartKind::LayoutGroup; }

  Padding padding;
  float spacing = 0;  // canvas units between neighbouring children
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  /// Set children's widths/heights to their preferred sizes instead of keeping theirs.
  bool childControlWidth = false;
  bool childControlHeight = false;
  /// With control on: spread free space over the children (main axis) or fill (cross axis).
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  /// Places the children inside this object's box now. The UI module calls it every layout pass.
  void Arrange();
  /// Padding plus the children's preferred sizes and spacing.
  Vec2 PreferredSize() const;  // canvas units

  void Awake() override;

 protected:
  explicit LayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

 private:
  std::vector<RectTransform*> LayoutChildren() const;
  int mainAxis_;
};

class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(0) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(1) {}
};

/// The preferred size of a UI object for layout: its LayoutElement, its layout group, its text,
/// else its current size.
Vec2 PreferredSizeOf(RectTransform& rect);

}  // namespace eng::ui
