/*
 * Assembles a jointed human figure from simple primitives and hangs his props, animator and ground
 * shadow on him. Body and Head pour coloured parts into one RigMeshBuilder, placing limbs and head
 * from the skeleton's rest positions, and the resulting mesh is built once and shared by later
 * figures. Each call to BuildManModel still makes its own skeleton, renderer, props and animator
 * component. The skeleton has to exist before the props, because most of them are parented to a
 * hand bone. Body and props draw with one shared material and take their different colours from
 * the parts themselves.
 */
#include "content/base/ManModel.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "content/base/DateClips.h"
#include "content/girl/GirlPalette.h"
#include "content/girl/GirlShape.h"
#include "content/girl/RigMeshBuilder.h"
#include "eng/anim/Animator.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/render/BlobShadow.h"
#include "eng/render/MeshBuilder.h"
#include "eng/render/Renderer.h"
#include "eng/render/SkinnedMeshRenderer.h"

namespace content::base {

namespace {

using content::girl::Bone;
using content::girl::RigMeshBuilder;
using content::girl::Weights;
using eng::Mat4;
using eng::Vec3;
using eng::Vec4;

constexpr Vec4 kSkin{0.96f, 0.76f, 0.62f, 1};
constexpr Vec4 kShirt{0.30f, 0.74f, 0.80f, 1};
constexpr Vec4 kShirtDots{1.0f, 0.92f, 0.62f, 1};
constexpr Vec4 kShorts{0.94f, 0.86f, 0.66f, 1};
constexpr Vec4 kHair{0.28f, 0.18f, 0.14f, 1};
constexpr Vec4 kShoe{0.98f, 0.98f, 1.0f, 1};
constexpr Vec4 kSole{0.36f, 0.40f, 0.60f, 1};
constexpr Vec4 kInk{0.16f, 0.10f, 0.12f, 1};
constexpr Vec4 kCheek{1.0f, 0.56f, 0.56f, 1};

// T, TS and TRS build part placements: scale acts first, then rotation, then translation, so a
// part is stretched along its own axes before it is turned. The euler angles are in degrees.
Mat4 T(Vec3 at) { return glm::translate(Mat4(1.0f), at); }
Mat4 TS(Vec3 at, Vec3 s) { return glm::scale(T(at), s); }
Mat4 TRS(Vec3 at, Vec3 euler, Vec3 s) { return glm::scale(T(at) * glm::mat4_cast(eng::QuatFromEuler(euler)), s); }

Vec3 Rest(Bone b) { return content::girl::RestPosition(b); }

// Weights along a limb from `a` (its joint) to `b` (the next): the near end bends with the
// parent, the far end with the child.
content::girl::SkinRule Along(Bone parent, Bone bone, Bone child) {
  // The returned rule captures both rest positions by value, so it stays valid after this call.
  // The two joints must not coincide at rest, or the division by the squared length below breaks
  // down.
  const Vec3 a = Rest(bone), b = Rest(child);
  return [=](Vec3 p) {
    const Vec3 d = b - a;
    // t is the point's position projected on the bone: 0 at its own joint, 1 at the next, and
    // below 0 or above 1 beyond them.
    const float t = glm::dot(p - a, d) / glm::dot(d, d);
    // At the joint itself (t = 0) parent and bone share the vertex half and half. By t = 0.12 the
    // bone holds it fully, which is also where the second blend starts from, so there is no seam
    // between the two ranges.
    if (t < 0.12f) return Weights::Blend(parent, bone, content::girl::SmoothStep(-0.12f, 0.12f, t));
    return Weights::Blend(bone, child, content::girl::SmoothStep(0.85f, 1.1f, t));
  };
}

// Adds a tapered tube covering the stretch `from`..`to` of a bone, as fractions of its length;
// values outside 0..1 run past the joints. r0 and r1 are the radii at the two joints, not at the
// ends of the tube.
void Limb(RigMeshBuilder& m, Bone parent, Bone bone, Bone child, float r0, float r1, Vec4 colour, float from = 0,
          float to = 1) {
  const Vec3 a = Rest(bone), b = Rest(child);
  const Vec3 p0 = a + (b - a) * from, p1 = a + (b - a) * to;
  // The tube's own t is mapped back to a fraction of the whole bone. The shorts leg (0.098 to
  // 0.09, ending at 0.62) therefore finishes at about 0.095, and shortening a piece never changes
  // its taper.
  auto tube = content::girl::Tube({p0, p1}, [=](float t) { return r0 + (r1 - r0) * (from + (to - from) * t); }, 14, true);
  // The weights are measured on the whole bone whatever part the tube covers, so cloth and the
  // skin beneath it bend together.
  m.Add(*tube, Mat4(1.0f), Along(parent, bone, child), {}, colour);
}

void Body(RigMeshBuilder& m) {
  // Torso: a broad chest over a straight waist, in the shirt; the shorts below.
  std::vector<content::girl::Ring> shirt = {
      {{0, 0.93f, 0}, {1, 0, 0}, {0, 0, 1}, 0.175f, 0.13f},  {{0, 1.02f, 0.005f}, {1, 0, 0}, {0, 0, 1}, 0.18f, 0.135f},
      {{0, 1.16f, 0.01f}, {1, 0, 0}, {0, 0, 1}, 0.2f, 0.14f}, {{0, 1.30f, 0.0f}, {1, 0, 0}, {0, 0, 1}, 0.215f, 0.13f},
      {{0, 1.39f, 0}, {1, 0, 0}, {0, 0, 1}, 0.19f, 0.11f},    {{0, 1.43f, 0}, {1, 0, 0}, {0, 0, 1}, 0.08f, 0.07f},
      {{0, 1.435f, 0}, {1, 0, 0}, {0, 0, 1}, 0, 0},
  };
  // The shirt's lowest ring sits at 0.93, inside the shorts, which reach up to 0.97 and are
  // slightly wider there (0.182 against 0.175 to 0.18). Keep that overlap when changing either
  // outline, or a gap can open at the waist.
  m.Add(*content::girl::RingSurface(shirt, 20), Mat4(1.0f), content::girl::TorsoSkin, {}, kShirt);
  // The dots are flattened spheres sunk into the shirt front. They use the same skin rule as the
  // shirt, so they stay on the cloth when the torso bends.
  for (Vec3 dot : {Vec3{0.09f, 1.25f, 0.13f}, Vec3{-0.11f, 1.08f, 0.135f}, Vec3{0.02f, 0.99f, 0.13f},
                   Vec3{-0.06f, 1.33f, 0.115f}, Vec3{0.14f, 1.05f, 0.11f}})
    m.Add(*eng::MeshBuilder::Sphere(0.026f, 8, 6), TS(dot, {1, 1, 0.4f}), content::girl::TorsoSkin, {}, kShirtDots);
  std::vector<content::girl::Ring> shorts = {
      {{0, 0.80f, 0}, {1, 0, 0}, {0, 0, 1}, 0.0f, 0.0f},    {{0, 0.80f, 0}, {1, 0, 0}, {0, 0, 1}, 0.15f, 0.115f},
      {{0, 0.88f, 0}, {1, 0, 0}, {0, 0, 1}, 0.185f, 0.14f}, {{0, 0.96f, 0}, {1, 0, 0}, {0, 0, 1}, 0.182f, 0.137f},
      {{0, 0.97f, 0}, {1, 0, 0}, {0, 0, 1}, 0, 0},
  };
  // The zero-radius rings at both ends close the shorts; the first shares its height with the
  // next, which makes a flat underside.
  m.Add(*content::girl::RingSurface(shorts, 20), Mat4(1.0f), content::girl::TorsoSkin, {}, kShorts);
  // Side -1 is the left and 1 the right. Positions come from the bones' rest places, so nothing
  // has to be mirrored by hand.
  for (float side : {-1.0f, 1.0f}) {
    const Bone up = side < 0 ? Bone::upperLeg_L : Bone::upperLeg_R;
    const Bone low = side < 0 ? Bone::lowerLeg_L : Bone::lowerLeg_R;
    const Bone foot = side < 0 ? Bone::foot_L : Bone::foot_R;
    const Bone arm = side < 0 ? Bone::upperArm_L : Bone::upperArm_R;
    const Bone fore = side < 0 ? Bone::lowerArm_L : Bone::lowerArm_R;
    const Bone hand = side < 0 ? Bone::hand_L : Bone::hand_R;
    Limb(m, Bone::hips, up, low, 0.098f, 0.09f, kShorts, 0, 0.62f);  // shorts leg
    // Skin starts at 0.55 while the shorts leg ends at 0.62, so the two overlap and no gap shows
    // at the hem. It runs on to 1.02 to meet the lower leg past the knee. The sleeve and arm below
    // follow the same pattern with 0.4 and 0.45.
    Limb(m, Bone::hips, up, low, 0.07f, 0.058f, kSkin, 0.55f, 1.02f);
    Limb(m, up, low, foot, 0.058f, 0.045f, kSkin);
    Limb(m, Bone::chest, arm, fore, 0.075f, 0.07f, kShirt, 0, 0.45f);  // short sleeve
    Limb(m, Bone::chest, arm, fore, 0.052f, 0.046f, kSkin, 0.4f, 1.02f);
    Limb(m, arm, fore, hand, 0.045f, 0.036f, kSkin);
    const Vec3 h = Rest(hand);
    m.AddRigid(*eng::MeshBuilder::Sphere(0.05f, 12, 8), TS(h + Vec3{0, -0.04f, 0.01f}, {0.8f, 1.1f, 0.9f}), hand, kSkin);
    // Sneakers: white uppers on blue soles.
    const Vec3 f = Rest(foot);
    m.AddRigid(*eng::MeshBuilder::RoundedBox({0.11f, 0.08f, 0.25f}, 0.04f), T(f + Vec3{0, -0.035f, 0.05f}), foot, kShoe);
    // The sole is a little wider and longer than the upper, so its colour shows as a rim around
    // the shoe.
    m.AddRigid(*eng::MeshBuilder::RoundedBox({0.115f, 0.03f, 0.26f}, 0.012f), T(f + Vec3{0, -0.07f, 0.05f}), foot, kSole);
  }
}

void Head(RigMeshBuilder& m) {
  const Vec3 neck = Rest(Bone::neck), head = Rest(Bone::head);
  // Running from -0.2 to 1.2 buries both ends of the neck, in the chest and in the head, so the
  // joins stay covered when the head turns.
  Limb(m, Bone::chest, Bone::neck, Bone::head, 0.062f, 0.058f, kSkin, -0.2f, 1.2f);
  // c is the centre of the skull, and the jaw, hair and face are placed relative to it. Moving c
  // moves the whole head, but resizing the skull means refitting the face depths.
  const Vec3 c = head + Vec3{0, 0.125f, 0.01f};
  m.AddRigid(*eng::MeshBuilder::Sphere(0.135f, 24, 16), TS(c, {0.95f, 1.05f, 1.0f}), Bone::head, kSkin);
  // A square jaw, ears, short tousled hair swept up at the front.
  m.AddRigid(*eng::MeshBuilder::RoundedBox({0.2f, 0.1f, 0.2f}, 0.05f), T(c + Vec3{0, -0.07f, 0.015f}), Bone::head, kSkin);
  for (float s : {-1.0f, 1.0f})
    m.AddRigid(*eng::MeshBuilder::Sphere(0.035f, 10, 8), TS(c + Vec3{0.128f * s, -0.01f, -0.01f}, {0.5f, 1, 0.8f}), Bone::head, kSkin);
  // The cap is larger than the skull (0.145 against 0.135) but flattened and shifted back, so it
  // covers the crown and leaves the face bare.
  m.AddRigid(*eng::MeshBuilder::Sphere(0.145f, 24, 12), TRS(c + Vec3{0, 0.045f, -0.025f}, {-12, 0, 0}, {1.0f, 0.72f, 1.02f}),
             Bone::head, kHair);
  // Five tufts run from x = -0.08 to 0.08. Every second one sits 1 cm higher, and each leans
  // outward by x * 80 degrees, up to 6.4 at the ends.
  for (int i = 0; i < 5; ++i) {
    const float x = -0.08f + 0.04f * float(i);
    m.AddRigid(*eng::MeshBuilder::Sphere(0.045f, 10, 8), TRS(c + Vec3{x, 0.11f + 0.01f * float(i % 2), 0.08f}, {-30, 0, x * 80}, {1, 0.7f, 1.2f}),
               Bone::head, kHair);
  }
  // Face: dark eyes with a shine, brows, a broad smile, rosy cheeks.
  for (float s : {-1.0f, 1.0f}) {
    // The skull's surface lies near z = 0.125 here, and the flattened eye reaches 0.122 + 0.0095 =
    // 0.1315, so only a shallow front stands out.
    const Vec3 eye = c + Vec3{0.048f * s, 0.01f, 0.122f};
    m.AddRigid(*eng::MeshBuilder::Sphere(0.019f, 10, 8), TS(eye, {1, 1.25f, 0.5f}), Bone::head, kInk);
    // The shine's x offset is not multiplied by s: both eyes catch the light on the same side.
    m.AddRigid(*eng::MeshBuilder::Sphere(0.006f, 6, 4), T(eye + Vec3{0.006f, 0.009f, 0.008f}), Bone::head, {1, 1, 1, 1});
    m.AddRigid(*eng::MeshBuilder::RoundedBox({0.045f, 0.011f, 0.012f}, 0.005f),
               TRS(c + Vec3{0.05f * s, 0.05f, 0.124f}, {0, 0, -8 * s}, {1, 1, 1}), Bone::head, kHair);
    m.AddRigid(*eng::MeshBuilder::Sphere(0.02f, 8, 6), TS(c + Vec3{0.078f * s, -0.03f, 0.108f}, {1, 0.6f, 0.3f}), Bone::head,
               kCheek);
  }
  m.AddRigid(*eng::MeshBuilder::Sphere(0.018f, 8, 6), TS(c + Vec3{0, -0.015f, 0.135f}, {1, 0.9f, 0.9f}), Bone::head, kSkin);
  // The scale acts before the 90 degree turn, so the 0.45 on z ends up reducing the mouth's
  // height, not its depth.
  m.AddRigid(*eng::MeshBuilder::Torus(0.032f, 0.007f, 16, 6), TRS(c + Vec3{0, -0.045f, 0.118f}, {90, 0, 0}, {1, 1, 0.45f}),
             Bone::head, kInk);
  (void)neck;
}

// One instance serves the body and every prop, so changing it at run time recolours them all.
eng::MaterialRef ManMaterial() {
  static eng::MaterialRef m = eng::MakeMaterial({.name = "Man", .color = {1, 1, 1, 1}, .rimStrength = 0.4f});
  return m;
}

// Makes a hidden object with one mesh. Position and rotation are in the parent's space, so a prop
// on a hand follows that bone and also takes on the model's scale.
eng::GameObject* Prop(const char* name, eng::Transform& parent, Vec3 at, Vec3 euler, eng::MeshRef mesh) {
  eng::GameObject* go = eng::GameObject::Create(name, &parent);
  go->transform().SetLocalPosition(at);
  go->transform().SetLocalRotation(eng::QuatFromEuler(euler));
  auto* r = go->AddComponent<eng::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->materials = {ManMaterial()};
  r->batchable = false;
  go->SetActive(false);
  return go;
}

// Bakes the parts into a single mesh, so a prop needs only one renderer and one material.
eng::MeshRef Merge(const std::function<void(eng::MeshBuilder::Merger&)>& build) {
  eng::MeshBuilder::Merger m;
  build(m);
  return m.Build();
}

ManProps Props(eng::Transform& handR, eng::Transform& handL, eng::Transform& root) {
  using eng::MeshBuilder::Merger;
  ManProps p;
  p.Fish_Rop = Prop("Fish_Rop", handR, {0, -0.06f, 0.02f}, {120, 0, 0}, Merge([](Merger& m) {
                      m.Add(*eng::MeshBuilder::Cylinder(0.012f, 1.9f, 8), T({0, 0.8f, 0}), {0.55f, 0.36f, 0.22f, 1});
                      m.Add(*eng::MeshBuilder::Cylinder(0.03f, 0.05f, 12), TRS({0.03f, 0.05f, 0}, {0, 0, 90}, {1, 1, 1}),
                            {0.8f, 0.8f, 0.85f, 1});
                      // The line is centred on the rod's upper end, 0.8 + 1.9 / 2 = 1.75.
                      // glm::rotate takes radians, so 0.4 is about 23 degrees, unlike the degrees
                      // used by TRS.
                      m.Add(*eng::MeshBuilder::Cylinder(0.004f, 1.2f, 4), T({0, 1.75f + 0.0f, 0.0f}) * glm::rotate(Mat4(1), 0.4f, Vec3{1, 0, 0}),
                            {1, 1, 1, 1});
                    }));
  // An empty child of the rod, so the point moves with the rod in his hand.
  p.rodTip = &eng::GameObject::Create("RodTip", &p.Fish_Rop->transform())->transform();
  p.rodTip->SetLocalPosition({0, 1.2f, 0.2f});
  // The fish hangs from the root, not from a hand, so neither his arm's motion nor kManScale
  // affects it. It is modelled along x, tail at -x, and the 90 degree yaw lays it along the root's
  // z.
  p.Fish = Prop("Fish", root, {0, 0.3f, 5.0f}, {0, 90, 0}, Merge([](Merger& m) {
                  m.Add(*eng::MeshBuilder::Sphere(0.09f, 14, 10), TS({0, 0, 0}, {2.0f, 1.0f, 0.6f}), {1.0f, 0.62f, 0.3f, 1});
                  m.Add(*eng::MeshBuilder::Cone(0.09f, 0.12f, 8), TRS({-0.22f, 0, 0}, {0, 0, 90}, {1, 1, 0.4f}), {1.0f, 0.5f, 0.25f, 1});
                  m.Add(*eng::MeshBuilder::Sphere(0.015f, 6, 4), T({0.12f, 0.03f, 0.05f}), {0.1f, 0.1f, 0.1f, 1});
                }));
  p.MaiCheo = Prop("MaiCheo", handR, {0, -0.04f, 0.02f}, {0, 0, 90}, Merge([](Merger& m) {
                     m.Add(*eng::MeshBuilder::Cylinder(0.018f, 1.9f, 8), Mat4(1), {0.98f, 0.85f, 0.5f, 1});
                     for (float s : {-1.0f, 1.0f})
                       m.Add(*eng::MeshBuilder::RoundedBox({0.16f, 0.34f, 0.02f}, 0.008f), T({0, 0.95f * s, 0}), {1.0f, 0.45f, 0.4f, 1});
                   }));
  p.Phone = Prop("Phone", handR, {0, -0.07f, 0.03f}, {-70, 0, 0}, Merge([](Merger& m) {
                   m.Add(*eng::MeshBuilder::RoundedBox({0.07f, 0.14f, 0.012f}, 0.006f), Mat4(1), {0.2f, 0.2f, 0.28f, 1});
                   // The screen spans z 0.006 to 0.008, just in front of the case's face at 0.006,
                   // so the two do not overlap.
                   m.Add(*eng::MeshBuilder::Box({0.06f, 0.12f, 0.002f}), T({0, 0, 0.007f}), {0.55f, 0.85f, 1.0f, 1});
                 }));
  p.Caffe = Prop("Caffe", handR, {0, -0.08f, 0.03f}, {0, 0, 0}, Merge([](Merger& m) {
                   m.Add(*eng::MeshBuilder::Lathe({{0, 0}, {0.035f, 0}, {0.042f, 0.1f}, {0, 0.1f}}, 14), Mat4(1), {1, 1, 1, 1});
                   // The band's radius of 0.044 exceeds the cup's widest 0.042, so it shows all
                   // the way round.
                   m.Add(*eng::MeshBuilder::Cylinder(0.044f, 0.03f, 14), T({0, 0.06f, 0}), {0.7f, 0.45f, 0.3f, 1});
                 }));
  p.Rose = Prop("Rose", handR, {0, -0.06f, 0.03f}, {-60, 0, 0}, Merge([](Merger& m) {
                  m.Add(*eng::MeshBuilder::Cylinder(0.006f, 0.36f, 6), T({0, 0.18f, 0}), {0.3f, 0.7f, 0.35f, 1});
                  m.Add(*eng::MeshBuilder::Sphere(0.045f, 12, 8), TS({0, 0.38f, 0}, {1, 0.9f, 1}), {0.92f, 0.16f, 0.3f, 1});
                  m.Add(*eng::MeshBuilder::Sphere(0.02f, 8, 6), TS({0.03f, 0.28f, 0}, {1.6f, 0.4f, 0.8f}), {0.35f, 0.75f, 0.35f, 1});
                }));
  p.MayAnh = Prop("MayAnh", handL, {0.08f, -0.05f, 0.08f}, {0, 0, 0}, Merge([](Merger& m) {
                    m.Add(*eng::MeshBuilder::RoundedBox({0.16f, 0.1f, 0.07f}, 0.015f), Mat4(1), {0.22f, 0.22f, 0.26f, 1});
                    m.Add(*eng::MeshBuilder::Cylinder(0.035f, 0.05f, 14), TRS({0, 0, 0.05f}, {90, 0, 0}, {1, 1, 1}), {0.5f, 0.5f, 0.55f, 1});
                    m.Add(*eng::MeshBuilder::Box({0.03f, 0.015f, 0.02f}), T({0.05f, 0.06f, 0}), {1.0f, 0.45f, 0.45f, 1});
                  }));
  p.GlassBar = Prop("GlassBar", handR, {0, -0.08f, 0.04f}, {0, 0, 0}, Merge([](Merger& m) {
                      m.Add(*eng::MeshBuilder::Lathe({{0, 0}, {0.03f, 0}, {0.005f, 0.01f}, {0.005f, 0.07f}, {0.045f, 0.12f}, {0, 0.12f}}, 14),
                            Mat4(1), {0.85f, 0.95f, 1.0f, 1});
                      m.Add(*eng::MeshBuilder::Cone(0.04f, 0.035f, 14), TRS({0, 0.1f, 0}, {180, 0, 0}, {1, 1, 1}), {1.0f, 0.55f, 0.35f, 1});
                    }));
  return p;
}

}  // namespace

ManModel BuildManModel(eng::GameObject& root) {
  ManModel out;
  eng::GameObject* model = eng::GameObject::Create("Model", &root.transform());
  model->transform().SetLocalScale(Vec3(kManScale));
  out.model = model;
  out.bones = content::girl::BuildSkeleton(model->transform(), "avatar");
  // Built on the first call only. It holds no reference to a particular figure, since bones are
  // bound through each renderer.
  static eng::MeshRef mesh = [] {
    RigMeshBuilder b;
    Body(b);
    Head(b);
    return b.Build("ManBody", content::girl::Channels::None);
  }();
  eng::GameObject* skinGo = eng::GameObject::Create("Body", &model->transform());
  auto* skin = skinGo->AddComponent<eng::SkinnedMeshRenderer>();
  skin->sharedMesh = mesh;
  skin->materials = {ManMaterial()};
  // The order must stay that of the Bone enum, by which the array is indexed, because the mesh's
  // weights name bones the same way.
  skin->bones = {out.bones.begin(), out.bones.end()};
  auto bone = [&out](Bone x) -> eng::Transform& { return *out.bones[size_t(x)]; };
  out.props = Props(bone(Bone::hand_R), bone(Bone::hand_L), root.transform());
  out.animator = model->AddComponent<eng::Animator>();
  out.animator->controller = ManAnimatorController();
  // The shadow sits on the root, outside the scaled model, so its radius is not multiplied by
  // kManScale.
  auto* shadow = root.AddComponent<eng::BlobShadow>();
  shadow->radius = 0.45f;
  shadow->opacity = 0.38f;
  return out;
}

}  // namespace content::base
