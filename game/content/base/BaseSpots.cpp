/*
 * Builds the island's activity spots from one table: SpotDefs holds each spot's place, price,
 * waiting pose and actions, and PropBuilders holds the function that dresses it. BuildSpots walks
 * both by the same index, gives the prop builder a Build full of defaults, then reads back what
 * the builder changed to place the girl, the man, the camera, the trigger and the effects. Static
 * props collect in one shared kit, while things that move, fade or get switched become objects of
 * their own, many of them handed to the BaseManager. Each spot is left inactive at the end and
 * listed in table order, both in the manager and in the returned vector.
 */
#include "content/base/BaseSpots.h"

#include <cmath>
#include <functional>

#include "appearance/GirlFriendAppearance.h"
#include "base/AnimEvent.h"
#include "base/BaseManager.h"
#include "base/NPCAnimSet.h"
#include "base/NPC_AnimEvent.h"
#include "base/SpeenCoinModul.h"
#include "content/base/BaseKit.h"
#include "content/base/DateClips.h"
#include "content/base/RoofFade.h"
#include "content/base/StillGirl.h"
#include "content/girl/GirlContent.h"
#include "content/level/LevelKit.h"
#include "eng/anim/Animator.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider.h"
#include "eng/render/MeshBuilder.h"
#include "eng/render/ParticleSystem.h"

namespace content::base {

namespace {

namespace lv = content::level;
namespace c = content::level::colour;
using lv::Paint;
using eng::Vec3;
using eng::Vec4;

constexpr Vec4 kWood{0.80f, 0.60f, 0.42f, 1};
constexpr Vec4 kWoodDark{0.60f, 0.42f, 0.30f, 1};
constexpr Vec4 kThatch{0.86f, 0.68f, 0.44f, 1};
constexpr Vec4 kLeaf{0.36f, 0.76f, 0.44f, 1};
constexpr Vec4 kGlassTint{0.80f, 0.95f, 1.0f, 1};

// Everything a spot's prop builder reaches.
struct Build {
  // One Build lives for a single pass of the loop in BuildSpots. These references must not be kept
  // by anything that outlives that pass through the Build itself.
  eng::Transform& spot;
  BaseManager& base;
  SpeenCoinModul& modul;
  // Whatever must move, hide or fade cannot go in here, because BuildSpots turns the whole kit
  // into the single "Pieces" child once the builder has returned.
  lv::Kit kit;  // the static props, merged
  // Where the girl waits and the man stands for the actions (spot-local), facing each other.
  Vec3 girlAt{0.85f, 0, 0.3f};
  float girlYaw = -90;
  Vec3 bossAt{-0.85f, 0, 0.3f};
  float bossYaw = 90;
  // While this is null, BuildSpots makes a "BossPos" from bossAt and bossYaw. Once it is set,
  // those two values are ignored.
  eng::Transform* bossPos = nullptr;  // set by a spot whose man stands on a moving piece
  // The default trigger shares its x and z with the glowing ring BuildSpots draws at z 0.4, so a
  // builder that moves one should think of the other.
  Vec3 triggerCentre{0, 1, 0.4f};
  Vec3 triggerSize{4.4f, 2, 4.4f};
  Vec3 camAt{0, 3.4f, -6.2f};
  Vec3 vfxAt{0, 2.1f, 0.5f};
};

// The origin is at the foot of the glass: the body is centred at 0.06 and 0.12 tall, so it runs
// from 0 to 0.12. A piece can therefore be placed at the height of the surface it stands on. The
// drink is thinner and spans 0.03 to 0.11, which keeps it inside the body.
void Glass(lv::Kit& k, Vec4 drink) {
  k.Cylinder(Paint::Prop, {0, 0.06f, 0}, 0.045f, 0.12f, kGlassTint);
  k.Cylinder(Paint::Prop, {0, 0.07f, 0}, 0.04f, 0.08f, drink);
  k.Sphere(Paint::Prop, {0.03f, 0.14f, 0}, 0.02f, c::kCoral);
}

// Like the glass, the cup has its origin at the foot. The coffee disc is 0.01 thick around the rim
// height of 0.1, so it shows 0.005 above the white and does not share a surface with it.
void Cup(lv::Kit& k) {
  k.Cylinder(Paint::Prop, {0, 0.05f, 0}, 0.045f, 0.1f, c::kWhite);
  k.Cylinder(Paint::Prop, {0, 0.1f, 0}, 0.04f, 0.01f, {0.55f, 0.35f, 0.25f, 1});
  k.Torus(Paint::Prop, {0.05f, 0.05f, 0}, 0.025f, 0.008f, c::kWhite, {90, 0, 0});
}

// The point given is on the floor. The top slab is centred at 1.13 and 0.08 thick, so its surface
// is at 1.17, the height used for the glasses and cups that stand on counters. Changing the slab
// means moving those too.
void Counter(lv::Kit& k, Vec3 at, float width, Vec4 front) {
  k.Rounded(Paint::Prop, at + Vec3{0, 0.55f, 0}, {width, 1.1f, 0.8f}, 0.08f, front);
  k.Rounded(Paint::Prop, at + Vec3{0, 1.13f, 0}, {width + 0.2f, 0.08f, 1.0f}, 0.03f, kWood);
}

// A roof, awning or parasol: its own piece, see-through while the man is behind it.
eng::GameObject* Overhead(Build& b, eng::Transform& spot, const std::string& name, Vec3 at, eng::Vec2 halfSize, float bottom,
                          float top, const std::function<void(lv::Kit&)>& make) {
  eng::GameObject* go = Piece(spot, name, at, make);
  auto* fade = go->AddComponent<RoofFade>();
  // The fade is tied to the spot's own module even when the piece hangs under another object, as
  // the bed's canopy does.
  fade->spot = &b.modul;
  fade->halfSize = halfSize;
  // Callers give bottom and top as heights above the parent's origin, and adding its world height
  // turns them into world levels. They are worked out once, so moving the parent up or down
  // afterwards would leave them at the old level.
  const float ground = spot.position().y;
  fade->bottom = ground + bottom;
  fade->top = ground + top;
  return go;
}

// Only the cone becomes a fading piece; the four posts go into the static kit and stay solid. For
// a size of 3.6 the posts stand at x 1.51 and z 0.9 either side, and the cone's radius is 1.98.
// Its centre is shifted 0.2 back, so the front posts are 1.87 away from it and still under cover.
void Roof(Build& b, Vec3 at, float size, Vec4 colour) {
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f}) b.kit.Cylinder(Paint::Prop, at + Vec3{x * size * 0.42f, 1.2f, z * size * 0.25f}, 0.07f, 2.4f, kWoodDark);
  const float r = size * 0.55f;
  // The lambda borrows r and colour by reference, so it may only run before this function returns.
  Overhead(b, b.spot, "Roof", at + Vec3{0, 2.65f, 0.2f}, {r, r}, 2.3f, 3.3f,
           [&](lv::Kit& k) { k.Cone(Paint::Prop, {0, 0, 0}, r, 0.55f, colour); });
}

