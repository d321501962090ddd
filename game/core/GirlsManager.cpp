/*
 * Puts the base's followers back at their start; null models and those without a GirlFollow are
 * skipped.
 */
#include "core/GirlsManager.h"

#include "appearance/GirlFriendAppearance.h"
#include "base/GirlFollow.h"
#include "eng/core/GameObject.h"

void GirlsManager::ResetGirlsPos() {
  for (const auto& model : Perfabs) {
    if (!model) continue;
    if (auto* follower = model->GetComponent<GirlFollow>()) follower->ResetPos();
  }
}
