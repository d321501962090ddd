// Gates, their props and the growth, hair dye, and the wearable stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "eng/anim/Animator.h"
#include "eng/core/Random.h"
#include "eng/physics/Collider.h"
#include "eng/render/ParticleSystem.h"
#include "eng/render/SkinnedMeshRenderer.h"
#include "eng/resources/Resources.h"
#include "game/runner/RunnerFixture.h"
#include "level/MasterLevel.h"
#include "runner/Gate.h"
#include "runner/HairModul.h"
#include "runner/ItemWearAble.h"
#include "runner/ItemWearModul.h"

namespace runnertest {
namespace {

// Checks how gates, hair machines and wearable stands change the runner, by letting the simulated
// game run for a set time and then reading the meshes, the animator speed and the recorded body
// values. Touch tests turn a fixture volume into a gate or pickup, while the prefab tests seed the
// random generator and repeat over many seeds, so a failing draw can be repeated. The level's
// IsHave flags and the owned hair list are the shared state those draws depend on, and tests set
// them before instantiating.
float Channel(const eng::Ref<eng::SkinnedMeshRenderer>& mesh, int c) { return mesh->GetBlendShapeWeight(c); }

class BodyChanges : public RunnerTest {};

TEST_F(BodyChanges, TheGrowthTakesSixStepsOfUpPerStepThenShowsTheRecordedSize) {
  runner->Step = 0.1f;
  runner->UpPerStep = 0.1f;
  // A straight curve passes the fraction through unchanged, so step n shows 80 x 0.1 x n: 8 for
  // the first step and 40 for the fifth.
  runner->Curve = eng::AnimationCurve::Linear(0, 0, 1, 1);
  // Records the size without waiting for the growth. The last frame of the growth shows this
  // recorded value.
  runner->AtachButtSize(80);
  runner->_isAniming = true;
  runner->Up(0, 80);
  // Short frames, so each step's wait ends within 5 ms of its time.
  constexpr float kShort = 0.005f;
  std::vector<float> body, dress;
  float finalAt = -1;
  for (int i = 0; i < 400; ++i) {
    Frames(1, kShort);
    const float b = Channel(runner->_BodyMesh, GirlFriendAppearance::kBodyButt);
    const float d = Channel(runner->_CurretDressMesh, GirlFriendAppearance::kDressButt);
    // Stores a size only when it differs from the last one, so 400 frames shrink to the sequence
    // of sizes that were visible.
    if (body.empty() || body.back() != b) body.push_back(b);
    if (dress.empty() || dress.back() != d) dress.push_back(d);
    // Keeps the time of the first frame at full size, counted from the start of the growth.
    if (finalAt < 0 && b == 80) finalAt = float(i + 1) * kShort;
  }
  // Steps one to five show; the sixth reaches 0.6 and gives way to the recorded size at once.
  const std::vector<float> steps = {8, 16, 24, 32, 40};
  // Must stop the test on a mismatch, because the loop below indexes both lists by step.
  ASSERT_EQ(body.size(), steps.size() + 2) << "0, the steps, then the final size";
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_NEAR(body[i + 1], steps[i], 1e-3f) << "step " << i + 1;
    EXPECT_NEAR(dress[i + 1], steps[i], 1e-3f) << "the outfit's bottom channel, step " << i + 1;
  }
  EXPECT_FLOAT_EQ(body.back(), 80);
  // The outfit gets a fixed extra on its final size, while its steps match the body exactly.
  EXPECT_FLOAT_EQ(dress.back(), 80 + GirlFriendAppearance::kDressButtExtra);
  EXPECT_GE(finalAt, 0.6f - 1e-4f) << "six waits of Step, not five";
  // Six waits that overrun by up to 5 ms each end by 0.63 s, whereas a seventh would push the end
  // past 0.7 s.
  EXPECT_LT(finalAt, 0.65f) << "six waits of Step, not seven";
  EXPECT_FALSE(runner->_isAniming);
  EXPECT_FLOAT_EQ(runner->_anim->GetFloat("Speed"), 1);
}

struct GateCase {
  const char* name;
  GateType type;
  float size;
  const char* prop;  // the prop that shows
};
// GoogleTest finds this by argument type and prints the case name instead of the bytes of the
// struct.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class GateTouch : public RunnerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTouch, ThePropsClipStartsTheGrowthToTheGatesSize) {
  const GateCase& c = GetParam();
  Run();
  eng::BoxCollider* frame = Volume("Gate");
  // The gate is added while its object is inactive, so type and size are in place before it goes
  // live. The flag below keeps its random draw from replacing them.
  frame->gameObject().SetActive(false);
  auto* gate = frame->gameObject().AddComponent<Gate>();
  gate->_isDontNeedRandom = true;
  gate->data.type = c.type;
  gate->data.Size = c.size;
  frame->gameObject().SetActive(true);
  Frames(1);
  // The bottom gate has one prop, while for the chest the sign of the size decides: 50 brings the
  // WaterMelon, -20 the Orange.
  eng::GameObject* prop = c.type == GateType::Butt ? runner->SlapHand.Get()
                          : c.size > 0            ? runner->WaterMelon.Get()
                                                  : runner->Orange.Get();
  ASSERT_EQ(prop->name, c.prop);
  EXPECT_TRUE(prop->activeSelf());
  const bool chest = c.type == GateType::Chest;
  EXPECT_EQ(runner->_isAniming, chest) << "only the chest turns her round";
  // The two waits of 0.1 s bracket the moment of hiding: the gate must still be there after the
  // first and gone after the second.
  Seconds(0.1f);
  EXPECT_TRUE(frame->gameObject().activeSelf());
  Seconds(0.1f);
  EXPECT_FALSE(frame->gameObject().activeSelf()) << "hidden 0.15 s after the touch";
  if (chest) {
    EXPECT_TRUE(runner->ChestObject->activeSelf());
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(runner->_anim->GetFloat("Speed"), -1) << "she runs backwards while she faces back";
    EXPECT_NEAR(runner->TF_PLayerBody->eulerAngles().y, 180, 0.5f);
  }
  Seconds(1.5f);
  const int channel = chest ? GirlFriendAppearance::kBodyChest : GirlFriendAppearance::kBodyButt;
  EXPECT_FLOAT_EQ(Channel(runner->_BodyMesh, channel), c.size);
  // The mesh shows the size and the body record stores it, so both have to end at the gate's
  // value.
  EXPECT_FLOAT_EQ(chest ? runner->bodyInfor.GirlChestSize : runner->bodyInfor.GirlButtSize, c.size);
  EXPECT_FALSE(prop->activeSelf()) << "the prop goes once its clip is over";
  EXPECT_FALSE(runner->_isAniming);
  EXPECT_FLOAT_EQ(runner->_anim->GetFloat("Speed"), 1);
}

