// The colour tables of the game scene: its skin gates and hair-dye machines change what the
// player sees of the girl, and the gates wear the colour they give.
#include <gtest/gtest.h>

#include <string>

#include "GameRun.h"
#include "content/DataLoader.h"
#include "content/scenes/SplashScene.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/physics/Collider.h"
#include "eng/platform/Screen.h"
#include "eng/render/ParticleSystem.h"
#include "eng/render/Renderer.h"
#include "eng/render/SkinnedMeshRenderer.h"
#include "eng/resources/Resources.h"
#include "level/MasterLevel.h"
#include "runner/Gate.h"
#include "runner/HairColorMachine.h"
#include "runner/PlayerController.h"

namespace {

// Opens the whole game up to its first built road, then lets a test place objects in the runner's
// way and look at what she wears. The constructor leaves `gm` and `runner` null if the scene never
// came up, so a test checks `runner` before using either. Both point at objects of the scene run
// by `game` and own nothing.
class GirlColours : public ::testing::Test {
 protected:
  // The comma expression switches fast start on before `game` is built, because GameRun's own
  // constructor already loads the splash scene. The two 1s left over are the level and the seed.
  GirlColours() : game((content::SetFastStart(true), 1), 1) {
    // A false return from `afterFrame` ends the loop, so it stops on the first frame with path
    // points, or after 1800 frames (30 seconds) without them.
    eng::RunLoop(game.world, game.platform, {.maxFrames = 60 * 30, .afterFrame = [&](eng::World&, long) {
                   gm = eng::FindObjectOfType<GameManager>();
                   return !(gm && gm->_MasterLevel && !gm->_MasterLevel->PathPos.empty());
                 }});
    Frames(2);
    runner = gm ? gm->playerController.Get() : nullptr;
  }
  // Fast start is a setting outside the fixture and would otherwise carry over into later tests in
  // the same process.
  ~GirlColours() override { content::SetFastStart(false); }

  void Frames(long n) { eng::RunLoop(game.world, game.platform, {.maxFrames = n}); }

  // Puts `object` on her line a few metres ahead, its volume tagged `tag` (the one it acts
  // through) right in her way; then runs her through it.
  void RunThrough(eng::GameObject& object, const std::string& tag) {
    // Inactive volumes are passed over, and with several active matches the last one wins.
    eng::Collider* volume = nullptr;
    for (eng::Collider* c : object.GetComponentsInChildren<eng::Collider>())
      if (c->gameObject().tag == tag && c->gameObject().activeInHierarchy()) volume = c;
    ASSERT_NE(volume, nullptr) << object.name << " has no " << tag << " volume";
    const eng::Vec3 goal = runner->TF_Player->position() + runner->transform().forward() * 5.0f;
    // The whole object moves by what its volume lacks to the goal, so the volume and not the
    // object's origin ends up in her way. With the volume at x = 2 and the goal at x = 0, the
    // object shifts by -2. Height is left alone.
    eng::Vec3 shift = goal - volume->transform().position();
    shift.y = 0;
    object.transform().SetPosition(object.transform().position() + shift);
    Frames(60);
  }