void Stool(lv::Kit& k, Vec3 at) {
  k.Cylinder(Paint::Prop, at + Vec3{0, 0.35f, 0}, 0.05f, 0.7f, c::kSlate);
  k.Cylinder(Paint::Prop, at + Vec3{0, 0.72f, 0}, 0.2f, 0.08f, c::kCoral);
}

// The chair is modelled facing +z with its back at z -0.24, then turned by yaw. With 90 it faces
// +x, which suits the seat on the left of a table, and with -90 it faces the other way.
void Chair(lv::Kit& k, Vec3 at, float yaw, Vec4 colour) {
  const eng::Mat4 m = lv::Pose(at, {0, yaw, 0});
  // Each part is placed in the chair's own space first and turned with the chair afterwards.
  // Swapping the two matrices would swing the parts around the wrong centre.
  auto put = [&](Vec3 p, Vec3 s) { k.Add(Paint::Prop, *eng::MeshBuilder::RoundedBox(s, 0.03f), m * lv::Pose(p), colour); };
  put({0, 0.46f, 0}, {0.5f, 0.06f, 0.5f});
  put({0, 0.8f, -0.24f}, {0.5f, 0.65f, 0.06f});
  for (float x : {-0.2f, 0.2f})
    for (float z : {-0.2f, 0.2f}) put({x, 0.23f, z}, {0.05f, 0.46f, 0.05f});
}

// The given point is where the stem leaves the soil. Leaf and head positions follow from the
// height, so one shape serves both the tall sunflowers and the short tulips.
void Flower(lv::Kit& k, Vec3 at, Vec4 petal, float size, float height) {
  k.Cylinder(Paint::Prop, at + Vec3{0, height * 0.5f, 0}, 0.02f, height, kLeaf);
  k.Sphere(Paint::Prop, at + Vec3{0.06f, height * 0.4f, 0}, 0.06f, kLeaf, {1.5f, 0.3f, 0.7f});
  k.Sphere(Paint::Prop, at + Vec3{0, height, 0}, size, petal, {1, 0.7f, 1});
}

// Lays a strip of soil and calls the given function once per plant with its position and index.
// The soil is 0.6 wider than the row, so a spread of 1.6 gives 3.8 and leaves 0.3 beyond the first
// and last plant.
void Bed(lv::Kit& k, Vec3 at, int count, float spread, const std::function<void(lv::Kit&, Vec3, int)>& one) {
  k.Rounded(Paint::Solid, at + Vec3{0, 0.1f, 0}, {spread * 2 + 0.6f, 0.2f, 1.6f}, 0.1f, {0.62f, 0.46f, 0.36f, 1});
  for (int i = 0; i < count; ++i) {
    // Runs from 0 at the first plant to 1 at the last. With seven plants and a spread of 1.6 they
    // stand from -1.6 over 0 to 1.6. A single plant takes the middle, which also avoids dividing
    // by zero.
    const float t = count > 1 ? float(i) / float(count - 1) : 0.5f;
    // The plants start at 0.2, the top of the soil. The sine moves them at most 0.35 forwards or
    // backwards, well inside the soil's half depth of 0.8, and gives the same uneven row on each
    // build.
    one(k, at + Vec3{-spread + 2 * spread * t, 0.2f, 0.35f * std::sin(float(i) * 2.3f)}, i);
  }
}

// Dresses a figure on its first frame: the look tables are only there once the scene runs.
class FigureLook : public eng::Behaviour {
 public:
  // Figure fills both fields while the object is still inactive, so they are in place when Start
  // runs.
  GirlBodyInformation look;
  eng::Ref<GirlFriendAppearance> girl;

 protected:
  void Start() override {
    if (girl) girl->SetUpGirl(look);
  }
};

