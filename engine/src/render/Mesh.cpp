/*
 * Geometry upkeep for meshes: boxes, normals, blend shapes and a consistency check. The arrays are
 * edited directly, so derived data goes stale until RecalculateNormals or RecalculateBounds is
 * called. Validate changes nothing; it compares the arrays with each other and logs the first
 * mismatch.
 */
#include "eng/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "eng/core/Log.h"

namespace eng {

Bounds Bounds::Transformed(const Mat4& m) const {
  // Arvo's method: the new half-size is |M| times the old one.
  Vec3 c = Vec3(m * Vec4(center, 1.0f));
  Vec3 e{0, 0, 0};
  // glm stores columns first, so m[j][i] is row i, column j. A quarter turn about z takes extents
  // (1, 2, 3) to (2, 1, 3).
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) e[i] += std::fabs(m[j][i]) * extents[j];
  return {c, e};
}

void Bounds::Encapsulate(Vec3 p) {
  Vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
  *this = FromMinMax(lo, hi);
}

bool Bounds::Contains(Vec3 p, float tolerance) const {
  Vec3 d = glm::abs(p - center);
  return d.x <= extents.x + tolerance && d.y <= extents.y + tolerance && d.z <= extents.z + tolerance;
}

SubMesh Mesh::GetSubMesh(int index) const {
  // A mesh without sub-meshes counts as one covering the whole index list, whatever index is asked
  // for.
  if (subMeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
  if (index < 0 || index >= static_cast<int>(subMeshes.size())) return {};
  return subMeshes[static_cast<size_t>(index)];
}

// Sums face normals per vertex index, so vertices that share a position but not an index keep a
// hard edge. Vertices no triangle uses end up pointing along +y.
void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vec3(0));
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Unnormalised: larger triangles weigh more.
    Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) {
    float len = glm::length(n);
    n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
  }
  MarkChanged();
}

// Does not call MarkChanged, unlike RecalculateNormals.
void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds = {};
    return;
  }
  Vec3 lo = positions[0], hi = positions[0];
  for (const Vec3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds = Bounds::FromMinMax(lo, hi);
}

// Names are not kept unique by AddBlendShape; the first match wins.
int Mesh::GetBlendShapeIndex(std::string_view n) const {
  for (size_t i = 0; i < blendShapes.size(); ++i)
    if (blendShapes[i].name == n) return static_cast<int>(i);
  return -1;
}

// Set the positions first, since the offsets must match them one for one. Normal offsets may be
// left empty.
int Mesh::AddBlendShape(std::string shapeName, std::vector<Vec3> deltaPositions, std::vector<Vec3> deltaNormals) {
  if (deltaPositions.size() != positions.size() || (!deltaNormals.empty() && deltaNormals.size() != positions.size())) {
    Log::Error("Mesh '", name, "': blend shape '", shapeName, "' has ", deltaPositions.size(), " offsets for ",
               positions.size(), " vertices; not added");
    return -1;
  }
  blendShapes.push_back({std::move(shapeName), std::move(deltaPositions), std::move(deltaNormals)});
  MarkChanged();
  return static_cast<int>(blendShapes.size()) - 1;
}

bool Mesh::Validate() const {
  const size_t n = positions.size();
  auto fail = [&](const char* what) {
    Log::Error("Mesh '", name, "': ", what);
    return false;
  };
  if (!normals.empty() && normals.size() != n) return fail("normal count differs from vertex count");
  if (!uvs.empty() && uvs.size() != n) return fail("uv count differs from vertex count");
  if (!colors.empty() && colors.size() != n) return fail("colour count differs from vertex count");
  if (!boneWeights.empty() && boneWeights.size() != n) return fail("bone weight count differs from vertex count");
  if (indices.size() % 3 != 0) return fail("index count is not a multiple of 3");
  for (std::uint32_t i : indices)
    if (i >= n) return fail("index out of range");
  // Adding as size_t keeps a large firstIndex from wrapping past 32 bits on a 64-bit build.
  for (const SubMesh& s : subMeshes)
    if (static_cast<size_t>(s.firstIndex) + s.indexCount > indices.size()) return fail("sub-mesh past the index list");
  // Slots with zero weight are skipped, so an unused slot may hold any bone index.
  for (const BoneWeight& w : boneWeights)
    for (int k = 0; k < 4; ++k)
      if (w.weight[k] != 0 && (w.boneIndex[k] < 0 || static_cast<size_t>(w.boneIndex[k]) >= bindPoses.size()))
        return fail("bone index without a bind pose");
  return true;
}

}  // namespace eng
