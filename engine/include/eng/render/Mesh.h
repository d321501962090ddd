#pragma once
// Triangle meshes: vertex streams, sub-meshes, skinning data and blend shapes. Meshes are shared
// (MeshRef) between renderers; the renderer uploads one again when its version changes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/Math.h"

namespace eng {

/// Axis-aligned box given by centre and half-size (world units, or mesh units for a mesh's own).
struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  /// The box that holds this box after `m` (a conservative fit).
  Bounds Transformed(const Mat4& m) const;
  void Encapsulate(Vec3 p);
  bool Contains(Vec3 p, float tolerance = 1e-4f) const;
};

/// Up to four bones per vertex; weights add up to 1 (unused slots weigh 0).
struct BoneWeight {
  int boneIndex[4] = {0, 0, 0, 0};
  float weight[4] = {1, 0, 0, 0};
};

/// One blend-shape channel: per-vertex offsets reached at weight 100.
struct BlendShape {
  std::string name;
  std::vector<Vec3> deltaPositions;  // one per vertex
  std::vector<Vec3> deltaNormals;    // empty, or one per vertex
};

/// A range of the index list drawn with one material.
struct SubMesh {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class Mesh {
 public:
  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;   // empty or one per vertex
  std::vector<Vec2> uvs;       // empty or one per vertex
  std::vector<Vec4> colors;    // empty (white) or one per vertex, straight RGBA 0..1
  std::vector<std::uint32_t> indices;  // triangles, clockwise seen from the front
  /// Empty: the whole index list is one sub-mesh.
  std::vector<SubMesh> subMeshes;

  // Skinning: one weight per vertex and one bind pose (mesh space → bone space) per bone.
  std::vector<BoneWeight> boneWeights;
  std::vector<Mat4> bindPoses;
  std::vector<BlendShape> blendShapes;

  /// Mesh-space box of the positions; kept by RecalculateBounds.
  Bounds bounds;
  /// Changes every frame (skinning output, particles): the renderer streams it.
  bool dynamic = false;

  int vertexCount() const { return static_cast<int>(positions.size()); }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  SubMesh GetSubMesh(int index) const;

  /// Smooth vertex normals from the triangles (area weighted).
  void RecalculateNormals();
  void RecalculateBounds();
  /// Call after editing the streams so the renderer uploads them again.
  void MarkChanged() { ++version_; }
  std::uint64_t version() const { return version_; }

  int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
  /// Index of the channel named `name`, or -1.
  int GetBlendShapeIndex(std::string_view name) const;
  /// Adds a channel; `deltaNormals` may be empty. Returns its index, or -1 (logged) when the
  /// sizes do not match the vertex count.
  int AddBlendShape(std::string name, std::vector<Vec3> deltaPositions, std::vector<Vec3> deltaNormals = {});

  /// Whether the streams agree in size and every index is in range; logs the first problem.
  bool Validate() const;

 private:
  std::uint64_t version_ = 1;
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace eng
