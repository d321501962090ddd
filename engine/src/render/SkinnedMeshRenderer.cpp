#include "eng/render/SkinnedMeshRenderer.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"

namespace eng {

namespace {
// Four floats in one SSE register (GCC and Clang vector extension): the skinning loop works on
// matrix columns so that blending bones and moving a point are plain vertical multiply-adds.
typedef float F4 __attribute__((vector_size(16)));

inline F4 Load(const float* p) {
  F4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline F4 Splat(float x) { return F4{x, x, x, x}; }

// An affine matrix as four columns of four floats (the last row is dropped).
void ToColumns(const Mat4& m, float* out) {
  for (int c = 0; c < 4; ++c) {
    out[c * 4 + 0] = m[c][0];
    out[c * 4 + 1] = m[c][1];
    out[c * 4 + 2] = m[c][2];
    out[c * 4 + 3] = 0.0f;
  }
}
}  // namespace

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  int count = blendShapeCount();
  if (index < 0 || index >= count) {
    if (!warnedIndex_) {
      Log::Error("SkinnedMeshRenderer '", gameObject().name, "': no blend shape ", index, " (the mesh has ", count, ")");
      warnedIndex_ = true;
    }
    return;
  }
  if (weights_.size() < static_cast<size_t>(count)) weights_.resize(static_cast<size_t>(count), 0.0f);
  if (weights_[static_cast<size_t>(index)] != weight) {
    weights_[static_cast<size_t>(index)] = weight;
    ++weightsVersion_;
  }
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= weights_.size()) return 0.0f;
  return weights_[static_cast<size_t>(index)];
}

int SkinnedMeshRenderer::blendShapeCount() const { return sharedMesh ? sharedMesh->blendShapeCount() : 0; }

std::string SkinnedMeshRenderer::GetBlendShapeName(int index) const {
  if (!sharedMesh || index < 0 || index >= sharedMesh->blendShapeCount()) return {};
  return sharedMesh->blendShapes[static_cast<size_t>(index)].name;
}

const Transform& SkinnedMeshRenderer::Root() const { return rootBone ? *rootBone : transform(); }

