#pragma once
// Grows or shrinks its object's box to the preferred size of what it holds (a layout group's
// run or a label's text): a scroll view's content keeps up with its list this way.
#include "eng/core/Component.h"
#include "eng/ui/UiTypes.h"

namespace eng::ui {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter final : public Behaviour, public detail::UiPart {
 public:
  detail::UiPartKind UiKind() const override { return detail::UiPartKind::SizeFitter; }
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  /// Resizes the box now. The UI module calls it every layout pass.
  void Apply();
  void Awake() override;
};

}  // namespace eng::ui
