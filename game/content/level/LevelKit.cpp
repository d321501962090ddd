/*
 * Turns simple shapes into the road's merged meshes and puts them into the scene. Kit methods only
 * queue pieces, each a mesh with a transform and colour, in one list per Paint; Build merges the
 * lists into a Visual whose materials match its sub-meshes, and Show attaches that to an object.
 * Unit shapes and materials are made once and shared by all kits. Further helpers create child
 * objects, tagged box volumes and path points, and paint pixels and blocky text into images that
 * become textured materials.
 */
#include "content/level/LevelKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider.h"
#include "eng/render/MeshBuilder.h"
#include "eng/render/Renderer.h"

namespace content::level {

namespace MB = eng::MeshBuilder;
using eng::Vec3;
using eng::Vec4;

// The lambda runs on the first call only; later calls return the same Look. Water and cloud have
// no Paint value, so a Kit can't use them and they are reached through here.
const Look& GetLook() {
  static const Look look = [] {
    Look l;
    l.solid = eng::MakeMaterial({.name = "LevelSolid", .shading = eng::Shading::Lambert, .rimStrength = 0.25f});
    l.prop = eng::MakeMaterial({.name = "LevelProp", .shading = eng::Shading::Toon, .rimStrength = 0.45f});
    l.glow = eng::MakeMaterial({.name = "LevelGlow", .shading = eng::Shading::Unlit});
    l.glass = eng::MakeMaterial({.name = "LevelGlass",
                                 .color = {0.70f, 0.92f, 1.0f, 0.42f},
                                 .emission = {0.05f, 0.10f, 0.14f},
                                 .shading = eng::Shading::Lambert,
                                 .blend = eng::BlendMode::Transparent,
                                 .rimStrength = 1.0f,
                                 .doubleSided = true});
    l.water = eng::MakeMaterial({.name = "LevelWater",
                                 .color = {0.20f, 0.55f, 0.86f, 1},
                                 .emission = {0.02f, 0.05f, 0.09f},
                                 .shading = eng::Shading::Lambert,
                                 .rimStrength = 0.2f});
    l.cloud = eng::MakeMaterial({.name = "LevelCloud",
                                 .color = {1, 1, 1, 1},
                                 .emission = {0.12f, 0.12f, 0.14f},
                                 .shading = eng::Shading::Toon,
                                 .rimStrength = 0.6f});
    return l;
  }();
  return look;
}

eng::MaterialRef MaterialOf(Paint paint) {
  const Look& l = GetLook();
  switch (paint) {
    case Paint::Solid: return l.solid;
    case Paint::Prop: return l.prop;
    case Paint::Glow: return l.glow;
    case Paint::Glass: return l.glass;
  }
  // Reached only by a value outside the enum.
  return l.solid;
}

// Scale applies first, then rotation, then translation, so `scale` is measured along the piece's
// own axes: a unit box scaled to {2, 1, 1} and yawed 90 degrees ends up 2 long along z.
eng::Mat4 Pose(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
  eng::Mat4 m = glm::translate(eng::Mat4(1.0f), position);
  m = m * glm::mat4_cast(eng::QuatFromEuler(eulerDegrees));
  return glm::scale(m, scale);
}

namespace {

// Unit primitives shared by every kit (scaled by the piece's transform).
const eng::MeshRef& UnitBox() {
  // One unit per side, so a box's size can serve directly as its scale.
  static const eng::MeshRef m = MB::Box({1, 1, 1});
  return m;
}
const eng::MeshRef& UnitCylinder(int segments) {
  // One mesh per segment count. Map entries stay put when others are inserted, so references
  // returned earlier remain valid.
  static std::map<int, eng::MeshRef> cache;
  auto& m = cache[segments];
  // Radius 0.5 makes the diameter 1, which is why callers scale by radius * 2.
  if (!m) m = MB::Cylinder(0.5f, 1.0f, segments);
  return m;
}
const eng::MeshRef& UnitCone(int segments) {
  static std::map<int, eng::MeshRef> cache;
  auto& m = cache[segments];
  if (!m) m = MB::Cone(0.5f, 1.0f, segments);
  return m;
}
const eng::MeshRef& UnitSphere() {
  static const eng::MeshRef m = MB::Sphere(0.5f, 18, 12);
  return m;
}

}  // namespace

// Stores its own copy of `mesh`, so the caller's mesh may go away before Build.
void Kit::Add(Paint paint, const eng::Mesh& mesh, const eng::Mat4& transform, Vec4 colour) {
  // Copies are cheap next to building; the pieces are merged once per template.
  pieces_[int(paint)].push_back({std::make_shared<eng::Mesh>(mesh), transform, colour});
}

void Kit::Box(Paint paint, Vec3 centre, Vec3 size, Vec4 colour, Vec3 euler) {
  pieces_[int(paint)].push_back({UnitBox(), Pose(centre, euler, size), colour});
}

void Kit::Rounded(Paint paint, Vec3 centre, Vec3 size, float radius, Vec4 colour, Vec3 euler) {
  // Built at its real size for each call, since stretching a shared unit shape would distort the
  // corner radius.
  pieces_[int(paint)].push_back({MB::RoundedBox(size, radius, 2), Pose(centre, euler), colour});
}

void Kit::Cylinder(Paint paint, Vec3 centre, float radius, float height, Vec4 colour, Vec3 euler, int segments) {
  pieces_[int(paint)].push_back({UnitCylinder(segments), Pose(centre, euler, {radius * 2, height, radius * 2}), colour});
}

void Kit::Sphere(Paint paint, Vec3 centre, float radius, Vec4 colour, Vec3 scale) {
  // `scale` stretches the diameter per axis: radius 1 with {1, 0.5, 1} gives a shape 2 wide and 1
  // high.
  pieces_[int(paint)].push_back({UnitSphere(), Pose(centre, {0, 0, 0}, scale * (radius * 2)), colour});
}

void Kit::Cone(Paint paint, Vec3 centre, float radius, float height, Vec4 colour, Vec3 euler, int segments) {
  pieces_[int(paint)].push_back({UnitCone(segments), Pose(centre, euler, {radius * 2, height, radius * 2}), colour});
}

void Kit::Torus(Paint paint, Vec3 centre, float major, float minor, Vec4 colour, Vec3 euler) {
  // Built per call because the ratio of the two radii can't be had by scaling one shared ring.
  pieces_[int(paint)].push_back({MB::Torus(major, minor, 28, 8), Pose(centre, euler), colour});
}

void Kit::Chevron(Paint paint, Vec3 centre, float width, Vec4 colour, float yaw) {
  // Two bars turned 40 degrees opposite ways make the head. At width 2 each is 1.24 long and
  // covers about 0.95 across, centred 0.5 from the middle, so the inner ends meet and the outer
  // ones reach roughly ±1.
  const float arm = width * 0.62f;
  // Both arms are placed relative to this pose, so `yaw` turns the chevron as a whole about its
  // centre.
  const eng::Mat4 base = Pose(centre, {0, yaw, 0});
  for (float side : {-1.0f, 1.0f}) {
    const eng::Mat4 m = base * Pose({side * width * 0.25f, 0, 0}, {0, side * -40.0f, 0}, {arm, 0.06f, 0.32f});
    pieces_[int(paint)].push_back({UnitBox(), m, colour});
  }
}

void Kit::Deck(float z0, float z1, float y, Vec4 a, Vec4 b, bool rails, float halfWidth, float x, Vec4 under) {
  constexpr float kTile = 2.5f;
  // Rounds to whole rows and stretches them to fill the span exactly: 16 units give 6 rows of
  // about 2.67. A short span still gets one row. z1 must be greater than z0, or the row length is
  // not positive.
  const int rows = std::max(1, int(std::round((z1 - z0) / kTile)));
  const float rowLength = (z1 - z0) / float(rows);
  const int cols = 4;
  const float colWidth = halfWidth * 2 / float(cols);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // Lowered by half the thickness so that the top faces lie at y.
      const Vec3 centre{x - halfWidth + colWidth * (float(c) + 0.5f), y - kDeckThickness * 0.5f,
                        z0 + rowLength * (float(r) + 0.5f)};
      // The 0.97 leaves a thin gap between tiles, and the parity of r + c makes a chequerboard.
      Box(Paint::Solid, centre, {colWidth * 0.97f, kDeckThickness, rowLength * 0.97f}, (r + c) % 2 ? a : b);
    }
  // A white underside slab hides the gaps between tiles from the side.
  Box(Paint::Solid, {x, y - kDeckThickness - 0.15f, (z0 + z1) * 0.5f}, {halfWidth * 2 - 0.2f, 0.3f, z1 - z0}, under);
  // The underside is already queued, so a deck without rails still gets it.
  if (!rails) return;
  for (float side : {-1.0f, 1.0f}) {
    // The rail is 0.32 wide, so this offset leaves its inner face 0.02 outside the deck's edge.
    const float rx = x + side * (halfWidth + 0.18f);
    Rounded(Paint::Solid, {rx, y + 0.18f, (z0 + z1) * 0.5f}, {0.32f, 0.36f, z1 - z0}, 0.12f, colour::kWhite);
    // Posts start 1.5 in, repeat every 6 and stop 0.5 short of the end: a deck from -15 to 15 has
    // them at -13.5, -7.5, -1.5, 4.5 and 10.5.
    for (float z = z0 + 1.5f; z < z1 - 0.5f; z += 6.0f) {
      Cylinder(Paint::Solid, {rx, y + 0.55f, z}, 0.09f, 0.7f, colour::kWhite, {0, 0, 0}, 10);
      Sphere(Paint::Prop, {rx, y + 0.95f, z}, 0.17f, side < 0 ? a : b);
    }
  }
}

