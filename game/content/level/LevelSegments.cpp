// The segment templates "Platforms/<class>". Every segment has its root halfway between its rear
// and front ends on the forward axis, path points along its middle at the running height, and
// the tagged volumes of its track event.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "content/level/LevelContent.h"
#include "content/level/LevelKit.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/MeshBuilder.h"
#include "eng/render/Renderer.h"
#include "eng/resources/Resources.h"
#include "level/DiameterModul.h"
#include "level/GlassModul.h"
#include "level/JumpModul.h"
#include "level/Platform.h"

namespace content::level {

namespace {

namespace MB = eng::MeshBuilder;
using eng::GameObject;
using eng::Transform;
using eng::Vec2;
using eng::Vec3;
using eng::Vec4;
namespace c = colour;

// The volumes sized with this are centred at y 1.5, half its value, so they stand on the road from
// 0 to 3. Changing it alone would sink them into the road or lift them off it, so move those
// centres as well.
constexpr float kVolumeHeight = 3.0f;  // trigger volumes reach this high above the road

// P is Platform or a module with the same fields. The ends go at -half and +half on the segment's
// own z, so its length is twice `half`, and geometry must end at those two values to meet the
// neighbours without a gap.
template <class P>
P* Segment(GameObject& root, RoadClass cls, float half, int layouts) {
  auto* p = root.AddComponent<P>();
  p->ThisRoadClass = cls;
  p->RearPos = Point(root.transform(), "RearPos", {0, 0, -half});
  p->FrontPos = Point(root.transform(), "FrontPos", {0, 0, half});
  p->NumberLayout = layouts;
  return p;
}

// Points are appended in the order given, and the builders list them from rear to front. The name
// counter starts at 0 on each call, so a second call on one segment would repeat "Path0", "Path1"
// and so on.
void AddPath(Platform& p, std::initializer_list<Vec3> points) {
  int i = 0;
  for (Vec3 at : points) p.Path.emplace_back(Point(p.transform(), "Path" + std::to_string(i++), at));
}

// The trigger that starts the descent from the upper road; the assembler switches it on for
// the last upper segment only.
void AddLevingBox(Platform& p, float half, float y = 0) {
  // The box is 1.6 long and centred 0.8 before the front end, so it covers the last 1.6 units and
  // stops exactly at `half`. With y = 0 it reaches from the road surface up to 3.
  eng::BoxCollider* box = Volume(p.transform(), "LevingBox", "LeavSecondRoad", {0, y + 1.5f, half - 0.8f}, {10, 3, 1.6f});
  box->SetEnabled(false);
  p.LevingBox = box;
}

void ShowOn(GameObject& go, const Visual& v) { Show(go, v); }

// A few shards of a pane, each a small dynamic body, kept hidden until the pane breaks.
struct ShardGrid {
  // Columns divide size.x. Rows divide size.y of a standing pane, or size.z of a lying one.
  // AddShards divides by both, so each must be at least 1.
  int columns, rows;
  Vec3 size;    // of the pane
  bool floor;   // lying flat (x by z) instead of standing (x by y)
};

// Cuts the pane into columns x rows pieces under one holder. Each shard's body is appended to
// rb_DesGlass, while DesGlass is overwritten, so this is meant to run once per GlassModul: a
// second call would mix the bodies of two holders and lose the first holder. The callers shift the
// holder afterwards through DesGlass and ignore the returned pointer.
GameObject* AddShards(GlassModul& glass, Transform& parent, Vec3 at, const ShardGrid& grid) {
  GameObject* holder = Child(parent, "GlassShards", at);
  // For the glass floor, 18 long with 6 rows, a cell is 3 long and its shard 3 x 0.92 = 2.76,
  // which leaves a visible gap between pieces. The thickness is fixed at 0.14 and does not follow
  // the pane's own.
  const float w = grid.size.x / float(grid.columns);
  const float h = (grid.floor ? grid.size.z : grid.size.y) / float(grid.rows);
  const Vec3 piece = grid.floor ? Vec3{w * 0.92f, 0.14f, h * 0.92f} : Vec3{w * 0.92f, h * 0.92f, 0.14f};
  // Shard visuals are shared between calls and keyed by exact piece size, which works because the
  // same constants give the same floats. The key needs no floor flag at the sizes used: the thin
  // 0.14 side is y for a floor and z for a wall, so the two kinds never match.
  static std::vector<std::pair<Vec3, Visual>> cache;
  const Visual* visual = nullptr;
  for (auto& [s, v] : cache)
    if (s == piece) visual = &v;
  if (!visual) {
    Kit k;
    k.Box(Paint::Glass, {0, 0, 0}, piece, c::kWhite);
    // One bright edge per shard keeps the pieces readable as glass while they fly.
    const Vec4 edge{0.85f, 0.98f, 1.0f, 1};
    // The bar lies along one rim of the piece and is 10% thicker than it, so it sticks out of both
    // faces instead of flickering in the same plane as the glass.
    if (grid.floor)
      k.Box(Paint::Glow, {0, 0, piece.z * 0.46f}, {piece.x, piece.y * 1.1f, 0.06f}, edge);
    else
      k.Box(Paint::Glow, {0, piece.y * 0.46f, 0}, {piece.x, 0.06f, piece.z * 1.1f}, edge);
    cache.emplace_back(piece, k.Build());
    // Taken after the insertion because growing the vector can move its entries, which would leave
    // an earlier pointer dangling.
    visual = &cache.back().second;
  }
  for (int r = 0; r < grid.rows; ++r)
    for (int col = 0; col < grid.columns; ++col) {
      // Positions are cell centres around the holder's origin. With 5 columns x runs -2w, -w, 0,
      // w, 2w; with 3 rows the other axis runs -h, 0, h.
      const float x = -grid.size.x * 0.5f + w * (float(col) + 0.5f);
      const float v = (grid.floor ? -grid.size.z : -grid.size.y) * 0.5f + h * (float(r) + 0.5f);
      GameObject* shard = Child(holder->transform(), "Shard", grid.floor ? Vec3{x, 0, v} : Vec3{x, v, 0});
      // A fixed pattern stands in for random tilt, so copies of a pane break up alike. The first
      // angle falls between -8 and 8 degrees and the last is -6, 0 or 6. For r = 1, col = 2: 13 %
      // 5 = 3 gives 4 degrees, and 3 % 3 = 0 gives -6.
      shard->transform().SetLocalEulerAngles({float((r * 7 + col * 3) % 5) * 4.0f - 8.0f, 0, float((r + col) % 3) * 6.0f - 6.0f});
      Show(*shard, *visual);
      auto* body = shard->AddComponent<eng::Rigidbody>();
      body->mass = 0.3f;
      body->angularDrag = 0.5f;
      auto* box = shard->AddComponent<eng::BoxCollider>();
      // The collider is smaller than the visible piece, so tilted neighbours do not overlap at the
      // start and push each other apart before the burst does.
      box->size = piece * 0.6f;
      glass.rb_DesGlass.emplace_back(body);
    }
  // Done after the shards are in place, so the whole group waits as one inactive object and its
  // bodies do not fall while the pane is whole.
  holder->SetActive(false);
  glass.DesGlass = holder;
  return holder;
}

// Bright frame edges around a box (12 edges).
void GlassEdges(Kit& k, Vec3 centre, Vec3 size, Vec4 colour, float thickness = 0.12f) {
  const Vec3 h = size * 0.5f;
  for (float a : {-1.0f, 1.0f})
    for (float b : {-1.0f, 1.0f}) {
      // Each pair of signs gives one edge along x, one along y and one along z, so four pairs make
      // the 12. Adding the thickness to the length lets the bars overlap at the corners, which
      // would otherwise show notches.
      k.Box(Paint::Glow, centre + Vec3{0, a * h.y, b * h.z}, {size.x + thickness, thickness, thickness}, colour);
      k.Box(Paint::Glow, centre + Vec3{a * h.x, 0, b * h.z}, {thickness, size.y + thickness, thickness}, colour);
      k.Box(Paint::Glow, centre + Vec3{a * h.x, b * h.y, 0}, {thickness, thickness, size.z + thickness}, colour);
    }
}

// --- Straights -------------------------------------------------------------------------------

void BuildStraight1(GameObject& root) {
  // Built on the first call and reused by later copies of the segment, as are the static visuals
  // of the other builders. Nothing inside may depend on `root` or on one particular copy.
  static const Visual v = [] {
    Kit k;
    k.Deck(-kHalfStraight1, kHalfStraight1, 0, c::kPink, c::kWhite);
    k.Pillars(-8, 0);
    k.Pillars(8, 0);
    return k.Build();
  }();
  auto* p = Segment<Platform>(root, RoadClass::Straight1, kHalfStraight1, kLayoutsStraight1);
  ShowOn(root, v);
  AddPath(*p, {{0, 0, 0}, {0, 0, 7.5f}});
}

// A bridge whose middle is a glass floor: a light girl crosses, a heavy one breaks through.
constexpr float kGlassFloorStart = -8;
// The glass is 18 long and its centre is at z = 1, not at the segment's root. Decks, rails, pane,
// volume and shards all derive from these two values, so they move together.
constexpr float kGlassFloorEnd = 10;

// The decks, rails and stripes are shown on the root, while the pane and its volume belong to the
// child "GlassFloor". That child is MainGlass, so the pane can be taken away without touching the
// rest of the bridge.
void BuildStraight2(GameObject& root) {
  static const Visual deck = [] {
    Kit k;
    k.Deck(-kHalfStraight2, kGlassFloorStart, 0, c::kMint, c::kWhite);
    k.Deck(kGlassFloorEnd, kHalfStraight2, 0, c::kMint, c::kWhite);
    k.Pillars(-12, 0);
    k.Pillars(14, 0);
    // Rails go on along the glass, as glowing bars.
    for (float side : {-1.0f, 1.0f}) {
      k.Box(Paint::Glow, {side * (kRoadHalfWidth + 0.18f), 0.35f, (kGlassFloorStart + kGlassFloorEnd) * 0.5f},
            {0.2f, 0.2f, kGlassFloorEnd - kGlassFloorStart}, c::kGlowCyan);
      // Posts stand at -8, -3.5, 1, 5.5 and 10. The 0.1 margin keeps the last one from being lost
      // to rounding.
      for (float z = kGlassFloorStart; z <= kGlassFloorEnd + 0.1f; z += 4.5f)
        k.Cylinder(Paint::Solid, {side * (kRoadHalfWidth + 0.18f), 0.2f, z}, 0.1f, 0.5f, c::kWhite);
    }
    // Warning stripes before the glass.
    for (int i = 0; i < 5; ++i)
      k.Box(Paint::Glow, {-4 + 2.0f * float(i), 0.02f, kGlassFloorStart - 0.6f}, {1.0f, 0.04f, 0.5f},
            i % 2 ? c::kGlowWhite : c::kGlowCyan, {0, 35, 0});
    return k.Build();
  }();
  static const Visual pane = [] {
    Kit k;
    const float length = kGlassFloorEnd - kGlassFloorStart;
    const Vec3 centre{0, -0.15f, (kGlassFloorStart + kGlassFloorEnd) * 0.5f};
    k.Box(Paint::Glass, centre, {kRoadHalfWidth * 2, 0.25f, length}, c::kWhite);
    // Panel seams: a bright grid that reads as glass from above and from the runner.
    for (float x = -kRoadHalfWidth; x <= kRoadHalfWidth + 0.01f; x += kRoadHalfWidth)
      k.Box(Paint::Glow, centre + Vec3{x, 0.12f, 0}, {0.08f, 0.04f, length}, {0.85f, 1.0f, 1.0f, 1});
    // Cross seams fall at 0, 6, 12 and 18 from the start of the glass. The pane's top is at -0.15
    // + 0.125 = -0.025. The seams rise a little above that and yet not above 0, so they show
    // without standing out of the running surface.
    for (float z = 0; z <= length + 0.01f; z += length / 3)
      k.Box(Paint::Glow, {0, -0.02f, kGlassFloorStart + z}, {kRoadHalfWidth * 2, 0.04f, 0.08f}, {0.85f, 1.0f, 1.0f, 1});
    return k.Build();
  }();
  auto* p = Segment<GlassModul>(root, RoadClass::Straight2, kHalfStraight2, kLayoutsPerFolder);
  ShowOn(root, deck);
  GameObject* floor = Child(root.transform(), "GlassFloor");
  ShowOn(*floor, pane);
  const float length = kGlassFloorEnd - kGlassFloorStart;
  Volume(floor->transform(), "GlassFloorVolume", "Glass", {0, 1.2f, (kGlassFloorStart + kGlassFloorEnd) * 0.5f},
         {kRoadHalfWidth * 2, 2.4f, length});
  p->MainGlass = floor;
  AddShards(*p, root.transform(), {0, -0.15f, (kGlassFloorStart + kGlassFloorEnd) * 0.5f},
            {4, 6, {kRoadHalfWidth * 2, 0.25f, length}, true});
  // The shards burst from above the pane, so they fall.
  p->DesGlass->transform().SetLocalPosition({0, -0.15f, (kGlassFloorStart + kGlassFloorEnd) * 0.5f});
  // The floor bursts more gently than the upright panes, which use 120 to 220. Its ends lie 9 from
  // the centre, so it needs the larger radius of 14 to reach them, against 8 for the walls.
  p->epxlosionMinForce = 40;
  p->explosionMaxForce = 90;
  p->explosionForceRadius = 14;
  AddPath(*p, {{0, 0, -12}, {0, 0, -5}, {0, 0, 1}, {0, 0, 7}, {0, 0, 13}});
}

// --- Slopes ----------------------------------------------------------------------------------

// Up a hump with a treadmill on its top: running on it slims the girl down.
void BuildSlopeUp(GameObject& root) {
  const float h = kHalfSlope;
  static const Visual v = [h] {
    Kit k;
    // The hump starts and ends at height 0 so that it joins level neighbours. The plateau between
    // the ramps is 16 long, and the treadmill with its 12.4 long frames fits on it with 1.8 to
    // spare at each end.
    k.Ramp(-h, 0, -8, kHumpY, c::kButter, c::kWhite);
    k.Deck(-8, 8, kHumpY, c::kButter, c::kWhite);
    k.Ramp(8, kHumpY, h, 0, c::kButter, c::kWhite);
    k.Pillars(-4, kHumpY);
    k.Pillars(4, kHumpY);
    return k.Build();
  }();
  static const Visual machine = [] {
    Kit k;
    // Belt, side frames, the console with handles and backward arrows on the belt.
    k.Box(Paint::Prop, {0, -0.1f, 0}, {4.6f, 0.3f, 12}, c::kSlate);
    for (float side : {-1.0f, 1.0f}) {
      k.Rounded(Paint::Prop, {side * 2.45f, 0.05f, 0}, {0.35f, 0.5f, 12.4f}, 0.12f, c::kCoral);
      k.Cylinder(Paint::Prop, {side * 2.45f, 0.9f, 5.6f}, 0.1f, 1.6f, c::kWhite);
    }
    k.Rounded(Paint::Prop, {0, 1.7f, 5.8f}, {5.2f, 0.45f, 0.5f}, 0.15f, c::kCoral);
    k.Box(Paint::Glow, {0, 1.7f, 5.52f}, {2.0f, 0.25f, 0.06f}, c::kGlowLime);
    // Five arrows, from -5 to 5. The turn of 180 degrees makes them point against the running
    // direction, the way the belt moves.
    for (float z = -5; z <= 5; z += 2.5f) k.Chevron(Paint::Glow, {0, 0.07f, z}, 2.6f, c::kGlowLime, 180);
    return k.Build();
  }();
  auto* p = Segment<Platform>(root, RoadClass::SlopeUp, h, kLayoutsPerFolder);
  ShowOn(root, v);
  // The machine's own height is the lift of the body while on it, so it sits on a plateau marker.
  GameObject* plateau = Child(root.transform(), "Plateau", {0, kHumpY, 0});
  // At x = -2.5 the 4.6 wide volume covers x from -4.8 to -0.2, the left part of the road, so a
  // girl kept to the right runs past the machine. The y here must stay the height above the
  // plateau (0.25), with kHumpY left to the parent.
  GameObject* tread = Child(plateau->transform(), "RunningMachine", {-2.5f, 0.25f, 0});
  ShowOn(*tread, machine);
  VolumeOn(*tread, "RunningMachine", {0, 1.0f, 0}, {4.6f, 2.4f, 12});
  AddPath(*p, {{0, 1.5f, -14}, {0, kHumpY, -8}, {0, kHumpY, -2}, {0, kHumpY, 4}, {0, kHumpY, 8}, {0, 1.5f, 14}});
}

// Down into a dip where the road splits in two halves; the half not taken disappears.
constexpr float kSplitStart = -12;
constexpr float kSplitEnd = 12;
constexpr float kSplitGap = 1.0f;  // the volumes of the halves start this far from the middle

// Ramps and divider are shown on the root, and each half of the road is a child with its own
// visual and volume. Switching off one lane object therefore removes that half whole and leaves
// the rest standing.
void BuildSlopeDown(GameObject& root) {
  const float h = kHalfSlope;
  static const Visual ramps = [h] {
    Kit k;
    k.Ramp(-h, 0, kSplitStart, kDipY, c::kSky, c::kWhite);
    k.Ramp(kSplitEnd, kDipY, h, 0, c::kSky, c::kWhite);
    // The divider: a low wall with a glowing top and a nose with arrows to both sides.
    k.Rounded(Paint::Prop, {0, kDipY + 0.35f, 0}, {0.7f, 0.7f, kSplitEnd - kSplitStart}, 0.25f, c::kGrape);
    k.Box(Paint::Glow, {0, kDipY + 0.72f, 0}, {0.25f, 0.06f, kSplitEnd - kSplitStart - 0.4f}, c::kGlowPink);
    k.Cylinder(Paint::Prop, {0, kDipY + 0.8f, kSplitStart - 0.3f}, 0.55f, 1.6f, c::kGrape);
    k.Sphere(Paint::Glow, {0, kDipY + 1.8f, kSplitStart - 0.3f}, 0.4f, c::kGlowPink);
    k.Chevron(Paint::Glow, {-2.6f, kDipY + 0.03f, kSplitStart - 1.5f}, 2.0f, c::kGlowWhite, -45);
    k.Chevron(Paint::Glow, {2.6f, kDipY + 0.03f, kSplitStart - 1.5f}, 2.0f, c::kGlowWhite, 45);
    return k.Build();
  }();
  auto halfDeck = [](float side) {
    Kit k;
    // The divider is 0.7 wide, so a half deck runs from 0.35 out to kRoadHalfWidth. Deck takes a
    // half-width and a centre, hence hw as half of that span and x in its middle.
    const float hw = (kRoadHalfWidth - 0.35f) * 0.5f;
    const float x = side * (0.35f + hw);
    // Built at height 0 because the lane object itself is placed at kDipY; adding the dip here too
    // would lower the deck twice. The rail below is put on the outer side only, as the divider
    // closes the inner one.
    k.Deck(kSplitStart, kSplitEnd, 0, side < 0 ? c::kSky : c::kPeach, c::kWhite, false, hw, x);
    k.Rounded(Paint::Solid, {side * (kRoadHalfWidth + 0.18f), 0.18f, 0}, {0.32f, 0.36f, kSplitEnd - kSplitStart}, 0.12f,
              c::kWhite);
    k.Pillars(0, 0, hw - 0.6f, x);
    return k.Build();
  };
  static const Visual left = halfDeck(-1);
  static const Visual right = halfDeck(1);
  auto* p = Segment<Platform>(root, RoadClass::SlopeDown, h, kLayoutsPerFolder);
  ShowOn(root, ramps);
  // The split is 24 long and the volumes 26, so they begin 1 before the halves part and end 1
  // after.
  const float span = kSplitEnd - kSplitStart + 2;
  const float width = kRoadHalfWidth - kSplitGap;
  for (float side : {-1.0f, 1.0f}) {
    GameObject* lane = Child(root.transform(), side < 0 ? "LeftLane" : "RightLane", {0, kDipY, 0});
    ShowOn(*lane, side < 0 ? left : right);
    // Each volume runs from kSplitGap out to the road's edge, which leaves a strip 2 wide around
    // the divider that belongs to neither side. Without it, a girl near the middle could touch
    // both volumes at once.
    Volume(lane->transform(), side < 0 ? "RoadLeft" : "RoadRight", side < 0 ? "RoadLeft" : "RoadRight",
           {side * (kSplitGap + width * 0.5f), 1.5f, 0}, {width, 5, span});
    (side < 0 ? p->LeftLane : p->RightLane) = lane;
  }
  // Covers both halves and the strip between them. It hangs from the root, not from a lane, so it
  // remains when one half disappears.
  Volume(root.transform(), "RoadTwo", "RoadTwo", {0, kDipY + 1.5f, 0}, {kRoadHalfWidth * 2, 5, span});
  AddPath(*p, {{0, kDipY * 0.5f, -16},
               {0, kDipY, kSplitStart},
               {0, kDipY, -6},
               {0, kDipY, 0},
               {0, kDipY, 6},
               {0, kDipY, kSplitEnd},
               {0, kDipY * 0.5f, 16}});
}

// --- The tightrope ---------------------------------------------------------------------------

constexpr float kRopeStart = -11;
constexpr float kRopeEnd = 11;
constexpr float kLaneSpacing = 3;

void BuildLine(GameObject& root) {
  const float h = kHalfLine;
  static const Visual decks = [h] {
    Kit k;
    k.Deck(-h, kRopeStart, 0, c::kMint, c::kWhite);
    k.Deck(kRopeEnd, h, 0, c::kMint, c::kWhite);
    k.Pillars(-13, 0);
    k.Pillars(13, 0);
    return k.Build();
  }();
  static const Visual rope = [] {
    Kit k;
    const float length = kRopeEnd - kRopeStart;
    // The cylinder is modelled upright, and the 90 degree turn about x lays its length along the
    // road.
    k.Cylinder(Paint::Prop, {0, -0.05f, 0}, 0.07f, length, c::kCream, {90, 0, 0}, 10);
    for (float z : {kRopeStart, kRopeEnd}) {
      k.Cylinder(Paint::Prop, {0, -0.6f, z}, 0.16f, 1.8f, c::kTeal);
      k.Sphere(Paint::Glow, {0, 0.35f, z}, 0.22f, c::kGlowGold);
    }
    // Glowing beads along the rope show where it runs.
    for (float z = kRopeStart + 2; z < kRopeEnd - 1; z += 2) k.Sphere(Paint::Glow, {0, -0.05f, z}, 0.11f, c::kGlowCyan);
    return k.Build();
  }();
  auto* p = Segment<Platform>(root, RoadClass::Line, h, kLayoutsPerFolder);
  ShowOn(root, decks);
  const float length = kRopeEnd - kRopeStart;
  // Lanes are stored from left to right: index 0 at x = -3, 1 at 0 and 2 at 3. The volumes are 2.8
  // wide on a spacing of 3, so 0.2 stays free between neighbours and they never overlap. Each
  // volume is on the lane object itself, so a touched collider leads straight to its rope.
  for (int i = 0; i < 3; ++i) {
    GameObject* lane = Child(root.transform(), "LineLane" + std::to_string(i), {kLaneSpacing * float(i - 1), 0, 0});
    ShowOn(*lane, rope);
    VolumeOn(*lane, "Line", {0, 1.0f, 0}, {kLaneSpacing - 0.2f, 3, length});
    p->LineLane[std::size_t(i)] = lane;
  }
  AddLevingBox(*p, h);
  AddPath(*p, {{0, 0, kRopeStart}, {0, 0, -4}, {0, 0, 4}, {0, 0, kRopeEnd}});
}

// --- Jump pads -------------------------------------------------------------------------------

// The pad arrangements for half-lengths 8, 12 and 16: the first pad one hop past the launch,
// then one every hop while a hop still lands before the landing deck.
constexpr float kPadVolumeLength = 3;

// Walks from the rear end in steps of kHopLength and drops positions less than 2 before the front
// end. kHopLength must be positive or the loop would not end. BuildJump reads the last pad of each
// list, so the shortest form (half 8) needs at least one: -8 + kHopLength may not exceed 6.
std::vector<float> PadPositions(float half) {
  std::vector<float> out;
  for (float z = -half + kHopLength; z <= half - 2; z += kHopLength) out.push_back(z);
  return out;
}

// One segment carries three pad arrangements. They are all built here, left inactive and handed to
// JumpModul, so that one can be picked later. Both decks, the fall volume and the ends are shared
// by the three.
void BuildJump(GameObject& root) {
  static const Visual pad = [] {
    Kit k;
    k.Cylinder(Paint::Prop, {0, -0.25f, 0}, 1.6f, 0.35f, c::kCoral, {0, 0, 0}, 28);
    k.Cylinder(Paint::Glow, {0, -0.05f, 0}, 1.25f, 0.06f, c::kGlowCyan, {0, 0, 0}, 28);
    k.Torus(Paint::Prop, {0, -0.08f, 0}, 1.5f, 0.14f, c::kWhite);
    k.Chevron(Paint::Glow, {0, 0.0f, -0.35f}, 1.3f, c::kGlowWhite);
    k.Chevron(Paint::Glow, {0, 0.0f, 0.35f}, 1.3f, c::kGlowWhite);
    // The post's top comes out at -0.1, hidden in the pad, and its foot at kWaterY - 0.3, just
    // under the surface. This holds as long as kWaterY is negative.
    k.Cylinder(Paint::Solid, {0, (kWaterY - 0.4f) * 0.5f, 0}, 0.35f, -kWaterY + 0.2f, c::kCream);
    return k.Build();
  }();
  static const Visual launch = [] {
    Kit k;
    k.Box(Paint::Prop, {0, -0.2f, 0.75f}, {kRoadHalfWidth * 2, 0.4f, 1.5f}, c::kCoral);
    for (float x = -3.5f; x <= 3.6f; x += 3.5f) k.Chevron(Paint::Glow, {x, 0.02f, 0.75f}, 1.6f, c::kGlowCyan);
    return k.Build();
  }();
  static const Visual landing = [] {
    Kit k;
    // Measured from FrontPos, so the deck lies in the last 3 units inside the segment and ends
    // level with its front.
    k.Deck(-3, 0, 0, c::kPeach, c::kWhite);
    k.Box(Paint::Glow, {0, 0.02f, -2.9f}, {kRoadHalfWidth * 2, 0.04f, 0.2f}, c::kGlowCyan);
    k.Pillars(-1.5f, 0);
    return k.Build();
  }();
  auto* p = Segment<JumpModul>(root, RoadClass::Jump, kHalfJumpShortest, kLayoutsPerFolder);
  p->LimitAxisXJumpad = 2.5f;
  // The rear end launches the first hop (no feedback: its object is named "RearPos").
  VolumeOn(p->RearPos->gameObject(), "Force", {0, 1.0f, 0.75f}, {kRoadHalfWidth * 2, 3.2f, 1.5f});
  // The plate and the landing deck are children of the end points, so they go along when the ends
  // are moved for a longer arrangement. The plate covers z 0 to 1.5 from the rear, the same
  // stretch as the launch volume.
  ShowOn(*Child(*p->RearPos, "LaunchPlate"), launch);
  ShowOn(*Child(*p->FrontPos, "LandingDeck"), landing);
  p->BottomJumpModul = &Child(root.transform(), "BottomJumpModul", {0, -2, 0})->transform();
  // A missed hop falls into this; its length follows the chosen arrangement.
  eng::BoxCollider* die = Volume(root.transform(), "DieBox", "Lose", {0, -1.9f, 0}, {12, 2.2f, kHalfJumpShortest * 2});
  // The box spans y -3.0 to -0.8, so it stays below the running height of 0 and is reached by
  // falling. JumpModul keeps it to fit its length.
  p->SetDieBox(die);
  std::vector<JumpLayout> forms;
  for (int a = 0; a < 3; ++a) {
    JumpLayout form;
    // Gives 8, 12 and 16 for a = 0, 1 and 2. The value sets both how many pads fit and where the
    // landing volume ends.
    const float half = 4.0f * float(a) + 8.0f;
    GameObject* holder = Child(root.transform(), "Form" + std::to_string(a));
    const std::vector<float> pads = PadPositions(half);
    for (float z : pads) {
      GameObject* padObject = Child(holder->transform(), "Pad", {0, 0, z});
      ShowOn(*padObject, pad);
      VolumeOn(*padObject, "Force", {0, -0.4f, 0}, {3.2f, 2.4f, kPadVolumeLength});
      form.Jumpads.emplace_back(padObject);
    }
    // The landing starts just past the last pad: overlapping it, the girl lowered by the
    // landing would drop into that pad again and hop off the end of the segment.
    const float stopFrom = pads.back() + kPadVolumeLength * 0.5f + 0.1f;
    // Reaches from y -2 to 7, so that it catches the girl high in her hop as well as low.
    Volume(holder->transform(), "StopForce", "StopForce", {0, 2.5f, (stopFrom + half) * 0.5f},
           {kRoadHalfWidth * 2, 9, half - stopFrom});
    holder->SetActive(false);
    form.Holder = holder;
    forms.push_back(std::move(form));
  }
  // The list is moved into the module, so `forms` must not be read after this line.
  p->SetForm(std::move(forms));
  AddLevingBox(*p, kHalfJumpShortest);
  AddPath(*p, {{0, 0, -4}, {0, 0, 4}});
}

// --- The slide -------------------------------------------------------------------------------

constexpr float kCurveStart = -16;
constexpr float kCurveEnd = 16;
constexpr float kSlideHalfWidth = 5.5f;
constexpr float kSlideWall = 2.6f;

float SlideFloor(float x) {
  const float u = std::min(std::abs(x) / kSlideHalfWidth, 1.0f);
  return kSlideWall * u * u * u;
}

void BuildCurve(GameObject& root) {
  const float h = kHalfCurve;
  static const Visual v = [h] {
    Kit k;
    k.Deck(-h, kCurveStart, 0, c::kLilac, c::kWhite);
    k.Deck(kCurveEnd, h, 0, c::kLilac, c::kWhite);
    std::vector<Vec3> path;
    // Shell, bands and rims are all extruded along this one centre line, which keeps them aligned
    // through the bends. It has a point per unit of z, 33 in all, with the margin securing the
    // last one.
    for (float z = kCurveStart; z <= kCurveEnd + 0.01f; z += 1.0f) path.push_back({CurveX(z), 0, z});
    // The shell, then pastel bands laid on its inside.
    std::vector<Vec2> shell;
    for (float x = -kSlideHalfWidth; x <= kSlideHalfWidth + 0.01f; x += 0.5f) shell.push_back({x, SlideFloor(x)});
    // The way back along the underside, 0.45 below the floor and starting 0.4 outside the right
    // edge. The points must run right to left here so that, after the left-to-right top, they form
    // one closed outline that does not cross itself.
    for (float x = kSlideHalfWidth + 0.4f; x >= -kSlideHalfWidth - 0.41f; x -= 0.5f)
      shell.push_back({x, SlideFloor(std::clamp(x, -kSlideHalfWidth, kSlideHalfWidth)) - 0.45f});
    k.Add(Paint::Solid, *MB::Extrude(shell, path), eng::Mat4(1.0f), c::kPink);
    const Vec4 bands[] = {{1.0f, 0.55f, 0.70f, 1}, {1.0f, 0.70f, 0.45f, 1}, {1.0f, 0.88f, 0.42f, 1},
                          {0.55f, 0.88f, 0.60f, 1}, {0.50f, 0.75f, 1.0f, 1}, {0.72f, 0.60f, 1.0f, 1}};
    const int count = 6;
    for (int b = 0; b < count; ++b) {
      // The width of 11 is cut in six, so a band is about 1.83 wide and the first runs from -5.5
      // to about -3.67.
      const float x0 = -kSlideHalfWidth + 2 * kSlideHalfWidth * float(b) / float(count);
      const float x1 = -kSlideHalfWidth + 2 * kSlideHalfWidth * float(b + 1) / float(count);
      std::vector<Vec2> band;
      // The top lies 0.03 above the shell and the underside 0.02 below its surface, so a band is
      // bedded in the shell and does not flicker against it.
      for (float x = x0; x <= x1 + 0.01f; x += 0.25f) band.push_back({x, SlideFloor(x) + 0.03f});
      for (float x = x1; x >= x0 - 0.01f; x -= 0.25f) band.push_back({x, SlideFloor(x) - 0.02f});
      k.Add(Paint::Solid, *MB::Extrude(band, path), eng::Mat4(1.0f), bands[b]);
    }
    // Glowing rims.
    for (float side : {-1.0f, 1.0f}) {
      std::vector<Vec2> rim;
      const float x = side * (kSlideHalfWidth + 0.2f);
      rim = {{x - 0.15f, kSlideWall - 0.1f}, {x + 0.15f, kSlideWall - 0.1f}, {x + 0.15f, kSlideWall + 0.15f},
             {x - 0.15f, kSlideWall + 0.15f}};
      k.Add(Paint::Glow, *MB::Extrude(rim, path), eng::Mat4(1.0f), c::kGlowPink);
    }
    for (float z = kCurveStart + 4; z < kCurveEnd; z += 8) {
      k.Pillars(z, 0, 3.5f, CurveX(z));
    }
    return k.Build();
  }();
  auto* p = Segment<Platform>(root, RoadClass::Curve, h, kLayoutsPerFolder);
  ShowOn(root, v);
  // One straight box covers the whole bent slide. The centre line strays at most about 2.7 to a
  // side, and with the half-width of 5.5 that makes 8.2, within the 9.5 this box reaches.
  Volume(root.transform(), "Slide", "Curve", {0, 1.5f, 0}, {19, 4, kCurveEnd - kCurveStart});
  int i = 0;
  for (float z = kCurveStart; z <= kCurveEnd + 0.01f; z += 4, ++i) {
    // Change of the centre line over one unit of z, taken evenly around the point, which gives the
    // heading directly. At z = 0 dx is about -0.69, so the yaw is about -34 degrees. The points
    // are made here and not by AddPath because that passes no yaw.
    const float dx = (CurveX(z + 0.5f) - CurveX(z - 0.5f));
    const float yaw = std::atan2(dx, 1.0f) * eng::kRad2Deg;
    p->Path.emplace_back(Point(root.transform(), "Path" + std::to_string(i), {CurveX(z), 0, z}, yaw));
  }
}

// --- Roller skates ---------------------------------------------------------------------------

void BuildDiameter(GameObject& root) {
  const float h = kHalfDiameter;
  static const Visual v = [h] {
    Kit k;
    k.Deck(-h, h, 0, c::kLilac, c::kPink);
    // Rink lines along the road and a glowing start line.
    for (float x : {-kRoadHalfWidth + 0.3f, kRoadHalfWidth - 0.3f})
      k.Box(Paint::Glow, {x, 0.02f, 0}, {0.15f, 0.04f, h * 2 - 1}, c::kGlowPink);
    for (int i = 0; i < 10; ++i)
      k.Box(Paint::Glow, {-kRoadHalfWidth + 0.5f + float(i), 0.03f, -h + 0.6f}, {0.5f, 0.04f, 0.5f},
            i % 2 ? c::kGlowWhite : c::kGlowPink);
    for (float z = -h + 8; z < h; z += 14) k.Pillars(z, 0);
    return k.Build();
  }();
  auto* p = Segment<DiameterModul>(root, RoadClass::Diameter, h, kLayoutsPerFolder);
  p->MinNumberObstacle = 2;
  p->MaxNumberObstacle = 3;
  ShowOn(root, v);
  // The volume stops 1 short of each end, so it does not reach into the neighbouring segments.
  Volume(root.transform(), "Skates", "Diameter", {0, 1.5f, 0}, {kRoadHalfWidth * 2, kVolumeHeight, h * 2 - 2});
  AddPath(*p, {{0, 0, -22.5f}, {0, 0, -15}, {0, 0, -7.5f}, {0, 0, 0}, {0, 0, 7.5f}, {0, 0, 15}, {0, 0, 22.5f}});
}

// --- Glass walls -----------------------------------------------------------------------------

constexpr float kWallZ = 12;
constexpr Vec3 kWallSize{kRoadHalfWidth * 2, 4, 0.3f};

void BuildGlass(GameObject& root) {
  const float h = kHalfGlass;
  static const Visual deck = [h] {
    Kit k;
    k.Deck(-h, h, 0, c::kSky, c::kWhite);
    k.Pillars(-15, 0);
    k.Pillars(0, 0);
    k.Pillars(16, 0);
    // The wall's frame stays when the pane breaks.
    for (float side : {-1.0f, 1.0f}) {
      k.Rounded(Paint::Prop, {side * (kRoadHalfWidth + 0.35f), 2.2f, kWallZ}, {0.5f, 4.6f, 0.6f}, 0.2f, c::kGrape);
      k.Sphere(Paint::Glow, {side * (kRoadHalfWidth + 0.35f), 4.7f, kWallZ}, 0.3f, c::kGlowCyan);
    }
    k.Rounded(Paint::Prop, {0, 4.45f, kWallZ}, {kRoadHalfWidth * 2 + 1.2f, 0.4f, 0.6f}, 0.15f, c::kGrape);
    return k.Build();
  }();
  static const Visual pane = [] {
    Kit k;
    k.Box(Paint::Glass, {0, 2, 0}, kWallSize, c::kWhite);
    GlassEdges(k, {0, 2, 0}, kWallSize, {0.8f, 1.0f, 1.0f, 1}, 0.1f);
    // A few glints on the pane.
    k.Box(Paint::Glow, {-2.5f, 2.6f, -0.17f}, {1.6f, 0.08f, 0.02f}, c::kGlowWhite, {0, 0, 35});
    k.Box(Paint::Glow, {-2.1f, 2.2f, -0.17f}, {0.8f, 0.06f, 0.02f}, c::kGlowWhite, {0, 0, 35});
    k.Box(Paint::Glow, {3.0f, 1.4f, -0.17f}, {1.2f, 0.08f, 0.02f}, c::kGlowWhite, {0, 0, 35});
    return k.Build();
  }();
  auto* p = Segment<Platform>(root, RoadClass::Glass, h, kLayoutsPerFolder);
  ShowOn(root, deck);
  // The wall carries its own glass component: the runner breaks the glass it touches.
  GameObject* wall = Child(root.transform(), "GlassWall", {0, 0, kWallZ});
  ShowOn(*wall, pane);
  // Solid, unlike the glass floor's volume. It is 0.4 wider than the pane, so its sides run into
  // the frame posts and leave no slit, and twice as thick as the pane.
  VolumeOn(*wall, "Glass", {0, 2, 0}, {kWallSize.x + 0.4f, kWallSize.y, 0.6f}, /*trigger=*/false);
  auto* glass = wall->AddComponent<GlassModul>();
  glass->ThisRoadClass = RoadClass::Glass;
  glass->MainGlass = wall;
  // The shards hang from the root and not from the wall. As children of the wall, which is also
  // MainGlass, they would vanish with it when it is switched off.
  AddShards(*glass, root.transform(), {0, 2, kWallZ}, {5, 3, kWallSize, false});
  // The burst comes from behind the pane, so the shards fly ahead of the girl.
  glass->DesGlass->transform().SetLocalPosition({0, 2, kWallZ - 1.5f});
  // The holder went back by 1.5 and each shard goes forward by the same amount, so the shards stay
  // in the plane of the pane at z = 12 while the holder's origin is at 10.5. Change both values
  // together.
  for (auto& shard : glass->rb_DesGlass) shard->transform().SetLocalPosition(shard->transform().localPosition() + Vec3{0, 0, 1.5f});
  glass->epxlosionMinForce = 120;
  glass->explosionMaxForce = 220;
  glass->explosionForceRadius = 8;
  // Something under the wall for the shards to land on.
  auto* floor = Child(root.transform(), "ShardFloor")->AddComponent<eng::BoxCollider>();
  // The box runs from z 9 to 25, mostly past the wall, where the shards fly. Its top is at -0.05,
  // just under the running height, so it does not rise into the girl's way.
  floor->center = {0, -0.35f, kWallZ + 5};
  floor->size = {kRoadHalfWidth * 2, 0.6f, 16};
  AddPath(*p, {{0, 0, -17.5f}, {0, 0, -10}, {0, 0, -2.5f}, {0, 0, 5}, {0, 0, 11}, {0, 0, 18.5f}});
}

// --- The launch ramp -------------------------------------------------------------------------

constexpr float kBoothZ = 8;
// Centred on kBoothZ, the booth stands from z 5.5 to 10.5. The launch volume covers z -1 to 1, so
// it is met well before the glass.
constexpr Vec3 kBoothSize{kRoadHalfWidth * 2, 5, 5};

void BuildToTheMoon(GameObject& root) {
  const float h = kHalfToTheMoon;
  static const Visual deck = [h] {
    Kit k;
    k.Deck(-h, h, 0, c::kPeach, c::kButter);
    k.Pillars(-12, 0);
    k.Pillars(14, 0);
    // The launch pad: a gold plate with rings and arrows pointing up the sky.
    k.Cylinder(Paint::Prop, {0, 0.05f, 0}, 3.4f, 0.2f, c::kGold, {0, 0, 0}, 32);
    for (float r : {1.2f, 2.2f, 3.1f}) k.Torus(Paint::Glow, {0, 0.17f, 0}, r, 0.09f, c::kGlowGold);
    for (float z = -1.6f; z <= 1.7f; z += 1.6f) k.Chevron(Paint::Glow, {0, 0.2f, z}, 1.8f, c::kGlowWhite);
    // A little rocket beside the road.
    const Vec3 rocket{kRoadHalfWidth + 2.2f, 0, 0};
    k.Cylinder(Paint::Prop, rocket + Vec3{0, 2.2f, 0}, 0.7f, 3.2f, c::kWhite);
    k.Cone(Paint::Prop, rocket + Vec3{0, 4.4f, 0}, 0.7f, 1.3f, c::kCoral);
    k.Sphere(Paint::Glow, rocket + Vec3{0, 2.9f, -0.62f}, 0.3f, c::kGlowCyan);
    // The offset and the box are turned by the same angle, so each fin stands out from the
    // rocket's body; turning just one of them would set the fins askew.
    for (float a : {0.0f, 120.0f, 240.0f})
      k.Box(Paint::Prop, rocket + eng::Rotate(eng::QuatFromEuler({0, a, 0}), Vec3{0, 0.9f, 0.8f}), {0.12f, 1.0f, 0.7f},
            c::kCoral, {0, a, 0});
    k.Cylinder(Paint::Solid, rocket + Vec3{0, 0.15f, 0}, 1.2f, 0.3f, c::kCream);
    return k.Build();
  }();
  static const Visual booth = [] {
    Kit k;
    const Vec3 centre{0, kBoothSize.y * 0.5f, 0};
    k.Box(Paint::Glass, centre, kBoothSize, c::kWhite);
    GlassEdges(k, centre, kBoothSize, {0.85f, 1.0f, 1.0f, 1});
    k.Sphere(Paint::Glow, {0, 2.0f, 0}, 0.9f, c::kGlowGold);
    k.Torus(Paint::Glow, {0, 2.0f, 0}, 1.4f, 0.08f, c::kGlowGold, {90, 0, 0});
    return k.Build();
  }();
  auto* p = Segment<Platform>(root, RoadClass::ToTheMoon, h, kLayoutsPerFolder);
  ShowOn(root, deck);
  Volume(root.transform(), "ToTheMoon", "ToTheMoon", {0, 1.5f, 0}, {kRoadHalfWidth * 2, kVolumeHeight, 2});
  // A heavy girl is not lifted: she smashes the booth and runs on.
  GameObject* box = Child(root.transform(), "GlassBox", {0, 0, kBoothZ});
  ShowOn(*box, booth);
  // Only the front face gets a collider, from z 5.2 to 5.8 in the segment. It is also stored in
  // the platform's GlassBox, so the segment can reach it without searching the booth.
  p->GlassBox = VolumeOn(*box, "Glass", {0, kBoothSize.y * 0.5f, -kBoothSize.z * 0.5f}, {kBoothSize.x + 0.4f, kBoothSize.y, 0.6f},
                         /*trigger=*/false);
  auto* glass = box->AddComponent<GlassModul>();
  glass->ThisRoadClass = RoadClass::ToTheMoon;
  glass->MainGlass = box;
  AddShards(*glass, root.transform(), {0, kBoothSize.y * 0.5f, kBoothZ - kBoothSize.z * 0.5f},
            {5, 3, {kBoothSize.x, kBoothSize.y, 0.3f}, false});
  // The holder moves from (0, 2.5, 5.5) to (0, 2, 4), and the shards are shifted by (0, 0.5, 1.5)
  // to make up for it. They stay on the booth's front face while the holder's origin lies below
  // and in front of it.
  glass->DesGlass->transform().SetLocalPosition({0, 2, kBoothZ - kBoothSize.z * 0.5f - 1.5f});
  for (auto& shard : glass->rb_DesGlass) shard->transform().SetLocalPosition(shard->transform().localPosition() + Vec3{0, 0.5f, 1.5f});
  glass->epxlosionMinForce = 120;
  glass->explosionMaxForce = 220;
  glass->explosionForceRadius = 8;
  AddPath(*p, {{0, 0, -12}, {0, 0, -4}, {0, 0, 4}, {0, 0, 12}});
}

// --- The upper road --------------------------------------------------------------------------

void Clouds(Kit& k, float z0, float z1, std::uint32_t seed) {
  // A few puffs under the sky road (placed by a fixed pattern, so every copy looks the same).
  for (float z = z0; z < z1; z += 7) {
    const float s = float((seed + std::uint32_t(z * 13)) % 7);
    // s is a whole number from 0 to 6, so the middle of a cloud lies between -6.6 and 6.6 across
    // the road.
    const float x = (s - 3) * 2.2f;
    for (int i = 0; i < 3; ++i)
      k.Sphere(Paint::Prop, {x + float(i) * 1.3f - 1.3f, -4.5f - (i == 1 ? 0.4f : 0.0f), z + s * 0.3f},
               i == 1 ? 1.4f : 1.0f, c::kWhite, {1.3f, 0.7f, 1.0f});
  }
}

void BuildUpperStraight1(GameObject& root) {
  const float h = kHalfUpperStraight;
  static const Visual v = [h] {
    Kit k;
    k.Deck(-h, h, 0, c::kSky, c::kWhite, true, kRoadHalfWidth, 0, c::kLilac);
    Clouds(k, -h, h, 3);
    // Glowing edge at the end, where the descent begins.
    k.Box(Paint::Glow, {0, 0.03f, h - 0.4f}, {kRoadHalfWidth * 2, 0.05f, 0.3f}, c::kGlowPink);
    return k.Build();
  }();
  auto* p = Segment<Platform>(root, RoadClass::Straight1, h, kLayoutsPerFolder);
  // The class is the same Straight1 as on the lower road, so this name tells the two apart. It
  // repeats the part after "Platforms/" in RegisterSegments, and both must change together.
  p->SetDifRoadNamePath("UpperStraight1");
  ShowOn(root, v);
  AddLevingBox(*p, h);
  AddPath(*p, {{0, 0, -6}, {0, 0, 0}, {0, 0, 6}});
}

void BuildUpperSlopeUp(GameObject& root) {
  const float h = kHalfUpperSlope;
  static const Visual v = [h] {
    Kit k;
    k.Ramp(-h, 0, -5, kUpperHumpY, c::kLilac, c::kWhite, kRoadHalfWidth, 0, c::kSky);
    k.Deck(-5, 5, kUpperHumpY, c::kLilac, c::kWhite, true, kRoadHalfWidth, 0, c::kSky);
    k.Ramp(5, kUpperHumpY, h, 0, c::kLilac, c::kWhite, kRoadHalfWidth, 0, c::kSky);
    Clouds(k, -h, h, 5);
    return k.Build();
  }();
  // Reports one layout fewer than the other segments that use kLayoutsPerFolder.
  auto* p = Segment<Platform>(root, RoadClass::SlopeUp, h, kLayoutsPerFolder - 1);
  p->SetDifRoadNamePath("UpperSlopeUp");
  ShowOn(root, v);
  // The hump is back at height 0 at the front end, so the box needs no raised y.
  AddLevingBox(*p, h);
  AddPath(*p, {{0, kUpperHumpY * 0.5f, -10}, {0, kUpperHumpY, -5}, {0, kUpperHumpY, 0}, {0, kUpperHumpY, 5},
               {0, kUpperHumpY * 0.5f, 10}});
}

}  // namespace

// An S-bend: at z = -8 it is 3.5 x 1 x 0.707 = 2.47, at 0 it crosses the middle and at 8 it is
// -2.47. The second sine makes the slope as well as the offset fade to zero at both ends, so the
// slide meets the straight decks without a kink. Outside the slide it is 0.
float CurveX(float z) {
  if (z <= kCurveStart || z >= kCurveEnd) return 0;
  const float s = (z - kCurveStart) / (kCurveEnd - kCurveStart);
  return 3.5f * std::sin(2 * eng::kPi * s) * std::sin(eng::kPi * s);
}

// Ties each key to its builder function; no geometry is made here. Call it before a segment is
// requested by name.
void RegisterSegments() {
  eng::Resources::Register("Platforms/Straight1", BuildStraight1);
  eng::Resources::Register("Platforms/Straight2", BuildStraight2);
  eng::Resources::Register("Platforms/SlopeUp", BuildSlopeUp);
  eng::Resources::Register("Platforms/SlopeDown", BuildSlopeDown);
  eng::Resources::Register("Platforms/Line", BuildLine);
  eng::Resources::Register("Platforms/Jump", BuildJump);
  eng::Resources::Register("Platforms/Curve", BuildCurve);
  eng::Resources::Register("Platforms/Diameter", BuildDiameter);
  eng::Resources::Register("Platforms/Glass", BuildGlass);
  eng::Resources::Register("Platforms/ToTheMoon", BuildToTheMoon);
  eng::Resources::Register("Platforms/UpperStraight1", BuildUpperStraight1);
  eng::Resources::Register("Platforms/UpperSlopeUp", BuildUpperSlopeUp);
}

}  // namespace content::level
