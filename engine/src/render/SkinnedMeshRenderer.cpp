#include "eng/render/SkinnedMeshRenderer.h"

#include <cmath>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"

namespace eng {

namespace {
// A skinning matrix as the three rows of an affine 3×4 (the bottom row is always 0 0 0 1).
void ToAffine(const Mat4& m, float* rows) {
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) rows[row * 4 + col] = m[col][row];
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

void SkinnedMeshRenderer::Deform(Mesh& out, bool copyStatic) const {
  if (!sharedMesh) {
    out = Mesh{};
    return;
  }
  const Mesh& m = *sharedMesh;
  const size_t n = m.positions.size();
  if (copyStatic) {
    out.name = m.name;
    out.uvs = m.uvs;
    out.colors = m.colors;
    out.indices = m.indices;
    out.subMeshes = m.subMeshes;
    out.boneWeights.clear();
    out.bindPoses.clear();
    out.blendShapes.clear();
  }
  out.dynamic = true;
  const bool hasNormals = m.normals.size() == n;

  // 1. Blend shapes on the bind pose.
  posScratch_.assign(m.positions.begin(), m.positions.end());
  if (hasNormals) nrmScratch_.assign(m.normals.begin(), m.normals.end());
  else nrmScratch_.assign(n, Vec3(0, 1, 0));
  for (size_t k = 0; k < weights_.size() && k < m.blendShapes.size(); ++k) {
    float f = weights_[k] * 0.01f;
    if (f == 0.0f) continue;
    const BlendShape& s = m.blendShapes[k];
    const Vec3* d = s.deltaPositions.data();
    Vec3* p = posScratch_.data();
    for (size_t i = 0; i < n; ++i) p[i] += d[i] * f;
    if (s.deltaNormals.size() == n) {
      const Vec3* dn = s.deltaNormals.data();
      Vec3* q = nrmScratch_.data();
      for (size_t i = 0; i < n; ++i) q[i] += dn[i] * f;
    }
  }

  // 2. Bones: world matrix × bind pose; a missing bone keeps the bind pose at the root.
  const Mat4& root = Root().localToWorldMatrix();
  const bool skinned = m.boneWeights.size() == n && !m.bindPoses.empty();
  out.positions.resize(n);
  out.normals.resize(n);
  if (!skinned) {
    glm::mat3 nm = glm::mat3(root);
    for (size_t i = 0; i < n; ++i) {
      out.positions[i] = Vec3(root * Vec4(posScratch_[i], 1.0f));
      out.normals[i] = glm::normalize(nm * nrmScratch_[i]);
    }
  } else {
    const int boneCount = static_cast<int>(m.bindPoses.size());
    matScratch_.resize(static_cast<size_t>(boneCount) * 12);
    float* A = matScratch_.data();
    for (size_t b = 0; b < m.bindPoses.size(); ++b) {
      Transform* bone = b < bones.size() ? bones[b].Get() : nullptr;
      ToAffine(bone ? bone->localToWorldMatrix() * m.bindPoses[b] : root, A + b * 12);
    }
    for (size_t i = 0; i < n; ++i) {
      const BoneWeight& w = m.boneWeights[i];
      float s[12] = {};
      for (int k = 0; k < 4; ++k) {
        float wk = w.weight[k];
        int bi = w.boneIndex[k];
        if (wk == 0.0f || bi < 0 || bi >= boneCount) continue;
        const float* r = A + static_cast<size_t>(bi) * 12;
        for (int j = 0; j < 12; ++j) s[j] += r[j] * wk;
      }
      const Vec3 p = posScratch_[i], q = nrmScratch_[i];
      out.positions[i] = {s[0] * p.x + s[1] * p.y + s[2] * p.z + s[3], s[4] * p.x + s[5] * p.y + s[6] * p.z + s[7],
                          s[8] * p.x + s[9] * p.y + s[10] * p.z + s[11]};
      Vec3 nn{s[0] * q.x + s[1] * q.y + s[2] * q.z, s[4] * q.x + s[5] * q.y + s[6] * q.z,
              s[8] * q.x + s[9] * q.y + s[10] * q.z};
      float len2 = nn.x * nn.x + nn.y * nn.y + nn.z * nn.z;
      out.normals[i] = len2 > 1e-20f ? nn * (1.0f / std::sqrt(len2)) : Vec3(0, 1, 0);
    }
  }
  out.RecalculateBounds();
  out.MarkChanged();
  lastBounds_ = out.bounds;
  baked_ = true;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const { Deform(out, true); }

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
  Deform(*output_, copyStatic);
  outputSource_ = sharedMesh.get();
  outputSourceVersion_ = sharedMesh ? sharedMesh->version() : 0;
  signature_ = sig;
  return output_;
}

Bounds SkinnedMeshRenderer::worldBounds() const {
  if (baked_) return lastBounds_;
  if (!sharedMesh) return {Root().position(), {0, 0, 0}};
  return sharedMesh->bounds.Transformed(Root().localToWorldMatrix());
}

}  // namespace eng
