#include "content/base/StillGirl.h"

#include "content/girl/GirlContent.h"
#include "eng/anim/Animator.h"
#include "eng/resources/Resources.h"

namespace content::base {

void StillGirl::OnEnable() {
  if (_anim) _anim->SetFloat("Flower", 1.0f);  // the plain standing pose between her loops
}

void RegisterStillGirl() {
  eng::Resources::Register(kStillGirlPrefab, [](eng::GameObject& root) { content::girl::AddGirl<StillGirl>(root); });
}

}  // namespace content::base
