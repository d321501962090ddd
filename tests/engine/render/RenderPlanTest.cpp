// The frame plan the backends draw: grouping into instanced draws, culling, blending order,
// particles, lines and shadows, all without a GL context.
#include <gtest/gtest.h>

#include <algorithm>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/World.h"
#include "eng/render/BlobShadow.h"
#include "eng/render/Camera.h"
#include "eng/render/LineRenderer.h"
#include "eng/render/MeshBuilder.h"
#include "eng/render/ParticleSystem.h"
#include "eng/render/RenderModule.h"
#include "eng/render/Renderer.h"

namespace {

using eng::GameObject;
using eng::MakeMaterial;
using eng::Vec3;
using eng::Vec4;

// Scenes are turned into a frame plan and the plan's lists and counters are inspected, so
// grouping, culling and order can be checked as plain data. The first fixture supplies a World, a
// camera and helpers; a test places objects, calls Plan and reads the result. The particle fixture
// has no camera, because most of its tests advance the simulation by hand and look only at the
// particles. In both, the render module is reached through its global Get while the fixture's
// World is alive.
class RenderPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* c = GameObject::Create("camera");
    c->transform().SetPosition({0, 5, -10});
    camera = c->AddComponent<eng::Camera>();
    // Far enough for the road test, whose last row is at z = 198, so that none of its 300 pieces
    // is culled by distance.
    camera->farClipPlane = 1000;
  }
  eng::MeshRenderer* Piece(Vec3 at, const eng::MeshRef& mesh, const eng::MaterialRef& mat) {
    GameObject* g = GameObject::Create("piece");
    g->transform().SetPosition(at);
    auto* r = g->AddComponent<eng::MeshRenderer>();
    r->mesh = mesh;
    // Always one entry, even when mat is null; the hidden-renderer test uses that for its case
    // without a material.
    r->materials = {mat};
    return r;
  }
  // Builds anew on each call, so a test that moves something must call it again to see the effect.
  const eng::FramePlan& Plan() { return eng::RenderModule::Get().BuildPlan(); }

  eng::World world;
  eng::Camera* camera = nullptr;
};

TEST_F(RenderPlanTest, ARoadOfStaticPiecesIsAFewInstancedDraws) {
  eng::MeshRef box = eng::MeshBuilder::Box(), rounded = eng::MeshBuilder::RoundedBox({1, 1, 1}, 0.2f, 2);
  eng::MaterialRef mats[4];
  // Four separate material objects; the colours differ too, but batches are split by object, not
  // by value.
  for (int i = 0; i < 4; ++i) mats[i] = MakeMaterial({.color = {0.2f * static_cast<float>(i), 1, 1, 1}});
  for (int row = 0; row < 100; ++row)
    for (int col = 0; col < 3; ++col)
      Piece({static_cast<float>(col) - 1.0f, 0, static_cast<float>(row) * 2.0f}, col == 1 ? rounded : box, mats[(row + col) % 4]);

  const eng::FramePlan& p = Plan();
  EXPECT_EQ(p.stats.instances, 300);
  EXPECT_EQ(p.opaque.size(), 8u);  // two meshes × four materials
  EXPECT_EQ(p.stats.drawCalls, 8 + 1);  // and the sky
  // Starts at 1 for the sky, which counts as one draw call with a single triangle.
  long triangles = 1;
  for (const eng::DrawBatch& b : p.opaque) triangles += static_cast<long>(b.instances.size()) * b.mesh->triangleCount();
  EXPECT_EQ(p.stats.triangles, triangles);
  // Within a batch, near pieces come first (early depth rejection).
  for (const eng::DrawBatch& b : p.opaque)
    for (size_t i = 1; i < b.instances.size(); ++i)
      ASSERT_LE(glm::length(Vec3(b.instances[i - 1].model[3]) - p.cameraPosition),
                glm::length(Vec3(b.instances[i].model[3]) - p.cameraPosition) + 1e-4f);
}

TEST_F(RenderPlanTest, WhatDoesNotJoinABatch) {
  eng::MeshRef box = eng::MeshBuilder::Box();
  auto mat = MakeMaterial({});
  Piece({0, 0, 0}, box, mat);
  Piece({0.5f, 0, 0}, box, mat);
  Piece({1, 0, 0}, box, mat)->batchable = false;
  // Only the first two pieces share mesh, material and permission to batch. The other three differ
  // in one respect each, which gives one batch of two and three of one.
  Piece({1.5f, 0, 0}, box, MakeMaterial({}));        // an equal but separate material
  Piece({2, 0, 0}, eng::MeshBuilder::Box(), mat);  // an equal but separate mesh
  const eng::FramePlan& p = Plan();
  ASSERT_EQ(p.opaque.size(), 4u);
  std::vector<size_t> sizes;
  for (const auto& b : p.opaque) sizes.push_back(b.instances.size());
  // Sorted so that the test does not depend on the order of the batches.
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<size_t>{1, 1, 1, 2}));
}

