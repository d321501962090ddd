/*
 * Calls RequireRect for both components on Awake and answers whether the enabled CanvasGroups from
 * an object upwards let it interact: the first refusal wins, and ignoreParentGroups ends the walk
 * with yes.
 */
#include "eng/ui/CanvasGroup.h"

#include "eng/core/GameObject.h"
#include "eng/ui/RectMask.h"
#include "eng/ui/RectTransform.h"

namespace eng::ui {

void CanvasGroup::Awake() { RequireRect(gameObject()); }

void RectMask::Awake() { RequireRect(gameObject()); }

bool GroupsAllowInteraction(const GameObject& go) {
  for (const GameObject* g = &go; g;) {
    if (auto* group = g->GetComponent<CanvasGroup>(); group && group->enabled()) {
      if (!group->interactable) return false;
      if (group->ignoreParentGroups) return true;
    }
    Transform* p = g->transform().parent();
    g = p ? &p->gameObject() : nullptr;
  }
  return true;
}

}  // namespace eng::ui
