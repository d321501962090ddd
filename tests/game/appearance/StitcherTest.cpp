// The stitcher on hand-made skeletons: binding by name, missing and repeated names, several
// meshes in one model, and where the clothing ends up.
#include <gtest/gtest.h>

#include "AppearanceFixture.h"
#include "appearance/Stitcher.h"
#include "eng/core/Log.h"
#include "eng/render/SkinnedMeshRenderer.h"

namespace appearancetest {
namespace {

// Builds an avatar skeleton and separate clothing models that carry their own copy of the same
// bones, stitches one onto the other and inspects the result. The avatar's bones are kept in a
// list whose order matches the bone slots of the clothing meshes, so a test can compare slot by
// slot. Tests change the avatar's skeleton before calling Stitch, since the names are matched at
// that moment. Objects destroyed by stitching are checked through Refs after a frame has run.
class StitcherTest : public ::testing::Test {
 protected:
  StitcherTest() {
    girl = eng::GameObject::Create("Girl");
    // Off the origin on purpose: clothing that wrongly snapped to the avatar would end up at (3,
    // 0, 5) instead of staying at (0, 0, 0).
    girl->transform().SetPosition({3, 0, 5});
    avatarBones = MakeSkeleton(girl->transform(), "avatar");
    // The list starts with the hips, not the skeleton's root object, so the avatar is reached as
    // the parent of the first bone.
    avatar = &avatarBones.front()->parent()->gameObject();
  }

  // A clothing model: root -> Armature (its own skeleton) + one mesh object per name.
  eng::GameObject* Clothing(const std::vector<std::string>& meshNames, std::vector<eng::Transform*>* ownBones = nullptr) {
    eng::GameObject* root = eng::GameObject::Create("Clothing");
    std::vector<eng::Transform*> copy = MakeSkeleton(root->transform(), "Armature");
    for (const std::string& n : meshNames) MakeSkinned(root->transform(), n, copy, {"Chest", "Butt", "Weight"}, material);
    if (ownBones) *ownBones = copy;
    return root;
  }

  // Meant for stitched clothing, whose children are the rebuilt meshes. Before stitching, child 0
  // is the Armature, because Clothing creates it first.
  eng::SkinnedMeshRenderer* MeshAt(eng::GameObject* root, int child) {
    return root->transform().GetChild(child)->gameObject().GetComponent<eng::SkinnedMeshRenderer>();
  }

  eng::World world;
  eng::GameObject* girl = nullptr;
  eng::GameObject* avatar = nullptr;
  std::vector<eng::Transform*> avatarBones;
  eng::MaterialRef material = eng::MakeMaterial({.name = "Cloth"});
  Stitcher stitcher;
};

TEST_F(StitcherTest, TheClothingIsRebuiltOnTheAvatarsBonesByName) {
  eng::GameObject* clothing = Clothing({"Shirt"});
  eng::SkinnedMeshRenderer* source = clothing->transform().Find("Shirt")->gameObject().GetComponent<eng::SkinnedMeshRenderer>();
  // These Refs and the mesh reference below are taken before stitching, because the source objects
  // do not survive it.
  eng::Ref<eng::GameObject> armature(&clothing->transform().Find("Armature")->gameObject());
  eng::Ref<eng::GameObject> sourceObject(&source->gameObject());
  eng::MeshRef sharedMesh = source->sharedMesh;

  eng::GameObject* stitched = stitcher.Stitch(clothing, avatar);
  ASSERT_EQ(stitched, clothing);
  EXPECT_EQ(clothing->transform().parent(), &avatar->transform());
  EXPECT_EQ(clothing->transform().position(), eng::Vec3(0, 0, 0)) << "keeps its world placement";
  // No frame has run yet, so the old children must already be detached here and not merely waiting
  // to be destroyed.
  ASSERT_EQ(clothing->transform().childCount(), 1) << "its own skeleton and mesh objects are gone";
  eng::SkinnedMeshRenderer* rebuilt = MeshAt(clothing, 0);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->gameObject().name, "Shirt");
  EXPECT_EQ(rebuilt->sharedMesh, sharedMesh) << "shares the mesh data";
  EXPECT_EQ(rebuilt->materials, std::vector<eng::MaterialRef>{material});
  // Vertices refer to bones by index, so with the mesh data shared the rebuilt list must keep the
  // source's order, not just its names.
  for (size_t b = 0; b < kBones.size(); ++b) EXPECT_EQ(rebuilt->bones[b].Get(), avatarBones[b]) << kBones[b];

