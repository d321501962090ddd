/*
 * Switches the body between animation and limp limbs. Going limp takes effect at once; going back
 * freezes the limbs immediately but restores the main rigidbody, animator and collider only after
 * the delay.
 */
#include "runner/RagdollActive.h"

#include "eng/anim/Animator.h"
#include "eng/async/Awaitables.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"

void RagdollActive::ActiveRagdoll(bool _isActive) {
  ++switchCount_;
  if (_isActive) {
    for (RagdollComp& limb : ragdoll) {
      if (limb.rb) limb.rb->isKinematic = false;
      if (limb.ragdollCollider) limb.ragdollCollider->SetEnabled(true);
    }
    if (mainRigid) mainRigid->isKinematic = true;
    if (ani) ani->SetEnabled(false);
    if (MainCollider) MainCollider->SetEnabled(false);
    return;
  }
  for (RagdollComp& limb : ragdoll) {
    if (limb.rb) limb.rb->isKinematic = true;
    if (limb.ragdollCollider) limb.ragdollCollider->SetEnabled(false);
  }
  // Passes the count as it stands after this call: if this "off" made it 1 and an "on" during the
  // wait makes it 2, the pending return sees the mismatch and changes nothing.
  eng::Run(ReturnAnimated(eng::Ref<RagdollActive>(this), switchCount_));
}

eng::Task RagdollActive::ReturnAnimated(eng::Ref<RagdollActive> self, int switchCount) {
  co_await eng::Delay(500);
  // Switched on again while waiting (a fall right after a reset): the limbs stay limp.
  if (!self || self->switchCount_ != switchCount) co_return;
  self->transform().SetLocalPosition({0, 0, 0});
  if (self->mainRigid) self->mainRigid->isKinematic = false;
  if (self->ani) self->ani->SetEnabled(true);
  if (self->MainCollider) self->MainCollider->SetEnabled(true);
}