// A figure of the scene looping one pose.
GirlFriendAppearance* Figure(eng::Transform& parent, const std::string& name, Vec3 at, float yaw, const char* pose,
                             GirlBodyInformation look) {
  eng::GameObject* go = Obj(parent, name, at, yaw);
  // The object is switched off while its parts are added and wired, so that nothing starts with
  // its animator, pose or look still unset. Switching it on has to stay the last step.
  go->SetActive(false);
  auto* girl = content::girl::AddGirl<StillGirl>(*go);
  auto* set = go->AddComponent<NPCAnimSet>();
  set->animator = girl->_anim;
  set->parameter = pose;
  auto* dress = go->AddComponent<FigureLook>();
  dress->look = look;
  dress->girl = girl;
  go->SetActive(true);
  return girl;
}

// Ten hearts a second, each living 1.6 seconds, keep about sixteen in the air while the emitter
// runs.
eng::ParticleSystem* Hearts(eng::Transform& parent, Vec3 at) {
  return AddSparks(*Obj(parent, "Hearts", at), {.rate = 10, .lifetime = 1.6f, .speed = 1.2f, .size = 0.35f, .sizeRandom = 0.1f,
                                               .colour = {1.0f, 0.45f, 0.65f, 1}, .spread = 35});
}

// --- Each spot's props -----------------------------------------------------------------------

void Bar1(Build& b) {
  // The slab ends at z 2.1, so the bartender at 2.5 stands behind it and, turned by 180, faces the
  // guests on the stools at 0.9.
  Counter(b.kit, {0, 0, 1.6f}, 3.2f, {0.36f, 0.76f, 0.80f, 1});
  Roof(b, {0, 0, 1.8f}, 3.6f, kThatch);
  for (float x : {-0.9f, 0.9f}) Stool(b.kit, {x, 0, 0.9f});
  GirlFriendAppearance* tender = Figure(b.spot, "Bartender", {0, 0, 2.5f}, 180, kNpcServe, {.GirlDressIndex = 3, .GirlHairIndex = 2, .GirlFriendWeight = 20, .GirlSkinIndex = 1});
  auto* npc = tender->gameObject().AddComponent<NPC_AnimEvent>();
  // The glass hangs from the same parent as the figure's own Glass and so moves with it. As a
  // glass has its origin at the foot, the drop of 0.08 puts the parent's origin two thirds of the
  // way up its 0.12.
  npc->BarGlass = Piece(*tender->Glass->transform().parent(), "BarGlass", {0, -0.08f, 0.04f}, [](lv::Kit& k) { Glass(k, c::kPink); }, false);
  npc->Bind(*tender->_anim);
  // These four are separate pieces, not part of the kit, because the manager has to reach each one
  // by itself. All stand at 1.17, the surface of the counter.
  b.base.NPCBarGlass1 = Piece(b.spot, "NPCBarGlass1", {-1.2f, 1.17f, 1.5f}, [](lv::Kit& k) { Glass(k, c::kGold); });
  b.base.NPCBarGlass2 = Piece(b.spot, "NPCBarGlass2", {-1.0f, 1.17f, 1.6f}, [](lv::Kit& k) { Glass(k, c::kPink); });
  b.base.BossBarGlass1 = Piece(b.spot, "BossBarGlass1", {-0.5f, 1.17f, 1.3f}, [](lv::Kit& k) { Glass(k, c::kCoral); });
  b.base.BossBarGlass2 = Piece(b.spot, "BossBarGlass2", {0.5f, 1.17f, 1.3f}, [](lv::Kit& k) { Glass(k, c::kButter); });
}

void Bar2(Build& b) {
  Counter(b.kit, {0, 0, 1.6f}, 2.8f, {0.98f, 0.58f, 0.50f, 1});
  Roof(b, {0, 0, 1.8f}, 3.2f, {0.56f, 0.82f, 0.50f, 1});
  // Four bulbs at x -1.2, -0.4, 0.4 and 1.2, beginning with gold and alternating with pink.
  for (int i = 0; i < 4; ++i) b.kit.Sphere(Paint::Glow, {-1.2f + 0.8f * float(i), 2.6f, 0.7f}, 0.12f, i % 2 ? c::kGlowPink : c::kGlowGold);
  b.base.Glass1 = Piece(b.spot, "Glass1", {-0.3f, 1.17f, 1.6f}, [](lv::Kit& k) { Glass(k, c::kGrape); });
  b.base.Glass2 = Piece(b.spot, "Glass2", {0.3f, 1.17f, 1.6f}, [](lv::Kit& k) { Glass(k, c::kTeal); });
  b.base.BossGlass = Piece(b.spot, "BossGlass", {-0.7f, 1.17f, 1.25f}, [](lv::Kit& k) { Glass(k, c::kGrape); }, false);
}

