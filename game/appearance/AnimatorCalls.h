#pragma once
// Animator parameter writes for code that also uses tweens or the flow manager. The tween and
// animation headers cannot share a translation unit (both declare eng::Keyframe), so these
// calls are compiled on their own.
#include <string_view>

namespace eng {
class Animator;
}

namespace appearance {

/// Sets float `name` on `animator`; nothing for a null animator.
void SetAnimatorFloat(eng::Animator* animator, std::string_view name, float value);
/// Sets bool `name` on `animator`; nothing for a null animator.
void SetAnimatorBool(eng::Animator* animator, std::string_view name, bool value);
/// Fires trigger `name` on `animator`; nothing for a null animator.
void SetAnimatorTrigger(eng::Animator* animator, std::string_view name);

}  // namespace appearance