  world.Frame(0.02f);
  EXPECT_FALSE(armature) << "the clothing's own skeleton is destroyed";
  EXPECT_FALSE(sourceObject);
}

TEST_F(StitcherTest, ABoneTheAvatarLacksIsLeftEmptyAndTheRestFollows) {
  // Only the avatar's bone is renamed; the clothing made next still has its own "leg", which then
  // finds no match.
  avatarBones[3]->gameObject().name = "knee";  // the avatar has no "leg"
  eng::GameObject* clothing = Clothing({"Shorts"});
  stitcher.Stitch(clothing, avatar);
  eng::SkinnedMeshRenderer* rebuilt = MeshAt(clothing, 0);
  // The unmatched bone keeps its slot. Dropping it would shorten the list and could shift the
  // indices the vertices use.
  ASSERT_EQ(rebuilt->bones.size(), 4u);
  EXPECT_EQ(rebuilt->bones[3].Get(), nullptr);
  EXPECT_EQ(rebuilt->bones[2].Get(), avatarBones[2]);

  girl->transform().SetPosition({0, 0, 0});
  avatarBones[0]->SetLocalPosition({0, 2, 0});  // lift the hips by one
  eng::Mesh baked;
  rebuilt->BakeMesh(baked);
  // The hips go from height 1 to 2 and carry the head from 1.7 to 2.7, while the unbound vertex
  // stays at 0.5.
  EXPECT_NEAR(baked.positions[0].y, 2.0f, 1e-4f) << "the hips vertex follows the avatar's hips";
  EXPECT_NEAR(baked.positions[2].y, 2.7f, 1e-4f) << "and the head vertex the avatar's head";
  EXPECT_NEAR(baked.positions[3].y, 0.5f, 1e-4f) << "the vertex of the missing bone stays in its bind pose";
}

TEST_F(StitcherTest, OfTwoBonesWithOneNameTheLaterInTheWalkWins) {
  // A second "head" under the leg comes later depth-first than the one under the spine.
  eng::GameObject* second = eng::GameObject::Create("head", avatarBones[3]);
  Stitcher::TransformCatalog catalog(avatar->transform());
  EXPECT_EQ(Stitcher::DictionaryExtensions::Find(catalog, "head"), &second->transform());
  // An unknown name gives null, in line with the empty slot seen for a missing bone.
  EXPECT_EQ(Stitcher::DictionaryExtensions::Find(catalog, "tail"), nullptr);

  eng::GameObject* clothing = Clothing({"Hat"});
  stitcher.Stitch(clothing, avatar);
  EXPECT_EQ(MeshAt(clothing, 0)->bones[2].Get(), &second->transform());
}

TEST_F(StitcherTest, TwoMeshesBecomeTwoChildrenInTheOrderFound) {
  eng::GameObject* clothing = Clothing({"Top", "Skirt"});
  stitcher.Stitch(clothing, avatar);
  ASSERT_EQ(clothing->transform().childCount(), 2);
  EXPECT_EQ(clothing->transform().GetChild(0)->gameObject().name, "Top");
  EXPECT_EQ(clothing->transform().GetChild(1)->gameObject().name, "Skirt");
  for (int i = 0; i < 2; ++i) EXPECT_EQ(MeshAt(clothing, i)->bones[1].Get(), avatarBones[1]);
}

TEST_F(StitcherTest, AMeshOnTheClothingRootIsRebuiltAsAChildToo) {
  eng::GameObject* clothing = Clothing({});
  auto* onRoot = clothing->AddComponent<eng::SkinnedMeshRenderer>();
  onRoot->sharedMesh = std::make_shared<eng::Mesh>();
  // A single bone is enough: the mesh has no vertices, and only the binding is checked.
  onRoot->bones = {clothing->transform().Find("Armature/hips")};
  stitcher.Stitch(clothing, avatar);
  ASSERT_EQ(clothing->transform().childCount(), 1);
  // The new child takes the name of the object that held the renderer, here the root itself.
  EXPECT_EQ(clothing->transform().GetChild(0)->gameObject().name, "Clothing");
  EXPECT_EQ(MeshAt(clothing, 0)->bones[0].Get(), avatarBones[0]);
}

TEST_F(StitcherTest, NothingToStitchIsLoggedAndGivesNothing) {
  eng::LogCapture log;
  EXPECT_EQ(stitcher.Stitch(nullptr, avatar), nullptr);
  EXPECT_EQ(stitcher.Stitch(Clothing({"Shirt"}), nullptr), nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "Stitcher"), 2);
}

}  // namespace
}  // namespace appearancetest