namespace {

// A blend shape with a weight: its offsets are added to each vertex just before its bones move it.
struct ActiveShape {
  const Vec3* dp;
  const Vec3* dn;  // null when the shape has no normal offsets
  float f;
};
constexpr int kMaxActiveShapes = 16;

// The mesh data that bones and blend shapes leave alone.
void CopyStatic(const Mesh& m, Mesh& out) {
  out.name = m.name;
  out.uvs = m.uvs;
  out.colors = m.colors;
  out.indices = m.indices;
  out.subMeshes = m.subMeshes;
  out.boneWeights.clear();
  out.bindPoses.clear();
  out.blendShapes.clear();
}

// The shapes whose weight is not zero (the first kMaxActiveShapes of them); returns how many.
int ActiveShapes(const Mesh& m, const std::vector<float>& weights, ActiveShape (&active)[kMaxActiveShapes]) {
  const size_t n = m.positions.size();
  int activeCount = 0;
  for (size_t k = 0; k < weights.size() && k < m.blendShapes.size() && activeCount < kMaxActiveShapes; ++k) {
    float f = weights[k] * 0.01f;
    if (f == 0.0f) continue;
    const BlendShape& sh = m.blendShapes[k];
    // One offset per vertex, as AddBlendShape checks; a mesh changed since is not read past its end.
    ENG_ASSERT(sh.deltaPositions.size() == n, "a blend shape has one offset per vertex");
    if (sh.deltaPositions.size() != n) continue;
    active[activeCount++] = {sh.deltaPositions.data(), sh.deltaNormals.size() == n ? sh.deltaNormals.data() : nullptr, f};
  }
  return activeCount;
}

// Bones: world matrix × bind pose, as columns, 16 floats a bone; a missing bone keeps the bind
// pose at the root. Without skinning data, one matrix: the root's.
void BoneColumns(const Mesh& m, const std::vector<Ref<Transform>>& bones, const Mat4& root, bool skinned,
                 std::vector<float>& columns) {
  const size_t boneCount = skinned ? m.bindPoses.size() : 1;
  columns.resize(boneCount * 16);
  float* A = columns.data();
  if (!skinned) {
    ToColumns(root, A);
    return;
  }
  for (size_t b = 0; b < m.bindPoses.size(); ++b) {
    Transform* bone = b < bones.size() ? bones[b].Get() : nullptr;
    ToColumns(bone ? bone->localToWorldMatrix() * m.bindPoses[b] : root, A + b * 16);
  }
}

// Moves every vertex: its blend-shape offsets, then its weighted bones. Returns the world-space
// box of the moved positions.
Bounds SkinVertices(const Mesh& m, const ActiveShape* active, int activeCount, const std::vector<float>& columns,
                    bool skinned, bool normalizeNormals, Mesh& out) {
  const size_t n = m.positions.size();
  const bool hasNormals = m.normals.size() == n;
  out.positions.resize(n);
  out.normals.resize(n);
  const Vec3* P = m.positions.data();
  const Vec3* N = hasNormals ? m.normals.data() : nullptr;
  const BoneWeight* W = skinned ? m.boneWeights.data() : nullptr;
  const float* A = columns.data();
  Vec3* outP = out.positions.data();
  Vec3* outN = out.normals.data();
  const auto bonesAvailable = static_cast<unsigned>(columns.size() / 16);
  Vec3 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
  for (size_t i = 0; i < n; ++i) {
    Vec3 p = P[i];
    Vec3 q = N ? N[i] : Vec3(0, 1, 0);
    for (int a = 0; a < activeCount; ++a) {
      p += active[a].dp[i] * active[a].f;
      if (active[a].dn) q += active[a].dn[i] * active[a].f;
    }
    F4 c0, c1, c2, c3;
    if (W) {
      c0 = c1 = c2 = c3 = Splat(0.0f);
      const BoneWeight& w = W[i];
      for (int k = 0; k < 4; ++k) {
        float wk = w.weight[k];
        auto bi = static_cast<unsigned>(w.boneIndex[k]);
        if (wk == 0.0f || bi >= bonesAvailable) continue;
        const float* M = A + static_cast<size_t>(bi) * 16;
        F4 s = Splat(wk);
        c0 += Load(M) * s;
        c1 += Load(M + 4) * s;
        c2 += Load(M + 8) * s;
        c3 += Load(M + 12) * s;
      }
    } else {
      c0 = Load(A);
      c1 = Load(A + 4);
      c2 = Load(A + 8);
      c3 = Load(A + 12);
    }
    F4 wp = c0 * Splat(p.x) + c1 * Splat(p.y) + c2 * Splat(p.z) + c3;
    F4 wn = c0 * Splat(q.x) + c1 * Splat(q.y) + c2 * Splat(q.z);
    Vec3 op{wp[0], wp[1], wp[2]};
    Vec3 on{wn[0], wn[1], wn[2]};
    if (normalizeNormals) {
      float len2 = glm::dot(on, on);
      on = len2 > 1e-20f ? on * (1.0f / std::sqrt(len2)) : Vec3(0, 1, 0);
    }
    outP[i] = op;
    outN[i] = on;
    lo = glm::min(lo, op);
    hi = glm::max(hi, op);
  }
  return n ? Bounds::FromMinMax(lo, hi) : Bounds{};
}

}  // namespace

