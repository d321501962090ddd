// Things placed on the road: food, gates, hair-dye machines, wearable stands, the umbrella, the
// obstacles of the skate stretch with their weight sign, and the finish flag.
#include <cmath>
#include <map>
#include <tuple>
#include <string>

#include "content/level/LevelContent.h"
#include "content/level/LevelKit.h"
#include "content/level/Spinner.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider.h"
#include "eng/render/MeshBuilder.h"
#include "eng/render/ParticleSystem.h"
#include "eng/render/Renderer.h"
#include "eng/resources/Resources.h"
#include "level/Obstacle.h"
#include "runner/Food.h"
#include "runner/Gate.h"
#include "runner/HairColorMachine.h"
#include "runner/HairModul.h"
#include "runner/ItemWearModul.h"

namespace content::level {

namespace {

using eng::GameObject;
using eng::Transform;
using eng::Vec3;
using eng::Vec4;
namespace c = colour;

// The sign painter casts this to int, so a fractional limit would lose its fraction on the board.
constexpr float kWeightLimit = 70;  // what the sign shows: the runner's weight limit

// --- Food ------------------------------------------------------------------------------------

constexpr Vec4 kBun{0.96f, 0.72f, 0.42f, 1};
constexpr Vec4 kPatty{0.55f, 0.32f, 0.22f, 1};
constexpr Vec4 kLettuce{0.55f, 0.88f, 0.40f, 1};
constexpr Vec4 kCheese{1.0f, 0.84f, 0.30f, 1};
constexpr Vec4 kAppleRed{0.95f, 0.28f, 0.32f, 1};
constexpr Vec4 kLeaf{0.40f, 0.80f, 0.38f, 1};
constexpr Vec4 kBroccoli{0.35f, 0.72f, 0.36f, 1};
constexpr Vec4 kCarrot{1.0f, 0.56f, 0.22f, 1};
constexpr Vec4 kStem{0.55f, 0.38f, 0.25f, 1};

// Builds one piece around its own origin by adding shapes to a single Kit, then adds the disc
// after the switch, so every kind shares it. The switch has no default: a new kind without a case
// would come out as a bare disc.
Visual FoodVisual(FoodKind kind) {
  Kit k;
  switch (kind) {
    case FoodKind::Burger:
      k.Cylinder(Paint::Prop, {0, -0.22f, 0}, 0.45f, 0.18f, kBun);
      k.Cylinder(Paint::Prop, {0, -0.08f, 0}, 0.5f, 0.14f, kPatty);
      k.Box(Paint::Prop, {0, 0.0f, 0}, {0.82f, 0.04f, 0.82f}, kCheese, {0, 45, 0});
      k.Cylinder(Paint::Prop, {0, 0.04f, 0}, 0.52f, 0.05f, kLettuce);
      k.Sphere(Paint::Prop, {0, 0.1f, 0}, 0.47f, kBun, {1, 0.55f, 1});
      // Five seeds at steps of 1.26 radians make 6.3, just about a full turn of 6.28, so the ring
      // is evenly spaced.
      for (int i = 0; i < 5; ++i) {
        const float a = float(i) * 1.26f;
        k.Sphere(Paint::Prop, {0.22f * std::cos(a), 0.34f, 0.22f * std::sin(a)}, 0.04f, c::kCream);
      }
      break;
    case FoodKind::Donut:
      k.Torus(Paint::Prop, {0, 0, 0}, 0.32f, 0.17f, kBun, {75, 0, 0});
      k.Torus(Paint::Prop, {0, 0.05f, -0.02f}, 0.32f, 0.15f, c::kRose, {75, 0, 0});
      // The sprinkles circle in X and Y at z -0.16, not in X and Z like the burger's seeds,
      // because the donut is tipped up by 75 degrees. Six steps of 1.05 radians close the circle.
      for (int i = 0; i < 6; ++i) {
        const float a = float(i) * 1.05f;
        k.Box(Paint::Prop, {0.32f * std::cos(a), 0.32f * std::sin(a), -0.16f}, {0.1f, 0.03f, 0.03f},
              i % 2 ? c::kSky : c::kButter, {0, 0, float(i) * 50});
      }
      break;
    case FoodKind::Cake:
      k.Rounded(Paint::Prop, {0, -0.15f, 0}, {0.8f, 0.3f, 0.8f}, 0.06f, {0.6f, 0.36f, 0.26f, 1});
      k.Rounded(Paint::Prop, {0, 0.07f, 0}, {0.82f, 0.14f, 0.82f}, 0.05f, c::kPink);
      k.Rounded(Paint::Prop, {0, 0.2f, 0}, {0.8f, 0.12f, 0.8f}, 0.05f, c::kCream);
      k.Sphere(Paint::Prop, {0, 0.38f, 0}, 0.13f, kAppleRed);
      break;
    case FoodKind::Apple:
      k.Sphere(Paint::Prop, {0, 0, 0}, 0.42f, kAppleRed, {1, 0.9f, 1});
      k.Cylinder(Paint::Prop, {0, 0.42f, 0}, 0.04f, 0.22f, kStem);
      k.Box(Paint::Prop, {0.12f, 0.46f, 0}, {0.22f, 0.03f, 0.12f}, kLeaf, {0, 0, 25});
      break;
    case FoodKind::Broccoli:
      k.Cylinder(Paint::Prop, {0, -0.2f, 0}, 0.13f, 0.45f, {0.70f, 0.90f, 0.55f, 1});
      k.Sphere(Paint::Prop, {0, 0.12f, 0}, 0.26f, kBroccoli);
      // Steps of a quarter turn put the four side florets at 0, 90, 180 and 270 degrees around the
      // central one.
      for (int i = 0; i < 4; ++i) {
        const float a = float(i) * 1.5708f;
        k.Sphere(Paint::Prop, {0.2f * std::cos(a), 0.05f, 0.2f * std::sin(a)}, 0.2f, kBroccoli);
      }
      break;
    case FoodKind::Carrot:
      k.Cone(Paint::Prop, {0, -0.05f, 0}, 0.2f, 0.8f, kCarrot, {180, 0, 0});
      for (float a : {-25.0f, 0.0f, 25.0f}) k.Box(Paint::Prop, {0, 0.45f, 0}, {0.05f, 0.35f, 0.12f}, kLeaf, {0, 0, a});
      break;
  }
  // A glowing disc under the piece: pink for treats, green for healthy food.
  k.Cylinder(Paint::Glow, {0, -0.72f, 0}, 0.5f, 0.03f, IsJunk(kind) ? c::kGlowPink : c::kGlowLime, {0, 0, 0}, 20);
  return k.Build();
}

// Builds the shape for a kind on first request and shares it afterwards. Handing out a reference
// is sound because std::map does not move its entries when others are inserted, so earlier
// references survive later kinds.
const Visual& FoodLook(FoodKind kind) {
  static std::map<FoodKind, Visual> cache;
  auto it = cache.find(kind);
  if (it == cache.end()) it = cache.emplace(kind, FoodVisual(kind)).first;
  return it->second;
}

// --- Painted boards --------------------------------------------------------------------------

eng::Image Board(int w, int h, Vec4 background) {
  eng::Image image(w, h);
  FillRect(image, 0, 0, w, h, background);
  return image;
}

// Painted once, on the first call, and shared by all the signs. A coral disc of radius 62 with a
// white one of radius 52 over it leaves a rim 10 pixels wide. The arrow is drawn row by row and
// narrows downwards: its first row spans x 50 to 78, its last 63 to 65.
eng::MaterialRef SignMaterial() {
  static const eng::MaterialRef m = [] {
    eng::Image image = Board(128, 128, {1, 1, 1, 1});
    FillCircle(image, 64, 64, 62, c::kCoral);
    FillCircle(image, 64, 64, 52, {1, 1, 1, 1});
    // The cast matters: std::to_string on the float itself would give "70.000000" and not "70".
    PaintText(image, std::to_string(int(kWeightLimit)), 64, 48, 6, c::kSlate);
    PaintText(image, "KG", 64, 80, 3, c::kSlate);
    // A down arrow: be lighter than this.
    for (int y = 0; y < 14; ++y) FillRect(image, 64 - (14 - y), 92 + y, 64 + (14 - y), 93 + y, c::kCoral);
    return TexturedMaterial(std::move(image), "WeightSign", {0.05f, 0.05f, 0.05f});
  }();
  return m;
}

// The type indexes the cache, the backgrounds and the words without a check, so it must be 0, 1 or
// 2. Each board is painted when first asked for and kept for later gates. The three arrays must
// stay in the same order, as BuildGate files its boards under the same numbers.
eng::MaterialRef TitleMaterial(int type) {
  static eng::MaterialRef cache[3];
  if (cache[type]) return cache[type];
  const Vec4 backgrounds[] = {c::kButter, c::kPeach, c::kPink};
  const char* words[] = {"SKIN", "HIPS", "BUST"};
  eng::Image image = Board(128, 64, backgrounds[type]);
  FillRect(image, 4, 4, 124, 60, {1, 1, 1, 0.35f});
  if (type == 0) {
    FillCircle(image, 22, 32, 11, c::kGold);
    // Eight dots, 0.785 radians or 45 degrees apart, ring the disc at a distance of 16 pixels.
    for (int i = 0; i < 8; ++i) {
      const float a = float(i) * 0.785f;
      FillCircle(image, 22 + 16 * std::cos(a), 32 + 16 * std::sin(a), 2.5f, c::kGold);
    }
  } else if (type == 1) {
    FillCircle(image, 16, 34, 9, c::kCoral);
    FillCircle(image, 28, 34, 9, c::kCoral);
    FillRect(image, 20, 20, 24, 27, kLeaf);
  } else {
    FillCircle(image, 16, 28, 8, c::kRose);
    FillCircle(image, 28, 28, 8, c::kRose);
    // Fills in the point of a heart below the two circles. The first row spans x 9 to 35, about
    // the width of the pair, and each row loses a pixel per side until both ends meet at 22.
    for (int y = 0; y < 14; ++y) FillRect(image, 9 + y, 30 + y, 35 - y, 31 + y, c::kRose);
  }
  PaintText(image, words[type], 80, 32, 4, c::kSlate);
  cache[type] = TexturedMaterial(std::move(image), std::string("GateTitle") + words[type], {0.08f, 0.08f, 0.08f});
  return cache[type];
}

eng::MaterialRef BannerMaterial() {
  static const eng::MaterialRef m = [] {
    eng::Image image(256, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 256; ++x) {
        // Gives squares of 16 pixels, dark where column plus row is even. Pixel (20, 5) is in
        // column 1, row 0, so the sum is odd and it turns out light.
        const bool dark = ((x / 16) + (y / 16)) % 2 == 0;
        std::uint8_t* p = image.At(x, y);
        p[0] = p[1] = p[2] = dark ? 40 : 250;
        p[3] = 255;
      }
    // This white plate is 4 pixels larger on each side than the rose one painted over it, which
    // leaves a white border between the lettering and the chequers.
    FillRect(image, 56, 12, 200, 52, {1, 1, 1, 1});
    // A strong plate: the banner is far and lit from behind the camera, pastel washes out.
    FillRect(image, 60, 16, 196, 48, c::kRose);
    PaintText(image, "FINISH", 128, 32, 4, c::kWhite);
    return TexturedMaterial(std::move(image), "FinishBanner", {0.1f, 0.1f, 0.1f});
  }();
  return m;
}

// Boxes of equal size share one mesh, while the material belongs to each object. The three gate
// titles thus use a single 2.8 by 1.4 by 0.12 box. Sizes are matched exactly, so a tiny difference
// makes a new mesh.
eng::MeshRenderer* Textured(GameObject& go, Vec3 size, eng::MaterialRef material) {
  static std::map<std::tuple<float, float, float>, eng::MeshRef> boxes;
  // This must stay a reference: a new key yields an empty entry in the map, and the next line
  // fills it in place.
  auto& mesh = boxes[{size.x, size.y, size.z}];
  if (!mesh) mesh = eng::MeshBuilder::Box(size);
  auto* r = go.AddComponent<eng::MeshRenderer>();
  r->mesh = mesh;
  r->materials = {std::move(material)};
  return r;
}

// Shared settings for gate smoke and dye spray. At 14 particles a second, living one second each,
// about 14 are alive at once, well under the cap of 40. Raising the rate or lifetime means
// checking that cap too.
eng::ParticleSystem* Mist(GameObject& go, Vec4 tint, bool playing) {
  auto* ps = go.AddComponent<eng::ParticleSystem>();
  ps->playOnAwake = playing;
  ps->rateOverTime = 14;
  ps->startColor = tint;
  ps->startSpeed = 1.2f;
  ps->startSpeedRandom = 0.4f;
  ps->startSize = 0.45f;
  ps->startLifetime = 1.0f;
  ps->spreadAngle = 40;
  ps->endSizeScale = 2.0f;
  ps->endAlpha = 0;
  ps->maxParticles = 40;
  return ps;
}

// --- Gate ------------------------------------------------------------------------------------

void BuildGate(GameObject& root) {
  root.transform().SetLocalPosition({0, 0, kItemZ});
  // Built on the first call and shared by later gates. The glow strips are placed to touch the
  // frame: a post centred at 2.3 and 0.5 wide has its inner face at 2.05, and the strip there
  // covers 1.99 to 2.05. The strip under the top beam meets its lower face at 3.5 in the same way.
  static const Visual frame = [] {
    Kit k;
    for (float side : {-1.0f, 1.0f}) {
      k.Rounded(Paint::Prop, {side * 2.3f, 1.8f, 0}, {0.5f, 3.6f, 0.6f}, 0.2f, c::kLilac);
      k.Box(Paint::Glow, {side * 2.02f, 1.8f, 0}, {0.06f, 3.2f, 0.4f}, c::kGlowPink);
    }
    k.Rounded(Paint::Prop, {0, 3.75f, 0}, {5.2f, 0.5f, 0.6f}, 0.2f, c::kLilac);
    k.Box(Paint::Glow, {0, 3.47f, 0}, {4.0f, 0.06f, 0.4f}, c::kGlowPink);
    return k.Build();
  }();
  // Stacks two cones 0.45 apart, starting at the object's origin. For the down version the second
  // goes below the first and both are turned half round, so the pair points and extends the same
  // way.
  auto arrows = [](bool up) {
    Kit k;
    for (float y : {0.0f, 0.45f}) {
      const Vec3 at{0, up ? y : -y, 0};
      k.Cone(Paint::Glow, at, 0.28f, 0.35f, up ? c::kGlowLime : c::kGlowRed, {up ? 0.0f : 180.0f, 0, 0}, 4);
    }
    return k.Build();
  };
  static const Visual upArrows = arrows(true);
  static const Visual downArrows = arrows(false);

  auto* gate = root.AddComponent<Gate>();
  gate->_isNeedRandomPos = true;
  VolumeOn(root, "Gate", {0, 1.6f, 0}, {4.2f, 3.2f, 1.0f});
  GameObject* frameObject = Child(root.transform(), "Frame");
  gate->Mesh = Show(*frameObject, frame);
  // The three boards stand in exactly the same place, so they all start inactive and would overlap
  // if more than one were shown. They are added in type order, which makes the index in TitleBoard
  // equal to the TitleMaterial type.
  for (int type = 0; type < 3; ++type) {
    GameObject* board = Child(root.transform(), "TitleBoard" + std::to_string(type), {0, 4.75f, 0});
    Textured(*board, {2.8f, 1.4f, 0.12f}, TitleMaterial(type));
    board->SetActive(false);
    gate->TitleBoard.emplace_back(board);
  }
  // Pass 0 makes the left pair at x -3 and pass 1 the right pair at x 3, both outside the posts.
  // Big and Small are filled in step, so one index means the same side in both lists. The two
  // markers of a side share a position and start hidden.
  for (int which = 0; which < 2; ++which) {
    const float x = which == 0 ? -3.0f : 3.0f;
    GameObject* big = Child(root.transform(), which == 0 ? "BigButt" : "BigChest", {x, 2.0f, 0});
    Show(*big, upArrows);
    // Phases of 0 and 0.3 keep the two up markers out of step. The down markers get no Spinner.
    big->AddComponent<Spinner>()->phase = float(which) * 0.3f;
    big->SetActive(false);
    GameObject* small = Child(root.transform(), which == 0 ? "SmallButt" : "SmallChest", {x, 2.0f, 0});
    Show(*small, downArrows);
    small->SetActive(false);
    gate->data.Big.emplace_back(big);
    gate->data.Small.emplace_back(small);
  }
  // The smoke sources sit over the posts at y 4.0, the top of the beam (3.75 plus half of 0.5).
  // They are created with playOnAwake off, and the gate keeps the pointers.
  gate->LeftSmoke = Mist(*Child(root.transform(), "LeftSmoke", {-2.3f, 4.0f, 0}), c::kWhite, false);
  gate->RightSmoke = Mist(*Child(root.transform(), "RightSmoke", {2.3f, 4.0f, 0}), c::kWhite, false);
}

// --- Hair dye machines -----------------------------------------------------------------------

Visual DyeMachine(Vec4 tint, Vec4 glow) {
  Kit k;
  for (float side : {-1.0f, 1.0f}) k.Rounded(Paint::Prop, {side * 2.1f, 1.6f, 0}, {0.45f, 3.2f, 0.7f}, 0.18f, c::kWhite);
  k.Rounded(Paint::Prop, {0, 3.4f, 0}, {4.8f, 0.7f, 1.0f}, 0.3f, tint);
  // Makes five nozzles, at -1.4, -0.7, 0, 0.7 and 1.4. The bound is 1.41 because x is a running
  // float sum and could land slightly above 1.4, which would drop the last nozzle.
  for (float x = -1.4f; x <= 1.41f; x += 0.7f) {
    k.Cone(Paint::Prop, {x, 2.9f, 0}, 0.14f, 0.3f, c::kSlate, {180, 0, 0}, 8);
    k.Sphere(Paint::Glow, {x, 2.7f, 0}, 0.08f, glow);
  }
  k.Sphere(Paint::Glow, {0, 4.05f, 0}, 0.35f, glow, {1, 1.3f, 1});  // a paint drop on top
  k.Box(Paint::Glow, {0, 0.03f, 0}, {4.0f, 0.04f, 1.2f}, glow);
  return k.Build();
}

// Places two machines side by side under one HairModul, which holds a pointer to each. Their looks
// are built once, but each machine gets its own volume, colour tag and spray.
void BuildHairColor(GameObject& root) {
  root.transform().SetLocalPosition({0, 0, kItemZ});
  static const Visual blue = DyeMachine(c::kSky, {0.45f, 0.70f, 1.0f, 1});
  static const Visual pink = DyeMachine(c::kPink, c::kGlowPink);
  auto* modul = root.AddComponent<HairModul>();
  auto machine = [&](const char* name, float x, HairColorTag tag, const Visual& look, Vec4 mist) {
    GameObject* go = Child(root.transform(), name, {x, 0, 0});
    Show(*go, look);
    // Volumes 4.4 wide, centred at 2.5 and -2.5, cover x 0.3 to 4.7 and -4.7 to -0.3. They leave a
    // gap of 0.6 in the middle and do not overlap; widening them past 5 would change that.
    VolumeOn(*go, "HairColor", {0, 1.5f, 0}, {4.4f, 3.0f, 1.2f});
    go->AddComponent<HairColorMachine>()->colorTag = tag;
    GameObject* spray = Child(go->transform(), "Spray", {0, 2.7f, 0});
    // The half turn about X reverses the emitter's up direction, and its height of 2.7 matches the
    // glowing beads under the nozzles.
    spray->transform().SetLocalEulerAngles({180, 0, 0});
    Mist(*spray, mist, true);
    return go;
  };
  // The tags run against the order of creation: Blue carries Color2 and Pink carries Color1.
  modul->Blue = machine("Blue", 2.5f, HairColorTag::Color2, blue, {0.55f, 0.75f, 1.0f, 0.7f});
  modul->Pink = machine("Pink", -2.5f, HairColorTag::Color1, pink, {1.0f, 0.6f, 0.85f, 0.7f});
}

// --- Wearable stands -------------------------------------------------------------------------

Visual Stand(Vec4 tint, Vec4 glow) {
  // Draws both plinths in one Visual, at x -2.5 and 2.5. BuildWearStand puts its Left and Right
  // objects at the same x, so the two places must be moved together.
  Kit k;
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * 2.5f;
    k.Cylinder(Paint::Prop, {x, 0.25f, 0}, 0.9f, 0.5f, tint, {0, 0, 0}, 24);
    k.Cylinder(Paint::Prop, {x, 0.52f, 0}, 0.75f, 0.06f, c::kWhite, {0, 0, 0}, 24);
    k.Torus(Paint::Glow, {x, 0.55f, 0}, 0.85f, 0.06f, glow);
    k.Torus(Paint::Glow, {x, 2.3f, 0}, 0.6f, 0.04f, glow);
  }
  return k.Build();
}

// Serves both the Hair and the Suit prefab: the flag picks the distance along the road, the
// colours and what the module is told it holds. Left and Right are created empty, at y 1.2,
// between the glow rings at 0.55 and 2.3.
void BuildWearStand(GameObject& root, bool suits) {
  root.transform().SetLocalPosition({0, 0, suits ? kSuitZ : kItemZ});
  static const Visual hair = Stand(c::kLilac, c::kGlowPink);
  static const Visual outfit = Stand(c::kPeach, c::kGlowGold);
  auto* modul = root.AddComponent<ItemWearModul>();
  modul->_isSuit = suits;
  Show(*Child(root.transform(), "Stands"), suits ? outfit : hair);
  modul->left = Child(root.transform(), "Left", {-2.5f, 1.2f, 0});
  modul->right = Child(root.transform(), "Right", {2.5f, 1.2f, 0});
}

// --- Umbrella --------------------------------------------------------------------------------

void BuildUmbrella(GameObject& root) {
  root.transform().SetLocalPosition({0, 0, -kUmbrellaBack});
  static const Visual look = [] {
    Kit k;
    // Eight panels, 45 degrees apart, form the canopy. Each offset is rotated by the same yaw as
    // its box, so a panel lies outwards along its own direction and then tilts by 28 degrees. An
    // even count keeps the two colours alternating all the way round.
    for (int i = 0; i < 8; ++i) {
      const float a = float(i) * 45.0f;
      k.Box(Paint::Prop, eng::Rotate(eng::QuatFromEuler({0, a + 22.5f, 0}), Vec3{0, 0.32f, 0.55f}),
            {0.95f, 0.06f, 1.25f}, i % 2 ? c::kWhite : c::kCoral, {-28, a + 22.5f, 0});
    }
    k.Sphere(Paint::Prop, {0, 0.66f, 0}, 0.12f, c::kCoral);
    k.Cylinder(Paint::Prop, {0, -0.3f, 0}, 0.05f, 1.4f, c::kSlate);
    k.Torus(Paint::Prop, {0.15f, -1.0f, 0}, 0.15f, 0.05f, c::kSlate, {90, 0, 0});
    return k.Build();
  }();
  static const Visual ring = [] {
    Kit k;
    k.Torus(Paint::Glow, {0, 0.05f, 0}, 1.4f, 0.07f, c::kGlowCyan);
    return k.Build();
  }();
  // As wide as the road, so the umbrella is reached from any lane. The volume is on the root, and
  // only the canopy child spins.
  VolumeOn(root, "Umbrella", {0, 1.5f, 0}, {kRoadHalfWidth * 2, 3, 3});
  GameObject* canopy = Child(root.transform(), "Canopy", {0, 1.9f, 0});
  Show(*canopy, look);
  canopy->AddComponent<Spinner>()->degreesPerSecond = 60;
  Show(*Child(root.transform(), "Ring"), ring);
}

// --- Weight sign and obstacles ---------------------------------------------------------------

void BuildWeightSign(GameObject& root) {
  static const Visual post = [] {
    Kit k;
    k.Cylinder(Paint::Prop, {0, 1.2f, 0}, 0.08f, 2.4f, c::kWhite);
    k.Cylinder(Paint::Prop, {0, 0.05f, 0}, 0.35f, 0.1f, c::kCoral);
    return k.Build();
  }();
  Show(root, post);
  // Shifted by -0.05 so the picture stays in front of the post: the board's face is at z -0.09,
  // while the post, of radius 0.08, reaches only -0.08.
  GameObject* board = Child(root.transform(), "Board", {0, 2.6f, -0.05f});
  Textured(*board, {1.3f, 1.3f, 0.08f}, SignMaterial());
}

// Measures for one kind of obstacle. Width, height and depth size the collider, and signPos is
// handed to Obstacle::SetPos.
struct ObstacleShape {
  ObstacleType type;
  float width, height, depth;
  float signPos;
};

// Looks are stored by type alone, while colliders and volumes follow the shape passed in. Each
// type must therefore keep one set of measures, or a second size would reuse the drawing of the
// first.
void BuildObstacle(GameObject& root, const ObstacleShape& shape) {
  static std::map<int, Visual> looks;
  const int key = int(shape.type);
  if (!looks.count(key)) {
    Kit k;
    if (shape.type == ObstacleType::fullLane) {
      // A candy-striped hurdle over the whole road.
      const int stripes = 10;
      // Splits the width into ten equal boxes, each centred half a stripe in from its left edge.
      // For height 1.4 the bar covers y 0.9 to 1.4, and the posts made next are 0.9 tall, so they
      // end right under it.
      for (int i = 0; i < stripes; ++i)
        k.Box(Paint::Prop, {-shape.width * 0.5f + shape.width * (float(i) + 0.5f) / float(stripes), shape.height - 0.25f, 0},
              {shape.width / float(stripes), 0.5f, shape.depth}, i % 2 ? c::kWhite : c::kCoral);
      for (float side : {-1.0f, 1.0f})
        k.Rounded(Paint::Prop, {side * (shape.width * 0.5f - 0.3f), shape.height * 0.5f - 0.25f, 0},
                  {0.35f, shape.height - 0.5f, 0.35f}, 0.12f, c::kWhite);
      k.Box(Paint::Glow, {0, shape.height + 0.02f, 0}, {shape.width, 0.05f, 0.12f}, c::kGlowRed);
    } else {
      // A stack of soft blocks on one side lane.
      k.Rounded(Paint::Prop, {0, 0.55f, 0}, {shape.width, 1.1f, shape.depth}, 0.25f, c::kGrape);
      // Rests on the lower block: that one ends at y 1.1, and this one covers 1.1 to 2.1. These
      // heights are fixed numbers, so changing shape.height alters the collider but not this
      // drawing.
      k.Rounded(Paint::Prop, {0, 1.6f, 0}, {shape.width * 0.8f, 1.0f, shape.depth * 0.85f}, 0.25f, c::kCoral);
      k.Box(Paint::Glow, {0, 1.1f, -shape.depth * 0.5f - 0.01f}, {shape.width, 0.12f, 0.02f}, c::kGlowRed);
      // The upper block is 0.85 of the depth, so its front face is at 0.425 of it. Using 0.43 puts
      // the strip just in front, where the face cannot hide it.
      k.Box(Paint::Glow, {0, 2.1f, -shape.depth * 0.43f}, {shape.width * 0.8f, 0.12f, 0.02f}, c::kGlowRed);
    }
    looks[key] = k.Build();
  }
  static const Visual hint = [] {
    Kit k;
    // Three chevrons, at z -0.6, 0 and 0.6; the bound of 0.61 leaves room for float rounding in
    // the sum.
    for (float z = -0.6f; z <= 0.61f; z += 0.6f) k.Chevron(Paint::Glow, {0, 0.03f, z}, 1.8f, c::kGlowGold);
    return k.Build();
  }();
  auto* obstacle = root.AddComponent<Obstacle>();
  obstacle->SetObstacleType(shape.type);
  obstacle->SetNumberLayout(kHintLayouts);
  obstacle->SetPos(shape.signPos);
  GameObject* block = Child(root.transform(), "Block");
  Show(*block, looks[key]);
  // Asks for a collider that is not a trigger and gives it to the Obstacle. Centring it at half
  // the height puts its bottom on the ground.
  obstacle->SetBoxCollider(
      VolumeOn(*block, "Obstacle", {0, shape.height * 0.5f, 0}, {shape.width, shape.height, shape.depth}, /*trigger=*/false));
  // Along z the volumes come in order: TutHit covers -8 to -6, this one -2.75 to -1.25, and the
  // block is around 0. Moving one must keep that order.
  Volume(root.transform(), "JumpObstacle", "JumpObstacle", {0, 1.5f, -2.0f}, {shape.width, 3, 1.5f});
  GameObject* tut = Child(root.transform(), "TutHitBox", {0, 0, -7});
  VolumeOn(*tut, "TutHit", {0, 1.5f, 0}, {shape.width, 3, 2});
  Show(*tut, hint);
  // Hides the chevrons and switches off the TutHit volume together, since both are on this object.
  // The Obstacle receives the pointer and so can turn it on.
  tut->SetActive(false);
  obstacle->SetTutHitBox(tut);
}

// --- The finish ------------------------------------------------------------------------------

void BuildFinishFlag(GameObject& root) {
  // The posts stand clear of the road: centred 0.4 outside its edge and 0.6 wide, their inner
  // faces are 0.1 beyond it.
  static const Visual arch = [] {
    Kit k;
    for (float side : {-1.0f, 1.0f}) {
      const float x = side * (kRoadHalfWidth + 0.4f);
      k.Rounded(Paint::Prop, {x, 2.6f, 0}, {0.6f, 5.2f, 0.6f}, 0.25f, c::kWhite);
      k.Sphere(Paint::Glow, {x, 5.5f, 0}, 0.4f, c::kGlowGold);
      // Pennants on the posts.
      for (int i = 0; i < 3; ++i)
        k.Box(Paint::Prop, {x - side * 0.6f, 4.6f - float(i) * 0.9f, 0.05f}, {0.8f, 0.5f, 0.04f},
              i % 2 ? c::kSky : c::kPink, {0, 0, side * 10.0f});
    }
    k.Box(Paint::Glow, {0, 0.03f, 0}, {kRoadHalfWidth * 2, 0.05f, 0.6f}, c::kGlowWhite);
    return k.Build();
  }();
  Show(root, arch);
  GameObject* banner = Child(root.transform(), "Banner", {0, 4.6f, 0});
  // The extra 0.4 of width carries each end 0.2 past the road edge, so the banner runs 0.1 into
  // the posts and shows no gap.
  Textured(*banner, {kRoadHalfWidth * 2 + 0.4f, 1.6f, 0.15f}, BannerMaterial());
  Volume(root.transform(), "FinishLine", "Finish Flag", {0, 1.5f, 0}, {kRoadHalfWidth * 2, 3, 1});
}

}  // namespace

