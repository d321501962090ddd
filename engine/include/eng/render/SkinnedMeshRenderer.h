#pragma once
// A mesh deformed by bones (Transforms) and blend-shape channels. Blend-shape offsets are added
// first, then each vertex is moved by its weighted bones; the result is in world space and is
// computed on the CPU once per drawn frame.
#include <string>
#include <vector>

#include "eng/core/Ref.h"
#include "eng/core/Transform.h"
#include "eng/render/Renderer.h"

namespace eng {

class SkinnedMeshRenderer : public Renderer {
 public:
  /// Shared mesh data (bind-pose positions, weights, bind poses, blend shapes); never modified.
  MeshRef sharedMesh;
  /// One Transform per bind pose of the mesh, in the same order; a missing bone keeps its
  /// vertices at the bind pose relative to rootBone (or this object).
  std::vector<Ref<Transform>> bones;
  /// Where vertices without bones (a mesh without skinning data) are placed; default this object.
  Ref<Transform> rootBone;

  /// Sets channel `index` to `weight` (percent: 0 = none, 100 = the full offset; values outside
  /// extrapolate). Out-of-range indices are logged and ignored.
  void SetBlendShapeWeight(int index, float weight);
  /// The weight last set for `index` (0 for an unset or out-of-range channel).
  float GetBlendShapeWeight(int index) const;
  int blendShapeCount() const;
  /// Name of channel `index`, or empty.
  std::string GetBlendShapeName(int index) const;

  /// Deforms the shared mesh into `out` (world-space positions and unit normals, the mesh's
  /// other streams copied). Used by the renderer each frame; tests call it directly.
  void BakeMesh(Mesh& out) const;
  /// World-space box of the current pose, whether or not it was drawn: each bone's own vertices
  /// (with the blend shapes as set) carried by that bone, so it holds the deformed mesh while the
  /// bone weights of each vertex add up to 1. Costs one box per bone, no deformation.
  Bounds worldBounds() const;

 protected:
  bool IsSkinned() const override { return true; }

 private:
  friend class RenderModule;
  /// Bakes into the renderer's own output mesh if anything moved since the last bake.
  const MeshRef& Skinned();
  const Transform& Root() const;
  void Deform(Mesh& out, bool copyStatic, bool normalizeNormals) const;
  std::uint64_t PoseSignature() const;
  void RefreshBoneBoxes() const;

  std::vector<float> weights_;
  std::uint64_t weightsVersion_ = 1;
  bool warnedIndex_ = false;
  MeshRef output_;
  const Mesh* outputSource_ = nullptr;
  std::uint64_t outputSourceVersion_ = 0;
  std::uint64_t signature_ = 0;
  mutable bool baked_ = false;
  // Mesh-space box of the vertices each bone moves (one box for a mesh without skinning data),
  // remade when the mesh or the blend-shape weights change.
  mutable std::vector<Bounds> boneBoxes_;
  mutable std::vector<bool> boneHasVertices_;
  mutable const Mesh* boneBoxesMesh_ = nullptr;
  mutable std::uint64_t boneBoxesMeshVersion_ = 0, boneBoxesWeightsVersion_ = 0;
  mutable std::vector<float> matScratch_;
};

}  // namespace eng
