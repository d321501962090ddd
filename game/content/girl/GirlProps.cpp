/*
 * Models the things a girl holds, plays or wears besides her outfits. Hand-held props and
 * instruments are rigid meshes, each put on its own hidden child object of a hand or chest bone by
 * AddProps. The roller skates and the umbrella are instead Wearables, built in the rest pose
 * around her body and tied to her bones. In both cases materials are matched to sub-meshes by
 * order, so the NextSubMesh calls in a mesh function and the material list given for it must
 * change together.
 */
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "content/girl/GirlPalette.h"
#include "content/girl/GirlShape.h"
#include "content/girl/GirlWardrobe.h"
#include "eng/core/GameObject.h"
#include "eng/render/MeshBuilder.h"
#include "eng/render/Renderer.h"

namespace content::girl {

namespace {

using eng::Mat4;
using eng::Vec2;
using eng::Vec3;
using eng::Vec4;
using eng::MeshBuilder::Merger;
namespace p = pastel;

float Deg(float d) { return d * eng::kDeg2Rad; }
Mat4 T(Vec3 at) { return glm::translate(Mat4(1.0f), at); }
// Scales about the mesh's own origin first, then moves, so `at` is not scaled.
Mat4 TS(Vec3 at, Vec3 scale) { return glm::scale(T(at), scale); }
// Turns the mesh about its own origin, then moves it; `at` is in the prop's unturned axes.
Mat4 TR(Vec3 at, float degrees, Vec3 axis) { return glm::rotate(T(at), Deg(degrees), axis); }

// A hidden prop under `bone`, one material per sub-mesh of `mesh`.
eng::GameObject* Prop(const char* name, eng::Transform& bone, Vec3 at, Vec3 euler, eng::MeshRef mesh,
                      std::vector<eng::MaterialRef> materials) {
  eng::GameObject* go = eng::GameObject::Create(name, &bone);
  go->transform().SetLocalPosition(at);
  go->transform().SetLocalRotation(eng::QuatFromEuler(euler));
  auto* r = go->AddComponent<eng::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->materials = std::move(materials);
  r->batchable = false;
  go->SetActive(false);
  return go;
}

eng::MaterialRef GlassMaterial() {
  static eng::MaterialRef m = eng::MakeMaterial({.name = "PropGlass", .color = {0.80f, 0.95f, 1.0f, 0.38f},
                                                 .blend = eng::BlendMode::Transparent, .rimStrength = 0.9f});
  return m;
}

eng::MeshRef WineGlass() {
  Merger m;
  // Outline from the axis outward and up, as radius and height: foot, thin stem from 0.012 to
  // 0.075, then the bowl, which is widest at 0.12.
  m.Add(*eng::MeshBuilder::Lathe({{0, 0}, {0.032f, 0.0f}, {0.032f, 0.006f}, {0.005f, 0.012f}, {0.005f, 0.075f},
                                  {0.028f, 0.09f}, {0.038f, 0.12f}, {0.036f, 0.15f}, {0.033f, 0.16f}},
                                 18));
  m.NextSubMesh();
  // The drink stays inside the bowl, for instance radius 0.033 against about 0.038 at its widest,
  // and closes with a flat surface at 0.13. It has its own sub-mesh because the glass around it is
  // transparent.
  m.Add(*eng::MeshBuilder::Lathe({{0, 0.082f}, {0.026f, 0.092f}, {0.033f, 0.115f}, {0.032f, 0.13f}, {0, 0.13f}}, 16));
  return m.Build();
}

eng::MeshRef SaxophoneMesh() {
  Merger m;
  // Body: a J of brass, the bell turned up and forward.
  std::vector<Vec3> path = {{0, 0.30f, 0}, {0, 0.10f, 0.0f}, {0, -0.10f, 0.01f}, {0.0f, -0.19f, 0.05f}, {0, -0.15f, 0.11f},
                            {0, -0.06f, 0.13f}};
  // The radius grows with the square of t from 0.018 to 0.038, slow at first, and so nearly meets
  // the bell's opening radius of 0.04.
  m.Add(*Tube(path, [](float t) { return 0.018f + 0.02f * t * t; }, 14, false));
  m.Add(*eng::MeshBuilder::Lathe({{0.04f, 0}, {0.06f, 0.05f}, {0.075f, 0.07f}}, 18), TR({0, -0.07f, 0.13f}, 0, {1, 0, 0}));
  m.NextSubMesh();
  // Six keys down the front of the body, from 0.22 to -0.08 in steps of 0.06, each turned to face
  // forward.
  for (int k = 0; k < 6; ++k)
    m.Add(*eng::MeshBuilder::Cylinder(0.009f, 0.006f, 10), TR({0.0f, 0.22f - 0.06f * static_cast<float>(k), 0.02f}, 90, {1, 0, 0}));
  m.Add(*eng::MeshBuilder::Cylinder(0.007f, 0.06f, 8), TR({0, 0.33f, -0.02f}, -40, {1, 0, 0}));
  return m.Build();
}

eng::MeshRef ViolinMesh() {
  Merger m;
  eng::MeshRef ball = eng::MeshBuilder::Sphere(1.0f, 18, 10);
  // The body is two flattened balls that overlap between heights 0.045 and 0.09, which leaves a
  // waist between them.
  m.Add(*ball, TS({0, 0.0f, 0}, {0.10f, 0.09f, 0.03f}));
  m.Add(*ball, TS({0, 0.12f, 0}, {0.08f, 0.075f, 0.03f}));
  m.NextSubMesh();
  m.Add(*eng::MeshBuilder::Box({0.025f, 0.24f, 0.02f}), T({0, 0.27f, 0.015f}));
  m.Add(*eng::MeshBuilder::Sphere(0.018f, 10, 8), T({0, 0.40f, 0.015f}));
  m.Add(*eng::MeshBuilder::Box({0.03f, 0.05f, 0.01f}), T({0, -0.02f, 0.032f}));
  return m.Build();
}

eng::MeshRef BowMesh() {
  Merger m;
  // The stick runs from -0.05 to 0.57, so the origin, which is put in the hand, lies near its
  // lower end beside the frog.
  m.Add(*eng::MeshBuilder::Cylinder(0.004f, 0.62f, 6), T({0, 0.26f, 0}));
  m.NextSubMesh();
  m.Add(*eng::MeshBuilder::Box({0.018f, 0.05f, 0.022f}), T({0, -0.03f, 0.0f}));
  return m.Build();
}

eng::MeshRef GuitarMesh() {
  Merger m;
  eng::MeshRef ball = eng::MeshBuilder::Sphere(1.0f, 20, 12);
  m.Add(*ball, TS({0, -0.06f, 0}, {0.17f, 0.15f, 0.05f}));
  m.Add(*ball, TS({0, 0.11f, 0}, {0.13f, 0.11f, 0.05f}));
  m.NextSubMesh();
  // The neck starts at 0.18, inside the upper ball that reaches 0.22, so no gap shows where they
  // join.
  m.Add(*eng::MeshBuilder::Box({0.045f, 0.40f, 0.025f}), T({0, 0.38f, 0.02f}));
  m.Add(*eng::MeshBuilder::RoundedBox({0.07f, 0.09f, 0.025f}, 0.01f, 2), T({0, 0.61f, 0.02f}));
  m.Add(*eng::MeshBuilder::Cylinder(0.045f, 0.01f, 16), TR({0, 0.0f, 0.05f}, 90, {1, 0, 0}));
  return m.Build();
}

eng::MeshRef GolfClubMesh() {
  Merger m;
  // The origin is the top of the shaft and the club hangs down from it to the head at -0.83, so
  // placing the origin at the grip places the whole club.
  m.Add(*eng::MeshBuilder::Cylinder(0.007f, 0.82f, 8), T({0, -0.41f, 0}));
  m.NextSubMesh();
  m.Add(*eng::MeshBuilder::RoundedBox({0.03f, 0.035f, 0.1f}, 0.01f, 2), T({0, -0.83f, 0.03f}));
  m.Add(*eng::MeshBuilder::Cylinder(0.012f, 0.12f, 8), T({0, -0.04f, 0}));
  return m.Build();
}

// ---- shoes and the umbrella: skinned to the girl's own bones ----

std::vector<eng::MaterialRef> Materials(const std::string& name, std::vector<Vec4> colors, bool doubleSided = false) {
  std::vector<eng::MaterialRef> out;
  // Numbers the cloths in order, such as "Umbrella_0" and "Umbrella_1". The order of `colors` must
  // be that of the sub-meshes.
  for (size_t i = 0; i < colors.size(); ++i) out.push_back(Cloth(name + "_" + std::to_string(i), colors[i], doubleSided));
  return out;
}

eng::MeshRef SkatesMesh() {
  RigMeshBuilder b;
  for (float side : {-1.0f, 1.0f}) {
    // A boot 1.5 * 0.06 = 0.09 m high before inflating, joined by the cuff below, which covers the
    // last fifth of the shin.
    AddFoot(b, side, 0.014f, {1, 1, 1, 1}, 1.5f);
    AddLimb(b, Limb::Shin, side, 0.014f, 0.80f, 1.0f, false, false);
  }
  b.NextSubMesh();
  for (float side : {-1.0f, 1.0f}) {
    Bone foot = side > 0 ? Bone::foot_R : Bone::foot_L;
    Vec3 c = FootCenter(side);
    // The plate takes x and z from the foot, but its height is a fixed one in the rest pose;
    // moving the foot bone up or down would not move it.
    b.AddRigid(*eng::MeshBuilder::RoundedBox({0.09f, 0.03f, 0.23f}, 0.012f, 2), T({c.x, -0.03f, c.z}), foot);
  }
  b.NextSubMesh();
  for (float side : {-1.0f, 1.0f}) {
    Bone foot = side > 0 ? Bone::foot_R : Bone::foot_L;
    Vec3 c = FootCenter(side);
    // Four wheels a foot: two rows 0.15 m apart, each with a pair 0.064 m apart. The quarter turn
    // about z lays the axles crosswise.
    for (float along : {-0.075f, 0.075f})
      for (float across : {-0.032f, 0.032f})
        b.AddRigid(*eng::MeshBuilder::Cylinder(0.037f, 0.022f, 14),
                   TR({c.x + across, -0.112f, c.z + along}, 90, {0, 0, 1}), foot);
  }
  return b.Build("PatinShose", Channels::None);
}

eng::MeshRef UmbrellaMesh() {
  RigMeshBuilder b;
  // The same offset from the wrist as the right palm's centre in AddHands, so the shaft passes
  // through the palm.
  const Vec3 hand = RestPosition(Bone::hand_R) + Vec3(0.004f, -0.044f, 0.004f);
  const float length = 0.78f;
  // In the rest pose the umbrella points down from the hand; raising the arm turns it over.
  const Vec3 tip = hand + Vec3(0, -length, 0);
  // The canopy opens back toward the hand: over her head once the arm is up.
  for (int panel = 0; panel < 2; ++panel) {
    // The first pass takes wedges 0, 2, 4, 6 and the second 1, 3, 5, 7, one sub-mesh each, which
    // gives the alternating colours. The NextSubMesh after the second pass opens the third one for
    // the shaft and handle.
    for (int k = panel; k < 8; k += 2) {
      eng::Mesh wedge;
      constexpr int kSteps = 8, kArc = 6;
      for (int i = 0; i <= kSteps; ++i) {
        float s = static_cast<float>(i) / kSteps;
        // `s` runs from the tip to the rim along a quarter ellipse: halfway the canopy is about
        // 0.34 wide and 0.06 deep, at the rim 0.48 and 0.20.
        float radius = 0.48f * std::sin(s * eng::kPi * 0.5f);
        float lift = 0.20f * (1 - std::cos(s * eng::kPi * 0.5f));
        for (int j = 0; j <= kArc; ++j) {
          // Each wedge spans 45 degrees. The last column of one has the angle of the first column
          // of the next, so neighbours meet at the rib.
          float a = Deg(45.0f * (static_cast<float>(k) + static_cast<float>(j) / kArc));
          // Draws the cloth in between the ribs, by up to 6% at the middle of the rim (0.48
          // becomes about 0.451). At the ribs the sine is zero, so the joints stay closed.
          float scallop = 1 - 0.06f * std::sin(static_cast<float>(j) / kArc * eng::kPi) * s * s;
          wedge.positions.push_back(tip + Vec3(std::sin(a) * radius * scallop, lift, std::cos(a) * radius * scallop));
        }
      }
      for (int i = 0; i < kSteps; ++i)
        for (int j = 0; j < kArc; ++j) {
          // A row holds kArc + 1 = 7 points: i = 1, j = 2 gives 9, and the point below it in the
          // next row is 16.
          auto i00 = static_cast<std::uint32_t>(i * (kArc + 1) + j);
          std::uint32_t i01 = i00 + 1, i10 = i00 + kArc + 1, i11 = i10 + 1;
          wedge.indices.insert(wedge.indices.end(), {i00, i10, i11, i00, i11, i01});
        }
      // Each wedge is its own mesh here, so normals are not smoothed across a rib and the panels
      // keep a crease.
      wedge.RecalculateNormals();
      b.AddRigid(wedge, Mat4(1.0f), Bone::hand_R);
    }
    b.NextSubMesh();
  }
  b.AddRigid(*eng::MeshBuilder::Cylinder(0.009f, length, 8), T(hand + Vec3(0, -length * 0.5f, 0)), Bone::hand_R);
  b.AddRigid(*eng::MeshBuilder::Sphere(0.02f, 10, 8), T(tip + Vec3(0, -0.01f, 0)), Bone::hand_R);
  // The crook of the handle.
  b.AddRigid(*eng::MeshBuilder::Torus(0.03f, 0.009f, 14, 6), TR(hand + Vec3(0, 0.02f, 0.03f), 90, {0, 0, 1}), Bone::hand_R);
  return b.Build("Umbrella", Channels::None);
}

}  // namespace

const Wearable& RollerSkates() {
  // Colours in sub-mesh order: boots, plates, wheels.
  static const Wearable w{"PatinShose", SkatesMesh, [] { return Materials("PatinShose", {p::kMint, p::kWhite, p::kHotPink}); }};
  return w;
}

const Wearable& Umbrella() {
  // Double-sided because the canopy is a single layer of triangles and is also seen from below.
  static const Wearable w{"Umbrella", UmbrellaMesh,
                          [] { return Materials("Umbrella", {p::kPink, p::kWhite, p::kLilac}, /*doubleSided=*/true); }};
  return w;
}

Props AddProps(eng::Transform& rightHand, eng::Transform& leftHand, eng::Transform& chest) {
  // Measured in the hand bone's own space. Both hands use it, each prop adding its own small
  // offset; the saxophone and the guitar hang from the chest instead and do not follow the hands.
  const Vec3 grip{0.004f, -0.05f, 0.01f};  // the middle of the closed hand, from the wrist
  Props props;
  props.Glass = Prop("Glass", rightHand, grip + Vec3(0, -0.04f, 0.02f), {0, 0, 0}, WineGlass(),
                     {GlassMaterial(), Cloth("Drink", p::kHotPink)});
  props.Saxophone = Prop("Saxophone", chest, {0.04f, -0.16f, 0.17f}, {-8, 0, 12}, SaxophoneMesh(),
                         {Cloth("Brass", p::kGold), Cloth("Keys", p::kWhite)});
  props.Violon = Prop("Violon", leftHand, grip + Vec3(0, 0.0f, 0.04f), {90, 0, 0}, ViolinMesh(),
                      {Cloth("ViolinBody", {0.85f, 0.45f, 0.30f, 1}), Cloth("ViolinNeck", {0.30f, 0.18f, 0.14f, 1})});
  props.ViolonStick = Prop("ViolonStick", rightHand, grip, {90, 0, 0}, BowMesh(),
                           {Cloth("BowStick", p::kBrown), Cloth("BowFrog", p::kWhite)});
  props.Giutar = Prop("Giutar", chest, {0.02f, -0.18f, 0.16f}, {0, 0, -35}, GuitarMesh(),
                      {Cloth("GuitarBody", p::kPink), Cloth("GuitarNeck", p::kBrown)});
  props.GolfStick = Prop("GolfStick", rightHand, grip, {0, 0, 0}, GolfClubMesh(),
                         {Cloth("ClubShaft", {0.8f, 0.82f, 0.88f, 1}), Cloth("ClubHead", p::kNavy)});
  return props;
}

}  // namespace content::girl
