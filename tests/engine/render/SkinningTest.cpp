// Skinning with blend shapes on a three-vertex, two-bone fixture, against positions worked out
// by hand.
#include <gtest/gtest.h>

#include <functional>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/World.h"
#include "eng/render/Camera.h"
#include "eng/render/RenderModule.h"
#include "eng/render/SkinnedMeshRenderer.h"

namespace {

using eng::Vec3;

void ExpectNear(Vec3 got, Vec3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// Bind pose: the root at the origin, bone 0 at the root, bone 1 one unit up.
// Vertex A (0,0,0) on bone 0, B (0,2,0) on bone 1, C (1,1,0) half on each.
class SkinningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = "fixture";
    mesh->positions = {{0, 0, 0}, {0, 2, 0}, {1, 1, 0}};
    mesh->normals = {{0, 0, 1}, {1, 0, 0}, {0, 0, 1}};
    mesh->indices = {0, 1, 2};
    mesh->bindPoses = {eng::Mat4(1.0f), glm::translate(eng::Mat4(1.0f), Vec3(0, -1, 0))};
    mesh->boneWeights = {{{0, 0, 0, 0}, {1, 0, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}}, {{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}}};
    ASSERT_EQ(mesh->AddBlendShape("Lift", {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}), 0);
    ASSERT_EQ(mesh->AddBlendShape("Push", {{0, 0, 2}, {0, 0, 0}, {0, 0, 0}}), 1);
    mesh->RecalculateBounds();

    root = eng::GameObject::Create("root");
    bone0 = eng::GameObject::Create("bone0", &root->transform());
    bone1 = eng::GameObject::Create("bone1", &bone0->transform());
    bone1->transform().SetLocalPosition({0, 1, 0});
    skin = root->AddComponent<eng::SkinnedMeshRenderer>();
    skin->sharedMesh = mesh;
    skin->bones = {&bone0->transform(), &bone1->transform()};
    skin->rootBone = &root->transform();
  }

  // Moves the root to x = 10 and turns bone 1 a quarter round about z.
  void Pose() {
    root->transform().SetPosition({10, 0, 0});
    bone1->transform().SetLocalRotation(eng::AngleAxis(90, {0, 0, 1}));
  }

  eng::Mesh Bake() {
    eng::Mesh out;
    skin->BakeMesh(out);
    return out;
  }

  eng::World world;
  eng::GameObject *root = nullptr, *bone0 = nullptr, *bone1 = nullptr;
  eng::SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(SkinningTest, BindPoseReproducesTheMesh) {
  eng::Mesh out = Bake();
  ASSERT_EQ(out.vertexCount(), 3);
  ExpectNear(out.positions[0], {0, 0, 0}, "A");
  ExpectNear(out.positions[1], {0, 2, 0}, "B");
  ExpectNear(out.positions[2], {1, 1, 0}, "C");
  EXPECT_EQ(out.indices, (std::vector<uint32_t>{0, 1, 2}));
}

TEST_F(SkinningTest, BonesMoveTheirVerticesByWeight) {
  Pose();
  eng::Mesh out = Bake();
  // A rides bone 0: the root's move only.
  ExpectNear(out.positions[0], {10, 0, 0}, "A");
  // B sits one unit above bone 1; a quarter turn about z puts it one unit to -x of (10,1,0).
  ExpectNear(out.positions[1], {9, 1, 0}, "B");
  // C: bone 0 takes it to (11,1,0), bone 1 to (10,2,0); half of each.
  ExpectNear(out.positions[2], {10.5f, 1.5f, 0}, "C");
  // Normals turn with their bone.
  ExpectNear(out.normals[1], {0, 1, 0}, "B normal");
  ExpectNear(out.normals[0], {0, 0, 1}, "A normal");
  EXPECT_TRUE(out.bounds.Contains({9, 1, 0}) && out.bounds.Contains({10.5f, 1.5f, 0}));
}

TEST_F(SkinningTest, BlendShapesApplyBeforeTheBones) {
  Pose();
  skin->SetBlendShapeWeight(0, 100);  // B one unit higher in the bind pose
  skin->SetBlendShapeWeight(1, 25);   // A a quarter of the way along +z's two units
  eng::Mesh out = Bake();
  // In bone 1's frame B is now two units up; the quarter turn lays that along -x.
  // (Adding the offset after skinning would have given (9, 2, 0).)
  ExpectNear(out.positions[1], {8, 1, 0}, "B");
  ExpectNear(out.positions[0], {10, 0, 0.5f}, "A");
  ExpectNear(out.positions[2], {10.5f, 1.5f, 0}, "C untouched");
}

TEST_F(SkinningTest, WeightsBetweenZeroAndHundredScaleTheOffset) {
  struct Case {
    float weight;
    float expectedY;
  };
  for (Case c : {Case{0, 2.0f}, Case{50, 2.5f}, Case{100, 3.0f}, Case{150, 3.5f}}) {
    skin->SetBlendShapeWeight(0, c.weight);
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(0), c.weight);
    EXPECT_NEAR(Bake().positions[1].y, c.expectedY, 1e-5f) << "weight " << c.weight;
  }
}

