/*
 * Derives a ground shadow's place, strength and width from the object's height above the ground,
 * and lists the component with the render module while it is enabled. Without a groundHeight
 * function the object's own height counts as ground, so the shadow stays at full strength.
 */
#include "eng/render/BlobShadow.h"

#include "RenderInternal.h"
#include "eng/core/GameObject.h"

namespace eng {

Vec3 BlobShadow::GroundPoint() const {
  Vec3 p = transform().position();
  float ground = groundHeight ? groundHeight(p) : p.y;
  return {p.x, ground + lift, p.z};
}

float BlobShadow::StrengthNow() const {
  Vec3 p = transform().position();
  float ground = groundHeight ? groundHeight(p) : p.y;
  float h = std::max(p.y - ground, 0.0f);
  // At 1 unit up with fadeHeight 4 and opacity 0.6 this gives 0.6 * 0.75 = 0.45.
  return opacity * Clamp01(1.0f - h / std::max(fadeHeight, 1e-3f));
}

float BlobShadow::RadiusNow() const {
  Vec3 p = transform().position();
  float ground = groundHeight ? groundHeight(p) : p.y;
  float h = std::max(p.y - ground, 0.0f);
  return radius * (1.0f + 0.35f * Clamp01(h / std::max(fadeHeight, 1e-3f)));
}

void BlobShadow::OnEnable() { RenderModule::Get().Add(this); }
void BlobShadow::OnDisable() {
  if (auto* m = detail::FindRenderModule()) m->Remove(this);
}
BlobShadow::~BlobShadow() {
  if (registryIndex_ >= 0)
    if (auto* m = detail::FindRenderModule()) m->Remove(this);
}

}  // namespace eng
