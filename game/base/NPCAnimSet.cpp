/*
 * Turns on one animator bool at start-up; an empty name or missing animator leaves it alone.
 */
#include "base/NPCAnimSet.h"

#include "eng/anim/Animator.h"

void NPCAnimSet::Awake() {
  if (animator && !parameter.empty()) animator->SetBool(parameter, true);
}
