#pragma once
// GirlFollow: a girl of the man's group walking behind him (or behind the girl ahead of her)
// in the base, at a fixed distance per physics step.
#include "appearance/GirlFriendAppearance.h"
#include "eng/core/Math.h"

class GirlFollow : public GirlFriendAppearance {
 public:
  eng::Ref<eng::Transform> TF_Follow;  // the point she walks to
  eng::Ref<eng::Transform> TF_LookAt;  // what she faces
  eng::Vec3 originPos{0};              // her reset position (world)
  float speed = 0.1f;                  // world units per physics step
  eng::Ref<eng::Animator> anim;        // float "Weight", bool "Walk"

  /// Puts her back at originPos and hides her when the base ends.
  void ResetPos();

 protected:
  // Replaces the look component's activation without calling it.
  void OnEnable() override;
  void FixedUpdate() override;
};