void Kayak1(Build& b) {
  // The mooring carries the place and the heading, and the kayak under it starts at local zero.
  // Whatever drives the kayak's local pose can then work around the origin without knowing where
  // the boat lies.
  eng::GameObject* mooring = Obj(b.spot, "Mooring", {-6.5f, -0.12f, 0}, -90);
  eng::GameObject* kayak = Obj(mooring->transform(), "Kayak", {0, 0, 0});
  // The same order as in Figure: the controller and the event receiver are in place before the
  // animator wakes.
  kayak->SetActive(false);
  auto* anim = kayak->AddComponent<eng::Animator>();
  anim->controller = PieceController("Kayak");
  kayak->AddComponent<AnimEvent>();
  kayak->SetActive(true);
  lv::Kit k;
  k.Add(Paint::Prop, *eng::MeshBuilder::Sphere(1, 20, 10), lv::Pose({0, 0.1f, 0}, {}, {0.55f, 0.22f, 2.4f}), c::kCoral);
  k.Add(Paint::Prop, *eng::MeshBuilder::Sphere(1, 16, 8), lv::Pose({0, 0.22f, 0}, {}, {0.4f, 0.06f, 1.9f}), {0.98f, 0.95f, 0.9f, 1});
  for (float z : {-0.55f, 0.55f}) k.Cylinder(Paint::Prop, {0, 0.24f, z}, 0.28f, 0.05f, {0.3f, 0.3f, 0.4f, 1});
  lv::Show(*kayak, k.Build());
  b.base.KayalkAnim = anim;
  b.kit.Cylinder(Paint::Prop, {-4.6f, 0.2f, -1.2f}, 0.12f, 1.2f, kWoodDark);
  b.kit.Torus(Paint::Prop, {-4.6f, 0.6f, -1.2f}, 0.14f, 0.04f, c::kWhite);
  // She waits in the front seat; he takes the back one.
  eng::GameObject* seat = Obj(kayak->transform(), "GirlSeat", {0, 0.62f, 0.55f});
  eng::GameObject* girl = Obj(seat->transform(), "KayakGirl", {0, 0, 0});
  // Unlike the girls made by Figure, this one is still switched off when the builder returns. The
  // module holds her from here on.
  girl->SetActive(false);
  b.modul.Girl = content::girl::AddGirl<StillGirl>(*girl);
  // Filling this in stops BuildSpots from making a "GirlStand", so girlAt and girlYaw have no
  // effect here. The seat and the man's place below are both children of the kayak, which lets the
  // pair ride along with it.
  b.modul.TF_IdleNPC = &seat->transform();
  b.bossPos = &Obj(kayak->transform(), "BossPos", {0, 0.12f, -0.6f})->transform();
  b.triggerCentre = {-5.5f, 1, 0};
  b.triggerSize = {15, 2, 8};
  b.camAt = {9, 3.2f, 0.6f};  // from the land side, over the spot towards the lagoon it rides on
}

// In spite of its name this is the fishing spot, as SpotDefs titles it, and it has no boat.
void Kayak2(Build& b) {
  // He casts from the pier's foot, she watches at his side; the camera sees the pair side by side.
  b.bossAt = {0, 0, -0.1f};
  b.bossYaw = 180;
  b.girlAt = {1.1f, 0, 0.7f};
  b.girlYaw = 200;
  b.camAt = {-4.8f, 3.4f, 4.6f};
  // A little fishing pier from the beach; he casts from its end.
  for (int i = 0; i < 7; ++i) b.kit.Box(Paint::Prop, {0, -0.05f, -0.6f - 0.8f * float(i)}, {1.6f, 0.14f, 0.72f}, i % 2 ? kWood : kWoodDark);
  // The posts reach from 1.7 below the ground to 0.1 above it, ending a little over the planks,
  // whose top is at 0.02.
  for (float x : {-0.7f, 0.7f}) b.kit.Cylinder(Paint::Prop, {x, -0.8f, -5.2f}, 0.1f, 1.8f, kWoodDark);
  b.kit.Rounded(Paint::Prop, {1.2f, 0.4f, 0.6f}, {0.5f, 0.8f, 0.5f}, 0.08f, c::kSky);  // the bait box
  b.kit.Cylinder(Paint::Prop, {1.5f, 0.3f, -0.7f}, 0.3f, 0.6f, kWood);               // a bucket
}

void LongChair(Build& b) {
  b.girlAt = {0.9f, 0, 0.45f};
  b.girlYaw = 180;
  b.bossAt = {-0.9f, 0, 0.45f};
  b.bossYaw = 180;
  for (float x : {-0.9f, 0.9f}) {
    b.kit.Add(Paint::Prop, *eng::MeshBuilder::RoundedBox({0.7f, 0.1f, 1.5f}, 0.04f), lv::Pose({x, 0.35f, 0.3f}), c::kWhite);
    b.kit.Add(Paint::Prop, *eng::MeshBuilder::RoundedBox({0.7f, 0.08f, 0.9f}, 0.04f), lv::Pose({x, 0.65f, 1.25f}, {-50, 0, 0}),
              x < 0 ? c::kSky : c::kPink);
    b.kit.Add(Paint::Prop, *eng::MeshBuilder::RoundedBox({0.68f, 0.04f, 1.3f}, 0.02f), lv::Pose({x, 0.42f, 0.3f}),
              x < 0 ? c::kSky : c::kPink);
  }
  b.kit.Cylinder(Paint::Prop, {0, 1.2f, 1.4f}, 0.05f, 2.4f, c::kWhite);
  Overhead(b, b.spot, "Parasol", {0, 2.5f, 1.4f}, {1.8f, 1.8f}, 2.1f, 3.0f,
           [](lv::Kit& k) { k.Cone(Paint::Prop, {0, 0, 0}, 1.8f, 0.6f, c::kCoral); });
  b.kit.Cylinder(Paint::Prop, {0, 0.25f, -0.2f}, 0.3f, 0.5f, c::kButter);  // a side table
  b.kit.Cylinder(Paint::Prop, {0.1f, 0.56f, -0.2f}, 0.05f, 0.12f, c::kGlowLime);
}

void FlowerBed(Build& b, Vec4 petal, float size, float height) {
  Bed(b.kit, {0, 0, 1.4f}, 7, 1.6f, [&](lv::Kit& k, Vec3 at, int i) { Flower(k, at, i % 2 ? petal : petal * 0.92f, size, height); });
  for (float x : {-2.4f, 2.4f}) Bed(b.kit, {x, 0, 0.4f}, 3, 0.5f, [&](lv::Kit& k, Vec3 at, int) { Flower(k, at, petal, size * 0.9f, height * 0.8f); });
}

