/*
 * On each physics step turns her towards one point and walks her towards another, switching the
 * walk animation off once she has arrived.
 */
#include "base/GirlFollow.h"

#include "eng/anim/Animator.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"

namespace {
// Compared with squared lengths, so it stands for a distance of 0.00001.
constexpr float kSamePosition = 1e-10f;  // squared metres
}

void GirlFollow::OnEnable() {
  if (anim) anim->SetFloat("Weight", bodyInfor.GirlFriendWeight);
}

void GirlFollow::FixedUpdate() {
  if (TF_LookAt) {
    const eng::Vec3 to = TF_LookAt->position() - transform().position();
    // Only her heading: facing a point above or below would tip her over.
    if (eng::SqrMagnitude(eng::Vec3{to.x, 0, to.z}) > kSamePosition)
      transform().SetRotation(eng::LookRotation(eng::Vec3{to.x, 0, to.z}));
  }
  if (!TF_Follow) return;
  const eng::Vec3 goal = TF_Follow->position();
  // MoveTowards does not overshoot, so the last step lands on the goal and this test then holds.
  if (eng::SqrMagnitude(transform().position() - goal) < kSamePosition) {
    if (anim) anim->SetBool("Walk", false);
    return;
  }
  if (anim) anim->SetBool("Walk", true);
  transform().SetPosition(eng::MoveTowards(transform().position(), goal, speed));
}

void GirlFollow::ResetPos() {
  transform().SetPosition(originPos);
  gameObject().SetActive(false);
}
