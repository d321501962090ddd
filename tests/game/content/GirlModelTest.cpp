// The content girl: her blend shapes move the parts they are named after, every wearable of the
// shop fits her skeleton, and her animator has what the runner, the followers and the skates ask
// of it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "appearance/Stitcher.h"
#include "content/DataLoader.h"
#include "content/girl/GirlAnimations.h"
#include "content/girl/GirlContent.h"
#include "content/girl/GirlIcons.h"
#include "content/girl/GirlShape.h"
#include "eng/anim/AnimationClip.h"
#include "eng/anim/AnimatorController.h"
#include "eng/core/World.h"
#include "eng/render/SkinnedMeshRenderer.h"
#include "eng/resources/Resources.h"
#include "eng/ui/Sprite.h"
#include "eng/core/Log.h"

namespace {

using content::girl::Bone;
using eng::Vec3;

// Builds the girl once for each test and keeps her unshaped mesh to compare with.
class GirlModelTest : public ::testing::Test {
 protected:
  // The content is registered before the model is built, and rest is baked before a test sets a
  // weight, so it is her neutral shape.
  GirlModelTest() {
    content::girl::RegisterGirlContent();
    root = eng::GameObject::Create("Girl");
    model = content::girl::BuildGirlModel(*root);
    rest = Bake();
  }

  // Bakes the body as it stands now into a new mesh. The vertices keep their order, so index i in
  // two bakes is the same vertex.
  eng::Mesh Bake() {
    eng::Mesh out;
    model.body->BakeMesh(out);
    return out;
  }