void Sunflower(Build& b) {
  FlowerBed(b, {1.0f, 0.82f, 0.2f, 1}, 0.22f, 1.3f);
  b.kit.Rounded(Paint::Prop, {0, 1.0f, 2.6f}, {2.2f, 1.6f, 0.1f}, 0.1f, c::kSky);  // a photo board
  // The board's front face is at z 2.55, so the ring centred at 2.54 is about half sunk into it
  // and the rest stands out as a frame.
  b.kit.Torus(Paint::Prop, {0, 1.1f, 2.54f}, 0.45f, 0.08f, c::kButter, {90, 0, 0});
}

void Tulip(Build& b) {
  FlowerBed(b, {0.98f, 0.36f, 0.5f, 1}, 0.12f, 0.6f);
  b.kit.Rounded(Paint::Prop, {0, 0.45f, 2.6f}, {2.0f, 0.1f, 0.5f}, 0.04f, kWood);  // a bench
  b.kit.Rounded(Paint::Prop, {0, 0.8f, 2.85f}, {2.0f, 0.5f, 0.08f}, 0.04f, kWood);
}

void Rose(Build& b) {
  FlowerBed(b, {0.9f, 0.15f, 0.3f, 1}, 0.1f, 0.7f);
  for (float x : {-1.3f, 1.3f}) b.kit.Cylinder(Paint::Prop, {x, 1.2f, 2.2f}, 0.07f, 2.4f, c::kWhite);
  // The ring's radius equals the posts' distance from the middle, and its centre is at their tops,
  // so its upper half closes the arch from one post to the other.
  b.kit.Torus(Paint::Prop, {0, 2.4f, 2.2f}, 1.3f, 0.08f, c::kWhite, {90, 0, 0});
  for (int i = 0; i < 9; ++i) {
    // Nine balls need eight steps for half a turn: the first sits on the left post, the fifth at
    // the crown at 3.7 and the last on the right post. Both ends are even, which makes five leaves
    // and four roses.
    const float a = eng::kPi * float(i) / 8;
    b.kit.Sphere(Paint::Prop, {-1.3f * std::cos(a), 2.4f + 1.3f * std::sin(a) - 1.3f * 0 , 2.2f}, 0.16f, i % 2 ? Vec4{0.9f, 0.2f, 0.35f, 1} : kLeaf);
  }
}

void Shopping(Build& b) {
  Counter(b.kit, {-0.6f, 0, 1.7f}, 2.2f, c::kButter);
  for (int i = 0; i < 4; ++i) b.kit.Rounded(Paint::Prop, {-1.4f + 0.5f * float(i), 1.35f, 1.7f}, {0.35f, 0.4f, 0.25f}, 0.05f,
                                            i % 2 ? c::kPink : c::kLilac);  // bags on the counter
  for (float x : {-1.8f, 0.6f}) b.kit.Cylinder(Paint::Prop, {x, 1.3f, 2.1f}, 0.05f, 2.6f, c::kWhite);
  // The half size is 0.1 larger each way than half of the 2.8 by 1.2 cloth, so the fading area
  // reaches slightly past the awning. The cafe's awning keeps the same margin.
  Overhead(b, b.spot, "Awning", {-0.6f, 2.6f, 1.8f}, {1.5f, 0.7f}, 2.4f, 2.8f,
           [](lv::Kit& k) { k.Box(Paint::Prop, {0, 0, 0}, {2.8f, 0.1f, 1.2f}, c::kRose, {12, 0, 0}); });
  // The changing cabin: its box shakes and its curtain draws while she tries things on.
  eng::GameObject* cabin = Obj(b.spot, "Cabin", {1.9f, 0, 1.6f});
  // Switched off until the controller and the event receiver are on, as with the kayak.
  cabin->SetActive(false);
  auto* anim = cabin->AddComponent<eng::Animator>();
  anim->controller = PieceController("Cabin");
  cabin->AddComponent<AnimEvent>();
  cabin->SetActive(true);
  Piece(cabin->transform(), "Box", {0, 0, 0}, [](lv::Kit& k) {
    k.Rounded(Paint::Prop, {0, 1.1f, 0.4f}, {1.2f, 2.2f, 0.1f}, 0.04f, c::kLilac);
    for (float x : {-0.6f, 0.6f}) k.Rounded(Paint::Prop, {x, 1.1f, 0}, {0.1f, 2.2f, 0.9f}, 0.04f, c::kLilac);
    k.Rounded(Paint::Prop, {0, 2.25f, 0}, {1.3f, 0.1f, 1.0f}, 0.04f, c::kGrape);
  });
  eng::GameObject* curtain = Obj(cabin->transform(), "Curtain", {-0.55f, 0, -0.42f});
  // The object's origin is the curtain's left edge, since the cloth below is drawn from x 0 to
  // 1.1. Scaling x therefore draws it sideways and not towards its middle: 0.15 leaves a gathered
  // strip about 0.17 wide, and 1 covers the whole opening from -0.55 to 0.55.
  curtain->transform().SetLocalScale({0.15f, 1, 1});
  lv::Kit k;
  k.Rounded(Paint::Prop, {0.55f, 1.05f, 0}, {1.1f, 2.0f, 0.05f}, 0.02f, c::kPink);
  lv::Show(*curtain, k.Build());
  b.base.CarbinAnim = anim;
}

