#pragma once
// The level's building kit: the palette, the shared materials, a merger that collects the
// static pieces of a template into one mesh (one sub-mesh per material), and small helpers for
// marker points and tagged volumes. Every template builds its merged mesh once and shares it.
#include <string>
#include <vector>

#include "eng/core/Math.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/Texture.h"

namespace eng {
class BoxCollider;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace eng

namespace content::level {

// Road geometry every template agrees on (world units).
inline constexpr float kRoadHalfWidth = 5.0f;
inline constexpr float kDeckThickness = 0.6f;
inline constexpr float kWaterY = -3.0f;
inline constexpr float kSideLaneX = 3.5f;  // where the side obstacles stand

// Pastel palette.
namespace colour {
inline constexpr eng::Vec4 kPink{1.00f, 0.72f, 0.80f, 1};
inline constexpr eng::Vec4 kSky{0.72f, 0.86f, 1.00f, 1};
inline constexpr eng::Vec4 kButter{1.00f, 0.93f, 0.66f, 1};
inline constexpr eng::Vec4 kMint{0.74f, 0.95f, 0.80f, 1};
inline constexpr eng::Vec4 kLilac{0.84f, 0.77f, 1.00f, 1};
inline constexpr eng::Vec4 kPeach{1.00f, 0.82f, 0.68f, 1};
inline constexpr eng::Vec4 kWhite{1.00f, 1.00f, 1.00f, 1};
inline constexpr eng::Vec4 kCream{1.00f, 0.97f, 0.92f, 1};
inline constexpr eng::Vec4 kCoral{1.00f, 0.56f, 0.58f, 1};
inline constexpr eng::Vec4 kRose{0.98f, 0.45f, 0.66f, 1};
inline constexpr eng::Vec4 kTeal{0.35f, 0.80f, 0.82f, 1};
inline constexpr eng::Vec4 kGrape{0.62f, 0.50f, 0.95f, 1};
inline constexpr eng::Vec4 kSlate{0.38f, 0.40f, 0.52f, 1};
inline constexpr eng::Vec4 kGold{1.00f, 0.82f, 0.30f, 1};
// Glow colours (unlit).
inline constexpr eng::Vec4 kGlowCyan{0.35f, 0.95f, 1.00f, 1};
inline constexpr eng::Vec4 kGlowPink{1.00f, 0.50f, 0.80f, 1};
inline constexpr eng::Vec4 kGlowLime{0.70f, 1.00f, 0.45f, 1};
inline constexpr eng::Vec4 kGlowGold{1.00f, 0.88f, 0.40f, 1};
inline constexpr eng::Vec4 kGlowWhite{0.95f, 0.98f, 1.00f, 1};
inline constexpr eng::Vec4 kGlowRed{1.00f, 0.38f, 0.42f, 1};
}  // namespace colour

/// How a piece is shaded; each has one shared material.
enum class Paint { Solid, Prop, Glow, Glass };

struct Look {
  eng::MaterialRef solid;  // roads and scenery: Lambert, vertex coloured
  eng::MaterialRef prop;   // props and pickups: toon, vertex coloured
  eng::MaterialRef glow;   // pads, arrows and edges: unlit, vertex coloured
  eng::MaterialRef glass;  // transparent, strong rim
  eng::MaterialRef water;
  eng::MaterialRef cloud;
};
/// The shared materials (made on first use, kept for the process).
const Look& GetLook();
eng::MaterialRef MaterialOf(Paint paint);

/// A finished merged mesh with the materials of its sub-meshes.
struct Visual {
  eng::MeshRef mesh;
  std::vector<eng::MaterialRef> materials;
  bool empty() const { return !mesh || mesh->vertexCount() == 0; }
};

/// Collects static pieces (in the template root's space) and merges them by material.
class Kit {
 public:
  void Add(Paint paint, const eng::Mesh& mesh, const eng::Mat4& transform, eng::Vec4 colour);
  void Box(Paint paint, eng::Vec3 centre, eng::Vec3 size, eng::Vec4 colour, eng::Vec3 eulerDegrees = {0, 0, 0});
  void Rounded(Paint paint, eng::Vec3 centre, eng::Vec3 size, float radius, eng::Vec4 colour,
               eng::Vec3 eulerDegrees = {0, 0, 0});
  void Cylinder(Paint paint, eng::Vec3 centre, float radius, float height, eng::Vec4 colour,
                eng::Vec3 eulerDegrees = {0, 0, 0}, int segments = 16);
  void Sphere(Paint paint, eng::Vec3 centre, float radius, eng::Vec4 colour, eng::Vec3 scale = {1, 1, 1});
  void Cone(Paint paint, eng::Vec3 centre, float radius, float height, eng::Vec4 colour,
            eng::Vec3 eulerDegrees = {0, 0, 0}, int segments = 16);
  void Torus(Paint paint, eng::Vec3 centre, float major, float minor, eng::Vec4 colour,
             eng::Vec3 eulerDegrees = {0, 0, 0});
  /// A flat chevron (an arrow head) lying on the road, pointing along +z, `width` across.
  void Chevron(Paint paint, eng::Vec3 centre, float width, eng::Vec4 colour, float yawDegrees = 0);
  /// Road tiles from z0 to z1 at top height y, in alternating colours, with rails and posts.
  void Deck(float z0, float z1, float y, eng::Vec4 a, eng::Vec4 b, bool rails = true, float halfWidth = kRoadHalfWidth,
            float x = 0, eng::Vec4 under = colour::kCream);
  /// A deck sloping from (z0, y0) to (z1, y1).
  void Ramp(float z0, float y0, float z1, float y1, eng::Vec4 a, eng::Vec4 b, float halfWidth = kRoadHalfWidth,
            float x = 0, eng::Vec4 under = colour::kCream);
  /// Pillars from the deck's underside (at top height y) down into the water.
  void Pillars(float z, float y, float halfWidth = kRoadHalfWidth - 0.8f, float x = 0);
  Visual Build();

