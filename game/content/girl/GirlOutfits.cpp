/*
 * Builds the wardrobe's outfits as a list of named recipes: one closure makes an outfit's mesh,
 * another its materials. The list itself holds no geometry; a mesh is built when its closure is
 * called. Inside a recipe, pieces go into the current sub-mesh until NextSubMesh starts the next,
 * and the cloths listed after the recipe are matched to those sub-meshes by position, so adding or
 * moving a NextSubMesh call means changing the cloth list too. Layers that overlap on the body use
 * different inflate values, so that the outer one clears the inner one by a few millimetres.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "content/girl/GirlPalette.h"
#include "content/girl/GirlShape.h"
#include "content/girl/GirlWardrobe.h"
#include "eng/render/MeshBuilder.h"

namespace content::girl {

namespace {

using eng::Vec3;
using eng::Vec4;
namespace p = pastel;

// `name` is only the last part of the material's name; Outfit puts the outfit's name in front, so
// two outfits can both have a "Bow" in different colours.
struct Cloth_ {
  const char* name;
  Vec4 color;
  bool doubleSided = false;
};

// An outfit: `build` adds its pieces, calling NextSubMesh between the cloths it lists.
Wearable Outfit(std::string name, std::function<void(RigMeshBuilder&)> build, std::vector<Cloth_> cloths) {
  Wearable w;
  w.name = name;
  // Both closures capture by copy, because they live on in the list after Outfit has returned.
  w.mesh = [name, build] {
    RigMeshBuilder b;
    build(b);
    return b.Build(name, Channels::Outfit);
  };
  w.materials = [name, cloths] {
    std::vector<eng::MaterialRef> out;
    // Cloth shares materials by name alone, so "Suit_School_Bow" and "Suit_Swimsuit_Bow" stay
    // apart, while a repeated name inside one outfit would give the first colour twice.
    for (const Cloth_& c : cloths) out.push_back(Cloth(name + "_" + c.name, c.color, c.doubleSided));
    return out;
  };
  return w;
}

// For pieces that must not bend: the point is ignored and the whole piece follows one bone.
SkinRule Rigid(Bone bone) {
  return [bone](Vec3) { return Weights::Rigid(bone); };
}

// Shoulder straps: thin bands from the front of the chest over the shoulder to the back.
void AddStraps(RigMeshBuilder& b, float inflate, Vec4 color = {1, 1, 1, 1}) {
  for (float side : {-1.0f, 1.0f}) {
    // `inflate` pushes the path away from the body: forward at the chest, up at the top of the
    // shoulder, backward behind.
    std::vector<Vec3> path = {{side * 0.060f, 1.285f, 0.104f + inflate},
                              {side * 0.085f, 1.370f, 0.080f + inflate},
                              {side * 0.100f, 1.408f + inflate, 0.0f},
                              {side * 0.085f, 1.370f, -0.078f - inflate},
                              {side * 0.065f, 1.290f, -0.094f - inflate}};
    // Using the torso's own skin and shape rules makes the straps move with the cloth they lie on
    // when she bends or changes figure.
    b.Add(*Tube(path, [](float) { return 0.0075f; }, 8, true), eng::Mat4(1.0f), TorsoSkin, TorsoShape, color);
  }
}

// `height` multiplies the 0.06 m of a bare foot: 1.25 gives a shoe 0.075 m high before inflating.
// The underside stays where it is and the shoe grows upward.
void AddShoes(RigMeshBuilder& b, float height, float inflate = 0.010f) {
  for (float side : {-1.0f, 1.0f}) AddFoot(b, side, inflate, {1, 1, 1, 1}, height);
}

// A slab of 0.28 * 0.06 = 0.0168 m before inflating. Its inflate is 3 mm more than that of
// AddShoes, so it shows as a rim around and under the shoe.
void AddSoles(RigMeshBuilder& b, float inflate = 0.013f) {
  for (float side : {-1.0f, 1.0f}) AddFoot(b, side, inflate, {1, 1, 1, 1}, 0.28f);
}

std::vector<Wearable> MakeOutfits() {
  std::vector<Wearable> list;

  list.push_back(Outfit("Suit_Tshirt", [](RigMeshBuilder& b) {
    AddTorso(b, 0.011f, 0.98f, 1.40f);
    AddRounds(b, Round::Breast, 0.011f);
    AddRounds(b, Round::Shoulder, 0.011f);
    // A sleeve over the first 45% of the upper arm. The closed start lies inside the shoulder
    // round; the other end is left open for the arm.
    for (float side : {-1.0f, 1.0f}) AddLimb(b, Limb::UpperArm, side, 0.012f, 0.0f, 0.45f, true, false);
    b.NextSubMesh();
    // Reaches up to 1.00 while the shirt reaches down to 0.98, and lies 2 mm further out, so the
    // overlap shows shorts and no gap opens at the waist.
    AddTorso(b, 0.013f, kTorsoBottom, 1.0f);
    AddRounds(b, Round::Butt, 0.013f);
    for (float side : {-1.0f, 1.0f}) AddLimb(b, Limb::Thigh, side, 0.013f, 0.0f, 0.28f, true, false);
    b.NextSubMesh();
    AddShoes(b, 1.25f);
    b.NextSubMesh();
    AddSoles(b);
    // A heart on the chest.
    b.NextSubMesh();
    eng::MeshRef ball = eng::MeshBuilder::Sphere(0.018f, 10, 8);
    for (float side : {-1.0f, 1.0f})
      b.Add(*ball, glm::scale(glm::translate(eng::Mat4(1.0f), Vec3(side * 0.012f, 1.17f, 0.104f)), Vec3(1, 1, 0.35f)),
            TorsoSkin, TorsoShape);
    // Scaling applies first, then the half turn that points the cone down, then the move to the
    // chest. Together with the two flattened balls above it this makes the heart.
    b.Add(*eng::MeshBuilder::Cone(0.026f, 0.03f, 12),
          glm::scale(glm::rotate(glm::translate(eng::Mat4(1.0f), Vec3(0, 1.152f, 0.103f)), eng::kPi, Vec3(0, 0, 1)),
                     Vec3(1, 1, 0.3f)),
          TorsoSkin, TorsoShape);
  }, {{"Tee", p::kMint}, {"Shorts", p::kDenim}, {"Shoes", p::kWhite}, {"Soles", p::kPink}, {"Heart", p::kHotPink}}));

  list.push_back(Outfit("Suit_Sundress", [](RigMeshBuilder& b) {
    AddTorso(b, 0.010f, 1.0f, 1.305f);
    AddRounds(b, Round::Breast, 0.010f);
    // The skirt starts at 1.03, above the bodice's lower edge at 1.00, so the two overlap under
    // the ribbon.
    AddSkirt(b, {.top = 1.03f, .hem = 0.66f, .flare = 0.13f, .inflate = 0.012f, .pleats = 9, .pleatDepth = 0.008f});
    AddStraps(b, 0.004f);
    b.NextSubMesh();
    AddTorso(b, 0.017f, 1.035f, 1.065f);  // ribbon at the waist
    AddBow(b, glm::translate(eng::Mat4(1.0f), Vec3(0.05f, 1.05f, 0.1f)), 0.03f, TorsoSkin, TorsoShape);
    // Added to the ribbon's sub-mesh, so the shoes share its white and need no cloth of their own.
    AddShoes(b, 0.38f, 0.008f);
  }, {{"Dress", p::kButter, true}, {"Ribbon", p::kWhite}}));

  list.push_back(Outfit("Suit_Tracksuit", [](RigMeshBuilder& b) {
    AddTorso(b, 0.013f, 0.90f, 1.41f);
    AddRounds(b, Round::Breast, 0.013f);
    AddRounds(b, Round::Shoulder, 0.013f);
    for (float side : {-1.0f, 1.0f}) {
      // The pieces overlap at the joints so a bent elbow or knee opens no gap.
      AddLimb(b, Limb::UpperArm, side, 0.013f, 0.0f, 1.08f, true, false);
      AddLimb(b, Limb::LowerArm, side, 0.013f, -0.08f, 0.84f, false, false);
    }
    // The hood lying on the back.
    b.Add(*eng::MeshBuilder::Sphere(0.07f, 16, 10),
          glm::scale(glm::translate(eng::Mat4(1.0f), Vec3(0, 1.385f, -0.095f)), Vec3(1.35f, 0.6f, 0.75f)), Rigid(Bone::chest),
          TorsoShape);
    b.NextSubMesh();
    // The pants' top at 0.96 covers the hoodie's lower edge at 0.90, again 2 mm further out.
    AddTorso(b, 0.015f, kTorsoBottom, 0.96f);
    AddRounds(b, Round::Butt, 0.015f);
    for (float side : {-1.0f, 1.0f}) {
      AddLimb(b, Limb::Thigh, side, 0.015f, 0.0f, 1.08f, true, false);
      AddLimb(b, Limb::Shin, side, 0.015f, -0.08f, 0.86f, false, false);
    }
    b.NextSubMesh();
    for (float side : {-1.0f, 1.0f}) {
      // Begins exactly where the sleeve ends, at 0.84, with a radius 4 mm larger, which hides the
      // sleeve's open edge.
      AddLimb(b, Limb::LowerArm, side, 0.017f, 0.84f, 0.92f, false, false);  // cuffs
      AddLimb(b, Limb::Shin, side, 0.018f, 0.86f, 0.93f, false, false);
    }
    AddTorso(b, 0.016f, 1.395f, 1.415f);  // collar
    b.NextSubMesh();
    AddShoes(b, 1.3f);
    b.NextSubMesh();
    AddSoles(b);
  }, {{"Hoodie", p::kLilac}, {"Pants", {0.66f, 0.56f, 0.95f, 1}}, {"Trim", p::kWhite}, {"Shoes", p::kHotPink},
      {"Soles", p::kWhite}}));

  list.push_back(Outfit("Suit_Evening", [](RigMeshBuilder& b) {
    AddTorso(b, 0.010f, 1.0f, 1.30f);
    AddRounds(b, Round::Breast, 0.010f);
    AddSkirt(b, {.top = 1.03f, .hem = 0.28f, .flare = 0.19f, .inflate = 0.012f, .pleats = 11, .pleatDepth = 0.012f});
    b.NextSubMesh();
    AddTorso(b, 0.016f, 1.03f, 1.05f);  // belt
    // In the belt's sub-mesh, so the shoes come out gold as well.
    AddShoes(b, 0.85f, 0.007f);
    // A sparkle on the belt.
    b.Add(*eng::MeshBuilder::Sphere(0.018f, 12, 8), glm::translate(eng::Mat4(1.0f), Vec3(0, 1.04f, 0.104f)), TorsoSkin,
          TorsoShape);
  }, {{"Gown", p::kRose, true}, {"Gold", p::kGold}}));

  list.push_back(Outfit("Suit_Swimsuit", [](RigMeshBuilder& b) {
    AddTorso(b, 0.006f, kTorsoBottom, 1.29f);
    AddRounds(b, Round::Breast, 0.006f);
    AddRounds(b, Round::Butt, 0.006f);
    AddStraps(b, 0.002f);
    b.NextSubMesh();
    AddTorso(b, 0.012f, 0.90f, 0.93f);  // a frill at the hips
    for (float side : {-1.0f, 1.0f}) AddFoot(b, side, 0.004f, {1, 1, 1, 1}, 0.18f);  // flip-flops
    b.NextSubMesh();
    // The bow keeps stiff on the chest bone but still takes its figure changes from the torso, so
    // it is not swallowed when the body under it grows.
    AddBow(b, glm::translate(eng::Mat4(1.0f), Vec3(0, 1.265f, 0.118f)), 0.022f, Rigid(Bone::chest), TorsoShape);
  }, {{"Suit", p::kCoral}, {"Frill", p::kAqua}, {"Bow", p::kWhite}}));

  list.push_back(Outfit("Suit_School", [](RigMeshBuilder& b) {
    AddTorso(b, 0.011f, 0.98f, 1.41f);
    AddRounds(b, Round::Breast, 0.011f);
    AddRounds(b, Round::Shoulder, 0.011f);
    for (float side : {-1.0f, 1.0f}) AddLimb(b, Limb::UpperArm, side, 0.012f, 0.0f, 0.5f, true, false);
    b.NextSubMesh();
    AddTorso(b, 0.018f, 1.355f, 1.405f);  // sailor collar
    // A band at the end of each sleeve: both stop at 0.5, and the band is 4 mm further out.
    for (float side : {-1.0f, 1.0f}) AddLimb(b, Limb::UpperArm, side, 0.016f, 0.44f, 0.5f, false, false);
    AddSkirt(b, {.top = 1.01f, .hem = 0.70f, .flare = 0.09f, .inflate = 0.012f, .pleats = 18, .pleatDepth = 0.011f});
    b.NextSubMesh();
    AddBow(b, glm::translate(eng::Mat4(1.0f), Vec3(0, 1.325f, 0.118f)), 0.032f, Rigid(Bone::chest), TorsoShape);
    b.NextSubMesh();
    for (float side : {-1.0f, 1.0f}) AddLimb(b, Limb::Shin, side, 0.006f, 0.12f, 0.96f, false, false);  // socks
    b.NextSubMesh();
    AddShoes(b, 1.15f);
  }, {{"Blouse", p::kWhite}, {"Navy", p::kNavy, true}, {"Bow", p::kRed}, {"Socks", p::kWhite}, {"Shoes", p::kBrown}}));

  return list;
}

}  // namespace

const std::vector<Wearable>& Outfits() {
  // Made once, on the first call. Later calls return the same list, so references to its entries
  // stay good while the program runs.
  static const std::vector<Wearable> list = MakeOutfits();
  return list;
}

}  // namespace content::girl