void Meal(Build& b) {
  // Both are moved to z 0.8 to line up with the table and the chairs. The default yaws are kept,
  // so they look at each other across it.
  b.girlAt = {0.85f, 0, 0.8f};
  b.bossAt = {-0.85f, 0, 0.8f};
  b.kit.Cylinder(Paint::Prop, {0, 0.38f, 0.8f}, 0.06f, 0.76f, c::kSlate);
  b.kit.Cylinder(Paint::Prop, {0, 0.78f, 0.8f}, 0.6f, 0.05f, c::kWhite);
  for (float x : {-0.25f, 0.25f}) {
    b.kit.Cylinder(Paint::Prop, {x, 0.82f, 0.8f}, 0.15f, 0.02f, c::kCream);
    b.kit.Sphere(Paint::Prop, {x, 0.86f, 0.8f}, 0.07f, x < 0 ? c::kCoral : c::kMint, {1, 0.5f, 1});
  }
  b.kit.Cylinder(Paint::Glow, {0, 0.92f, 0.85f}, 0.025f, 0.2f, c::kGlowGold);  // a candle
  Chair(b.kit, {-0.9f, 0, 0.8f}, 90, c::kWhite);
  Chair(b.kit, {0.9f, 0, 0.8f}, -90, c::kWhite);
}

void BedSpot(Build& b) {
  b.girlAt = {0.7f, 0, 0.0f};
  b.bossAt = {-0.7f, 0, 0.0f};
  // Moves the hearts from the default place to above the bed, which stands at z 1.6.
  b.vfxAt = {0, 2.2f, 1.6f};
  // A canopy bed on the sand; the quilt is what moves while the pair is out of sight.
  eng::GameObject* bed = Obj(b.spot, "Bed", {0, 0, 1.6f});
  bed->SetActive(false);
  auto* anim = bed->AddComponent<eng::Animator>();
  anim->controller = PieceController("Bed");
  bed->AddComponent<AnimEvent>();
  bed->SetActive(true);
  // The frame and the quilt are separate children, so the quilt can move while the frame stands
  // still.
  Piece(bed->transform(), "Frame", {0, 0, 0}, [](lv::Kit& k) {
    k.Rounded(Paint::Prop, {0, 0.3f, 0}, {2.0f, 0.4f, 2.4f}, 0.08f, c::kWhite);
    k.Rounded(Paint::Prop, {0, 0.62f, 1.05f}, {1.8f, 0.25f, 0.4f}, 0.1f, c::kPink);  // pillows
    for (float x : {-0.95f, 0.95f})
      for (float z : {-1.15f, 1.15f}) k.Cylinder(Paint::Prop, {x, 1.2f, z}, 0.05f, 2.4f, kWood);
    for (int i = 0; i < 6; ++i) k.Sphere(Paint::Glow, {-0.95f + 0.38f * float(i), 2.3f, -1.15f}, 0.06f, c::kGlowGold);
  });
  // The canopy hangs under the bed and not under the spot, so it follows the bed. The bed stands
  // at the spot's own height, so 2.3 and 2.5 still count from the ground and enclose the cloth at
  // 2.42.
  Overhead(b, bed->transform(), "Canopy", {0, 2.42f, 0}, {1.1f, 1.3f}, 2.3f, 2.5f,
           [](lv::Kit& k) { k.Box(Paint::Prop, {0, 0, 0}, {2.1f, 0.05f, 2.5f}, {1, 1, 1, 1}); });
  eng::GameObject* quilt = Obj(bed->transform(), "Quilt", {0, 0.52f, -0.2f});
  lv::Kit k;
  k.Rounded(Paint::Prop, {0, 0.05f, 0}, {1.9f, 0.12f, 1.8f}, 0.05f, c::kLilac);
  k.Sphere(Paint::Prop, {0, 0.1f, 0}, 0.5f, c::kLilac, {1.7f, 0.25f, 1.6f});
  lv::Show(*quilt, k.Build());
  b.base.BedAnim = anim;
}

void Caffe(Build& b) {
  b.girlAt = {0.75f, 0, 0.6f};
  b.bossAt = {-0.75f, 0, 0.6f};
  Counter(b.kit, {0, 0, 2.2f}, 2.6f, {0.62f, 0.44f, 0.36f, 1});
  b.kit.Rounded(Paint::Prop, {0.8f, 1.4f, 2.3f}, {0.5f, 0.45f, 0.4f}, 0.05f, c::kSlate);  // the machine
  Overhead(b, b.spot, "Awning", {0, 2.7f, 2.2f}, {1.7f, 0.8f}, 2.5f, 2.9f,
           [](lv::Kit& k) { k.Box(Paint::Prop, {0, 0, 0}, {3.2f, 0.1f, 1.4f}, {0.36f, 0.70f, 0.62f, 1}, {10, 0, 0}); });
  for (float x : {-1.2f, 1.2f}) b.kit.Cylinder(Paint::Prop, {x, 1.35f, 2.7f}, 0.05f, 2.7f, c::kWhite);
  b.kit.Cylinder(Paint::Prop, {0, 0.35f, 0.6f}, 0.05f, 0.7f, c::kSlate);
  b.kit.Cylinder(Paint::Prop, {0, 0.72f, 0.6f}, 0.45f, 0.05f, c::kCream);
  Chair(b.kit, {-0.8f, 0, 0.6f}, 90, c::kMint);
  Chair(b.kit, {0.8f, 0, 0.6f}, -90, c::kMint);
  // The table top's surface is at 0.745, so the cup rests just clear of it. The second cup stands
  // on the counter at 1.17.
  b.base.CaffeBoss = Piece(b.spot, "CaffeBoss", {-0.2f, 0.75f, 0.6f}, [](lv::Kit& k) { Cup(k); });
  b.base.CaffeMale = Piece(b.spot, "CaffeMale", {-0.6f, 1.17f, 2.1f}, [](lv::Kit& k) { Cup(k); });
  GirlFriendAppearance* barista = Figure(b.spot, "Barista", {0, 0, 2.9f}, 180, kNpcServe, {.GirlDressIndex = 5, .GirlHairIndex = 4, .GirlFriendWeight = 40, .GirlSkinIndex = 2});
  auto* npc = barista->gameObject().AddComponent<NPC_AnimEvent>();
  npc->CaffeNPC = Piece(*barista->Glass->transform().parent(), "CaffeNPC", {0, -0.08f, 0.04f}, [](lv::Kit& k) { Cup(k); }, false);
  npc->Bind(*barista->_anim);
}