  eng::World world;
  eng::GameObject* root = nullptr;
  content::girl::GirlModel model;
  eng::Mesh rest;
};

// Sets one channel at a time and compares the baked body with rest, vertex by vertex. The part
// named in the row must move the given way by a mean distance, and another part must stay where it
// is.
TEST_F(GirlModelTest, EachBodyChannelMovesItsOwnPart) {
  using Region = std::function<bool(Vec3)>;
  // Regions are boxes in her rest pose, in metres, with y up and z to her front. Taking the
  // absolute x covers both hips at once. Changing her proportions means moving these bounds, and
  // the counts below show when one no longer catches enough vertices.
  const Region hips = [](Vec3 p) { return p.y > 0.86f && p.y < 0.95f && std::abs(p.x) > 0.11f && std::abs(p.z) < 0.05f; };
  const Region belly = [](Vec3 p) { return p.y > 0.98f && p.y < 1.10f && p.z > 0.06f && std::abs(p.x) < 0.05f; };
  const Region rear = [](Vec3 p) { return p.y > 0.80f && p.y < 0.95f && p.z < -0.08f; };
  const Region bust = [](Vec3 p) { return p.y > 1.20f && p.y < 1.29f && p.z > 0.09f; };
  const Region crown = [](Vec3 p) { return p.y > 1.66f; };
  struct Case {
    const char* what;
    int channel;
    float weight;
    Region moved;
    Vec3 direction;   // which way those vertices go (x: away from the middle)
    float atLeast;    // mean distance along it, metres
    Region still;     // a part that must stay put
  };
  const Case cases[] = {
      {"weight widens the hips", 2, 100, hips, {1, 0, 0}, 0.04f, crown},
      {"weight rounds the belly", 2, 100, belly, {0, 0, 1}, 0.06f, crown},
      {"the bottom grows backwards", 0, 80, rear, {0, 0, -1}, 0.025f, bust},
      {"the chest grows forwards", 1, 80, bust, {0, 0, 1}, 0.02f, rear},
  };
  for (const Case& c : cases) {
    // The other two channels go back to 0, so the row before does not add to this shape.
    for (int k = 0; k < 3; ++k) model.body->SetBlendShapeWeight(k, k == c.channel ? c.weight : 0);
    eng::Mesh shaped = Bake();
    float along = 0, still = 0;
    int moved = 0, kept = 0;
    for (int i = 0; i < rest.vertexCount(); ++i) {
      Vec3 p = rest.positions[static_cast<size_t>(i)], q = shaped.positions[static_cast<size_t>(i)];
      Vec3 d = q - p;
      // The region is asked about the rest position p and not the shaped q, so a vertex that moves
      // out of the box still counts.
      if (c.moved(p)) {
        Vec3 dir = c.direction;
        // Turns the direction outwards for each side: a vertex at x -0.12 is measured along -1 and
        // one at 0.12 along 1. With one direction for both, the left and right hips would cancel
        // out.
        if (dir.x != 0) dir.x = p.x > 0 ? 1.0f : -1.0f;
        along += glm::dot(d, dir);
        ++moved;
      }
      if (c.still(p)) {
        // The largest movement is kept, not the mean, so a single stray vertex of more than 2 mm
        // fails the row.
        still = std::max(still, eng::Magnitude(d));
        ++kept;
      }
    }
    // An empty region would divide by 0 below, and an empty still region would pass without
    // checking anything.
    ASSERT_GT(moved, 10) << c.what;
    ASSERT_GT(kept, 10) << c.what;
    EXPECT_GT(along / static_cast<float>(moved), c.atLeast) << c.what;
    EXPECT_LT(still, 0.002f) << c.what << ": elsewhere nothing moves";
  }
}

// Weights are set by index, so the order is part of the contract. Index 0 is Butt on the body but
// Chest on the underwear and the outfits; index 2 is Weight on both. Swapping two shapes in a mesh
// would let the clothes grow in a different place from the body under them.
TEST_F(GirlModelTest, TheChannelsAreNamedInTheOrdersTheLookComponentSets) {
  const std::vector<std::string> body = {"Butt", "Chest", "Weight"}, outfit = {"Chest", "Butt", "Weight"};
  auto names = [](const eng::Mesh& m) {
    std::vector<std::string> out;
    for (const eng::BlendShape& b : m.blendShapes) out.push_back(b.name);
    return out;
  };
  EXPECT_EQ(names(*content::girl::BodyMesh()), body);
  EXPECT_EQ(names(*content::girl::UnderwearMesh()), outfit);
  for (const content::girl::Wearable& w : content::girl::Outfits()) EXPECT_EQ(names(*w.mesh()), outfit) << w.name;
}

TEST_F(GirlModelTest, EveryShopItemIsAPrefabThatFitsHerSkeleton) {
  ShopData shop = content::LoadShopData();
  ASSERT_GE(shop.ClotherList.Items.size(), 6u);
  ASSERT_GE(shop.HairList.Items.size(), 6u);
  // The list starts with two wearables that are added by constant and not read from the shop
  // lists, so they must fit her as well.
  std::vector<std::string> paths = {content::girl::kPatinShosePrefab, content::girl::kUmbrellaPrefab};
  for (const ItemList* list : {&shop.ClotherList, &shop.HairList}) {
    // Counted for each list by itself: two suits and no hair would not do.
    int owned = 0;
    for (const Item& item : list->Items) {
      paths.push_back(item.ClotherObject);
      owned += item._isDefaultUnlock;
    }
    EXPECT_GE(owned, 2) << "a wearable stand on the road offers two different owned items";
  }
  Stitcher stitcher;
  for (const std::string& path : paths) {
    eng::Prefab prefab = eng::Resources::Load(path);
    ASSERT_TRUE(prefab) << path;
    // Each wearable is stitched as a new instance onto the same avatar, as the game would dress
    // her.
    eng::GameObject* worn = stitcher.Stitch(eng::Instantiate(prefab), model.avatar);
    // The mesh is expected on the first child of what Stitch returns, which is read next.
    ASSERT_GE(worn->transform().childCount(), 1) << path;
    auto* mesh = worn->transform().GetChild(0)->gameObject().GetComponent<eng::SkinnedMeshRenderer>();
    ASSERT_NE(mesh, nullptr) << path;
    // The renderer must have her whole bone list in her order, because skin weights refer to bones
    // by index. The loop then compares pointers: a bone of the same name that belongs to the
    // prefab's own skeleton would not follow her and does not pass.
    ASSERT_EQ(mesh->bones.size(), static_cast<size_t>(content::girl::kBoneCount)) << path;
    for (size_t b = 0; b < mesh->bones.size(); ++b)
      EXPECT_EQ(mesh->bones[b].Get(), model.bones[b]) << path << " bone " << content::girl::BoneName(static_cast<Bone>(b));
    // One material for each submesh; with fewer, part of the garment would have nothing to be
    // drawn with.
    EXPECT_EQ(mesh->materials.size(), static_cast<size_t>(mesh->sharedMesh->subMeshCount())) << path;
    // Taken off again, so that she does not wear the whole shop at once.
    eng::Destroy(worn);
  }
}

// The game reaches parameters by name, so both the name and the type are checked: a trigger made
// as a bool would be found and still not work as one. A parameter that the game starts to set
// belongs in this table too.
TEST_F(GirlModelTest, TheAnimatorHasEveryParameterTheGameSets) {
  auto controller = content::girl::GirlAnimatorController();
  using Type = eng::AnimatorParameterType;
  const std::pair<const char*, Type> wanted[] = {
      {"Walk", Type::Bool},          {"Running", Type::Bool},     {"Jumping", Type::Bool},
      {"Slide", Type::Bool},         {"RopeWalk", Type::Bool},    {"Idle", Type::Bool},
      {"Win", Type::Bool},           {"Patin", Type::Bool},       {"Sneaky_Walk", Type::Bool},
      {"UmbrellaDown", Type::Bool},  {"Fly", Type::Bool},         {"UpButt", Type::Trigger},
      {"DownButt", Type::Trigger},   {"UpChest", Type::Trigger},  {"DownChest", Type::Trigger},
      {"Jump", Type::Trigger},       {"PatinActive", Type::Trigger}, {"PatinUnActive", Type::Trigger},
      {"CantPassGlass", Type::Trigger}, {"Speed", Type::Float},   {"Weight", Type::Float},
      {"Flower", Type::Float},
  };
  for (const auto& [name, type] : wanted) {
    int index = controller->ParameterIndex(name);
    // A negative index means that the name is not there, and it must not reach the lookup below.
    ASSERT_GE(index, 0) << name;
    EXPECT_EQ(controller->parameters()[static_cast<size_t>(index)].type, type) << name;
  }
  EXPECT_FLOAT_EQ(controller->parameters()[static_cast<size_t>(controller->ParameterIndex("Speed"))].defaultFloat, 1)
      << "the run plays forwards until a gate turns her round";

  // Every clip moves bones the model has.
  for (const eng::AnimatorState& state : controller->states()) {
    ASSERT_TRUE(state.clip) << state.name;
    // Track paths are resolved from the girl's root object, so renaming or moving a bone in the
    // model shows up here with the state and the path.
    for (const eng::BoneTrack& track : state.clip->tracks())
      EXPECT_NE(root->transform().Find(track.path), nullptr) << state.name << ": " << track.path;
  }
}

// The clip hands control back through its two events. LetsDiameter must come before
// ActiveAnimation, and the second one's arguments, "Patin" and 7, are part of what the receiver
// gets.
TEST_F(GirlModelTest, TheSkateOnClipCallsTheRunnerBack) {
  auto clip = content::girl::GirlClip("PatinOn");
  ASSERT_TRUE(clip);
  const auto& events = clip->events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].function, "LetsDiameter");
  EXPECT_EQ(events[1].function, "ActiveAnimation");
  EXPECT_EQ(events[1].stringParameter, "Patin");
  EXPECT_EQ(events[1].intParameter, 7);
  EXPECT_LT(events[0].time, events[1].time);
  // An event later than the end of the clip would not be reached, and she would stay in the
  // change.
  EXPECT_LE(events[1].time, clip->length());
}

