/*
 * Registers renderers with the render module while they are enabled and hands out what a frame
 * needs from them: a material per sub-mesh and, for a MeshRenderer, cached instance data and world
 * bounds. Refresh has to run before the cached values are read.
 */
#include "eng/render/Renderer.h"

#include "RenderInternal.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"

namespace eng {

void Renderer::SetMaterial(MaterialRef m) {
  if (materials.empty()) materials.push_back(std::move(m));
  else materials.front() = std::move(m);
}

// Sub-meshes beyond the list reuse the last material: with two materials, sub-mesh 5 gets index 1.
MaterialRef Renderer::MaterialFor(int subMesh) const {
  if (materials.empty()) return nullptr;
  size_t i = std::min(static_cast<size_t>(std::max(subMesh, 0)), materials.size() - 1);
  return materials[i];
}

void Renderer::OnEnable() { RenderModule::Get().Add(this); }
void Renderer::OnDisable() {
  if (auto* m = detail::FindRenderModule()) m->Remove(this);
}
Renderer::~Renderer() {
  if (registryIndex_ >= 0)
    if (auto* m = detail::FindRenderModule()) m->Remove(this);
}

void MeshRenderer::Refresh() const {
  const Transform& t = transform();
  std::uint64_t tv = t.worldVersion();
  const Mesh* mp = mesh.get();
  std::uint64_t mv = mp ? mp->version() : 0;
  // Recomputes only when the transform, the mesh pointer or the mesh's version has changed.
  if (tv == cachedTransform_ && mp == cachedMeshPtr_ && mv == cachedMesh_) return;
  cachedTransform_ = tv;
  cachedMeshPtr_ = mp;
  cachedMesh_ = mv;
  const Mat4& m = t.localToWorldMatrix();
  glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
  cachedInstance_ = {m, Vec4(n[0], 0), Vec4(n[1], 0), Vec4(n[2], 0)};
  cachedBounds_ = mp ? mp->bounds.Transformed(m) : Bounds{t.position(), {0, 0, 0}};
}

Bounds MeshRenderer::worldBounds() const {
  Refresh();
  return cachedBounds_;
}

}  // namespace eng
