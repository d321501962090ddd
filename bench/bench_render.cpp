// CPU side of a rendered frame: deforming characters (blend shapes, then bones) and planning a
// road of static pieces into instanced draws. GPU time is measured by bench/render_frame.sh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/World.h"
#include "eng/render/Camera.h"
#include "eng/render/MeshBuilder.h"
#include "eng/render/RenderModule.h"
#include "eng/render/Renderer.h"
#include "eng/render/SkinnedMeshRenderer.h"

namespace {

constexpr int kBones = 24;

// A capsule of about 3,000 vertices on a chain of bones, every vertex weighted to up to four
// neighbouring bones, with three blend-shape channels.
eng::MeshRef Character() {
  eng::MeshRef mesh = eng::MeshBuilder::Capsule(0.4f, 1.7f, 60, 24);
  eng::Mesh& m = *mesh;
  // Half of the 1.7 height: the bind poses and the weighting below take y as running from 0 at the
  // feet to 1.7.
  for (eng::Vec3& p : m.positions) p.y += 0.85f;
  // A bind pose undoes its bone's rest position, 1.7 * b / 24 up the chain. The bones built in
  // BM_SkinTenCharacters have to rest at these same heights, or the mesh would deform with no
  // rotation applied.
  for (int b = 0; b < kBones; ++b)
    m.bindPoses.push_back(glm::translate(eng::Mat4(1.0f), eng::Vec3(0, -1.7f * static_cast<float>(b) / kBones, 0)));
  m.boneWeights.resize(m.positions.size());
  for (size_t i = 0; i < m.positions.size(); ++i) {
    float f = std::clamp(m.positions[i].y / 1.7f * kBones, 0.0f, kBones - 1.0f);
    // Capped at 20 so that b0 + 3 stays a valid bone index. At y = 0.85, f is 12 and the bones are
    // 12 to 15, with raw weights 1, 1/2, 1/3 and 1/4; at the top f is 23 and the bones are 20 to
    // 23.
    int b0 = std::min(static_cast<int>(f), kBones - 4);
    eng::BoneWeight w;
    float sum = 0;
    for (int k = 0; k < 4; ++k) {
      w.boneIndex[k] = b0 + k;
      w.weight[k] = 1.0f / (1.0f + std::fabs(f - static_cast<float>(b0 + k)));
      sum += w.weight[k];
    }
    // Weights must sum to 1, or skinning would scale the vertex. The example above becomes 0.48,
    // 0.24, 0.16 and 0.12; the sum is never zero because each raw weight is positive.
    for (float& x : w.weight) x /= sum;
    m.boneWeights[i] = w;
  }
  // The shapes push each vertex out along its normal by 0.05, 0.10 and 0.15. The skinning
  // benchmark drives the first two.
  for (int s = 0; s < 3; ++s) {
    std::vector<eng::Vec3> d(m.positions.size());
    for (size_t i = 0; i < d.size(); ++i) d[i] = m.normals[i] * (0.05f * static_cast<float>(s + 1));
    std::string name = "shape";
    name += std::to_string(s);
    m.AddBlendShape(name, std::move(d), std::vector<eng::Vec3>(m.positions.size(), eng::Vec3(0.01f)));
  }
  // Comes after the shift in y, which the bounds have to include.
  m.RecalculateBounds();
  return mesh;
}

void AddCamera(eng::Vec3 at) {
  auto* g = eng::GameObject::Create("camera");
  g->transform().SetPosition(at);
  g->AddComponent<eng::Camera>()->farClipPlane = 1000;
}

// Ten characters in view whose bones and two blend shapes change every frame.
void BM_SkinTenCharacters(benchmark::State& state) {
  eng::Log::SetStderr(false);
  eng::World world;
  AddCamera({0, 1, -20});
  // All ten characters share one mesh and one material, but each has its own chain of bones.
  eng::MeshRef mesh = Character();
  auto mat = eng::MakeMaterial({});
  std::vector<eng::SkinnedMeshRenderer*> skins;
  std::vector<std::vector<eng::Transform*>> bones;
  for (int c = 0; c < 10; ++c) {
    auto* root = eng::GameObject::Create("character");
    root->transform().SetPosition({static_cast<float>(c) - 4.5f, 0, 0});
    auto* smr = root->AddComponent<eng::SkinnedMeshRenderer>();
    smr->sharedMesh = mesh;
    smr->materials = {mat};
    std::vector<eng::Transform*> chain;
    eng::Transform* parent = &root->transform();
    for (int b = 0; b < kBones; ++b) {
      auto* bone = eng::GameObject::Create("bone", parent);
      bone->transform().SetLocalPosition({0, b == 0 ? 0.0f : 1.7f / kBones, 0});
      // The order matters: boneIndex and bindPoses address bones by their position in this list.
      smr->bones.push_back(&bone->transform());
      chain.push_back(&bone->transform());
      parent = &bone->transform();
    }
    skins.push_back(smr);
    bones.push_back(chain);
  }
  auto& render = eng::RenderModule::Get();
  float t = 0;
  for (auto _ : state) {
    t += 0.016f;
    for (size_t c = 0; c < skins.size(); ++c) {
      // Both weights swing between 0 and 100. Sine and cosine are never at -1 together, so at
      // least one shape is active in every iteration.
      skins[c]->SetBlendShapeWeight(0, 50 + 50 * std::sin(t));
      skins[c]->SetBlendShapeWeight(1, 50 + 50 * std::cos(t));
      // Each bone is the child of the one before, so the small turns add up along the chain. The
      // offset c puts the characters in different poses.
      for (eng::Transform* b : bones[c]) b->SetLocalRotation(eng::AngleAxis(3 * std::sin(t + static_cast<float>(c)), {0, 0, 1}));
    }
    benchmark::DoNotOptimize(render.BuildPlan().stats.skinnedVertices);
  }
  state.counters["vertices"] = render.stats().skinnedVertices;
}
BENCHMARK(BM_SkinTenCharacters)->Unit(benchmark::kMicrosecond);

// Planning a road of static pieces: culling, grouping by mesh and material, sorting.
void BM_PlanRoad(benchmark::State& state) {
  eng::Log::SetStderr(false);
  eng::World world;
  AddCamera({0, 4, -6});
  eng::MeshRef meshes[2] = {eng::MeshBuilder::Box(), eng::MeshBuilder::RoundedBox({1, 0.3f, 2}, 0.1f, 2)};
  eng::MaterialRef mats[4];
  for (auto& m : mats) m = eng::MakeMaterial({});
  const int pieces = static_cast<int>(state.range(0));
  for (int i = 0; i < pieces; ++i) {
    auto* g = eng::GameObject::Create("piece");
    // Four lanes at x = -1.5 to 1.5, with rows 2 m apart from the integer division: piece 7 lands
    // at x = 1.5, z = 2. The 300-piece road ends at z = 148, the 2,000-piece one at z = 998.
    g->transform().SetPosition({static_cast<float>(i % 4) - 1.5f, 0, static_cast<float>(i / 4) * 2.0f});
    auto* r = g->AddComponent<eng::MeshRenderer>();
    // The material index also fixes the mesh, since i % 4 decides i % 2. That leaves four mesh and
    // material pairs to group, not eight.
    r->mesh = meshes[i % 2];
    r->materials = {mats[i % 4]};
  }
  auto& render = eng::RenderModule::Get();
  for (auto _ : state) benchmark::DoNotOptimize(render.BuildPlan().stats.drawCalls);
  state.counters["draw_calls"] = render.stats().drawCalls;
  state.counters["instances"] = render.stats().instances;
}
BENCHMARK(BM_PlanRoad)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