TEST_F(SkinningTest, ChannelsAreNamedCountedAndCheckedOnce) {
  EXPECT_EQ(skin->blendShapeCount(), 2);
  EXPECT_EQ(skin->GetBlendShapeName(1), "Push");
  EXPECT_EQ(skin->GetBlendShapeName(7), "");
  EXPECT_EQ(skin->sharedMesh->GetBlendShapeIndex("Lift"), 0);
  EXPECT_EQ(skin->sharedMesh->GetBlendShapeIndex("Missing"), -1);

  eng::LogCapture log;
  skin->SetBlendShapeWeight(2, 40);
  skin->SetBlendShapeWeight(-1, 40);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "no blend shape"), 1);  // once, not every frame
  EXPECT_EQ(skin->GetBlendShapeWeight(2), 0.0f);
  ExpectNear(Bake().positions[1], {0, 2, 0}, "nothing applied");
}

TEST_F(SkinningTest, BlendShapeWithWrongSizeIsRefused) {
  eng::LogCapture log;
  EXPECT_EQ(skin->sharedMesh->AddBlendShape("Short", {{0, 1, 0}}), -1);
  EXPECT_EQ(skin->blendShapeCount(), 2);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "Short"), 1);
}

TEST_F(SkinningTest, AMissingBoneLeavesItsVerticesAtTheBindPoseOnTheRoot) {
  Pose();
  eng::DestroyImmediate(bone1);
  eng::Mesh out = Bake();
  ExpectNear(out.positions[1], {10, 2, 0}, "B");
  ExpectNear(out.positions[0], {10, 0, 0}, "A still on bone 0");
}

TEST_F(SkinningTest, TheFrameDeformsAgainOnlyWhenSomethingMoved) {
  auto* camObject = eng::GameObject::Create("camera");
  camObject->transform().SetPosition({0, 1, -10});
  camObject->AddComponent<eng::Camera>();
  auto& render = eng::RenderModule::Get();

  auto skinnedBatch = [&]() -> const eng::DrawBatch* {
    for (const eng::DrawBatch& b : render.BuildPlan().opaque)
      if (b.mesh->dynamic) return &b;
    return nullptr;
  };
  skin->materials = {eng::MakeMaterial({})};
  const eng::DrawBatch* first = skinnedBatch();
  ASSERT_NE(first, nullptr);
  eng::MeshRef out = first->mesh;
  std::uint64_t v1 = out->version();
  EXPECT_EQ(render.stats().skinnedVertices, 3);

  skinnedBatch();
  EXPECT_EQ(out->version(), v1) << "nothing moved: no new bake";

  bone1->transform().SetLocalRotation(eng::AngleAxis(90, {0, 0, 1}));
  skinnedBatch();
  EXPECT_GT(out->version(), v1);
  ExpectNear(out->positions[1], {-1, 1, 0}, "B after the turn");

  std::uint64_t v2 = out->version();
  skin->SetBlendShapeWeight(0, 100);
  skinnedBatch();
  EXPECT_GT(out->version(), v2);
  ExpectNear(out->positions[1], {-2, 1, 0}, "B with the shape");
}

TEST_F(SkinningTest, TheCurrentPoseBoxHoldsTheDeformedMeshBeforeItIsDrawn) {
  struct Case {
    const char* what;
    std::function<void()> pose;
  };
  const Case cases[] = {
      {"bind pose", [] {}},
      {"root moved, bone turned", [this] { Pose(); }},
      {"bone stretched far from the root", [this] { bone1->transform().SetLocalPosition({0, 40, 0}); }},
      {"blend shapes set", [this] { Pose(); skin->SetBlendShapeWeight(0, 150); skin->SetBlendShapeWeight(1, 100); }},
      {"a bone destroyed", [this] { Pose(); eng::DestroyImmediate(bone1); }},
  };
  for (const Case& c : cases) {
    SetUp();  // a fresh rig for each pose
    c.pose();
    eng::Bounds box = skin->worldBounds();  // asked before any bake of this pose
    for (Vec3 p : Bake().positions) EXPECT_TRUE(box.Contains(p)) << c.what << ": (" << p.x << ", " << p.y << ", " << p.z << ")";
  }
}

TEST_F(SkinningTest, ACharacterThatLeftTheViewIsDrawnWhenItComesBack) {
  auto* camObject = eng::GameObject::Create("camera");
  camObject->transform().SetPosition({0, 1, -10});
  camObject->AddComponent<eng::Camera>();
  skin->materials = {eng::MakeMaterial({})};
  auto drawn = [] { return eng::RenderModule::Get().BuildPlan().stats.skinnedVertices > 0; };

  ASSERT_TRUE(drawn());
  root->transform().SetPosition({200, 0, 0});
  EXPECT_FALSE(drawn()) << "off screen: culled before it is deformed";
  root->transform().SetPosition({0, 0, 0});
  EXPECT_TRUE(drawn()) << "back in view";
  // Her root off screen, one bone reaching back into view: the bone's vertices are drawn.
  root->transform().SetPosition({200, 0, 0});
  bone1->transform().SetPosition({0, 1, 0});
  EXPECT_TRUE(drawn());
}

}  // namespace