INSTANTIATE_TEST_SUITE_P(Gates, GateTouch,
                         ::testing::Values(GateCase{"Bottom", GateType::Butt, 80, "SlapHand"},
                                           GateCase{"BiggerChest", GateType::Chest, 50, "WaterMelon"},
                                           GateCase{"SmallerChest", GateType::Chest, -20, "Orange"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyChanges, RandomGatesOfALevelNeverShareATypeAndAFourthKeepsItsOwn) {
  eng::Prefab prefab = eng::Resources::Load("Gate");
  ASSERT_TRUE(prefab);
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    eng::Random::InitState(seed);
    // Gates mark their type as taken in these flags. Left set from the previous seed, they would
    // give the first gate of this round nothing to draw.
    level->IsHaveSkin = level->IsHaveButt = level->IsHaveChest = false;
    std::set<GateType> types;
    for (int i = 0; i < 3; ++i) {
      Gate* gate = eng::Instantiate(prefab)->GetComponent<Gate>();
      types.insert(gate->data.type);
      EXPECT_NEAR(std::abs(gate->transform().position().x), 3, 1e-5f);
      EXPECT_TRUE(gate->TitleBoard[std::size_t(gate->data.type)]->activeSelf());
      if (gate->data.type != GateType::Skin) {
        EXPECT_TRUE(gate->data.Size == 50 || gate->data.Size == 80) << gate->data.Size;
        // Skin has no size and no entry in Big, so the index is the type less one and Skin has to
        // be skipped.
        EXPECT_TRUE(gate->data.Big[std::size_t(gate->data.type) - 1]->activeSelf());
      }
      // Destroying a gate does not release its type, so the next one still has to pick another.
      eng::Destroy(&gate->gameObject());
    }
    EXPECT_EQ(types.size(), 3u);
    Gate* fourth = eng::Instantiate(prefab)->GetComponent<Gate>();
    EXPECT_EQ(fourth->data.type, GateType::Skin) << "all three taken: the authored type stays";
    eng::Destroy(&fourth->gameObject());
    Frames(1);
  }
}

TEST_F(BodyChanges, TheTwoColourModuleHidesOneMachineOrNone) {
  eng::Prefab prefab = eng::Resources::Load("HairColor");
  ASSERT_TRUE(prefab);
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    eng::Random::InitState(seed);
    // Even seeds pretend an earlier module already gave Color1, odd seeds that no colour has been
    // given.
    level->IsHaveHairColor = seed % 2 == 0;
    level->hairColorHave = HairColorTag::Color1;
    auto* modul = eng::Instantiate(prefab)->GetComponent<HairModul>();
    const bool blue = modul->Blue->activeSelf(), pink = modul->Pink->activeSelf();
    if (blue && pink) continue;  // the draw kept both
    if (level->IsHaveHairColor) {
      EXPECT_TRUE(blue && !pink);
      // With a colour already given, the module that keeps a single machine keeps Blue and moves
      // the level's colour on from Color1 to Color3.
      EXPECT_EQ(level->hairColorHave, HairColorTag::Color3);
    } else {
      EXPECT_TRUE(pink && !blue);
    }
    eng::Destroy(&modul->gameObject());
  }
}

