#pragma once
// PlayerController: the running girl.
#include "appearance/GirlFriendAppearance.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"
#include "runner/BoolAniParameter.h"
#include "runner/FollowPathType.h"

namespace eng {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace eng

class PlayerController : public GirlFriendAppearance {
 public:
  // Set by the level assembly when it puts her at the start; the runner work uses them too.
  eng::Ref<eng::Rigidbody> RB;               // made non-kinematic at the start of a level
  eng::Ref<eng::Transform> TF_PLayerBody;    // the body: faces the motion
  eng::Vec3 m_LastPosition{0, 0, 0};         // the steering child's world position last frame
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
