#pragma once
// PlayerController: the running girl.
#include "appearance/GirlFriendAppearance.h"
#include "eng/core/Ref.h"
#include "runner/BoolAniParameter.h"
#include "runner/FollowPathType.h"

namespace eng {
class GameObject;
}

class PlayerController : public GirlFriendAppearance {
 public:
  FollowPathType followType = FollowPathType::Normal;
  bool _isWalking = false;  // from the start of the run until it is won or lost
  // The runner's hit collider. Held as a behaviour until the engine's colliders land.
  eng::Ref<eng::Behaviour> HitCollider;
  eng::Ref<eng::GameObject> crrUmbella;  // the worn umbrella, if any

  void StartWalk();
  /// Resets the runner for a new level.
  virtual void ReloalRunnerPlayer();
  /// Makes `parameter` the one active bool of the animator.
  virtual void ActiveAnimation(BoolAniParameter parameter);
  /// The tightrope step, after all per-frame work while `followType` is Line.
  virtual void LineFollow();
};
