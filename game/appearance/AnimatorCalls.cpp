/*
 * Forwards each parameter write to the Animator and skips null pointers, so callers need neither
 * the animation header nor a check of their own.
 */
#include "appearance/AnimatorCalls.h"

#include "eng/anim/Animator.h"

namespace appearance {

void SetAnimatorFloat(eng::Animator* animator, std::string_view name, float value) {
  if (animator) animator->SetFloat(name, value);
}

void SetAnimatorBool(eng::Animator* animator, std::string_view name, bool value) {
  if (animator) animator->SetBool(name, value);
}

void SetAnimatorTrigger(eng::Animator* animator, std::string_view name) {
  if (animator) animator->SetTrigger(name);
}

}  // namespace appearance
