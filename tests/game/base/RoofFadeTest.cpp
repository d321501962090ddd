// The spots' roofs: see-through while they stand between the camera and the man, or while he
// walks in their spot; solid again for a date's close-up.
#include "content/base/RoofFade.h"
#include "eng/render/MeshBuilder.h"
#include "eng/render/Renderer.h"
#include "game/base/BaseFixture.h"

namespace {

class RoofTest : public BaseTest {
 protected:
  content::base::RoofFade* roof = nullptr;
  eng::MeshRenderer* mesh = nullptr;
  SpeenCoinModul* spot = nullptr;
  RoofTest() {
    spot = MakeSpot(PLayGirlGame::Bar1, {0, 0, 0}, 100);
    spot->gameObject().SetActive(true);
    eng::GameObject* go = eng::GameObject::Create("Roof", &spot->transform());
    go->transform().SetLocalPosition({0, 2.7f, 2});
    mesh = go->AddComponent<eng::MeshRenderer>();
    mesh->mesh = eng::MeshBuilder::Cone(2, 0.6f, 12);
    mesh->materials = {eng::MakeMaterial({.name = "Thatch"})};
    roof = go->AddComponent<content::base::RoofFade>();
    roof->halfSize = {2, 2};
    roof->bottom = 2.4f;
    roof->top = 3.1f;
    roof->spot = spot;
    EnterBase();
  }
};

TEST_F(RoofTest, ItHidesHimOnlyWhereItStandsBetweenHimAndTheEye) {
  const eng::Vec3 above{0, 15, -8};  // the base camera's offset
  struct Case {
    const char* name;
    eng::Vec3 man;
    bool hidden;
  } cases[] = {
      {"under it", {0, 0, 2}, true},
      {"just beyond it, seen over it", {0, 0, 4.5f}, true},
      {"in front of it", {0, 0, -1.5f}, false},
      {"well to one side", {5, 0, 2}, false},
      {"far beyond it, seen past its top", {0, 0, 9}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(roof->Hides(c.man + above, c.man), c.hidden);
  }
}

TEST_F(RoofTest, ItFadesWhileHeWalksInItsSpotAndIsSolidForTheDate) {
  const eng::MaterialRef solid = mesh->materials[0];
  man->currentCoinModul = spot;
  Steps(15);  // 0.3 s: past the 0.2 s fade
  EXPECT_FLOAT_EQ(roof->alpha(), roof->fadedAlpha);
  ASSERT_NE(mesh->materials[0], solid) << "its own see-through copy, not the island's shared material";
  EXPECT_EQ(mesh->materials[0]->blend, eng::BlendMode::Transparent);
  EXPECT_FLOAT_EQ(mesh->materials[0]->color.w, roof->fadedAlpha);
  EXPECT_EQ(solid->blend, eng::BlendMode::Opaque);

  gm->gameObject().SetActive(false);  // a date is playing: the close-up sees the roof
  Steps(15);
  EXPECT_FLOAT_EQ(roof->alpha(), 1);
  EXPECT_EQ(mesh->materials[0], solid);
  gm->gameObject().SetActive(true);
  man->currentCoinModul = nullptr;
  Steps(15);
  EXPECT_FLOAT_EQ(roof->alpha(), 1);
}

}  // namespace