void Golf(Build& b) {
  b.girlAt = {-0.5f, 0, 0.9f};
  b.girlYaw = 90;
  b.bossAt = {-1.6f, 0, 0.0f};
  b.bossYaw = 40;
  // A round disc stretched into an oval 2.6 by 1.8. Its top is at 0.05, and the dark hole on it
  // reaches 0.06, which keeps it visible on the grass.
  b.kit.Add(Paint::Solid, *eng::MeshBuilder::Cylinder(1, 0.04f, 28), lv::Pose({0, 0.03f, 1.4f}, {}, {2.6f, 1, 1.8f}), {0.36f, 0.82f, 0.42f, 1});
  b.kit.Cylinder(Paint::Prop, {1.5f, 0.05f, 2.2f}, 0.1f, 0.02f, {0.1f, 0.1f, 0.1f, 1});
  b.kit.Cylinder(Paint::Prop, {1.5f, 0.8f, 2.2f}, 0.02f, 1.6f, c::kWhite);
  b.kit.Box(Paint::Prop, {1.72f, 1.45f, 2.2f}, {0.45f, 0.28f, 0.02f}, c::kCoral);
  b.kit.Sphere(Paint::Prop, {-0.3f, 0.07f, 0.9f}, 0.05f, c::kWhite);
}

// The order must match SpotDefs line for line, because BuildSpots picks the builder by index with
// no range check. A new spot needs an entry at the same place in both lists; otherwise spots get
// each other's props, or the index runs past the end.
const std::vector<void (*)(Build&)>& PropBuilders() {
  static const std::vector<void (*)(Build&)> builders = {Bar1,    Bar2,  Kayak1,   Kayak2, LongChair, Sunflower, Tulip,
                                                         Rose,    Shopping, Meal, BedSpot,   Caffe,     Golf};
  return builders;
}

}  // namespace

// The order is shared with PropBuilders and with the labels in BuildBaseUi. An action without a
// third value asks for 0 adverts, as "Toast" does, while "Dance" at the Beach Bar asks for 1. The
// option panel has three buttons, so Dinner's three actions already fill it.
const std::vector<SpotDef>& SpotDefs() {
  static const std::vector<SpotDef> defs = {
      {PLayGirlGame::Bar1, "Beach Bar", {-7, 0, -13}, 100, kWaitIdle, {{"Toast", "Toast"}, {"Dance", "BarDance", 1}}},
      {PLayGirlGame::Bar2, "Tiki Bar", {7, 0, -13}, 180, kWaitIdle, {{"Cocktail", "Cocktail"}, {"Chat", "Chat"}}},
      {PLayGirlGame::Kayak1, "Kayak", {-17, 0, -8}, 300, kSitIdle, {{"Kayak ride", "KayakRide"}}},
      {PLayGirlGame::Kayak2, "Fishing", {12, 0, -20}, 420, kWaitIdle, {{"Fishing", "Fishing"}, {"Photo", "Photo", 1}}},
      {PLayGirlGame::LongChair, "Sun Loungers", {-11, 0, -22}, 560, kLieIdle, {{"Sunbathe", "Sunbathe"}, {"Selfie", "Selfie", 1}}},
      {PLayGirlGame::Sunflower, "Sunflowers", {-14, 0, 2}, 720, kWaitIdle, {{"Photo", "Photo"}}},
      {PLayGirlGame::Tulip, "Tulips", {-5, 0, 5}, 900, kWaitIdle, {{"Selfie", "Selfie"}, {"Dance", "BarDance", 1}}},
      {PLayGirlGame::Rose, "Rose Garden", {5, 0, 5}, 1100, kWaitIdle, {{"Give a rose", "GiveRose"}, {"Kiss", "Kiss", 2}}},
      {PLayGirlGame::Shopping, "Market", {15, 0, 0}, 1350, kWaitIdle, {{"Shopping", "Shopping"}, {"Try on", "TryOn", 1}}},
      {PLayGirlGame::Meal, "Dinner", {-8, 0, 15}, 1650, kSitIdle, {{"Dinner", "Dinner"}, {"Toast", "Toast"}, {"Kiss", "Kiss", 2}}},
      {PLayGirlGame::Bed, "Beach Bed", {0, 0, 21}, 2000, kWaitIdle, {{"Cuddle", "Cuddle"}, {"Pillow dance", "BedDance", 2}}},
      {PLayGirlGame::Caffe, "Cafe", {9, 0, 15}, 2400, kSitIdle, {{"Coffee", "Coffee"}, {"Chat", "Chat", 1}}},
      {PLayGirlGame::Golf, "Mini Golf", {-17, 0, 14}, 2900, kWaitIdle, {{"Golf", "Golf"}, {"Putt", "Putt", 1}}},
  };
  return defs;
}