void SkinnedMeshRenderer::Deform(Mesh& out, bool copyStatic, bool normalizeNormals) const {
  if (!sharedMesh) {
    out = Mesh{};
    return;
  }
  const Mesh& m = *sharedMesh;
  if (copyStatic) CopyStatic(m, out);
  out.dynamic = true;
  ActiveShape active[kMaxActiveShapes];
  const int activeCount = ActiveShapes(m, weights_, active);
  const bool skinned = m.boneWeights.size() == m.positions.size() && !m.bindPoses.empty();
  BoneColumns(m, bones, Root().localToWorldMatrix(), skinned, matScratch_);
  out.bounds = SkinVertices(m, active, activeCount, matScratch_, skinned, normalizeNormals, out);
  out.MarkChanged();
  baked_ = true;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const { Deform(out, true, true); }

std::uint64_t SkinnedMeshRenderer::PoseSignature() const {
  // Any change of a bone, the root, the weights or the mesh changes this number.
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  mix(Root().worldVersion());
  for (const Ref<Transform>& b : bones) mix(b ? b->worldVersion() : 0);
  mix(weightsVersion_);
  mix(reinterpret_cast<std::uintptr_t>(sharedMesh.get()));
  mix(sharedMesh ? sharedMesh->version() : 0);
  return h;
}

const MeshRef& SkinnedMeshRenderer::Skinned() {
  std::uint64_t sig = PoseSignature();
  if (!output_) output_ = std::make_shared<Mesh>();
  if (baked_ && sig == signature_) return output_;
  const bool copyStatic = outputSource_ != sharedMesh.get() || outputSourceVersion_ != (sharedMesh ? sharedMesh->version() : 0);
  // The shader normalises per pixel, so the frame's bake leaves normals as the bones made them.
  Deform(*output_, copyStatic, false);
  outputSource_ = sharedMesh.get();
  outputSourceVersion_ = sharedMesh ? sharedMesh->version() : 0;
  signature_ = sig;
  return output_;
}

void SkinnedMeshRenderer::RefreshBoneBoxes() const {
  const Mesh& m = *sharedMesh;
  if (boneBoxesMesh_ == &m && boneBoxesMeshVersion_ == m.version() && boneBoxesWeightsVersion_ == weightsVersion_) return;
  boneBoxesMesh_ = &m;
  boneBoxesMeshVersion_ = m.version();
  boneBoxesWeightsVersion_ = weightsVersion_;
  const size_t n = m.positions.size();
  const bool skinned = m.boneWeights.size() == n && !m.bindPoses.empty();
  const size_t boxes = skinned ? m.bindPoses.size() : 1;
  std::vector<Vec3> lo(boxes, Vec3(std::numeric_limits<float>::max())), hi(boxes, Vec3(-std::numeric_limits<float>::max()));
  boneHasVertices_.assign(boxes, false);
  for (size_t i = 0; i < n; ++i) {
    Vec3 p = m.positions[i];
    for (size_t k = 0; k < weights_.size() && k < m.blendShapes.size(); ++k)
      if (weights_[k] != 0.0f && m.blendShapes[k].deltaPositions.size() == n) p += m.blendShapes[k].deltaPositions[i] * (weights_[k] * 0.01f);
    auto add = [&](size_t b) {
      lo[b] = glm::min(lo[b], p);
      hi[b] = glm::max(hi[b], p);
      boneHasVertices_[b] = true;
    };
    if (!skinned) {
      add(0);
      continue;
    }
    for (int k = 0; k < 4; ++k) {
      auto b = static_cast<size_t>(m.boneWeights[i].boneIndex[k]);
      if (m.boneWeights[i].weight[k] != 0.0f && b < boxes) add(b);
    }
  }
  boneBoxes_.resize(boxes);
  for (size_t b = 0; b < boxes; ++b) boneBoxes_[b] = boneHasVertices_[b] ? Bounds::FromMinMax(lo[b], hi[b]) : Bounds{};
}

Bounds SkinnedMeshRenderer::worldBounds() const {
  if (!sharedMesh || sharedMesh->positions.empty()) return {Root().position(), {0, 0, 0}};
  RefreshBoneBoxes();
  // A skinned vertex is a weighted mean of where each of its bones alone would carry it, so it
  // lies within the box around every bone's carried box.
  const Mesh& m = *sharedMesh;
  const bool skinned = m.boneWeights.size() == m.positions.size() && !m.bindPoses.empty();
  Vec3 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
  for (size_t b = 0; b < boneBoxes_.size(); ++b) {
    if (!boneHasVertices_[b]) continue;
    Transform* bone = skinned && b < bones.size() ? bones[b].Get() : nullptr;
    Bounds w = boneBoxes_[b].Transformed(bone ? bone->localToWorldMatrix() * m.bindPoses[b] : Root().localToWorldMatrix());
    lo = glm::min(lo, w.min());
    hi = glm::max(hi, w.max());
  }
  return Bounds::FromMinMax(lo, hi);
}

}  // namespace eng
