#pragma once
// The girl's body as parts: their geometry, how their vertices are bound to the skeleton and how
// the three body changes move them. The same parts built a little way out (`inflate`, metres)
// are the shells that outfits are made of, so clothes follow the body they cover.
#include <functional>
#include <vector>

#include "content/girl/RigMeshBuilder.h"
#include "eng/core/Math.h"
#include "eng/render/Mesh.h"

namespace content::girl {

/// One ring of a surface: points centre + u·ru·sin(a) + v·rv·cos(a), angle 0 along v.
struct Ring {
  eng::Vec3 center{0};
  eng::Vec3 u{1, 0, 0};
  eng::Vec3 v{0, 0, 1};
  float ru = 0;
  float rv = 0;
};
/// The surface through `rings`, `sides` points each; rings of zero size are poles. Faces point
/// away from the ring centres; u is the angle around (0..1), v the ring index over the count.
eng::MeshRef RingSurface(const std::vector<Ring>& rings, int sides);

/// A round tube along `path` (smoothed through its points), radius(t) at t = 0..1 along it,
/// with round ends when `caps`.
eng::MeshRef Tube(const std::vector<eng::Vec3>& path, const std::function<float(float)>& radius, int sides = 14,
                  bool caps = true);

/// A smooth curve through (x, value) samples listed by growing x; held past the ends.
float Profile(const std::vector<eng::Vec2>& samples, float x);
/// exp(-((x - centre) / width)²).
float Bump(float x, float centre, float width);
float SmoothStep(float edge0, float edge1, float x);

// The torso: elliptic rings between the crotch and the neck.
inline constexpr float kTorsoBottom = 0.80f;
inline constexpr float kTorsoTop = 1.425f;
/// Half width (x) and half depth (z) of the torso at height y.
eng::Vec2 TorsoRadii(float y);
/// Adds the torso between heights y0 and y1 (clipped to the torso), `inflate` outside it; the
/// torso's own ends close, cut ends stay open.
void AddTorso(RigMeshBuilder& b, float inflate, float y0 = kTorsoBottom, float y1 = kTorsoTop,
              eng::Vec4 color = {1, 1, 1, 1});
Weights TorsoSkin(eng::Vec3 p);
Shape TorsoShape(eng::Vec3 p);

// Round parts that sit on the torso and swell with it.
enum class Round { Breast, Butt, Shoulder };
eng::Vec3 RoundCenter(Round part, float side);
float RoundRadius(Round part);
/// Adds both of them (side -1 and +1), `inflate` outside.
void AddRounds(RigMeshBuilder& b, Round part, float inflate, eng::Vec4 color = {1, 1, 1, 1});
Shape RoundShape(Round part, float side, eng::Vec3 p);

// Limbs: tapered tubes between two joints, with round ends.
enum class Limb { UpperArm, LowerArm, Thigh, Shin };
struct LimbSpan {
  Bone bone;
  Bone child;
  float r0;  // radius at the bone's joint
  float r1;  // radius at the child's joint
};
LimbSpan LimbOf(Limb limb, float side);
/// Radius of the limb at t (0 at its joint, 1 at the next).
float LimbRadius(Limb limb, float t);
/// Adds the limb of `side` from t0 to t1 (0 and 1 are the joints), `inflate` outside; `capStart`
/// and `capEnd` round the ends off.
void AddLimb(RigMeshBuilder& b, Limb limb, float side, float inflate, float t0 = 0, float t1 = 1, bool capStart = true,
             bool capEnd = true, eng::Vec4 color = {1, 1, 1, 1});
Weights LimbSkin(Limb limb, float side, eng::Vec3 p);
Shape LimbShape(Limb limb, float side, eng::Vec3 p);
/// Where p lies along the limb: t (unclamped) and the axis point.
float LimbT(Limb limb, float side, eng::Vec3 p, eng::Vec3* axisPoint = nullptr);

// Head, neck, hands and feet.
eng::Vec3 HeadCenter();
inline constexpr float kHeadRadius = 0.148f;
/// A point of the head's surface `inflate` outside it: yaw 0 looks forward (+z), +90 to her
/// right; pitch +90 is the crown.
eng::Vec3 HeadPoint(float yawDegrees, float pitchDegrees, float inflate = 0);
void AddHead(RigMeshBuilder& b, eng::Vec4 color = {1, 1, 1, 1});
Shape HeadShape(eng::Vec3 p);
void AddNeck(RigMeshBuilder& b, float inflate, eng::Vec4 color = {1, 1, 1, 1});
void AddEars(RigMeshBuilder& b, eng::Vec4 color = {1, 1, 1, 1});
void AddHands(RigMeshBuilder& b, float inflate, eng::Vec4 color = {1, 1, 1, 1});
/// The foot of `side`: a rounded wedge whose sole is at y = 0 (plus `lift` for soles).
void AddFoot(RigMeshBuilder& b, float side, float inflate, eng::Vec4 color = {1, 1, 1, 1}, float height = 1.0f);
eng::Vec3 FootCenter(float side);
Shape FootShape(float side, eng::Vec3 p);

// A skirt: a flared tube from the waist down, swinging partly with the thighs.
struct SkirtCut {
  float top = 1.02f;    // waist height
  float hem = 0.62f;    // hem height
  float flare = 0.10f;  // extra radius at the hem
  float inflate = 0.012f;
  int pleats = 0;       // waves around the hem (0: smooth)
  float pleatDepth = 0.012f;
};
void AddSkirt(RigMeshBuilder& b, const SkirtCut& cut, eng::Vec4 color = {1, 1, 1, 1});
Weights SkirtSkin(eng::Vec3 p, float top, float hem);
Shape SkirtShape(eng::Vec3 p);

/// A ribbon bow of `size` (its half width, metres) placed by `place` (facing +z at identity).
void AddBow(RigMeshBuilder& b, const eng::Mat4& place, float size, const SkinRule& skin, const ShapeRule& shape = {},
            eng::Vec4 color = {1, 1, 1, 1});

}  // namespace content::girl