// The two chatting figures have yaws of 70 and 250, half a turn apart, so they face each other.
// The looks are chosen by hand to differ.
void BuildBackgroundFigures(eng::Transform& island) {
  Figure(island, "Chatting A", {-21, 0, -2}, 70, kNpcChat, {.GirlDressIndex = 1, .GirlHairIndex = 1, .GirlFriendWeight = 30, .GirlSkinIndex = 0});
  Figure(island, "Chatting B", {-19.6f, 0, -1.4f}, 250, kNpcChat, {.GirlDressIndex = 0, .GirlHairIndex = 5, .GirlFriendWeight = 10, .GirlSkinIndex = 2});
  Figure(island, "On the beach", {19, 0, -14}, 200, kNpcSit, {.GirlDressIndex = 2, .GirlHairIndex = 3, .GirlFriendWeight = 50, .GirlSkinIndex = 1});
  Figure(island, "Waving", {24, 0, 9.5f}, 250, "Bed", {.GirlDressIndex = 4, .GirlHairIndex = 0, .GirlFriendWeight = 25, .GirlSkinIndex = 1});
}

// Each pass creates the object and its module, runs the prop builder, and only then places the
// markers that depend on the builder's changes. A second call would append another full set to the
// manager's list.
std::vector<SpeenCoinModul*> BuildSpots(eng::Transform& island, BaseManager& base) {
  std::vector<SpeenCoinModul*> spots;
  const auto& defs = SpotDefs();
  for (size_t i = 0; i < defs.size(); ++i) {
    const SpotDef& d = defs[i];
    eng::GameObject* go = Obj(island, std::string("Spot ") + std::string(PLayGirlGameName(d.game)), d.at);
    auto* modul = go->AddComponent<SpeenCoinModul>();
    modul->gameType = d.game;
    modul->Price = d.price;
    modul->IdleParameter = d.idle;
    Build b{go->transform(), base, *modul, {}};
    // This has to come before everything below, since the builder may replace the standing places,
    // camera, trigger and effect position, or fill in TF_IdleNPC itself.
    PropBuilders()[i](b);

    // The spot's circle on the ground and the sign that asks for a girl.
    b.kit.Torus(Paint::Glow, {0, 0.05f, 0.4f}, 2.0f, 0.06f, c::kGlowGold, {0, 0, 0});
    // From here on the kit is finished: anything added to it later in the pass would not be shown.
    lv::Show(*lv::Child(go->transform(), "Pieces"), b.kit.Build());
    modul->NhacCu = Piece(go->transform(), "Sign", {-2.1f, 0, -1.5f}, [](lv::Kit& k) {
      k.Cylinder(Paint::Prop, {0, 0.5f, 0}, 0.05f, 1.0f, kWood);
      k.Rounded(Paint::Prop, {0, 1.1f, 0}, {0.6f, 0.45f, 0.06f}, 0.05f, c::kWhite);
      k.Sphere(Paint::Glow, {0, 1.1f, -0.04f}, 0.12f, c::kGlowPink, {1, 1, 0.3f});
    });

    if (!modul->TF_IdleNPC) modul->TF_IdleNPC = &Obj(go->transform(), "GirlStand", b.girlAt, b.girlYaw)->transform();
    // A place supplied by the builder wins, as with the kayak's back seat. All actions of the spot
    // share this one transform.
    eng::Transform* boss = b.bossPos ? b.bossPos : &Obj(go->transform(), "BossPos", b.bossAt, b.bossYaw)->transform();
    // The place is 1.7 from the ring's centre and so still inside its radius of 2. The yaw of 180
    // turns him away from the props.
    modul->TF_PLayerDoneActionPos = &Obj(go->transform(), "DonePos", {0, 0, -1.3f}, 180)->transform();
    eng::GameObject* cam = Obj(go->transform(), "CamPos", b.camAt);
    // The camera aims one unit above the spot's origin. From the default place, 3.4 up and 6.2
    // back, that is a view about 21 degrees downwards.
    cam->transform().LookAt(go->transform().position() + Vec3{0, 1.0f, 0});
    modul->TF_Cam = &cam->transform();
    eng::BoxCollider* trigger = lv::Volume(go->transform(), "Trigger", "SpeenCoin", b.triggerCentre, b.triggerSize);
    (void)trigger;
    eng::Transform* vfxPos = &Obj(go->transform(), "VfxPos", b.vfxAt)->transform();
    // Made by the first action that needs it and then shared, so the Rose Garden's two actions use
    // one emitter and a spot without such actions gets none.
    eng::ParticleSystem* hearts = nullptr;
    for (const SpotAction& a : d.actions) {
      PlayAction action;
      action.Title = a.title;
      action.NumberAds = a.numberAds;
      action.AnimParameter = a.parameter;
      action.TF_BossPos = boss;
      // Copied into a string so that the tests below compare text; comparing the raw pointers
      // would compare addresses.
      const std::string param = a.parameter;
      if (param == "Kiss" || param == "GiveRose" || param == "Cuddle") {
        if (!hearts) hearts = Hearts(go->transform(), b.vfxAt);
        action.Vfx = hearts;
        action.TF_Vfx_Pos = vfxPos;
      }
      modul->PlayActionList.push_back(std::move(action));
    }
    go->SetActive(false);
    // The order of the table is kept, and BuildBaseUi relies on it to pair each spot with its
    // title.
    spots.push_back(modul);
    base.speenCoinModuls.emplace_back(modul);
  }
  return spots;
}

}  // namespace content::base
