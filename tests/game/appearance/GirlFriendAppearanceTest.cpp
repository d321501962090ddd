// The look component on the small fixture girl: what each operation shows and records, what it
// keeps and what it destroys, and the indices outside their lists.
#include <gtest/gtest.h>

#include "AppearanceFixture.h"
#include "runner/ItemWearAble.h"
#include "core/GameManager.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/render/SkinnedMeshRenderer.h"
#include "eng/resources/Resources.h"
#include "progress/Helper.h"

namespace appearancetest {
namespace {

// Index -1 means no outfit or no hair. The default skin, 1, is the one the body is built with.
GirlBodyInformation Record(int dress, int hair, float butt = 0, float chest = 0, float weight = 0, int skin = 1,
                           int hairColour = 0) {
  return {.GirlDressIndex = dress, .GirlHairIndex = hair, .GirlButtSize = butt, .GirlChestSize = chest,
          .GirlFriendWeight = weight, .GirlSkinIndex = skin, .GirlHairColorIndex = hairColour};
}

// Gives null for an empty or destroyed piece, so callers check before use. The renderer sits on
// the piece itself, not on a child.
eng::SkinnedMeshRenderer* Mesh(const eng::Ref<eng::GameObject>& piece) {
  return piece ? piece->GetComponent<eng::SkinnedMeshRenderer>() : nullptr;
}

// The fatal check stops this helper alone, which is enough to keep the reads below off a null
// mesh.
void ExpectChannels(eng::SkinnedMeshRenderer* mesh, float c0, float c1, float c2, const char* what) {
  ASSERT_NE(mesh, nullptr) << what;
  EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), c0) << what;
  EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(1), c1) << what;
  EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(2), c2) << what;
}

// Three different sizes make a swapped channel visible. The body takes bottom 20, chest 30, weight
// 40 in that order; the outfit takes chest first, 30 + 10 = 40, then bottom, 20 + 15 = 35, then
// weight, 40 + 2 = 42.
TEST_F(AppearanceTest, TheBodyAndTheOutfitNumberTheirChannelsDifferently) {
  girl->SetUpGirl(Record(1, 0, /*butt=*/20, /*chest=*/30, /*weight=*/40));
  ASSERT_TRUE(girl->_CurretDressMesh);
  ExpectChannels(body, 20, 30, 40, "body: bottom, chest, weight");
  ExpectChannels(girl->_CurretDressMesh.Get(), 40, 35, 42, "outfit: chest + 10, bottom + 15, weight + 2");
  EXPECT_EQ(girl->_CurretDressMesh->gameObject().name, "Suit1Mesh");
}

TEST_F(AppearanceTest, WithoutAnOutfitSheShowsBraWithTheOutfitChannelsOnIt) {
  // Puts a real outfit on first, so the record without one has something to take off.
  girl->SuitSwitch(0);
  Frame();
  girl->SetUpGirl(Record(-1, -1, 20, 30, 40));
  EXPECT_EQ(girl->currentSuit.Get(), girl->Bra.Get());
  EXPECT_TRUE(girl->Bra->activeSelf());
  EXPECT_EQ(girl->_CurretDressMesh.Get(), bra);
  ExpectChannels(bra, 40, 35, 42, "Bra");
  // Destruction is deferred to the end of the frame, so the skeleton can be checked only after
  // this.
  Frame();
  EXPECT_TRUE(Worn().empty()) << "the outfit worn before is taken off, not left hidden on the skeleton";
}

TEST_F(AppearanceTest, HairMinusOneLeavesHerWithoutHairWhateverSheWore) {
  girl->SetUpGirl(Record(-1, 1));
  ASSERT_TRUE(girl->currentHair);
  // A second reference to the same hair: it reads as empty once the object is destroyed, which
  // currentHair being reset would not prove.
  eng::Ref<eng::GameObject> before = girl->currentHair;
  girl->SetUpGirl(Record(-1, -1));
  Frame();
  EXPECT_FALSE(girl->currentHair);
  EXPECT_FALSE(before) << "the old hair is destroyed";
  EXPECT_TRUE(Worn().empty());
}

