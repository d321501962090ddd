#pragma once
// Clips everything below its object to its box (drawing by a scissor rectangle, and pointer hits).
// A scroll view's viewport carries one.
#include "eng/core/Component.h"
#include "eng/ui/UiTypes.h"

namespace eng::ui {

class RectMask final : public Behaviour, public detail::UiPart {
 public:
  detail::UiPartKind UiKind() const override { return detail::UiPartKind::Mask; }
  void Awake() override;
};

}  // namespace eng::ui
