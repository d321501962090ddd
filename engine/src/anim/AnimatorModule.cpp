/*
 * Keeps a list of animators without duplicates and steps the active ones with the frame's delta
 * time.
 */
#include "anim/AnimatorModule.h"

#include <algorithm>

#include "eng/anim/Animator.h"

namespace eng {

void AnimatorModule::Add(Animator* animator) {
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void AnimatorModule::Remove(Animator* animator) { std::erase(animators_, animator); }

void AnimatorModule::AfterUpdate() {
  // Event hooks may disable, destroy or create animators: step a snapshot.
  stepping_.assign(animators_.begin(), animators_.end());
  const float dt = World::Current().time().deltaTime;
  // Checked right before each step, because an earlier step may have disabled or destroyed this
  // animator.
  for (const Ref<Animator>& a : stepping_)
    if (Animator* animator = a.Get(); animator && animator->isActiveAndEnabled()) animator->Step(dt);
  stepping_.clear();
}

}  // namespace eng