TEST_F(AppearanceTest, SetUpShowsTheRecordWhole) {
  // Skin 2 and hair colour 1 differ from the body's first material and the hair template, so both
  // must really have been applied.
  girl->SetUpGirl(Record(0, 1, 0, 0, 0, /*skin=*/2, /*hairColour=*/1));
  EXPECT_EQ(body->material(), skins[2]);
  ASSERT_TRUE(girl->currentHair);
  EXPECT_EQ(Mesh(girl->currentHair)->material(), hairColours[1]);
  EXPECT_EQ(girl->currentHair->name, "Hair1Mesh");
  EXPECT_EQ(girl->currentSuit->name, "Suit0Mesh");
  EXPECT_FALSE(girl->Bra->activeSelf());
  EXPECT_EQ(girl->bodyInfor.GirlSkinIndex, 2);
}

// The recorded hair colour, 2 here, is applied by SetUpGirl; a later switch of style shows the new
// piece in its own material.
TEST_F(AppearanceTest, HairSwitchKeepsTheTemplateColour) {
  girl->SetUpGirl(Record(-1, 0, 0, 0, 0, 1, 2));
  girl->HairSwitch(1);
  EXPECT_EQ(Mesh(girl->currentHair)->material(), hairMaterial);
  EXPECT_EQ(girl->bodyInfor.GirlHairIndex, 1);
}

TEST_F(AppearanceTest, BraIsHiddenAndOutfitsAreDestroyedWhenReplaced) {
  girl->SuitSwitch(0);
  EXPECT_FALSE(girl->Bra->activeSelf());
  // Kept to tell whether the first outfit is destroyed or merely replaced in the field.
  eng::Ref<eng::GameObject> first = girl->currentSuit;
  girl->SuitSwitch(1);
  Frame();
  EXPECT_TRUE(girl->Bra) << "Bra is part of the model";
  EXPECT_FALSE(first);
  ASSERT_EQ(Worn().size(), 1u) << "only the outfit worn now is on the skeleton";
  // What hangs under the avatar is the stitched root; the mesh object is its first child.
  EXPECT_EQ(Worn()[0]->transform().GetChild(0)->gameObject().name, "Suit1Mesh");
  EXPECT_EQ(girl->bodyInfor.GirlDressIndex, 1);
}

TEST_F(AppearanceTest, WornPiecesFollowTheGirlsOwnBones) {
  // Outfit and hair in the same frame: the hair must not bind to the outfit's discarded bones.
  girl->SuitSwitch(0);
  girl->HairSwitch(0);
  for (const eng::Ref<eng::GameObject>* piece : {&girl->currentSuit, &girl->currentHair}) {
    eng::SkinnedMeshRenderer* mesh = Mesh(*piece);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->bones.size(), kBones.size());
    // Compared by pointer and position: a bone of the same name from the piece's own skeleton
    // would not do, and a wrong order would bend the wrong vertices.
    for (size_t b = 0; b < kBones.size(); ++b) EXPECT_EQ(mesh->bones[b].Get(), bones[b]) << (*piece)->name << " " << kBones[b];
  }
  Frame();
  // Moved after the hair was fitted, so the vertex can follow only if it is bound to this very
  // bone.
  Bone("head")->SetLocalPosition({0, 0.4f, 0.5f});
  eng::Mesh baked;
  Mesh(girl->currentHair)->BakeMesh(baked);
  // Vertex 2 belongs to the head, as each mesh has one vertex per bone in kBones order.
  EXPECT_NEAR(baked.positions[2].z, Bone("head")->position().z, 1e-4f) << "the hair's head vertex moves with her head";
}

TEST_F(AppearanceTest, TheWeightEasesToItsTargetAndStopsAtTheMaximum) {
  girl->SuitSwitch(0);
  girl->AtachWeight(500);
  // 0 + 500 is cut to MaxWeight at once, while the shown weight still has to ease there.
  EXPECT_FLOAT_EQ(girl->weightTarget, 100);
  // 20 frames of 0.02 s give the ease 0.4 s to finish.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FLOAT_EQ(girl->bodyInfor.GirlFriendWeight, 100);
  EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(2), 100);
  // The outfit's offset of 2 is added after the limit, so this channel may exceed the maximum.
  EXPECT_FLOAT_EQ(girl->_CurretDressMesh->GetBlendShapeWeight(2), 102);
  EXPECT_FLOAT_EQ(ReadFloat(animator, "Weight"), 100);
  girl->AtachWeight(-500);
  EXPECT_FLOAT_EQ(girl->weightTarget, 0);
}

