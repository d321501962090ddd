#pragma once
// Fades and gates a whole subtree: alpha multiplies down the hierarchy, and a group that is
// not interactable or does not block raycasts switches that off for everything below it.
#include "eng/core/Component.h"
#include "eng/ui/UiTypes.h"

namespace eng::ui {

class CanvasGroup final : public Behaviour, public detail::UiPart {
 public:
  detail::UiPartKind UiKind() const override { return detail::UiPartKind::CanvasGroup; }

  /// 0..1, multiplied into every graphic below.
  float alpha = 1.0f;
  /// false: buttons and other controls below ignore the pointer (they still block it).
  bool interactable = true;
  /// false: graphics below are not hit; the pointer reaches what lies under them.
  bool blocksRaycasts = true;
  /// true: groups above this one are not applied.
  bool ignoreParentGroups = false;

  void Awake() override;
};

/// Whether every enabled group at or above `go` lets controls react.
bool GroupsAllowInteraction(const GameObject& go);

}  // namespace eng::ui
