/*
 * Shapes the body and its clothes from one set of measurements: profiles, bone positions and radii
 * give rings, and RingSurface joins the rings into a mesh. Skin and garments use the same Add
 * functions, a garment with a larger `inflate`, so changing a measurement changes both. Each part
 * goes to RigMeshBuilder with two rules evaluated at rest-pose points: a skin rule that shares the
 * point among bones, and a shape rule that gives its offsets for weight, chest and butt.
 * Neighbouring parts must give similar answers where they meet, or gaps open when she bends or her
 * figure changes.
 */
#include "content/girl/GirlShape.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "eng/render/MeshBuilder.h"

namespace content::girl {

namespace {

using eng::Vec2;
using eng::Vec3;
using eng::Vec4;

Vec3 X(float x) { return {x, 0, 0}; }

eng::Mat4 Place(Vec3 at, Vec3 scale = Vec3(1)) { return glm::scale(glm::translate(eng::Mat4(1.0f), at), scale); }

// Half width and half depth of the torso by height.
const std::vector<Vec2> kTorsoWidth = {
    {0.800f, 0.000f}, {0.812f, 0.062f}, {0.835f, 0.112f}, {0.875f, 0.146f}, {0.925f, 0.152f},
    {0.985f, 0.134f}, {1.050f, 0.113f}, {1.120f, 0.117f}, {1.200f, 0.130f}, {1.280f, 0.139f},
    {1.335f, 0.138f}, {1.378f, 0.115f}, {1.408f, 0.066f}, {1.425f, 0.000f},
};
// Each entry is a height and a radius. Heights must rise, since Profile searches them in order and
// divides by their differences.
const std::vector<Vec2> kTorsoDepth = {
    {0.800f, 0.000f}, {0.812f, 0.046f}, {0.835f, 0.078f}, {0.875f, 0.096f}, {0.925f, 0.100f},
    {0.985f, 0.090f}, {1.050f, 0.080f}, {1.120f, 0.083f}, {1.200f, 0.089f}, {1.280f, 0.092f},
    {1.335f, 0.087f}, {1.378f, 0.072f}, {1.408f, 0.048f}, {1.425f, 0.000f},
};

// `side` is -1 for the left and +1 for the right throughout; the bones named here are the left
// ones.
Bone Sided(Bone left, float side) { return side > 0 ? Mirror(left) : left; }

}  // namespace

// Joins consecutive rings with quads of two triangles. It adds no caps: an end is closed only if
// its ring has both radii exactly 0, and otherwise stays open. Fewer than two rings give no
// triangles.
eng::MeshRef RingSurface(const std::vector<Ring>& rings, int sides) {
  auto mesh = std::make_shared<eng::Mesh>();
  eng::Mesh& m = *mesh;
  const int n = static_cast<int>(rings.size());
  const int stride = sides + 1;  // the seam is doubled for the texture coordinates
  for (int r = 0; r < n; ++r) {
    const Ring& ring = rings[static_cast<size_t>(r)];
    for (int s = 0; s <= sides; ++s) {
      float a = 2.0f * eng::kPi * static_cast<float>(s) / static_cast<float>(sides);
      // The first point lies along v and the one a quarter of the way round along u, so with u = x
      // and v = z the seam is at the front.
      m.positions.push_back(ring.center + ring.u * (ring.ru * std::sin(a)) + ring.v * (ring.rv * std::cos(a)));
      m.uvs.push_back({static_cast<float>(s) / static_cast<float>(sides),
                       n > 1 ? static_cast<float>(r) / static_cast<float>(n - 1) : 0.0f});
    }
  }
  // Used if the first two rings share a centre; after that, a pair with the same centre keeps the
  // direction of the pair before it.
  Vec3 axis{0, 1, 0};
  for (int r = 0; r + 1 < n; ++r) {
    const Ring& a = rings[static_cast<size_t>(r)];
    const Ring& b = rings[static_cast<size_t>(r + 1)];
    Vec3 d = b.center - a.center;
    if (eng::SqrMagnitude(d) > 1e-12f) axis = eng::Normalized(d);
    // Points go from v toward u as the angle grows; this tells which way round faces out.
    const bool keep = glm::dot(glm::cross(axis, a.u), a.v) > 0;
    // Example of the winding: with u = x, v = z and the rings going up, cross(up, x) is -z, so
    // `keep` is false and the triangles run i00, i11, i10 and i00, i01, i11, counter-clockwise
    // seen from outside.
    for (int s = 0; s < sides; ++s) {
      auto i00 = static_cast<std::uint32_t>(r * stride + s);
      std::uint32_t i01 = i00 + 1, i10 = i00 + static_cast<std::uint32_t>(stride), i11 = i10 + 1;
      // Next to a pole one triangle of each quad collapses to a line: leave it out.
      if (!(b.ru == 0 && b.rv == 0)) m.indices.insert(m.indices.end(), {i00, keep ? i10 : i11, keep ? i11 : i10});
      // The triangle above has two corners on ring b, this one has two on ring a, so each is
      // dropped when that ring is the pole. The test is for exact zero, which is why callers write
      // 0.0f at a pole instead of relying on a cosine.
      if (!(a.ru == 0 && a.rv == 0)) m.indices.insert(m.indices.end(), {i00, keep ? i11 : i01, keep ? i01 : i11});
    }
  }
  m.RecalculateNormals();
  // Smooth across the seam, and one normal for every point of a pole.
  for (int r = 0; r < n; ++r) {
    const Ring& ring = rings[static_cast<size_t>(r)];
    auto first = static_cast<size_t>(r * stride);
    if (ring.ru == 0 && ring.rv == 0) {
      // The points of a pole share one place but not their triangles, and one of them belongs to
      // no triangle at all. Summing first gives them all the same usable normal.
      Vec3 sum{0};
      for (int s = 0; s <= sides; ++s) sum += m.normals[first + static_cast<size_t>(s)];
      for (int s = 0; s <= sides; ++s) m.normals[first + static_cast<size_t>(s)] = eng::Normalized(sum);
    } else {
      // The first and last points of a ring coincide, but each has only the triangles on its own
      // side; without this a shading line would run along the seam.
      Vec3 both = eng::Normalized(m.normals[first] + m.normals[first + static_cast<size_t>(sides)]);
      m.normals[first] = m.normals[first + static_cast<size_t>(sides)] = both;
    }
  }
  m.RecalculateBounds();
  return mesh;
}

// Sweeps a circle along a smooth curve that passes through every path point. `radius` is asked
// with t from 0 at the start to 1 at the end.
eng::MeshRef Tube(const std::vector<Vec3>& path, const std::function<float(float)>& radius, int sides, bool caps) {
  // Catmull-Rom through the points, a few samples per span.
  std::vector<Vec3> pts;
  const size_t n = path.size();
  // A curve needs two points; anything less gives an empty mesh, and the code below relies on
  // pts[1].
  if (n < 2) return std::make_shared<eng::Mesh>();
  for (size_t i = 0; i + 1 < n; ++i) {
    // The curve needs a neighbour on each side of a span; at the ends the end point itself stands
    // in.
    Vec3 p0 = path[i == 0 ? 0 : i - 1], p1 = path[i], p2 = path[i + 1], p3 = path[std::min(i + 2, n - 1)];
    // Stops before t = 1 because the next span begins with that point; only the very last point is
    // added after the loop. Five path points give 4 * 4 + 1 = 17 samples.
    for (int k = 0; k < 4; ++k) {
      float t = static_cast<float>(k) / 4.0f, t2 = t * t, t3 = t2 * t;
      pts.push_back(0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                            (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3));
    }
  }
  pts.push_back(path.back());
  // Length along the path for t.
  std::vector<float> along(pts.size(), 0);
  // Measured by distance and not by sample count, so unevenly spaced path points do not stretch or
  // squeeze the radius.
  for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + eng::Distance(pts[i - 1], pts[i]);
  // The lower limit avoids dividing by zero when the points all coincide.
  const float total = std::max(along.back(), 1e-6f);
  // Frames carried along the path so the rings do not twist.
  Vec3 d0 = eng::Normalized(pts[1] - pts[0]);
  // Any direction across the path will do to begin with. Up is useless when the path itself is
  // nearly vertical, as the cross product would vanish, so right is used then.
  Vec3 u = eng::Normalized(glm::cross(std::abs(d0.y) < 0.9f ? eng::kVec3Up : eng::kVec3Right, d0));
  std::vector<Ring> rings;
  // Takes the tangent from the samples on both sides and tilts the previous `u` just enough to be
  // square to it. It changes `u`, so calls must go along the path in order.
  auto frameAt = [&](size_t i, Vec3& d) {
    d = eng::Normalized(pts[std::min(i + 1, pts.size() - 1)] - pts[i == 0 ? 0 : i - 1]);
    u = eng::Normalized(u - d * glm::dot(u, d));
    return Ring{pts[i], u, glm::cross(d, u), 0, 0};
  };
  constexpr int kCap = 3;
  Vec3 d;
  // The loop below asks for frame 0 again; `u` is already square to the tangent by then, so the
  // result is the same.
  Ring first = frameAt(0, d);
  float r0 = radius(0);
  if (caps)
    for (int k = kCap; k >= 1; --k) {
      // The steps are 90, 60 and 30 degrees: the pole one radius behind the start, then a ring of
      // half the radius 0.87 of a radius behind, then one of 0.87 of the radius half a radius
      // behind.
      float phi = 0.5f * eng::kPi * static_cast<float>(k) / kCap;
      Ring r = first;
      r.center = first.center - d * (r0 * std::sin(phi));
      r.ru = r.rv = k == kCap ? 0.0f : r0 * std::cos(phi);
      rings.push_back(r);
    }
  for (size_t i = 0; i < pts.size(); ++i) {
    Ring r = frameAt(i, d);
    r.ru = r.rv = radius(along[i] / total);
    rings.push_back(r);
  }
  float r1 = radius(1);
  if (caps)
    for (int k = 1; k <= kCap; ++k) {
      float phi = 0.5f * eng::kPi * static_cast<float>(k) / kCap;
      // Borrows the frame of the last ring; `d` still holds the tangent at the end from the loop
      // above.
      Ring r = rings.back();
      r.center = pts.back() + d * (r1 * std::sin(phi));
      r.ru = r.rv = k == kCap ? 0.0f : r1 * std::cos(phi);
      rings.push_back(r);
    }
  return RingSurface(rings, sides);
}

// Reads a smooth curve through the keys at `x`. Outside the keys the nearest end value holds, and
// an empty list gives 0.
float Profile(const std::vector<Vec2>& k, float x) {
  if (k.empty()) return 0;
  if (x <= k.front().x) return k.front().y;
  if (x >= k.back().x) return k.back().y;
  // Finds the span with x between keys i and i + 1; it stops at the last span at the latest.
  size_t i = 0;
  while (i + 2 < k.size() && x > k[i + 1].x) ++i;
  // Cubic Hermite with Catmull-Rom slopes over uneven spacing.
  auto slope = [&](size_t j) {
    // An end key has only one neighbour, so its slope is that of the single span beside it.
    if (j == 0) return (k[1].y - k[0].y) / (k[1].x - k[0].x);
    if (j + 1 == k.size()) return (k[j].y - k[j - 1].y) / (k[j].x - k[j - 1].x);
    return (k[j + 1].y - k[j - 1].y) / (k[j + 1].x - k[j - 1].x);
  };
  float h = k[i + 1].x - k[i].x;
  float t = (x - k[i].x) / h;
  float t2 = t * t, t3 = t2 * t;
  // The curve hits each key exactly but can swing slightly beyond the values between them;
  // TorsoRadii cuts off anything below zero for that reason.
  return (2 * t3 - 3 * t2 + 1) * k[i].y + (t3 - 2 * t2 + t) * h * slope(i) + (-2 * t3 + 3 * t2) * k[i + 1].y +
         (t3 - t2) * h * slope(i + 1);
}

// A bell: 1 at the centre, about 0.37 one `width` away and about 0.02 at two. It never quite ends,
// so neighbouring heights are always moved a little too.
float Bump(float x, float centre, float width) {
  float d = (x - centre) / width;
  return std::exp(-d * d);
}

// The edges may be given in falling order, which turns the ramp round: HeadShape uses 0.01 and
// -0.09, getting 0 above and 1 below. They must not be equal.
float SmoothStep(float edge0, float edge1, float x) {
  float t = eng::Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

// ---- torso ----

Vec2 TorsoRadii(float y) { return {std::max(Profile(kTorsoWidth, y), 0.0f), std::max(Profile(kTorsoDepth, y), 0.0f)}; }

// Covers the torso between two heights, cut to its limits. An end that reaches the limit is closed
// with a pole; an end short of it is an open edge, as for a neckline or a belt.
void AddTorso(RigMeshBuilder& b, float inflate, float y0, float y1, Vec4 color) {
  y0 = std::max(y0, kTorsoBottom);
  y1 = std::min(y1, kTorsoTop);
  std::vector<Ring> rings;
  if (y0 <= kTorsoBottom) rings.push_back({.center = {0, kTorsoBottom - inflate, 0}});
  // A ring about every 2 cm, but at least two steps, so a narrow ribbon from 1.035 to 1.065 still
  // has a ring in its middle.
  const int steps = std::max(2, static_cast<int>((y1 - y0) / 0.02f));
  for (int i = 0; i <= steps; ++i) {
    float y = y0 + (y1 - y0) * static_cast<float>(i) / static_cast<float>(steps);
    Vec2 r = TorsoRadii(y);
    // At the limit the bare radius is zero. With inflate this ring has radius `inflate` and rounds
    // the end off; without it the ring would repeat the pole.
    if ((i == 0 && y0 <= kTorsoBottom) || (i == steps && y1 >= kTorsoTop)) {
      if (inflate <= 0) continue;  // the pole is already there
    }
    rings.push_back({.center = {0, y, 0}, .ru = r.x + inflate, .rv = r.y + inflate});
  }
  if (y1 >= kTorsoTop) rings.push_back({.center = {0, kTorsoTop + inflate, 0}});
  b.Add(*RingSurface(rings, 24), eng::Mat4(1.0f), TorsoSkin, TorsoShape, color);
}

// Shares a torso point between the bones of the spine by height alone. Rigid bands alternate with
// blends, and each blend starts at 0 and ends at 1 on the band edges, so the weights have no jump.
Weights TorsoSkin(Vec3 p) {
  float y = p.y;
  if (y < 0.97f) return Weights::Rigid(Bone::hips);
  if (y < 1.07f) return Weights::Blend(Bone::hips, Bone::spine, SmoothStep(0.97f, 1.07f, y));
  if (y < 1.14f) return Weights::Rigid(Bone::spine);
  if (y < 1.24f) return Weights::Blend(Bone::spine, Bone::chest, SmoothStep(1.14f, 1.24f, y));
  if (y < 1.37f) return Weights::Rigid(Bone::chest);
  return Weights::Blend(Bone::chest, Bone::neck, SmoothStep(1.37f, 1.43f, y));
}

// Returns offsets, not positions. They are proportional to the distance from the middle, so a
// layer of cloth further out moves a little further than the skin beneath and stays outside it.
Shape TorsoShape(Vec3 p) {
  const float y = p.y;
  Shape s;
  // Weight: the belly swells most, then the hips and the back; the shoulders a little.
  float gx = 0.28f + 0.62f * Bump(y, 1.0f, 0.15f);
  float gzFront = 0.30f + 1.55f * Bump(y, 1.04f, 0.12f);
  float gzBack = 0.28f + 0.55f * Bump(y, 0.93f, 0.12f);
  // At the height 1.0 gx is 0.28 + 0.62 = 0.90, so a point 0.12 m to the side moves out by 0.108
  // m. Front and back have separate factors, and both offsets are zero at z = 0, where they meet
  // without a step.
  s.weight = {p.x * gx, -0.01f * Bump(y, 1.0f, 0.1f), p.z * (p.z > 0 ? gzFront : gzBack)};
  // Bottom: wider hips and a rounder back below the waist.
  s.butt = {p.x * 0.16f * Bump(y, 0.9f, 0.07f), 0, p.z < 0 ? p.z * 0.40f * Bump(y, 0.88f, 0.07f) : 0.0f};
  // Chest: the rib cage under the breasts comes forward a little.
  s.chest = {p.x * 0.05f * Bump(y, 1.25f, 0.06f), 0, p.z > 0 ? p.z * 0.14f * Bump(y, 1.25f, 0.06f) : 0.0f};
  return s;
}

// ---- round parts ----

Vec3 RoundCenter(Round part, float side) {
  switch (part) {
    case Round::Breast: return {side * 0.058f, 1.245f, 0.056f};
    case Round::Butt: return {side * 0.064f, 0.872f, -0.036f};
    case Round::Shoulder: return {side * 0.140f, 1.335f, -0.004f};
  }
  return {};
}

// The radius before squashing and inflating; AddRounds divides by it, so for these parts it must
// not be 0.
float RoundRadius(Round part) {
  switch (part) {
    case Round::Breast: return 0.055f;
    case Round::Butt: return 0.080f;
    case Round::Shoulder: return 0.050f;
  }
  return 0;
}

void AddRounds(RigMeshBuilder& b, Round part, float inflate, Vec4 color) {
  const Vec3 squash = part == Round::Breast ? Vec3(1.0f, 0.94f, 0.86f)
                      : part == Round::Butt ? Vec3(1.0f, 0.95f, 0.86f)
                                            : Vec3(1.0f, 1.0f, 1.0f);
  // One sphere serves both sides and is scaled per axis. With radius 0.055, squash 0.94 and
  // inflate 0.010 the scale is (0.0517 + 0.010) / 0.055 = 1.12, a radius of 0.0617: exactly 1 cm
  // more.
  eng::MeshRef sphere = eng::MeshBuilder::Sphere(RoundRadius(part), 16, 10);
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 c = RoundCenter(part, side);
    // Inflating in metres, whatever the squash.
    const Vec3 scale = (squash * RoundRadius(part) + Vec3(inflate)) / RoundRadius(part);
    SkinRule skin;
    if (part == Round::Breast) skin = [](Vec3) { return Weights::Rigid(Bone::chest); };
    if (part == Round::Butt) skin = [](Vec3) { return Weights::Rigid(Bone::hips); };
    // Only the shoulder is shared: the chest leads and the upper arm gets 0.3, so the round
    // follows a raised arm part of the way.
    if (part == Round::Shoulder)
      skin = [side](Vec3) { return Weights::Blend(Bone::chest, Sided(Bone::upperArm_L, side), 0.3f); };
    b.Add(*sphere, Place(c, scale), skin, [part, side](Vec3 p) { return RoundShape(part, side, p); }, color);
  }
}

Shape RoundShape(Round part, float side, Vec3 p) {
  const Vec3 c = RoundCenter(part, side);
  // Taken at the centre and not at `p`, so the torso's offset carries the whole part along without
  // distorting it. The terms in `d` below then swell it around its centre, and the fixed vectors
  // shift it.
  Shape s = TorsoShape(c);  // carried along by the torso under it
  const Vec3 d = p - c;
  switch (part) {
    case Round::Breast:
      s.weight += d * 0.30f;
      s.chest += d * Vec3(0.55f, 0.55f, 0.62f) + Vec3(side * 0.008f, -0.012f, 0.028f);
      break;
    case Round::Butt:
      s.weight += d * 0.42f;
      s.butt += d * Vec3(0.45f, 0.6f, 0.75f) + Vec3(side * 0.008f, -0.012f, -0.03f);
      break;
    case Round::Shoulder:
      s.weight += d * 0.30f;
      break;
  }
  return s;
}

// ---- limbs ----

LimbSpan LimbOf(Limb limb, float side) {
  switch (limb) {
    case Limb::UpperArm: return {Sided(Bone::upperArm_L, side), Sided(Bone::lowerArm_L, side), 0.039f, 0.032f};
    case Limb::LowerArm: return {Sided(Bone::lowerArm_L, side), Sided(Bone::hand_L, side), 0.032f, 0.025f};
    case Limb::Thigh: return {Sided(Bone::upperLeg_L, side), Sided(Bone::lowerLeg_L, side), 0.072f, 0.047f};
    case Limb::Shin: return {Sided(Bone::lowerLeg_L, side), Sided(Bone::foot_L, side), 0.047f, 0.031f};
  }
  return {};
}

// The taper is held at its end values beyond the joints, while the bulges go on fading. The shin
// at t = 0.3 has 0.0422 from the taper plus 0.009, so 0.0512.
float LimbRadius(Limb limb, float t) {
  // The side only picks the bones, not the radii, so either one would do.
  LimbSpan span = LimbOf(limb, -1);
  float r = eng::LerpUnclamped(span.r0, span.r1, eng::Clamp01(t));
  if (limb == Limb::Shin) r += 0.009f * Bump(t, 0.3f, 0.2f);   // calf
  if (limb == Limb::Thigh) r += 0.005f * Bump(t, 0.25f, 0.25f);
  if (limb == Limb::LowerArm) r += 0.003f * Bump(t, 0.25f, 0.2f);
  return r;
}

// Places a point along the limb: 0 at its own joint, 1 at the next. The returned value goes below
// 0 or above 1 past the joints, as LimbSkin needs, but the axis point is held between them.
// `axisPoint` may be null.
float LimbT(Limb limb, float side, Vec3 p, Vec3* axisPoint) {
  LimbSpan span = LimbOf(limb, side);
  Vec3 a = RestPosition(span.bone), b = RestPosition(span.child);
  Vec3 ab = b - a;
  float t = glm::dot(p - a, ab) / glm::dot(ab, ab);
  if (axisPoint) *axisPoint = a + ab * eng::Clamp01(t);
  return t;
}

// Builds the stretch from t0 to t1 of a limb. Values outside 0 to 1 run on past the joints in a
// straight line, which is how sleeves and trouser legs overlap at elbow and knee.
void AddLimb(RigMeshBuilder& b, Limb limb, float side, float inflate, float t0, float t1, bool capStart, bool capEnd,
             Vec4 color) {
  LimbSpan span = LimbOf(limb, side);
  const Vec3 a = RestPosition(span.bone), c = RestPosition(span.child);
  const Vec3 d = eng::Normalized(c - a);
  // Rings are squared to the limb with the help of forward, so this works only while no limb
  // points straight ahead in the rest pose.
  const Vec3 u = eng::Normalized(glm::cross(eng::kVec3Forward, d));
  const Vec3 v = eng::Normalized(glm::cross(d, u));
  auto ring = [&](Vec3 centre, float r) { return Ring{centre, u, v, r, r}; };
  std::vector<Ring> rings;
  constexpr int kCap = 3;
  const float r0 = LimbRadius(limb, t0) + inflate, r1 = LimbRadius(limb, t1) + inflate;
  const Vec3 start = a + (c - a) * t0, end = a + (c - a) * t1;
  if (capStart)
    for (int k = kCap; k >= 1; --k) {
      // The same rounded ends as in Tube: pole, then 60 and 30 degrees.
      float phi = 0.5f * eng::kPi * static_cast<float>(k) / kCap;
      rings.push_back(ring(start - d * (r0 * std::sin(phi)), k == kCap ? 0.0f : r0 * std::cos(phi)));
    }
  // A ring about every 3.5 cm and at least three in all, enough for the limb to bend smoothly at
  // the joints.
  const int steps = std::max(2, static_cast<int>(eng::Distance(start, end) / 0.035f));
  for (int i = 0; i <= steps; ++i) {
    float t = t0 + (t1 - t0) * static_cast<float>(i) / static_cast<float>(steps);
    rings.push_back(ring(a + (c - a) * t, LimbRadius(limb, t) + inflate));
  }
  if (capEnd)
    for (int k = 1; k <= kCap; ++k) {
      float phi = 0.5f * eng::kPi * static_cast<float>(k) / kCap;
      rings.push_back(ring(end + d * (r1 * std::sin(phi)), k == kCap ? 0.0f : r1 * std::cos(phi)));
    }
  // Both rules get only the limb and the side and work out t from the point itself, so a sleeve
  // and the arm under it bend alike however much of the limb each covers.
  b.Add(*RingSurface(rings, 12), eng::Mat4(1.0f), [limb, side](Vec3 p) { return LimbSkin(limb, side, p); },
        [limb, side](Vec3 p) { return LimbShape(limb, side, p); }, color);
}

Weights LimbSkin(Limb limb, float side, Vec3 p) {
  LimbSpan span = LimbOf(limb, side);
  float t = LimbT(limb, side, p);
  Bone parent = Bone::hips;
  Vec2 up{0, 0}, down{0, 0};
  // `up` is the stretch over which the parent bone lets go, `down` the one over which the child
  // takes over, both in units of t.
  switch (limb) {
    case Limb::UpperArm: parent = Bone::chest, up = {-0.30f, 0.10f}, down = {0.78f, 1.12f}; break;
    case Limb::LowerArm: parent = Sided(Bone::upperArm_L, side), up = {-0.12f, 0.22f}, down = {0.86f, 1.08f}; break;
    case Limb::Thigh: parent = Bone::hips, up = {-0.25f, 0.12f}, down = {0.80f, 1.12f}; break;
    case Limb::Shin: parent = Sided(Bone::upperLeg_L, side), up = {-0.12f, 0.22f}, down = {0.88f, 1.06f}; break;
  }
  float pw = 1 - SmoothStep(up.x, up.y, t);
  float cw = SmoothStep(down.x, down.y, t);
  // The two stretches do not overlap for any limb, so the limb's own bone takes what is left. The
  // lower arm at t = 0.05 is halfway through -0.12 to 0.22: half upper arm, half itself.
  float sw = std::max(0.0f, 1 - pw - cw);
  // The fourth place is unused: it repeats a bone with weight 0. The other three add up to 1.
  return {{parent, span.bone, span.child, span.bone}, {pw, sw, cw, 0}};
}

Shape LimbShape(Limb limb, float side, Vec3 p) {
  Vec3 axis;
  float t = eng::Clamp01(LimbT(limb, side, p, &axis));
  // The vector from the axis to the surface; multiples of it thicken the limb, while X moves it
  // sideways, away from the body.
  const Vec3 r = p - axis;
  Shape s;
  // The sideways weight shifts agree at the joints: upper arm at t = 1 and lower arm at t = 0 both
  // give 0.11, lower arm at its end and the hand 0.14, thigh end, shin and foot 0.016. Change one
  // and its neighbour must follow.
  switch (limb) {
    case Limb::Thigh:
      s.weight = r * (1.15f * (1 - t) + 0.55f * t) + X(side * (0.065f * (1 - t) + 0.016f));
      s.butt = r * (0.25f * (1 - t) * (1 - t)) + X(side * 0.016f * (1 - t));
      break;
    case Limb::Shin: s.weight = r * (0.65f * (1 - t) + 0.30f * t) + X(side * 0.016f); break;
    case Limb::UpperArm: s.weight = r * 1.25f + X(side * (0.05f + 0.06f * t)); break;
    case Limb::LowerArm: s.weight = r * 0.95f + X(side * (0.11f + 0.03f * t)); break;
  }
  return s;
}

// ---- head, neck, hands, feet ----

Vec3 HeadCenter() { return {0, 1.565f, 0.006f}; }

namespace {
// One ring of the head at `pitch` degrees: a slightly flattened face and a narrower chin.
Ring HeadRing(float pitchDegrees, float inflate) {
  float pitch = pitchDegrees * eng::kDeg2Rad;
  float h = std::sin(pitch), c = std::cos(pitch);
  // Only the lower half narrows, slowly at first: 6% at 30 degrees down, 17% at the very bottom.
  float jaw = pitch < 0 ? 1 - 0.17f * std::pow(-h, 1.6f) : 1.0f;
  float R = kHeadRadius + inflate;
  // The lower half is also 3% shorter, and its rings move forward by up to 12 mm, which brings the
  // chin out.
  Vec3 centre = HeadCenter() + Vec3(0, R * h * (pitch < 0 ? 0.97f : 1.0f), pitch < 0 ? 0.012f * -h : 0.0f);
  return {centre, {1, 0, 0}, {0, 0, 1}, R * c * jaw * 1.02f, R * c * jaw * 0.97f};
}
}  // namespace

// A point on the head's surface, or `inflate` above it. Yaw 0 is the front and 90 is toward +x. It
// uses the same rings as AddHead, so things placed with it follow changes to the head's form.
Vec3 HeadPoint(float yawDegrees, float pitchDegrees, float inflate) {
  Ring r = HeadRing(pitchDegrees, inflate);
  float a = yawDegrees * eng::kDeg2Rad;
  return r.center + r.u * (r.ru * std::sin(a)) + r.v * (r.rv * std::cos(a));
}

void AddHead(RigMeshBuilder& b, Vec4 color) {
  std::vector<Ring> rings;
  constexpr int kRings = 20;
  for (int i = 0; i <= kRings; ++i) {
    Ring r = HeadRing(-90.0f + 180.0f * static_cast<float>(i) / kRings, 0);
    // The cosine of 90 degrees is not exactly 0 in floating point, and RingSurface recognises a
    // pole only by an exact 0.
    if (i == 0 || i == kRings) r.ru = r.rv = 0;
    rings.push_back(r);
  }
  b.Add(*RingSurface(rings, 28), eng::Mat4(1.0f), [](Vec3) { return Weights::Rigid(Bone::head); }, HeadShape, color);
}

// Works through a factor that is 0 from 1 cm above the head's centre upward and 1 from 9 cm below
// it, so the forehead and the top stay as they are.
Shape HeadShape(Vec3 p) {
  const Vec3 c = HeadCenter();
  // Weight rounds the cheeks and the chin.
  float f = SmoothStep(0.01f, -0.09f, p.y - c.y);
  float dz = p.z - c.z;
  Shape s;
  s.weight = {(p.x - c.x) * 0.22f * f, -0.008f * f, (dz > 0 ? dz * 0.10f : dz * 0.02f) * f};
  return s;
}

void AddNeck(RigMeshBuilder& b, float inflate, Vec4 color) {
  std::vector<Ring> rings;
  // Five rings from 1.33 to 1.49 with open ends; the lower end starts well inside the torso, which
  // reaches above 1.40.
  for (int i = 0; i <= 4; ++i) {
    float y = 1.33f + 0.16f * static_cast<float>(i) / 4.0f;
    float r = 0.047f - 0.004f * static_cast<float>(i) / 4.0f + inflate;
    rings.push_back({{0, y, -0.004f}, {1, 0, 0}, {0, 0, 1}, r, r * 0.95f});
  }
  auto skin = [](Vec3 p) {
    // The first blend is complete at 1.40 and the second begins at 1.44, so at the change of
    // formula at 1.41 both give the neck alone and nothing jumps.
    if (p.y < 1.41f) return Weights::Blend(Bone::chest, Bone::neck, SmoothStep(1.33f, 1.40f, p.y));
    return Weights::Blend(Bone::neck, Bone::head, SmoothStep(1.44f, 1.49f, p.y));
  };
  auto shape = [](Vec3 p) {
    Shape s;
    // The neck's axis lies at z = -0.004, so adding 0.004 measures from that axis and thickens
    // evenly all round.
    s.weight = Vec3(p.x, 0, p.z + 0.004f) * 0.7f;
    return s;
  };
  b.Add(*RingSurface(rings, 12), eng::Mat4(1.0f), skin, shape, color);
}

// The ears follow the head bone and use HeadShape, so they move out with the cheeks beside them.
void AddEars(RigMeshBuilder& b, Vec4 color) {
  eng::MeshRef ear = eng::MeshBuilder::Sphere(0.028f, 8, 6);
  for (float side : {-1.0f, 1.0f})
    b.Add(*ear, Place({side * 0.148f, 1.553f, -0.004f}, {0.45f, 1.0f, 0.75f}),
          [](Vec3) { return Weights::Rigid(Bone::head); }, HeadShape, color);
}

void AddHands(RigMeshBuilder& b, float inflate, Vec4 color) {
  // The box takes full sizes, so inflating each face by `inflate` adds it twice. The corner radius
  // grows by the same amount.
  eng::MeshRef palm = eng::MeshBuilder::RoundedBox({0.046f + 2 * inflate, 0.080f + 2 * inflate, 0.030f + 2 * inflate},
                                                   0.014f + inflate, 2);
  eng::MeshRef thumb = eng::MeshBuilder::Sphere(0.013f + inflate, 8, 6);
  for (float side : {-1.0f, 1.0f}) {
    Bone hand = Sided(Bone::hand_L, side);
    const Vec3 c = RestPosition(hand) + Vec3(side * 0.004f, -0.044f, 0.004f);
    auto skin = [hand](Vec3) { return Weights::Rigid(hand); };
    auto shape = [c, side](Vec3 p) {
      Shape s;
      // The 0.14 equals the sideways shift of the lower arm at its end, which keeps the hand on
      // the wrist.
      s.weight = (p - c) * 0.3f + X(side * 0.14f);
      return s;
    };
    b.Add(*palm, Place(c), skin, shape, color);
    // Minus `side` puts the thumb toward the body, and z puts it in front.
    b.Add(*thumb, Place(c + Vec3(-side * 0.006f, 0.012f, 0.02f), {1.0f, 1.7f, 1.0f}), skin, shape, color);
  }
}

// The centre of a foot of normal height; FootShape and the skates measure from it too, whatever
// the height of the shoe.
Vec3 FootCenter(float side) { return RestPosition(Sided(Bone::foot_L, side)) + Vec3(0, -0.055f, 0.045f); }

void AddFoot(RigMeshBuilder& b, float side, float inflate, Vec4 color, float height) {
  const float h = 0.06f * height;
  // The corner radius may not exceed half the height: a sole of 0.0168 m gets 0.0084 instead of
  // 0.026, before inflating.
  eng::MeshRef foot = eng::MeshBuilder::RoundedBox({0.076f + 2 * inflate, h + 2 * inflate, 0.195f + 2 * inflate},
                                                   std::min(0.026f, h * 0.5f) + inflate, 2);
  // Raises the centre by half of the added height, so the underside stays put. At height 1.5 the
  // box is 0.09 high, its centre goes up 0.015 and its bottom is still 0.03 below FootCenter,
  // apart from `inflate`.
  const Vec3 c = FootCenter(side) + Vec3(0, (h - 0.06f) * 0.5f, 0);
  Bone bone = Sided(Bone::foot_L, side);
  b.Add(*foot, Place(c), [bone](Vec3) { return Weights::Rigid(bone); }, [side](Vec3 p) { return FootShape(side, p); },
        color);
}

Shape FootShape(float side, Vec3 p) {
  Shape s;
  s.weight = (p - FootCenter(side)) * 0.12f + X(side * 0.016f);
  return s;
}

// ---- skirt ----

namespace {
// The body's outline that a skirt hangs over: the torso above the hips, the hips and the tops
// of the thighs below.
Vec2 SkirtBase(float y) {
  // Below this height the torso's profile draws in to a close, but the thighs are there instead,
  // so a fixed outline takes over.
  if (y >= 0.925f) return TorsoRadii(y);
  return {0.178f, 0.128f};
}
}  // namespace

// Hangs one open tube of eleven rings from `top` to `hem`, then pushes its points in and out for
// the pleats.
void AddSkirt(RigMeshBuilder& b, const SkirtCut& cut, Vec4 color) {
  std::vector<Ring> rings;
  const int steps = 10;
  for (int i = 0; i <= steps; ++i) {
    float s = static_cast<float>(i) / steps;
    float y = cut.top + (cut.hem - cut.top) * s;
    Vec2 base = SkirtBase(std::max(y, 0.80f));
    // Blends from the waist into the hips, then flares.
    float toHips = SmoothStep(0.0f, 0.55f, s);
    // Moves from the waist's outline to the hips' over the first 55% of the length, with a least
    // width so that short skirts widen as well.
    Vec2 r = eng::Lerp(SkirtBase(cut.top), Vec2(std::max(base.x, 0.170f), std::max(base.y, 0.122f)), toHips);
    // The blend can be narrower than the body it passes; this keeps the skirt outside the torso.
    if (y > 0.925f) r = glm::max(r, base);
    // The power holds the flare back near the waist: halfway down only 38% of it is reached, about
    // 0.049 of the sundress's 0.13.
    float flare = cut.flare * std::pow(s, 1.4f);
    rings.push_back({{0, y, -0.012f * toHips}, {1, 0, 0}, {0, 0, 1}, r.x + cut.inflate + flare,
                     r.y + cut.inflate + flare * 0.85f});
  }
  eng::MeshRef skirt = RingSurface(rings, 36);
  if (cut.pleats > 0) {
    eng::Mesh& m = *skirt;
    for (size_t i = 0; i < m.positions.size(); ++i) {
      // RingSurface stored the way round in uv.x and the way down in uv.y, so the angle and the
      // height need not be worked out again.
      float a = m.uvs[i].x * 2 * eng::kPi;
      float s = m.uvs[i].y;
      Vec3 out = eng::Normalized(Vec3(m.positions[i].x, 0, m.positions[i].z + 0.012f));
      // The depth grows from 0 at the waist to full at the hem. With a whole number of pleats the
      // sine is the same at both ends of the ring, so the doubled seam stays closed.
      m.positions[i] += out * (cut.pleatDepth * s * std::sin(a * static_cast<float>(cut.pleats)));
    }
    m.RecalculateNormals();
  }
  const float top = cut.top, hem = cut.hem;
  b.Add(*skirt, eng::Mat4(1.0f), [top, hem](Vec3 p) { return SkirtSkin(p, top, hem); }, SkirtShape, color);
}

// The thighs pull the cloth along more and more toward the hem. `top` and `hem` must be those the
// skirt was built with, and must differ.
Weights SkirtSkin(Vec3 p, float top, float hem) {
  float s = eng::Clamp01((top - p.y) / (top - hem));
  float leg = 0.6f * SmoothStep(0.1f, 1.0f, s);
  // The two ramps overlap around the middle, so cloth between the legs is shared by both and does
  // not tear apart when she walks.
  float right = leg * SmoothStep(-0.06f, 0.08f, p.x);
  float left = leg * SmoothStep(-0.06f, 0.08f, -p.x);
  // At the hem and 0.08 or more to the right: 0.3 right thigh, 0 left, 0.7 hips. At the hem in the
  // middle: about 0.12 for each thigh and 0.76 hips. The sum is 1 in each case.
  return {{Bone::hips, Bone::upperLeg_R, Bone::upperLeg_L, Bone::hips}, {1 - 0.5f * (right + left), right * 0.5f, left * 0.5f, 0}};
}

Shape SkirtShape(Vec3 p) {
  // Below 0.95 the height is held there, so the hanging cloth keeps the offset of the hips instead
  // of losing it as the torso's bumps fade toward the hem.
  Shape s = TorsoShape({p.x, std::max(p.y, 0.95f), p.z});
  // The butt channel is strongest lower down, so it is read with its own limits, 0.86 to 0.95, and
  // then widened for the cloth.
  Shape hips = TorsoShape({p.x, eng::Clamp(p.y, 0.86f, 0.95f), p.z});
  s.butt = hips.butt + Vec3(p.x * 0.10f, 0, p.z < 0 ? p.z * 0.55f * Bump(p.y, 0.87f, 0.14f) : 0.0f);
  return s;
}

// ---- accessories ----

void AddBow(RigMeshBuilder& b, const eng::Mat4& place, float size, const SkinRule& skin, const ShapeRule& shape,
            Vec4 color) {
  eng::MeshRef ball = eng::MeshBuilder::Sphere(1.0f, 10, 6);
  for (float side : {-1.0f, 1.0f}) {
    // Everything is in multiples of `size` and in the axes of `place`, so one call can set the bow
    // anywhere and at any size. At 0.03 the loops sit 0.0255 to each side.
    eng::Mat4 loop = glm::translate(place, Vec3(side * 0.85f * size, 0.05f * size, 0));
    loop = glm::rotate(loop, side * 0.35f, Vec3(0, 0, 1));
    // The scale comes last in the chain and so acts first on the unit ball; the tilt and the
    // position are not scaled by it.
    b.Add(*ball, glm::scale(loop, Vec3(0.85f, 0.55f, 0.32f) * size), skin, shape, color);
    eng::Mat4 tail = glm::translate(place, Vec3(side * 0.35f * size, -0.75f * size, -0.05f * size));
    tail = glm::rotate(tail, side * 0.3f, Vec3(0, 0, 1));
    b.Add(*eng::MeshBuilder::RoundedBox(Vec3(0.32f, 1.1f, 0.12f) * size, 0.05f * size, 2), tail, skin, shape, color);
  }
  // The knot, a smaller ball over the place where the loops and the tails come together.
  b.Add(*ball, glm::scale(place, Vec3(0.36f, 0.36f, 0.3f) * size), skin, shape, color);
}

}  // namespace content::girl
