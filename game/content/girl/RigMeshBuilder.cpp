/*
 * Collects procedural pieces into one growing set of vertex arrays, then hands them over as a
 * skinned mesh. Each added piece is moved into the rest pose first, and its skin and shape rules
 * are asked about the moved position, so rules work in model space. Sub-mesh breaks cut the shared
 * index list into runs, so pieces must be added in material order. Building empties the builder.
 */
#include "content/girl/RigMeshBuilder.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace content::girl {

// Slots three and four repeat `a` at weight 0, so t = 0.25 gives 0.75 of `a` and 0.25 of `b`.
Weights Weights::Blend(Bone a, Bone b, float t) {
  t = eng::Clamp01(t);
  return {{a, b, a, a}, {1 - t, t, 0, 0}};
}

void RigMeshBuilder::Add(const eng::Mesh& piece, const eng::Mat4& place, const SkinRule& skin, const ShapeRule& shape,
                         eng::Vec4 color) {
  // A piece's indices count from its own first vertex; with 24 vertices already stored, its index
  // 0 becomes 24.
  const auto base = static_cast<std::uint32_t>(positions_.size());
  // The inverse transpose keeps normals perpendicular under uneven scaling; `place` must not
  // flatten an axis, or there is no inverse.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(place)));
  const bool hasNormals = piece.normals.size() == piece.positions.size();
  for (size_t i = 0; i < piece.positions.size(); ++i) {
    eng::Vec3 p = eng::Vec3(place * eng::Vec4(piece.positions[i], 1));
    positions_.push_back(p);
    normals_.push_back(hasNormals ? eng::Normalized(normalMatrix * piece.normals[i]) : eng::Vec3(0, 1, 0));
    uvs_.push_back(i < piece.uvs.size() ? piece.uvs[i] : eng::Vec2(0));
    colors_.push_back((i < piece.colors.size() ? piece.colors[i] : eng::Vec4(1)) * color);

    // Without a skin rule the vertex follows the hips.
    Weights w = skin ? skin(p) : Weights::Rigid(Bone::hips);
    float total = 0;
    for (float x : w.weight) total += std::max(x, 0.0f);
    eng::BoneWeight bw;
    for (int k = 0; k < 4; ++k) {
      bw.boneIndex[k] = static_cast<int>(w.bone[k]);
      // Negative weights count as 0 and the rest are divided by their sum: {2, 1, 1, 0} becomes
      // {0.5, 0.25, 0.25, 0}. When nothing is positive, the first bone takes the whole vertex.
      bw.weight[k] = total > 0 ? std::max(w.weight[k], 0.0f) / total : (k == 0 ? 1.0f : 0.0f);
    }
    weights_.push_back(bw);
    // Pushed even without a rule, because Build reads shapes_ with the vertex index.
    shapes_.push_back(shape ? shape(p) : Shape{});
  }
  // A mirroring placement turns the winding inside out: keep faces facing out.
  const bool flip = glm::determinant(glm::mat3(place)) < 0;
  for (size_t t = 0; t + 2 < piece.indices.size(); t += 3) {
    indices_.push_back(base + piece.indices[t]);
    indices_.push_back(base + piece.indices[t + (flip ? 2 : 1)]);
    indices_.push_back(base + piece.indices[t + (flip ? 1 : 2)]);
  }
}

void RigMeshBuilder::AddRigid(const eng::Mesh& piece, const eng::Mat4& place, Bone bone, eng::Vec4 color) {
  Add(piece, place, [bone](eng::Vec3) { return Weights::Rigid(bone); }, {}, color);
}

void RigMeshBuilder::NextSubMesh() {
  // An empty group still takes its place, so sub-mesh i always draws with material i.
  const auto end = static_cast<std::uint32_t>(indices_.size());
  subMeshes_.push_back({subMeshStart_, end - subMeshStart_});
  subMeshStart_ = end;
}

eng::MeshRef RigMeshBuilder::Build(const std::string& name, Channels channels) {
  auto mesh = std::make_shared<eng::Mesh>();
  eng::Mesh& m = *mesh;
  m.name = name;
  // Closes the last open group, but only if groups are in use; a single-material mesh keeps an
  // empty sub-mesh list.
  if (!subMeshes_.empty() && subMeshStart_ < indices_.size()) NextSubMesh();
  m.positions = std::move(positions_);
  m.normals = std::move(normals_);
  m.uvs = std::move(uvs_);
  m.colors = std::move(colors_);
  m.indices = std::move(indices_);
  m.subMeshes = std::move(subMeshes_);
  m.boneWeights = std::move(weights_);
  // The rest pose has no rotations, so undoing a bone's rest position is its whole inverse.
  for (int b = 0; b < kBoneCount; ++b)
    m.bindPoses.push_back(glm::translate(eng::Mat4(1.0f), -RestPosition(static_cast<Bone>(b))));
  if (channels != Channels::None) {
    const size_t n = m.positions.size();
    std::vector<eng::Vec3> butt(n), chest(n), weight(n);
    for (size_t i = 0; i < n; ++i) {
      butt[i] = shapes_[i].butt;
      chest[i] = shapes_[i].chest;
      weight[i] = shapes_[i].weight;
    }
    if (channels == Channels::Body) {
      // The order of these calls sets the channel order, so the two branches differ only in which
      // comes first.
      m.AddBlendShape("Butt", std::move(butt));
      m.AddBlendShape("Chest", std::move(chest));
    } else {
      m.AddBlendShape("Chest", std::move(chest));
      m.AddBlendShape("Butt", std::move(butt));
    }
    m.AddBlendShape("Weight", std::move(weight));
  }
  m.RecalculateBounds();
  *this = RigMeshBuilder{};
  return mesh;
}

}  // namespace content::girl