  GameRun game;
  GameManager* gm = nullptr;
  PlayerController* runner = nullptr;
};

TEST_F(GirlColours, ASkinGateAndADyeMachineChangeHerLook) {
  ASSERT_NE(runner, nullptr);
  // Checked first, since the material comparisons further down would also hold between two empty
  // materials.
  for (const Skin& skin : gm->SkinColor) {
    EXPECT_TRUE(skin.material) << "skin " << int(skin.colorTag);
    EXPECT_TRUE(skin.GateMaterial) << "skin " << int(skin.colorTag);
  }
  for (const ::HairColor& hair : gm->HairColor) EXPECT_TRUE(hair.material) << "hair " << int(hair.colorTag);

  // The run, started by the lobby's swipe.
  const float w = float(eng::Screen::width()), h = float(eng::Screen::height());
  // Press and move each get a frame of their own, so the game sees a finger travelling a tenth of
  // the screen's height.
  game.world.input().PointerDown(0, {w / 2, h * 0.3f});
  Frames(1);
  game.world.input().PointerMove(0, {w / 2, h * 0.4f});
  Frames(1);
  game.world.input().PointerUp(0, {w / 2, h * 0.4f});
  ASSERT_EQ(gm->CurrentGameState, GameState::Ingame);

  // A skin gate: the only kind this level has not had yet.
  MasterLevel& level = *gm->_MasterLevel;
  // Set before the gate is instantiated, because the gate settles its type from these flags; the
  // assertion on `data.type` confirms it.
  level.IsHaveButt = level.IsHaveChest = true;
  level.IsHaveSkin = false;
  const eng::MaterialRef skinBefore = runner->_BodyMesh->material();
  eng::GameObject* gateObject = eng::Instantiate(eng::Resources::Load("Gate"));
  ASSERT_NE(gateObject, nullptr);
  Gate* gate = gateObject->GetComponent<Gate>();
  ASSERT_EQ(gate->data.type, GateType::Skin);
  // The gate carries a colour tag while `GirlSkinIndex` is a position in `SkinColor`, so the tag
  // is turned into an index here. It stays -1 when no entry has the tag.
  int skin = -1;
  for (std::size_t i = 0; i < gm->SkinColor.size(); ++i)
    if (gm->SkinColor[i].colorTag == gate->data.color) skin = int(i);
  ASSERT_GE(skin, 0);
  EXPECT_EQ(gate->Mesh->material(), gm->SkinColor[std::size_t(skin)].GateMaterial) << "the frame shows its colour";
  RunThrough(*gateObject, "Gate");
  EXPECT_EQ(runner->bodyInfor.GirlSkinIndex, skin);
  EXPECT_NE(runner->_BodyMesh->material(), skinBefore);
  EXPECT_EQ(runner->_BodyMesh->material(), gm->SkinColor[std::size_t(skin)].material);
  EXPECT_EQ(runner->SmokePopVFX->startColor, gm->SkinColor[std::size_t(skin)].VFXColor) << "the puff in the new colour";

  // Dye with no hair does nothing; with a hair style on, the machine's colour is what she wears.
  auto dyeMachine = [&]() -> eng::GameObject* {
    eng::GameObject* modul = eng::Instantiate(eng::Resources::Load("HairColor"));
    return modul;
  };
  eng::GameObject* first = dyeMachine();
  ASSERT_NE(first, nullptr);
  RunThrough(*first, "HairColor");
  EXPECT_EQ(runner->bodyInfor.GirlHairColorIndex, 0) << "no hair, no dye";

  const ShopData shop = content::LoadShopData();
  ASSERT_FALSE(shop.HairList.Items.empty());
  eng::GameObject* style = eng::Instantiate(eng::Resources::Load(shop.HairList.Items.front().ItemPerfabs));
  ASSERT_NE(style, nullptr);
  // A hair style is picked up through a volume tagged "Dress", like clothing.
  RunThrough(*style, "Dress");
  ASSERT_TRUE(runner->currentHair) << "the pickup put a hair style on";
  // The same renderer is read before and after the second machine: dye changes the material of the
  // hair she already wears.
  auto* hair = runner->currentHair->GetComponent<eng::SkinnedMeshRenderer>();
  ASSERT_NE(hair, nullptr);
  const eng::MaterialRef hairBefore = hair->material();

  eng::GameObject* second = dyeMachine();
  // Read before she runs through, from an active machine only, just as RunThrough considers only
  // active volumes.
  HairColorTag given{};
  for (HairColorMachine* m : second->GetComponentsInChildren<HairColorMachine>())
    if (m->gameObject().activeInHierarchy()) given = m->colorTag;
  RunThrough(*second, "HairColor");
  const int index = runner->bodyInfor.GirlHairColorIndex;
  // Both bounds are fatal checks because the index is used on `gm->HairColor` right below.
  ASSERT_GE(index, 0);
  ASSERT_LT(index, int(gm->HairColor.size()));
  EXPECT_EQ(gm->HairColor[std::size_t(index)].colorTag, given);
  EXPECT_NE(hair->material(), hairBefore);
  EXPECT_EQ(hair->material(), gm->HairColor[std::size_t(index)].material);
  EXPECT_EQ(runner->SmokePopVFX->startColor, gm->HairColor[std::size_t(index)].VFXColor);
}

}  // namespace
