#pragma once
// A virtual camera: a placement the camera brain on the main camera blends to. The live one is
// the active, enabled virtual camera with the highest priority (the most recently enabled wins
// a tie). Switching is done by activating and deactivating their objects.
#include "eng/core/Component.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"

namespace eng {

class VirtualCamera : public Behaviour {
 public:
  int priority = 10;  // no unit: the highest live one wins
  /// The camera sits at follow's position + followOffset (in follow's yaw frame when
  /// `offsetInTargetSpace`); without a follow target it stays at its own transform.
  Ref<Transform> follow;
  Vec3 followOffset{0, 3, -6};  // world units (metres)
  bool offsetInTargetSpace = true;
  /// The camera faces lookAt's position + lookAtOffset; without one it keeps its own rotation.
  Ref<Transform> lookAt;
  Vec3 lookAtOffset{0, 1, 0};  // world units, world axes
  float fieldOfView = 60.0f;  // vertical, degrees
  /// Seconds of game time to settle on a moving target (0: rigid).
  float positionDamping = 0.0f;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  ~VirtualCamera() override;

  /// Takes the next placement as it is, without damping: for a target that was moved far in
  /// one go (a level rebuilt), so the lens cuts instead of flying across the world.
  void Snap() { placed_ = false; }

  /// Where this camera wants the lens this frame, in world space.
  Vec3 desiredPosition() const { return desiredPosition_; }
  Quat desiredRotation() const { return desiredRotation_; }
  /// Whether desiredPosition/Rotation have been worked out since the camera was last enabled.
  bool placed() const { return placed_; }
  /// Order in which cameras were last enabled (for ties).
  long enableStamp() const { return enableStamp_; }

 private:
  Vec3 desiredPosition_{0, 0, 0};
  Quat desiredRotation_{1, 0, 0, 0};
  Vec3 dampVelocity_{0, 0, 0};
  bool placed_ = false;
  long enableStamp_ = 0;
  friend class RenderModule;
  int registryIndex_ = -1;
};

}  // namespace eng