TEST_F(RenderPlanTest, HiddenRenderersAreNotDrawn) {
  eng::MeshRef box = eng::MeshBuilder::Box();
  auto mat = MakeMaterial({});
  Piece({0, 0, 0}, box, mat);
  Piece({0, 0, 1}, box, mat)->SetEnabled(false);
  Piece({0, 0, 2}, box, mat)->gameObject().SetActive(false);
  eng::Destroy(&Piece({0, 0, 3}, box, mat)->gameObject());
  Piece({0, 0, 4}, nullptr, mat);  // no mesh
  Piece({0, 0, 5}, box, nullptr);  // no material
  // The camera stands at z = -10 looking along +z, so z = -30 is behind it.
  eng::MeshRenderer* behind = Piece({0, 0, -30}, box, mat);
  world.Frame(0.02f);  // the destroy happens at the end of the frame
  const eng::FramePlan& p = Plan();
  EXPECT_EQ(p.stats.instances, 1);
  // Only the piece out of view counts as culled. Disabled, inactive, destroyed or incomplete
  // renderers are not counted at all.
  EXPECT_EQ(p.stats.culled, 1);
  behind->transform().SetPosition({0, 0, 30});  // moved into view: the cached box follows
  EXPECT_EQ(Plan().stats.instances, 2);
}

TEST_F(RenderPlanTest, SubMeshesTakeTheirOwnMaterials) {
  eng::MeshBuilder::Merger merger;
  merger.Add(*eng::MeshBuilder::Box());
  merger.NextSubMesh();
  merger.Add(*eng::MeshBuilder::Sphere(), glm::translate(eng::Mat4(1.0f), Vec3(0, 1, 0)));
  eng::MeshRef two = merger.Build();
  auto a = MakeMaterial({}), b = MakeMaterial({});
  // Entry i of the list belongs to sub-mesh i, so this replaces the single material set by Piece.
  Piece({0, 0, 0}, two, a)->materials = {a, b};
  const eng::FramePlan& p = Plan();
  ASSERT_EQ(p.opaque.size(), 2u);
  EXPECT_NE(p.opaque[0].material, p.opaque[1].material);
  // A sum of 1 means one draw for sub-mesh 0 and one for sub-mesh 1, whichever comes first.
  EXPECT_EQ(p.opaque[0].subMesh + p.opaque[1].subMesh, 1);
}

TEST_F(RenderPlanTest, BlendedMaterialsDrawAfterOpaqueFarthestFirst) {
  eng::MeshRef box = eng::MeshBuilder::Box();
  auto glass = MakeMaterial({.color = {1, 1, 1, 0.3f}, .blend = eng::BlendMode::Transparent});
  // The distances are created in the order 5, 40, 20, so neither creation order nor its reverse
  // passes for the expected 40, 20, 5.
  Piece({0, 0, 5}, box, glass);
  Piece({0, 0, 40}, box, glass);
  Piece({0, 0, 20}, box, glass);
  Piece({0, 0, 10}, box, MakeMaterial({}));
  const eng::FramePlan& p = Plan();
  ASSERT_EQ(p.transparent.size(), 3u);  // never grouped: each needs its place in the order
  EXPECT_EQ(p.opaque.size(), 1u);
  EXPECT_GT(p.transparent[0].sortDistance, p.transparent[1].sortDistance);
  EXPECT_GT(p.transparent[1].sortDistance, p.transparent[2].sortDistance);
}

TEST_F(RenderPlanTest, ShadowsLieOnTheGroundAndFadeWithHeight) {
  GameObject* g = GameObject::Create("runner");
  auto* s = g->AddComponent<eng::BlobShadow>();
  // The ground is at 1, so fading is measured from there and not from zero: the object at y = 1
  // has height 0 and full strength.
  s->groundHeight = [](Vec3) { return 1.0f; };
  s->fadeHeight = 4.0f;
  s->opacity = 0.4f;
  g->transform().SetPosition({0, 1, 5});
  ASSERT_EQ(Plan().shadows.size(), 1u);
  EXPECT_NEAR(Plan().shadows[0].center.y, 1.0f + s->lift, 1e-5f);
  EXPECT_NEAR(Plan().shadows[0].strength, 0.4f, 1e-5f);
  g->transform().SetPosition({0, 3, 5});  // half the fade height up
  // Height 2 out of 4 leaves half the opacity: 0.4 × (1 - 2 / 4) = 0.2.
  EXPECT_NEAR(Plan().shadows[0].strength, 0.2f, 1e-5f);
  // Five units up is beyond the fade height, and the shadow is left out of the plan rather than
  // kept with zero strength.
  g->transform().SetPosition({0, 6, 5});
  EXPECT_TRUE(Plan().shadows.empty());
}