void Kit::Ramp(float z0, float y0, float z1, float y1, Vec4 a, Vec4 b, float halfWidth, float x, Vec4 under) {
  const float run = z1 - z0;
  const float rise = y1 - y0;
  const float length = std::sqrt(run * run + rise * rise);
  // Climbing 3 over a run of 12 gives about -14 degrees, which lifts the far end.
  const float pitch = -std::atan2(rise, run) * eng::kRad2Deg;  // x rotation: positive tips the front down
  // Rows divide the sloping length, not the run, so tiles keep roughly the size they have on a
  // flat deck.
  const int rows = std::max(1, int(std::round(length / 2.5f)));
  const int cols = 4;
  const float colWidth = halfWidth * 2 / float(cols);
  const Vec3 dir = eng::Normalized(Vec3{0, rise, run});
  // The ramp's own downward direction. Sinking the tiles along it, rather than along world y,
  // keeps their top faces on the line from (z0, y0) to (z1, y1).
  const Vec3 down = eng::Rotate(eng::QuatFromEuler({pitch, 0, 0}), Vec3{0, -1, 0});
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const float s = length * (float(r) + 0.5f) / float(rows);
      Vec3 centre = Vec3{x - halfWidth + colWidth * (float(c) + 0.5f), y0, z0} + dir * s + down * (kDeckThickness * 0.5f);
      Box(Paint::Solid, centre, {colWidth * 0.97f, kDeckThickness, length / float(rows) * 0.97f}, (r + c) % 2 ? a : b,
          {pitch, 0, 0});
    }
  // The slab and rails are single boxes over the full length, so they are placed from the middle
  // of the slope.
  const Vec3 mid = Vec3{x, y0, z0} + dir * (length * 0.5f);
  Box(Paint::Solid, mid + down * (kDeckThickness + 0.15f), {halfWidth * 2 - 0.2f, 0.3f, length}, under, {pitch, 0, 0});
  for (float side : {-1.0f, 1.0f})
    Rounded(Paint::Solid, mid + Vec3{side * (halfWidth + 0.18f), 0.18f, 0}, {0.32f, 0.36f, length}, 0.12f,
            colour::kWhite, {pitch, 0, 0});
}

