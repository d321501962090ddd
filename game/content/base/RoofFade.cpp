/*
 * Fades a roof's materials when it would hide the man from the camera, or while he is in the
 * roof's spot. Each LateUpdate picks a goal opacity, moves alpha_ towards it and calls Apply only
 * when the value changed. Apply switches the renderer between the shared solid materials and
 * private transparent copies.
 */
#include "content/base/RoofFade.h"

#include <algorithm>
#include <cmath>

#include "base/ManController.h"
#include "base/SpeenCoinModul.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/render/Renderer.h"

namespace content::base {

bool RoofFade::Hides(eng::Vec3 eye, eng::Vec3 man) const {
  const eng::Transform& t = transform();
  for (float up : {0.2f, 1.1f, 1.8f}) {
    const eng::Vec3 p = man + eng::Vec3{0, up, 0};
    for (float h : {bottom, top}) {
      // Where the line of sight crosses the roof's height, if it does between him and the eye.
      if (eye.y <= h || p.y >= h) continue;
      // The check above guarantees eye.y > h > p.y, so the divisor is positive and q lies between
      // the two points.
      const eng::Vec3 q = p + (eye - p) * ((h - p.y) / (eye.y - p.y));
      const eng::Vec3 local = t.InverseTransformPoint(q);
      const eng::Vec3 scale = t.lossyScale();
      // Multiplying by the scale turns local units back into metres, matching halfSize, whose y is
      // the extent along z.
      if (std::abs(local.x * scale.x) < halfSize.x && std::abs(local.z * scale.z) < halfSize.y) return true;
    }
  }
  return false;
}

void RoofFade::LateUpdate() {
  GameManager* gm = Singleton<GameManager>::Instance();
  ManController* man = gm ? gm->SugarDaddy.Get() : nullptr;
  eng::Camera* cam = eng::Camera::main();
  const bool walking = man && man->gameObject().activeInHierarchy() && gm->gameObject().activeSelf();  // no date on
  const bool inSpot = walking && spot && man->currentCoinModul == spot;
  const bool hides = walking && (inSpot || (cam && Hides(cam->transform().position(), man->transform().position())));
  const float goal = hides ? fadedAlpha : 1.0f;
  // With the defaults, a 0.02 s frame moves 0.78 * 0.02 / 0.2 = 0.078. A zero fadeSeconds jumps
  // straight to the goal.
  const float step = fadeSeconds > 0 ? (1 - fadedAlpha) * eng::Time::deltaTime() / fadeSeconds : 1.0f;
  const float next = alpha_ < goal ? std::min(goal, alpha_ + step) : std::max(goal, alpha_ - step);
  // The clamp lands exactly on the goal, so this equality ends the work once the fade is done.
  if (next == alpha_) return;
  alpha_ = next;
  Apply();
}

void RoofFade::Apply() {
  if (!renderer_) renderer_ = GetComponent<eng::MeshRenderer>();
  if (!renderer_) return;
  if (solid_.empty()) {
    // Its own see-through copies: the solid materials are shared by every prop of the island.
    solid_ = renderer_->materials;
    for (const eng::MaterialRef& m : solid_) {
      eng::Material copy = m ? *m : eng::Material{};
      copy.blend = eng::BlendMode::Transparent;
      faded_.push_back(eng::MakeMaterial(copy));
    }
  }
  if (alpha_ >= 1) {
    renderer_->materials = solid_;
    return;
  }
  // Fading scales each material's own opacity: 0.5 becomes 0.11 at 0.22.
  for (size_t i = 0; i < faded_.size(); ++i) faded_[i]->color.w = (solid_[i] ? solid_[i]->color.w : 1) * alpha_;
  renderer_->materials = faded_;
}

}  // namespace content::base
