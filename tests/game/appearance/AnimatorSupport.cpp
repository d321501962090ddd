// Kept apart from the fixture: the animation headers and the flow manager's (tween) headers
// cannot share a translation unit.
#include <memory>

#include "AppearanceFixture.h"
#include "eng/anim/Animator.h"

namespace appearancetest {

eng::Animator* AddAnimator(eng::GameObject& object) {
  auto controller = std::make_shared<eng::AnimatorController>("Look");
  controller->AddFloat("Weight");
  controller->AddFloat("Flower");
  controller->AddState({.name = "Stand"});
  auto* animator = object.AddComponent<eng::Animator>();
  animator->controller = controller;
  return animator;
}

void GiveAnimator(GirlFriendAppearance& girl, eng::Animator* animator) { girl._anim = animator; }

float ReadFloat(eng::Animator* animator, const std::string& name) { return animator->GetFloat(name); }

}  // namespace appearancetest
