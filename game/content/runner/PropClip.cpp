#include "content/runner/PropClip.h"

#include "eng/anim/Animator.h"
#include "eng/core/GameObject.h"

namespace content {

void PropClip::OnEnable() {
  if (animator) animator->Play(state, 0);
  hide_.Kill();
  eng::Ref<eng::GameObject> self(&gameObject());
  hide_ = eng::Tweens::DelayedCall(hideAfter, [self] {
    if (self) self->SetActive(false);
  });
}

// Hidden early (a level reset): the pending hide is moot.
void PropClip::OnDisable() { hide_.Kill(); }

}  // namespace content