 private:
  struct Piece {
    eng::MeshRef mesh;
    eng::Mat4 transform;
    eng::Vec4 colour;
  };
  std::vector<Piece> pieces_[4];
};

eng::Mat4 Pose(eng::Vec3 position, eng::Vec3 eulerDegrees = {0, 0, 0}, eng::Vec3 scale = {1, 1, 1});

// --- Scene pieces ----------------------------------------------------------------------------

/// A new child object at `local`.
eng::GameObject* Child(eng::Transform& parent, const std::string& name, eng::Vec3 local = {0, 0, 0});
/// Puts `visual` on `go` as one renderer; nothing when the visual is empty.
eng::MeshRenderer* Show(eng::GameObject& go, const Visual& visual);
/// A box volume on a new child object named `name` and tagged `tag`.
eng::BoxCollider* Volume(eng::Transform& parent, const std::string& name, const std::string& tag, eng::Vec3 centre,
                         eng::Vec3 size, bool trigger = true);
/// The same volume on `go` itself (and `go` tagged).
eng::BoxCollider* VolumeOn(eng::GameObject& go, const std::string& tag, eng::Vec3 centre, eng::Vec3 size,
                           bool trigger = true);
/// A path point: a marker turned `yawDegrees` about the up axis.
eng::Transform* Point(eng::Transform& parent, const std::string& name, eng::Vec3 local, float yawDegrees = 0);

// --- Painted textures ------------------------------------------------------------------------

/// Writes `text` (capitals, digits, a few signs) into `image` with blocky letters `scale`
/// pixels each, centred on (cx, cy).
void PaintText(eng::Image& image, const std::string& text, int cx, int cy, int scale, eng::Vec4 colour);
void FillRect(eng::Image& image, int x0, int y0, int x1, int y1, eng::Vec4 colour);
void FillCircle(eng::Image& image, float cx, float cy, float r, eng::Vec4 colour);
/// A textured material (toon unless told) from a painted image.
eng::MaterialRef TexturedMaterial(eng::Image image, const std::string& name, eng::Vec3 emission = {0, 0, 0});

}  // namespace content::level
