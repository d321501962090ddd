#pragma once
// RigMeshBuilder: assembles a skinned mesh for the girl's skeleton from procedural pieces. Each
// piece brings a rule for its bone weights and one for its blend-shape offsets, both worked out
// from the rest position of each vertex, so an outfit built over the body from the same rules
// moves and swells exactly like the body under it.
#include <functional>
#include <string>
#include <vector>

#include "content/girl/GirlSkeleton.h"
#include "eng/core/Math.h"
#include "eng/render/Mesh.h"

namespace content::girl {

/// Offsets at weight 100 of the three body changes.
struct Shape {
  eng::Vec3 butt{0};
  eng::Vec3 chest{0};
  eng::Vec3 weight{0};
};

/// Up to four bones and their weights (they need not add up to 1: they are normalised).
struct Weights {
  Bone bone[4] = {Bone::hips, Bone::hips, Bone::hips, Bone::hips};
  float weight[4] = {1, 0, 0, 0};
  static Weights Rigid(Bone b) { return {{b, b, b, b}, {1, 0, 0, 0}}; }
  /// `a` at t = 0 to `b` at t = 1.
  static Weights Blend(Bone a, Bone b, float t);
};

using SkinRule = std::function<Weights(eng::Vec3 rest)>;
using ShapeRule = std::function<Shape(eng::Vec3 rest)>;

/// The order of the blend-shape channels in the built mesh.
enum class Channels {
  None,    // no blend shapes (hair, shoes, props)
  Body,    // bottom, chest, weight
  Outfit,  // chest, bottom, weight
};

class RigMeshBuilder {
 public:
  /// Adds `piece` moved by `place` (rest pose, metres from the model's root) and tinted by
  /// `color` (vertex colour times the piece's own).
  void Add(const eng::Mesh& piece, const eng::Mat4& place, const SkinRule& skin, const ShapeRule& shape = {},
           eng::Vec4 color = {1, 1, 1, 1});
  /// Rigid on one bone, with no shape change.
  void AddRigid(const eng::Mesh& piece, const eng::Mat4& place, Bone bone, eng::Vec4 color = {1, 1, 1, 1});
  /// Pieces added after this call draw with the next material.
  void NextSubMesh();
  int vertexCount() const { return static_cast<int>(positions_.size()); }

  /// The mesh, bound to all kBoneCount bones in Bone order (rest pose = identity rotations).
  eng::MeshRef Build(const std::string& name, Channels channels);

 private:
  std::vector<eng::Vec3> positions_, normals_;
  std::vector<eng::Vec2> uvs_;
  std::vector<eng::Vec4> colors_;
  std::vector<std::uint32_t> indices_;
  std::vector<eng::BoneWeight> weights_;
  std::vector<Shape> shapes_;
  std::vector<eng::SubMesh> subMeshes_;
  std::uint32_t subMeshStart_ = 0;
};

}  // namespace content::girl