TEST_F(RenderPlanTest, LinesAreRibbonsOfTheirWidthFacingTheCamera) {
  auto* line = GameObject::Create("line")->AddComponent<eng::LineRenderer>();
  // A new line already has points 0 and 1, so both can be set without adding any.
  line->SetPosition(0, {-2, 0, 5});
  line->SetPosition(1, {2, 0, 5});
  line->startWidth = 0.2f;
  line->endWidth = 0.6f;
  line->startColor = {1, 0, 0, 1};
  const eng::FramePlan& p = Plan();
  ASSERT_EQ(p.billboards.size(), 1u);
  EXPECT_FALSE(p.billboards[0].disc);
  ASSERT_EQ(p.billboardVertices.size(), 4u);
  const auto& v = p.billboardVertices;
  EXPECT_NEAR(glm::length(v[1].position - v[0].position), 0.2f, 1e-4f);
  // Vertices 0 and 1 are the start of the ribbon, 2 and 3 its end, so each pair spans the width at
  // that end.
  EXPECT_NEAR(glm::length(v[2].position - v[3].position), 0.6f, 1e-4f);
  // Across the line and square to the view direction.
  Vec3 across = glm::normalize(v[1].position - v[0].position);
  EXPECT_NEAR(glm::dot(across, Vec3(1, 0, 0)), 0.0f, 1e-4f);
  EXPECT_EQ(v[0].color, Vec4(1, 0, 0, 1));

  eng::LogCapture log;
  // Index 2 is past the last point. The call logs an error and does not lengthen the line.
  line->SetPosition(2, {0, 0, 0});
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "no point 2"), 1);
}

TEST_F(RenderPlanTest, UiDrawCallsCountWithoutABackend) {
  eng::DrawList2D list;
  list.vertices.resize(8);
  list.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  // Two commands over the same buffers, each covering six indices: two draw calls and 12 / 3 = 4
  // triangles.
  list.commands = {{nullptr, 0, 6}, {nullptr, 6, 6}};
  struct Ui : eng::WorldModule {
    eng::DrawList2D* list = nullptr;
    // One above the render module's order, so that the list is handed over after that module's own
    // turn in the frame.
    int Order() const override { return eng::RenderModule::kOrder + 1; }
    void Render() override { eng::RenderModule::Get().SubmitUi(*list); }
  };
  eng::RenderModule::Get();
  // The module holds a plain pointer to a local list, so it may be used only by frames run inside
  // this test.
  world.Module<Ui>().list = &list;
  world.Frame(0.02f);
  EXPECT_EQ(eng::RenderModule::Get().stats().drawCalls, 2);
  EXPECT_EQ(eng::RenderModule::Get().stats().triangles, 4);
}

// ---- Particles ----------------------------------------------------------------------------

class ParticleTest : public ::testing::Test {
 protected:
  eng::ParticleSystem* Make() {
    auto* p = GameObject::Create("fx")->AddComponent<eng::ParticleSystem>();
    // With no steady rate, the only particles are those a test asks for through bursts, Emit or a
    // rate of its own.
    p->rateOverTime = 0;
    p->startLifetime = 1.0f;
    p->startSpeed = 0;
    return p;
  }
  eng::World world;
};

TEST_F(ParticleTest, SteadyRateAndBurstsEmitTheRightCounts) {
  auto* p = Make();
  p->playOnAwake = false;
  p->rateOverTime = 20;
  p->startLifetime = 10;
  p->duration = 2;
  p->bursts = {{0.5f, 7}};
  p->Play();
  for (int i = 0; i < 10; ++i) p->Simulate(0.1f);  // one second
  // One second at 20 per second plus the burst at 0.5 s. The 10 s lifetime keeps every particle
  // alive, and the 2 s cycle keeps the burst from firing twice.
  EXPECT_EQ(p->particleCount(), 20 + 7);
  EXPECT_TRUE(p->isEmitting());
}

