#pragma once
// Base of the components that put a mesh on screen. A renderer draws while it is enabled and its
// object is active; it registers with the world's RenderModule for exactly that time.
#include <vector>

#include "eng/core/Component.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/RenderFrame.h"

namespace eng {

class RenderModule;

class Renderer : public Behaviour {
 public:
  /// One material per sub-mesh; the last one repeats for any further sub-meshes.
  std::vector<MaterialRef> materials;
  /// Static renderers (road pieces, scenery) may be grouped with others of the same mesh and
  /// material into one instanced draw; set it false for anything that must draw alone.
  bool batchable = true;

  MaterialRef material() const { return materials.empty() ? nullptr : materials.front(); }
  /// Replaces the first material (and keeps the rest).
  void SetMaterial(MaterialRef m);
  /// Material used for sub-mesh `index`, or null.
  MaterialRef MaterialFor(int subMesh) const;

  void OnEnable() override;
  void OnDisable() override;
  ~Renderer() override;

 protected:
  Renderer() = default;
  virtual bool IsSkinned() const { return false; }

 private:
  friend class RenderModule;
  int registryIndex_ = -1;
};

/// A static or dynamic mesh at its object's transform.
class MeshRenderer : public Renderer {
 public:
  MeshRef mesh;
  /// World-space box of the mesh at the object's current transform (empty when there is no mesh).
  Bounds worldBounds() const;

 private:
  friend class RenderModule;
  // Instance data and box, kept while neither the transform nor the mesh changes.
  mutable std::uint64_t cachedTransform_ = 0, cachedMesh_ = 0;
  mutable const Mesh* cachedMeshPtr_ = nullptr;
  mutable InstanceData cachedInstance_;
  mutable Bounds cachedBounds_;
  void Refresh() const;
};

}  // namespace eng