// The one place that splits treats from healthy food: disc colour, object name and FoodType all
// follow it. A kind not listed here counts as healthy.
bool IsJunk(FoodKind kind) { return kind == FoodKind::Burger || kind == FoodKind::Donut || kind == FoodKind::Cake; }

// Creates one piece under the given parent. Tag, trigger and Food sit on the outer object, while
// the drawing is a child, so it takes on the size but can spin without turning the rest.
GameObject* AddFood(Transform& parent, Vec3 local, FoodKind kind, float size) {
  GameObject* go = Child(parent, IsJunk(kind) ? "JunkFood" : "HealthyFood", local);
  go->transform().SetLocalScale({size, size, size});
  go->tag = "Food";
  auto* trigger = go->AddComponent<eng::SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = 0.75f;
  auto* food = go->AddComponent<Food>();
  food->type = IsJunk(kind) ? FoodType::JunkFood : FoodType::HealthyFood;
  food->DefaulCaloriesPerOne = 10;
  food->MinSize = 1;
  // Needs the two fields above to be set first. Calories grow in proportion to size: a piece of
  // size 1.5 gets 10 * 1.5 / 1 = 15.
  food->Calories = food->DefaulCaloriesPerOne * size / food->MinSize;
  GameObject* look = Child(go->transform(), "Look");
  Show(*look, FoodLook(kind));
  auto* spin = look->AddComponent<Spinner>();
  // Derives the phase from the position, so pieces in a row do not turn in unison. At x 2, z 10 it
  // is 1.3 + 0.14 = 1.44.
  spin->phase = local.z * 0.13f + local.x * 0.07f;
  return go;
}

