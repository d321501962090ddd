#pragma once
// RagdollActive: switches the runner's body between the animator and limp limbs.
#include <vector>

#include "eng/async/Routine.h"
#include "eng/core/Component.h"
#include "eng/core/Ref.h"
#include "runner/RagdollComp.h"

namespace eng {
class Animator;
class Collider;
class Rigidbody;
}  // namespace eng

class RagdollActive : public eng::Behaviour {
 public:
  std::vector<RagdollComp> ragdoll;  // one per limb
  eng::Ref<eng::Animator> ani;
  eng::Ref<eng::Collider> MainCollider;
  eng::Ref<eng::Rigidbody> mainRigid;

  /// On: limbs go limp and the animator stops. Off: limbs freeze, and 0.5 s of game time later
  /// the animated body returns.
  void ActiveRagdoll(bool _isActive);

 private:
  static eng::Task ReturnAnimated(eng::Ref<RagdollActive> self, int switchCount);
  int switchCount_ = 0;  // a later switch overrides what an earlier "off" still has to do
};