TEST_F(ParticleTest, ACycleThatDoesNotLoopEndsAndStopsPlayingWhenItsParticlesDie) {
  auto* p = Make();
  p->loop = false;
  p->duration = 0.5f;
  p->bursts = {{0.0f, 5}};
  p->startLifetime = 1.0f;
  p->Simulate(0.1f);
  EXPECT_EQ(p->particleCount(), 5);
  // Brings the time to 0.6 s, past the 0.5 s cycle but within the 1 s life of the burst: emission
  // has ended while the system still plays.
  for (int i = 0; i < 5; ++i) p->Simulate(0.1f);
  EXPECT_FALSE(p->isEmitting());
  EXPECT_TRUE(p->isPlaying());  // sparks still alive
  // At 1.2 s the last particle has outlived its second, and that is what ends playing.
  for (int i = 0; i < 6; ++i) p->Simulate(0.1f);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleTest, LoopingRepeatsItsBursts) {
  auto* p = Make();
  p->duration = 1.0f;
  p->startLifetime = 100;
  p->bursts = {{0.2f, 3}};
  // The bursts fall at 0.2, 1.2 and 2.2 s, giving 3 × 3 = 9. The lifetime of 100 lets them add up.
  for (int i = 0; i < 25; ++i) p->Simulate(0.1f);  // 2.5 cycles
  EXPECT_EQ(p->particleCount(), 9);
}

TEST_F(ParticleTest, StopAndDeactivation) {
  auto* p = Make();
  p->Emit(4);
  p->Stop();
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(p->particleCount(), 4);  // live ones finish their lives
  // With true, the living particles are removed at once instead of being left to finish.
  p->Stop(true);
  EXPECT_EQ(p->particleCount(), 0);
  p->Emit(3);
  p->gameObject().SetActive(false);
  EXPECT_EQ(p->particleCount(), 0);
  // A request beyond the limit is cut to maxParticles, and this holds while the object is inactive
  // too.
  p->Emit(10000);
  EXPECT_EQ(p->particleCount(), p->maxParticles);
}

TEST_F(ParticleTest, ParticlesFlyFromTheObjectAndFallWithGravity) {
  auto* p = Make();
  p->transform().SetPosition({5, 1, 0});
  // Zero radius and zero spread leave a single start point and direction, straight up, so the
  // result can be calculated exactly.
  p->shapeRadius = 0;
  p->spreadAngle = 0;
  p->startSpeed = 2;
  p->gravityModifier = 1;
  p->Emit(1);
  p->Simulate(0.5f);
  const auto& q = p->particles()[0];
  EXPECT_NEAR(q.position.x, 5.0f, 1e-4f);
  // The velocity is updated first: 2 - 4.905 = -2.905. The position then moves with that new
  // value: 1 - 2.905 × 0.5 = -0.4525.
  EXPECT_NEAR(q.velocity.y, 2.0f - 9.81f * 0.5f, 1e-4f);
  EXPECT_NEAR(q.position.y, 1.0f + q.velocity.y * 0.5f, 1e-4f);  // one explicit Euler step
}

TEST_F(ParticleTest, TheStartColourTintsTheDrawnSparks) {
  GameObject* c = GameObject::Create("camera");
  c->transform().SetPosition({0, 0, -10});
  c->AddComponent<eng::Camera>();
  auto* p = Make();
  p->startColor = {1, 0.2f, 0.8f, 1};
  // Keeps alpha from fading over a particle's life, so the drawn colour can be compared exactly
  // with the start colour.
  p->endAlpha = 1;
  p->Emit(3);
  const eng::FramePlan& plan = eng::RenderModule::Get().BuildPlan();
  ASSERT_EQ(plan.billboards.size(), 1u);
  EXPECT_TRUE(plan.billboards[0].disc);
  // Each particle is a quad of two triangles, six indices, and all three share one draw.
  EXPECT_EQ(plan.billboards[0].indexCount, 18u);
  for (const auto& v : plan.billboardVertices) EXPECT_EQ(v.color, Vec4(1, 0.2f, 0.8f, 1));
  EXPECT_EQ(plan.stats.particles, 3);
}

TEST_F(ParticleTest, TheWorldFrameAdvancesThemHeadless) {
  auto* p = Make();
  p->rateOverTime = 10;
  p->startLifetime = 5;
  // Fifty frames of 0.02 s make one second, hence ten particles. No camera exists here, so the
  // simulation must not depend on anything being drawn.
  for (int i = 0; i < 50; ++i) world.Frame(0.02f);
  EXPECT_EQ(p->particleCount(), 10);
}

}  // namespace