// Ties each prefab name to its builder. BuildLevelScene loads several of them by these exact
// strings, so this has to run first and a renamed key must be changed there too.
void RegisterProps() {
  eng::Resources::Register("Gate", BuildGate);
  eng::Resources::Register("HairColor", BuildHairColor);
  eng::Resources::Register("Hair", [](GameObject& root) { BuildWearStand(root, false); });
  eng::Resources::Register("Suit", [](GameObject& root) { BuildWearStand(root, true); });
  eng::Resources::Register("Umbrella", BuildUmbrella);
  eng::Resources::Register("WeightSign", BuildWeightSign);
  // In both obstacle shapes the last number is half the width plus 1.1, which puts the sign
  // position just past the obstacle's edge; for this one that is also off the road.
  eng::Resources::Register("Obstacles/Obstacles_0", [](GameObject& root) {
    BuildObstacle(root, {ObstacleType::fullLane, kRoadHalfWidth * 2, 1.4f, 0.8f, kRoadHalfWidth + 1.1f});
  });
  eng::Resources::Register("Obstacles/Obstacles_1", [](GameObject& root) {
    BuildObstacle(root, {ObstacleType::onelane, 3.6f, 2.4f, 1.4f, 2.9f});
  });
  eng::Resources::Register("FinishFlag", BuildFinishFlag);
}

}  // namespace content::level