TEST(ShopIcons, EveryItemGetsAPaintedIconUnderItsName) {
  ShopData shop = content::LoadShopData();
  // Adds an item that has no drawing to the loaded list, after the real ones. It goes through the
  // loop below like the rest, so it must also get a visible icon under its name, besides the one
  // warning.
  shop.HairList.Items.push_back(Item{.ID = 99, .IconItem = "Sprites/Shop/Unknown", .ClotherObject = "Clothes/Hair_Unknown"});
  eng::ui::SpriteAtlas atlas("icons", 1024);
  eng::LogCapture log;
  content::girl::PaintShopIcons(atlas, shop);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "Hair_Unknown"), 1) << "an item without a drawing is named once";
  for (const ItemList* list : {&shop.ClotherList, &shop.HairList})
    for (const Item& item : list->Items) {
      eng::ui::SpriteRef sprite = atlas.Find(item.IconItem);
      ASSERT_TRUE(sprite) << item.IconItem;
      EXPECT_EQ(sprite->rect.width, content::girl::kIconSize) << item.IconItem;
      // Something is drawn, and the corners are left clear for the button behind.
      const eng::Image& page = sprite->texture->image();
      // Counts the pixels with an alpha above 200; more than a tenth of the icon must be that
      // solid. The sprite is one part of a shared page, so its rect is added to x and y before a
      // pixel is read.
      int opaque = 0;
      for (int y = 0; y < sprite->rect.height; ++y)
        for (int x = 0; x < sprite->rect.width; ++x) opaque += page.At(sprite->rect.x + x, sprite->rect.y + y)[3] > 200;
      EXPECT_GT(opaque, sprite->rect.width * sprite->rect.height / 10) << item.IconItem;
      // One pixel, at the rect's own x and y, stands for the corners.
      EXPECT_EQ(page.At(sprite->rect.x, sprite->rect.y)[3], 0) << item.IconItem;
    }
}

}  // namespace
