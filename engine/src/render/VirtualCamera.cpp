/*
 * Each LateUpdate takes the followed transform's position plus an offset, or the camera's own
 * position, as its target and eases towards it. The rotation is then worked out and both are
 * written to the transform. OnEnable registers the camera and clears placed_, so the next update
 * snaps to the target instead of easing.
 */
#include "eng/render/VirtualCamera.h"

#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "RenderInternal.h"

namespace eng {

namespace {
long gEnableCounter = 0;
}

void VirtualCamera::OnEnable() {
  enableStamp_ = ++gEnableCounter;
  placed_ = false;
  RenderModule::Get().Add(this);
}

void VirtualCamera::OnDisable() {
  if (auto* m = detail::FindRenderModule()) m->Remove(this);
}

VirtualCamera::~VirtualCamera() {
  if (registryIndex_ >= 0)
    if (auto* m = detail::FindRenderModule()) m->Remove(this);
}

void VirtualCamera::LateUpdate() {
  Vec3 target = transform().position();
  if (follow) {
    Vec3 offset = followOffset;
    if (offsetInTargetSpace) {
      // Yaw only: a target that tilts (a jump, a slide) must not swing the camera.
      Vec3 f = follow->forward();
      f.y = 0;
      // Looking straight up or down leaves no yaw to take, so the offset stays in world axes.
      if (SqrMagnitude(f) > 1e-8f) offset = LookRotation(Normalized(f)) * followOffset;
    }
    target = follow->position() + offset;
  }
  if (!placed_ || positionDamping <= 0.0f) {
    desiredPosition_ = target;
    dampVelocity_ = {0, 0, 0};
    placed_ = true;
  } else {
    desiredPosition_ = SmoothDamp(desiredPosition_, target, dampVelocity_, positionDamping, 1e9f, Time::deltaTime());
  }
  if (lookAt) {
    // Aims from the damped position, not the target, so the view stays on lookAt while the camera
    // lags.
    Vec3 dir = lookAt->position() + lookAtOffset - desiredPosition_;
    desiredRotation_ = SqrMagnitude(dir) > 1e-10f ? LookRotation(dir) : transform().rotation();
  } else {
    desiredRotation_ = transform().rotation();
  }
  transform().SetPositionAndRotation(desiredPosition_, desiredRotation_);
}

}  // namespace eng