TEST_F(AppearanceTest, ASecondWeightChangeStartsFromTheWeightReachedSoFar) {
  girl->AtachWeight(40);
  // 0.06 s, meant to stop in the middle of the ease; the two assertions below make sure of it.
  for (int i = 0; i < 3; ++i) Frame(0.02f);
  const float reached = girl->bodyInfor.GirlFriendWeight;
  ASSERT_GT(reached, 1.0f);
  ASSERT_LT(reached, 40.0f);
  girl->AtachWeight(20);
  // The change adds to the earlier target, 40 + 20 = 60, and not to the weight reached so far.
  EXPECT_FLOAT_EQ(girl->weightTarget, 60);
  // So short a frame that the weight can hardly move: a restart from 0 or a jump to the target
  // would miss the tolerance.
  Frame(0.0005f);
  EXPECT_NEAR(girl->bodyInfor.GirlFriendWeight, reached, 1.0f) << "neither back to 0 nor a jump ahead";
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FLOAT_EQ(girl->bodyInfor.GirlFriendWeight, 60);
}

// The setters store the sizes and Attach puts them on both meshes. For bottom 40 and chest 30 the
// outfit shows 40 + 15 = 55 on channel 1 and 30 + 10 = 40 on channel 0.
TEST_F(AppearanceTest, NewSizesShowOnlyOnAttach) {
  girl->SuitSwitch(0);
  girl->AtachButtSize(40);
  girl->AtachChestSize(30);
  EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(0), 0) << "no change before Attach";
  girl->Attach();
  EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(0), 40);
  EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(1), 30);
  EXPECT_FLOAT_EQ(girl->_CurretDressMesh->GetBlendShapeWeight(1), 55);
  EXPECT_FLOAT_EQ(girl->_CurretDressMesh->GetBlendShapeWeight(0), 40);
  girl->AtachButtSize(80);
  EXPECT_FLOAT_EQ(girl->bodyInfor.GirlButtSize, 80) << "the new size, not an increment";
}

TEST_F(AppearanceTest, IndicesOutsideTheirListsFallBackAndAreLoggedOnce) {
  struct Case {
    const char* what;
    GirlBodyInformation record;
    const char* logged;
  };
  // Each row breaks one index. The skin and hair colour rows ask for hair 0, so that there is a
  // piece whose colour can be checked.
  const Case cases[] = {
      {"outfit past the end", Record(2, -1), "outfit 2"},
      {"negative outfit", Record(-3, -1), "outfit -3"},
      {"hair past the end", Record(-1, 5), "hair style 5"},
      {"skin past the end", Record(-1, 0, 0, 0, 0, /*skin=*/7), "skin colour 7"},
      {"hair colour past the end", Record(-1, 0, 0, 0, 0, 1, /*hairColour=*/9), "hair colour 9"},
  };
  for (const Case& c : cases) {
    eng::LogCapture log;
    girl->SetUpGirl(c.record);
    // The same record again must not log a second error.
    girl->SetUpGirl(c.record);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, c.logged), 1) << c.what;
    const GirlBodyInformation& shown = girl->bodyInfor;
    // Rows with -1 ask for no outfit and are skipped here. The blocks below pick their rows by the
    // bad number itself, so a changed number in the table must be changed there too.
    if (c.record.GirlDressIndex != -1) {
      EXPECT_EQ(shown.GirlDressIndex, -1) << c.what;
      EXPECT_EQ(girl->currentSuit.Get(), girl->Bra.Get()) << c.what;
      EXPECT_TRUE(girl->Bra->activeSelf()) << c.what;
    }
    if (c.record.GirlHairIndex == 5) {
      EXPECT_EQ(shown.GirlHairIndex, -1) << c.what;
      EXPECT_FALSE(girl->currentHair) << c.what;
    }
    if (c.record.GirlSkinIndex == 7) {
      EXPECT_EQ(shown.GirlSkinIndex, 0) << c.what;
      EXPECT_EQ(body->material(), skins[0]) << c.what;
    }
    if (c.record.GirlHairColorIndex == 9) {
      EXPECT_EQ(shown.GirlHairColorIndex, 0) << c.what;
      EXPECT_EQ(Mesh(girl->currentHair)->material(), hairColours[0]) << c.what;
    }
    // Lets this row's discarded pieces go before the next row dresses her.
    Frame();
  }
}