struct StandCase {
  const char* name;
  std::vector<std::int32_t> owned;
  // The smaller of two and the number of items owned.
  int shown;
};
void PrintTo(const StandCase& c, std::ostream* os) { *os << c.name; }

class Stand : public RunnerTest, public ::testing::WithParamInterface<StandCase> {};

TEST_P(Stand, OffersTwoDifferentOwnedItemsOrAsManyAsThereAre) {
  const StandCase& c = GetParam();
  eng::Prefab prefab = eng::Resources::Load("Hair");
  ASSERT_TRUE(prefab);
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    eng::Random::InitState(seed);
    // Must be set before the stand is created, since the pickups are drawn from this list.
    gm->HairList = c.owned;
    auto* stand = eng::Instantiate(prefab)->GetComponent<ItemWearModul>();
    Frames(1);  // its first frame puts the pickups out
    std::vector<ItemWearAble*> pickups = stand->GetComponentsInChildren<ItemWearAble>();
    ASSERT_EQ(int(pickups.size()), c.shown);
    std::set<int> ids;
    for (ItemWearAble* p : pickups) {
      EXPECT_EQ(p->itemType, ItemType::Hair);
      // Compares IDs, not positions in the list. With a single owned item of ID 3, a stand that
      // offered the index 0 would fail here.
      EXPECT_NE(std::find(c.owned.begin(), c.owned.end(), p->ID), c.owned.end());
      ids.insert(p->ID);
    }
    EXPECT_EQ(int(ids.size()), c.shown) << "never the same item twice";
    eng::Destroy(&stand->gameObject());
    Frames(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Owned, Stand,
                         ::testing::Values(StandCase{"None", {}, 0}, StandCase{"One", {3}, 1},
                                           StandCase{"Two", {0, 1}, 2}, StandCase{"Four", {0, 1, 2, 5}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyChanges, APickupOfTheStandIsWornWhenTouched) {
  Run();
  eng::BoxCollider* v = Volume("Dress");
  auto* item = v->gameObject().AddComponent<ItemWearAble>();
  item->itemType = ItemType::Suit;
  item->ID = 1;
  // One frame is enough for the touch to register, put the dress on and hide the pickup.
  Frames(1);
  EXPECT_EQ(runner->bodyInfor.GirlDressIndex, 1);
  EXPECT_FALSE(v->gameObject().activeSelf());
}

}  // namespace
}  // namespace runnertest
