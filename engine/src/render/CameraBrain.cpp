/*
 * Drives the object's transform, and its Camera's field of view if it has one, from the best
 * enabled virtual camera. Each Step picks that camera, starts a blend when the choice has changed,
 * and writes the blended pose.
 */
#include "eng/render/CameraBrain.h"

#include "RenderInternal.h"
#include "eng/core/GameObject.h"
#include "eng/render/Camera.h"
#include "eng/render/VirtualCamera.h"

namespace eng {

VirtualCamera* CameraBrain::ChooseLive() {
  auto* m = detail::FindRenderModule();
  if (!m) return nullptr;
  VirtualCamera* best = nullptr;
  // Among equal priorities the one enabled last wins.
  for (VirtualCamera* v : m->virtualCameras())
    if (!best || v->priority > best->priority || (v->priority == best->priority && v->enableStamp() > best->enableStamp()))
      best = v;
  return best;
}

float CameraBrain::blendProgress() const {
  if (!blending_) return 1.0f;
  return blendSeconds > 0 ? Clamp01(blendElapsed_ / blendSeconds) : 1.0f;
}

void CameraBrain::Step(float dt) {
  VirtualCamera* best = ChooseLive();
  Camera* cam = GetComponent<Camera>();
  if (best != live_.Get()) {
    // The very first live camera is a cut; later changes ease from wherever the lens is.
    blending_ = everLive_ && blendSeconds > 0;
    blendElapsed_ = 0.0f;
    // Taken from the current pose, so a change in the middle of a blend goes on without a jump.
    fromPosition_ = transform().position();
    fromRotation_ = transform().rotation();
    fromFov_ = cam ? cam->fieldOfView : (best ? best->fieldOfView : 60.0f);
    live_ = best;
    if (best) everLive_ = true;
  }
  // With no virtual camera the transform stays where it was.
  if (!best) return;
  // A camera enabled after its LateUpdate turn this frame has not placed itself yet.
  if (!best->placed()) best->LateUpdate();
  Vec3 pos = best->desiredPosition();
  Quat rot = best->desiredRotation();
  float fov = best->fieldOfView;
  if (blending_) {
    blendElapsed_ += std::max(dt, 0.0f);
    float t = blendProgress();
    // A quarter of the way in time, t = 0.25, gives e = 0.0625 * 2.5, about 0.156.
    float e = t * t * (3.0f - 2.0f * t);  // ease in and out
    pos = LerpUnclamped(fromPosition_, pos, e);
    rot = Slerp(fromRotation_, rot, e);
    fov = LerpUnclamped(fromFov_, fov, e);
    // Cleared only after this step has used e = 1, so the blend ends exactly on the target.
    if (t >= 1.0f) blending_ = false;
  }
  transform().SetPositionAndRotation(pos, rot);
  if (cam) cam->fieldOfView = fov;
}

void CameraBrain::OnEnable() { RenderModule::Get().Add(this); }
void CameraBrain::OnDisable() {
  if (auto* m = detail::FindRenderModule()) m->Remove(this);
}
CameraBrain::~CameraBrain() {
  if (registryIndex_ >= 0)
    if (auto* m = detail::FindRenderModule()) m->Remove(this);
}

}  // namespace eng