TEST_F(AppearanceTest, AnOutfitWhoseTemplateIsMissingShowsBra) {
  // The index is valid and the list entry exists; it is the template that cannot be loaded. The
  // result is the same as for a bad index: underwear and a recorded -1.
  hp->Data.ClotherList.Items[1].ClotherObject = "Test/NoSuchSuit";
  eng::LogCapture log;
  girl->SuitSwitch(1);
  EXPECT_EQ(girl->currentSuit.Get(), girl->Bra.Get());
  EXPECT_EQ(girl->bodyInfor.GirlDressIndex, -1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "Test/NoSuchSuit"), 1);
}

// A bad colour index falls back to entry 0, but an empty table has none, so the body and the hair
// keep the materials they already have.
TEST_F(AppearanceTest, EmptyColourTablesKeepTheMaterialsShown) {
  gm->SkinColor.clear();
  gm->HairColor.clear();
  girl->SetUpGirl(Record(-1, 0, 0, 0, 0, 1, 1));
  EXPECT_EQ(body->material(), skins[1]);
  EXPECT_EQ(Mesh(girl->currentHair)->material(), hairMaterial);
}

TEST_F(AppearanceTest, ShoesAreFittedToTheSkeletonAndReturned) {
  eng::GameObject* shoes = girl->WearShose(eng::Resources::Load("Test/Shoes"));
  ASSERT_NE(shoes, nullptr);
  EXPECT_EQ(shoes->name, "ShoesMesh");
  // From the mesh object up: its parent is the stitched root, and that hangs under the avatar.
  EXPECT_EQ(shoes->transform().parent()->parent(), &girl->avatar->transform());
  EXPECT_EQ(Mesh(shoes)->bones[3].Get(), Bone("leg"));
  // No template gives no shoes, and the call returns null.
  EXPECT_EQ(girl->WearShose(nullptr), nullptr);
}

TEST_F(AppearanceTest, APickupIsWornAndHidden) {
  struct Case {
    ItemType type;
    int id;
  };
  for (Case c : {Case{ItemType::Suit, 1}, Case{ItemType::Hair, 0}}) {
    eng::GameObject* pickup = eng::GameObject::Create("Pickup");
    auto* item = pickup->AddComponent<ItemWearAble>();
    item->itemType = c.type;
    item->ID = c.id;
    eng::GameObject* volume = eng::GameObject::Create("Volume", &pickup->transform());
    // The component sits on the parent of the transform passed in, and it is that parent which
    // must be hidden.
    girl->SwapItem(volume->transform());
    EXPECT_FALSE(pickup->activeSelf());
    if (c.type == ItemType::Suit) {
      EXPECT_EQ(girl->bodyInfor.GirlDressIndex, 1);
      EXPECT_EQ(girl->currentSuit->name, "Suit1Mesh");
    } else {
      EXPECT_EQ(girl->bodyInfor.GirlHairIndex, 0);
      EXPECT_EQ(girl->currentHair->name, "Hair0Mesh");
    }
  }
  // An object without ItemWearAble is left alone and stays visible.
  eng::GameObject* stranger = eng::GameObject::Create("NotAPickup");
  girl->SwapItem(stranger->transform());
  EXPECT_TRUE(stranger->activeSelf());
}

TEST_F(AppearanceTest, TheFlowerSideIsDrawnEachTimeSheIsShown) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    eng::Random::InitState(seed);
    // Draws the number she is expected to draw; 0 counts as the negative side.
    const float expected = eng::Random::Range(-5, 5) > 0 ? 1.0f : -1.0f;
    root->SetActive(false);
    // Seeded again after hiding her, so activation repeats the same draw. This holds as long as
    // the flower takes the first random number when she is shown.
    eng::Random::InitState(seed);
    root->SetActive(true);
    EXPECT_EQ(ReadFloat(animator, "Flower"), expected) << "seed " << seed;
  }
}

}  // namespace
}  // namespace appearancetest
