/*
 * Copies the target's world position to the highlight and the hand, so the three may have
 * different parents.
 */
#include "ui/TutorialPanel.h"

#include "eng/core/Transform.h"
#include "eng/ui/RectTransform.h"

void TutorialPanel::FixedUpdate() {
  // No target yet: nothing to follow.
  if (!Target) return;
  const eng::Vec3 at = Target->transform().position();
  if (HightlightContainer) HightlightContainer->transform().SetPosition(at);
  if (hand) hand->transform().SetPosition(at);
}
