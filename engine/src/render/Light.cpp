/*
 * Adds the light to the render module while enabled, removes it on disable or destruction, and
 * takes its direction from the transform.
 */
#include "eng/render/Light.h"

#include "RenderInternal.h"
#include "eng/core/GameObject.h"

namespace eng {

Vec3 Light::direction() const { return Normalized(transform().forward()); }

void Light::OnEnable() { RenderModule::Get().Add(this); }
void Light::OnDisable() {
  if (auto* m = detail::FindRenderModule()) m->Remove(this);
}
Light::~Light() {
  if (registryIndex_ >= 0)
    if (auto* m = detail::FindRenderModule()) m->Remove(this);
}

}  // namespace eng