void Kit::Pillars(float z, float y, float halfWidth, float x) {
  // Starts beneath the 0.3 thick underside slab, not just beneath the tiles.
  const float top = y - kDeckThickness - 0.3f;
  // The extra 0.5 sinks the foot below the water surface. For y = 0 the top is -0.9 and the height
  // 2.6, ending at -3.5.
  const float height = top - kWaterY + 0.5f;
  // A deck at or near water level leaves no room: y = -3 gives a height of -0.4, so nothing is
  // added.
  if (height <= 0.1f) return;
  for (float side : {-1.0f, 1.0f}) {
    Cylinder(Paint::Solid, {x + side * halfWidth, top - height * 0.5f, z}, 0.45f, height, colour::kCream);
    Torus(Paint::Solid, {x + side * halfWidth, kWaterY + 0.1f, z}, 0.6f, 0.16f, colour::kWhite);
  }
}

Visual Kit::Build() {
  Visual v;
  MB::Merger merger;
  bool any = false;
  // The bound must match both the number of Paint values and the size of pieces_, since p is cast
  // to Paint below.
  for (int p = 0; p < 4; ++p) {
    // Unused paints take no sub-mesh and no material, which keeps the two lists in step: a kit
    // with only Solid and Glow pieces yields two sub-meshes with the solid and glow materials.
    if (pieces_[p].empty()) continue;
    // Called only between groups, so no empty sub-mesh comes first.
    if (any) merger.NextSubMesh();
    for (const Piece& piece : pieces_[p]) merger.Add(*piece.mesh, piece.transform, piece.colour);
    v.materials.push_back(MaterialOf(Paint(p)));
    any = true;
    // Leaves the kit empty, so a second Build returns only what was added since.
    pieces_[p].clear();
  }
  // With no pieces the mesh stays unset, Visual::empty() is true and Show adds no renderer.
  if (any) v.mesh = merger.Build();
  return v;
}

// --- Scene pieces ----------------------------------------------------------------------------

eng::GameObject* Child(eng::Transform& parent, const std::string& name, Vec3 local) {
  eng::GameObject* go = eng::GameObject::Create(name, &parent);
  go->transform().SetLocalPosition(local);
  return go;
}

