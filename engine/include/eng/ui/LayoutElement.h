#pragma once
// Tells layout groups what size an object prefers, or to leave it alone.
#include "eng/core/Component.h"
#include "eng/ui/UiTypes.h"

namespace eng::ui {

class LayoutElement final : public Behaviour, public detail::UiPart {
 public:
  detail::UiPartKind UiKind() const override { return detail::UiPartKind::LayoutElement; }
  /// The group neither places nor counts this object.
  bool ignoreLayout = false;
  /// Canvas units; negative: not set.
  float preferredWidth = -1;
  float preferredHeight = -1;
  void Awake() override;
};

}  // namespace eng::ui
