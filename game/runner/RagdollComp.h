#pragma once
// RagdollComp: one limb of the ragdoll.
#include "eng/core/Ref.h"

namespace eng {
class Collider;
class Rigidbody;
}  // namespace eng

struct RagdollComp {
  eng::Ref<eng::Rigidbody> rb;
  eng::Ref<eng::Collider> ragdollCollider;
};