// Callers that use the result must allow for null, which an empty visual returns.
eng::MeshRenderer* Show(eng::GameObject& go, const Visual& visual) {
  if (visual.empty()) return nullptr;
  auto* r = go.AddComponent<eng::MeshRenderer>();
  r->mesh = visual.mesh;
  r->materials = visual.materials;
  return r;
}

// Replaces whatever tag `go` had, so one object can't carry two differently tagged volumes.
eng::BoxCollider* VolumeOn(eng::GameObject& go, const std::string& tag, Vec3 centre, Vec3 size, bool trigger) {
  go.tag = tag;
  auto* box = go.AddComponent<eng::BoxCollider>();
  box->isTrigger = trigger;
  box->center = centre;
  box->size = size;
  return box;
}

eng::BoxCollider* Volume(eng::Transform& parent, const std::string& name, const std::string& tag, Vec3 centre,
                         Vec3 size, bool trigger) {
  // The child sits at the parent's origin; `centre` offsets the collider, not the object.
  return VolumeOn(*Child(parent, name), tag, centre, size, trigger);
}

eng::Transform* Point(eng::Transform& parent, const std::string& name, Vec3 local, float yaw) {
  eng::Transform& t = Child(parent, name, local)->transform();
  t.SetLocalEulerAngles({0, yaw, 0});
  return &t;
}

// --- Painted textures ------------------------------------------------------------------------

namespace {

// 5 × 7 letters, one row per byte (bit 4 is the leftmost column).
struct Glyph {
  char c;
  std::array<std::uint8_t, 7> rows;
};
// Characters with no entry, such as J, Q, V, X, Z, lower-case letters and the space, come out as
// blank cells in PaintText.
constexpr Glyph kGlyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'<', {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02}},
    {'>', {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08}}, {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}}, {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
};

const Glyph* Find(char c) {
  for (const Glyph& g : kGlyphs)
    if (g.c == c) return &g;
  return nullptr;
}

void Put(eng::Image& image, int x, int y, Vec4 colour) {
  // Pixels outside the image are dropped, so shapes may hang over its edges.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  std::uint8_t* p = image.At(x, y);
  const float a = colour.w;
  // Blends the colour over the pixel by its alpha: a channel at 100 painted with 1.0 at alpha 0.5
  // becomes 177.
  for (int i = 0; i < 3; ++i) p[i] = std::uint8_t(std::clamp(float(p[i]) * (1 - a) + colour[i] * 255.0f * a, 0.0f, 255.0f));
  // Alpha adds up and stops at 255, so painting never makes a pixel more transparent.
  p[3] = std::uint8_t(std::clamp(float(p[3]) + a * 255.0f, 0.0f, 255.0f));
}

}  // namespace

// x1 and y1 are exclusive, so rectangles that share an edge don't paint any pixel twice, which
// would show with a translucent colour. Limits are cut to the image before looping.
void FillRect(eng::Image& image, int x0, int y0, int x1, int y1, Vec4 colour) {
  for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x) Put(image, x, y, colour);
}

void FillCircle(eng::Image& image, float cx, float cy, float r, Vec4 colour) {
  for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
    for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
      // Measured from the pixel's centre, hence the 0.5.
      const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
      // Softens the rim over one pixel: with r = 10, a distance of 9.5 is fully covered, 10 is
      // half covered and 10.5 is untouched. The cover then scales the colour's alpha.
      const float cover = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
      if (cover > 0) Put(image, x, y, {colour.x, colour.y, colour.z, colour.w * cover});
    }
}

void PaintText(eng::Image& image, const std::string& text, int cx, int cy, int scale, Vec4 colour) {
  // Five columns and one blank column between letters.
  const int advance = 6 * scale;
  // The last letter needs no gap after it: two letters at scale 2 are 2 * 12 - 2 = 22 pixels wide.
  const int width = int(text.size()) * advance - scale;
  const int left = cx - width / 2;
  const int top = cy - 7 * scale / 2;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph* g = Find(text[i]);
    // Position comes from i, so a skipped character still keeps its space.
    if (!g) continue;
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if (g->rows[std::size_t(row)] & (0x10 >> col))
          FillRect(image, left + int(i) * advance + col * scale, top + row * scale, left + int(i) * advance + (col + 1) * scale,
                   top + (row + 1) * scale, colour);
  }
}

// Takes the image by value and moves it into the texture, so a caller that moves its image in
// avoids copying the pixels.
eng::MaterialRef TexturedMaterial(eng::Image image, const std::string& name, Vec3 emission) {
  return eng::MakeMaterial({.name = name,
                            .texture = std::make_shared<eng::Texture>(std::move(image), name),
                            .emission = emission,
                            .shading = eng::Shading::Toon,
                            .rimStrength = 0.3f});
}

}  // namespace content::level
