/*
 * Builds ready-made meshes from a few shared steps. Each shape pushes vertices with normals into a
 * Builder, joins them through Grid, Quad and Tri, and hands the mesh over with Finish. Round
 * shapes describe a 2D profile and let Revolve sweep it about the y axis, while Extrude sweeps a
 * closed profile along a path. Merger instead joins existing meshes: call Add for each part,
 * NextSubMesh wherever a new range should begin, then Build.
 */
#include "eng/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "eng/core/Log.h"

namespace eng::MeshBuilder {

namespace {

// Accumulates vertices and triangles. Each triangle is wound to agree with its vertices'
// normals, so the surfaces below only need correct normals; zero-area triangles (poles, tips,
// collapsed rounded edges) are dropped.
struct Builder {
  Mesh mesh;

  std::uint32_t Vertex(Vec3 p, Vec3 n, Vec2 uv) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(glm::normalize(n));
    mesh.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
  }

  // The length of g is twice the triangle's area, and the cut-off is absolute: legs of 0.0003 give
  // 9e-8, whose square is below 1e-14, so that triangle is dropped. Normals must be set before
  // this runs, as they decide the winding.
  void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& P = mesh.positions;
    const auto& N = mesh.normals;
    Vec3 g = glm::cross(P[b] - P[a], P[c] - P[a]);
    if (glm::dot(g, g) < 1e-14f) return;
    if (glm::dot(g, N[a] + N[b] + N[c]) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
  }

  // Takes the corners in order around the edge. If one side has collapsed to a point, one of the
  // two triangles survives.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }

  // A grid of (rows+1) × (cols+1) vertices already pushed from `first`, row-major.
  void Grid(std::uint32_t first, int rows, int cols) {
    const auto w = static_cast<std::uint32_t>(cols + 1);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        // With cols = 2 a row holds 3 vertices, so from first = 0 the cell at r = 1, c = 0 joins
        // 3, 4, 7 and 6.
        std::uint32_t i = first + static_cast<std::uint32_t>(r) * w + static_cast<std::uint32_t>(c);
        Quad(i, i + 1, i + w + 1, i + w);
      }
  }

  // Moves the mesh out, so this must be the last call on a Builder.
  MeshRef Finish(const char* name) {
    mesh.name = name;
    mesh.RecalculateBounds();
    return std::make_shared<Mesh>(std::move(mesh));
  }
};

// A point of a profile revolved around y: radius and height, the 2D normal (outward, up), and
// whether it joins the point before it (false starts a hard edge).
struct ProfilePoint {
  Vec2 position;
  Vec2 normal;
  bool joinPrevious = true;
};

// Each profile point becomes a ring of segments + 1 vertices. The last repeats the first's
// position so that u can reach 1 at the seam instead of running back to 0. v follows the point's
// place in the list, not its height.
void Revolve(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
  segments = std::max(segments, 3);
  const auto ring = static_cast<std::uint32_t>(segments + 1);
  std::uint32_t previousFirst = 0;
  for (size_t i = 0; i < profile.size(); ++i) {
    const ProfilePoint& pp = profile[i];
    std::uint32_t first = static_cast<std::uint32_t>(b.mesh.positions.size());
    float v = profile.size() > 1 ? static_cast<float>(i) / static_cast<float>(profile.size() - 1) : 0.0f;
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float a = u * 2.0f * kPi;
      float ca = std::cos(a), sa = std::sin(a);
      Vec3 p{pp.position.x * ca, pp.position.y, pp.position.x * sa};
      Vec3 n{pp.normal.x * ca, pp.normal.y, pp.normal.x * sa};
      b.Vertex(p, n, {u, v});
    }
    // A point with joinPrevious false still gets its own ring but no quads back to the last one.
    // Repeating a position this way gives both sides of an edge their own normals.
    if (i > 0 && pp.joinPrevious)
      for (std::uint32_t s = 0; s < ring - 1; ++s)
        b.Quad(previousFirst + s, previousFirst + s + 1, first + s + 1, first + s);
    previousFirst = first;
  }
}

// Points of a hemisphere profile from angle a0 to a1 (radians, -π/2 bottom pole … π/2 top).
void Arc(std::vector<ProfilePoint>& out, float radius, float centerY, float a0, float a1, int steps, bool joinFirst) {
  for (int i = 0; i <= steps; ++i) {
    float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
    Vec2 n{std::cos(a), std::sin(a)};
    // Rounding leaves cos(±π/2) slightly off zero. Exact pole normals make the ring's radius
    // exactly 0, so its collapsed triangles are dropped. Needs steps of at least 1.
    if (i == 0 && std::fabs(a0 + kPi / 2) < 1e-6f) n = {0, -1};
    if (i == steps && std::fabs(a1 - kPi / 2) < 1e-6f) n = {0, 1};
    out.push_back({{radius * std::max(0.0f, n.x), centerY + radius * std::sin(a)}, n, i > 0 || joinFirst});
  }
}

}  // namespace

MeshRef Box(Vec3 size) {
  Builder b;
  Vec3 h = size * 0.5f;
  // Each face: its normal and two in-plane axes.
  const Vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    std::uint32_t first = static_cast<std::uint32_t>(b.mesh.positions.size());
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) {
        // Corners are built in a cube from -1 to 1 and scaled by the half-size when pushed.
        Vec3 p = f[0] + f[1] * (i ? 1.0f : -1.0f) + f[2] * (j ? 1.0f : -1.0f);
        // v = 0 is an image's top row: on the upright faces it goes at the top.
        const float v = f[2].y != 0 ? 1.0f - static_cast<float>(j) : static_cast<float>(j);
        b.Vertex(p * h, f[0], {static_cast<float>(i), v});
      }
    b.Grid(first, 1, 1);
  }
  return b.Finish("Box");
}

MeshRef RoundedBox(Vec3 size, float radius, int segments) {
  Builder b;
  Vec3 h = size * 0.5f;
  // The radius cannot exceed the smallest half-size, or the inner box would turn inside out.
  float r = Clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  segments = std::max(segments, 1);
  Vec3 inner = h - Vec3(r);
  // Grid coordinates along one axis of a face: the rounded band is spaced by equal angles, so
  // each face covers the normals within 45° of its own (its neighbours take the rest).
  auto coords = [&](float half) {
    // For half = 1, r = 0.25 and two segments this gives -1, -0.854, -0.75, 0.75, 0.854, 1. With r
    // = 0 the bands collapse onto the edges and Tri drops their triangles.
    std::vector<float> c;
    float core = half - r;
    for (int k = segments; k >= 1; --k) c.push_back(-core - r * std::tan(kPi / 4 * static_cast<float>(k) / static_cast<float>(segments)));
    c.push_back(-core);
    c.push_back(core);
    for (int k = 1; k <= segments; ++k) c.push_back(core + r * std::tan(kPi / 4 * static_cast<float>(k) / static_cast<float>(segments)));
    return c;
  };
  const int axes[6][3] = {{0, 2, 1}, {0, 2, 1}, {1, 0, 2}, {1, 0, 2}, {2, 0, 1}, {2, 0, 1}};
  for (int f = 0; f < 6; ++f) {
    int n = axes[f][0], ua = axes[f][1], va = axes[f][2];
    float sign = (f % 2 == 0) ? 1.0f : -1.0f;
    std::vector<float> cu = coords(h[ua]), cv = coords(h[va]);
    std::uint32_t first = static_cast<std::uint32_t>(b.mesh.positions.size());
    for (size_t j = 0; j < cv.size(); ++j)
      for (size_t i = 0; i < cu.size(); ++i) {
        Vec3 p{0, 0, 0};
        p[n] = sign * h[n];
        p[ua] = cu[i];
        p[va] = cv[j];
        // Clamping to the inner box finds the nearest point of the core. Pushing out from there by
        // r bends the flat grid: mid-face points stay put, while those near edges and corners land
        // on cylinders and spheres. Neighbouring faces meet on the same curve.
        Vec3 core = glm::clamp(p, -inner, inner);
        Vec3 dir = p - core;
        Vec3 normal{0, 0, 0};
        normal[n] = sign;
        if (r > 0 && glm::length(dir) > 1e-9f) normal = glm::normalize(dir);
        Vec3 pos = r > 0 ? core + normal * r : p;
        Vec2 uv{(cu[i] + h[ua]) / std::max(size[ua], 1e-6f), (cv[j] + h[va]) / std::max(size[va], 1e-6f)};
        b.Vertex(pos, normal, uv);
      }
    b.Grid(first, static_cast<int>(cv.size()) - 1, static_cast<int>(cu.size()) - 1);
  }
  return b.Finish("RoundedBox");
}

MeshRef Sphere(float radius, int longitude, int latitude) {
  Builder b;
  std::vector<ProfilePoint> profile;
  Arc(profile, radius, 0.0f, -kPi / 2, kPi / 2, std::max(latitude, 2), true);
  Revolve(b, profile, longitude);
  return b.Finish("Sphere");
}

MeshRef Capsule(float radius, float height, int longitude, int capRings) {
  Builder b;
  // The height includes both caps: radius 0.5 and height 2 put the arc centres at y = ±0.5 and the
  // tips at ±1. Below twice the radius, half is 0 and the result is a sphere.
  float half = std::max(height * 0.5f - radius, 0.0f);
  std::vector<ProfilePoint> profile;
  capRings = std::max(capRings, 1);
  Arc(profile, radius, -half, -kPi / 2, 0.0f, capRings, true);
  // Joining this arc to the one before makes the straight wall; both end normals point straight
  // out, so the shading runs on smoothly.
  Arc(profile, radius, half, 0.0f, kPi / 2, capRings, true);
  Revolve(b, profile, longitude);
  return b.Finish("Capsule");
}

MeshRef Cylinder(float radius, float height, int segments) {
  Builder b;
  float y = height * 0.5f;
  // Both rims are listed twice, once with the cap's normal and once with the wall's, to keep them
  // sharp.
  Revolve(b,
          {{{0, -y}, {0, -1}}, {{radius, -y}, {0, -1}},
           {{radius, -y}, {1, 0}, false}, {{radius, y}, {1, 0}},
           {{radius, y}, {0, 1}, false}, {{0, y}, {0, 1}}},
          segments);
  return b.Finish("Cylinder");
}

MeshRef Cone(float radius, float height, int segments) {
  Builder b;
  float y = height * 0.5f;
  // Perpendicular to the slope (-radius, height): radius 3 and height 4 give (0.8, 0.6).
  Vec2 side = glm::normalize(Vec2(height, radius));
  Revolve(b, {{{0, -y}, {0, -1}}, {{radius, -y}, {0, -1}}, {{radius, -y}, side, false}, {{0, y}, side}}, segments);
  return b.Finish("Cone");
}

MeshRef Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
  Builder b;
  majorSegments = std::max(majorSegments, 3);
  minorSegments = std::max(minorSegments, 3);
  std::uint32_t first = 0;
  for (int j = 0; j <= majorSegments; ++j) {
    float v = static_cast<float>(j) / static_cast<float>(majorSegments);
    float a = v * 2.0f * kPi;
    Vec3 centre{majorRadius * std::cos(a), 0, majorRadius * std::sin(a)};
    Vec3 out{std::cos(a), 0, std::sin(a)};
    for (int i = 0; i <= minorSegments; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(minorSegments);
      float t = u * 2.0f * kPi;
      Vec3 n = out * std::cos(t) + Vec3(0, std::sin(t), 0);
      b.Vertex(centre + n * minorRadius, n, {u, v});
    }
  }
  // Rows run around the main ring and columns around the tube, matching the push order above.
  b.Grid(first, majorSegments, minorSegments);
  return b.Finish("Torus");
}

MeshRef Plane(Vec2 size, int subdivisions) {
  Builder b;
  subdivisions = std::max(subdivisions, 1);
  for (int j = 0; j <= subdivisions; ++j)
    for (int i = 0; i <= subdivisions; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(subdivisions);
      float v = static_cast<float>(j) / static_cast<float>(subdivisions);
      b.Vertex({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v});
    }
  b.Grid(0, subdivisions, subdivisions);
  return b.Finish("Plane");
}

// List the profile from bottom to top for a surface that faces outward; one that runs down faces
// the axis. Too few points give an empty mesh, not null.
MeshRef Lathe(const std::vector<Vec2>& profile, int segments) {
  Builder b;
  if (profile.size() < 2) {
    Log::Error("MeshBuilder::Lathe: a profile needs at least two points");
    return b.Finish("Lathe");
  }
  std::vector<ProfilePoint> pts;
  for (size_t i = 0; i < profile.size(); ++i) {
    // Neighbours on both sides smooth the normal, but repeating a point makes a hard edge. In
    // (1,0), (1,1), (1,1), (0,1) the first copy gets normal (1,0) and the second (0,1).
    Vec2 prev = profile[i > 0 ? i - 1 : i];
    Vec2 next = profile[i + 1 < profile.size() ? i + 1 : i];
    Vec2 t = next - prev;
    // Outward normal of a profile that climbs: the tangent turned a quarter clockwise.
    Vec2 n = glm::length(t) > 1e-9f ? glm::normalize(Vec2(t.y, -t.x)) : Vec2(1, 0);
    pts.push_back({{std::max(profile[i].x, 0.0f), profile[i].y}, n});
  }
  // On the axis the surface closes: its normal points straight along y.
  if (pts.front().position.x <= 1e-6f) pts.front().normal = {0, profile[1].y >= profile[0].y ? -1.0f : 1.0f};
  if (pts.back().position.x <= 1e-6f) {
    const Vec2 a = profile[profile.size() - 2], z = profile.back();
    pts.back().normal = {0, z.y >= a.y ? 1.0f : -1.0f};
  }
  Revolve(b, pts, segments);
  return b.Finish("Lathe");
}

MeshRef Extrude(const std::vector<Vec2>& profileIn, const std::vector<Vec3>& path, bool capEnds) {
  Builder b;
  if (profileIn.size() < 3 || path.size() < 2) {
    Log::Error("MeshBuilder::Extrude: needs a profile of three points and a path of two");
    return b.Finish("Extrude");
  }
  std::vector<Vec2> profile = profileIn;
  // Twice the signed area, positive when counter-clockwise: the unit square from (0,0) through
  // (1,0) sums to 2 and is reversed. The side normals below point outward only for a clockwise
  // profile.
  float area = 0;
  for (size_t i = 0; i < profile.size(); ++i) {
    Vec2 a = profile[i], c = profile[(i + 1) % profile.size()];
    area += a.x * c.y - c.x * a.y;
  }
  if (area > 0) std::reverse(profile.begin(), profile.end());  // work clockwise

  // A frame per path point: averaged tangent, right and up kept level where possible.
  struct Frame {
    Vec3 origin, forward, right, up;
  };
  std::vector<Frame> frames;
  Vec3 lastUp{0, 1, 0};
  for (size_t i = 0; i < path.size(); ++i) {
    Vec3 in = i > 0 ? path[i] - path[i - 1] : path[1] - path[0];
    Vec3 out = i + 1 < path.size() ? path[i + 1] - path[i] : in;
    Vec3 f = glm::normalize(glm::normalize(in) + glm::normalize(out));
    // A path that doubles straight back has tangents that cancel, and normalising zero gives NaN;
    // the outgoing direction is used instead.
    if (!std::isfinite(f.x)) f = glm::normalize(out);
    Vec3 right = glm::cross(lastUp, f);
    // A path heading along lastUp, such as one that starts straight up, leaves no sideways
    // direction, so z stands in. Carrying each up vector to the next frame keeps the profile from
    // flipping.
    if (glm::length(right) < 1e-5f) right = glm::cross(Vec3(0, 0, 1), f);
    right = glm::normalize(right);
    Vec3 up = glm::cross(f, right);
    lastUp = up;
    frames.push_back({path[i], f, right, up});
  }
  auto place = [](const Frame& fr, Vec2 p) { return fr.origin + fr.right * p.x + fr.up * p.y; };

  // Sides: one flat strip per profile edge (hard edges between them).
  float along = 0;
  // v is the distance travelled, not a 0 to 1 range: segments of length 2 and 3 give 0, 2, 5.
  std::vector<float> pathV{0};
  for (size_t i = 1; i < path.size(); ++i) pathV.push_back(along += glm::length(path[i] - path[i - 1]));
  for (size_t e = 0; e < profile.size(); ++e) {
    Vec2 a = profile[e], c = profile[(e + 1) % profile.size()];
    Vec2 d = c - a;
    Vec2 n2 = glm::normalize(Vec2(-d.y, d.x));
    std::uint32_t first = static_cast<std::uint32_t>(b.mesh.positions.size());
    for (size_t i = 0; i < frames.size(); ++i) {
      Vec3 n = frames[i].right * n2.x + frames[i].up * n2.y;
      b.Vertex(place(frames[i], a), n, {0, pathV[i]});
      b.Vertex(place(frames[i], c), n, {1, pathV[i]});
    }
    b.Grid(first, static_cast<int>(frames.size()) - 1, 1);
  }
  if (capEnds) {
    Vec2 centre{0, 0};
    for (Vec2 p : profile) centre += p;
    centre /= static_cast<float>(profile.size());
    for (int end = 0; end < 2; ++end) {
      const Frame& fr = end == 0 ? frames.front() : frames.back();
      Vec3 n = end == 0 ? -fr.forward : fr.forward;
      // The cap is a fan around the average of the profile's points, so that centre must see each
      // corner directly for the fan to stay inside the outline.
      std::uint32_t mid = b.Vertex(place(fr, centre), n, {0.5f, 0.5f});
      std::uint32_t first = static_cast<std::uint32_t>(b.mesh.positions.size());
      for (Vec2 p : profile) b.Vertex(place(fr, p), n, p - centre + Vec2(0.5f));
      for (size_t i = 0; i < profile.size(); ++i)
        b.Tri(mid, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>((i + 1) % profile.size()));
    }
  }
  return b.Finish("Extrude");
}

// Missing normals, uvs and colours are filled in so the output arrays stay equally long. The
// source's own sub-meshes, bone weights and blend shapes are not carried over.
void Merger::Add(const Mesh& mesh, const Mat4& transform, Vec4 color) {
  const auto base = static_cast<std::uint32_t>(out_.positions.size());
  // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2 turns
  // (1, 1, 0) into (0.5, 1, 0) before normalising.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    out_.positions.push_back(Vec3(transform * Vec4(mesh.positions[i], 1.0f)));
    Vec3 n = i < mesh.normals.size() ? normalMatrix * mesh.normals[i] : Vec3(0, 1, 0);
    out_.normals.push_back(glm::length(n) > 1e-12f ? glm::normalize(n) : Vec3(0, 1, 0));
    out_.uvs.push_back(i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0));
    out_.colors.push_back((i < mesh.colors.size() ? mesh.colors[i] : Vec4(1)) * color);
  }
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    std::uint32_t a = mesh.indices[t], bb = mesh.indices[t + 1], c = mesh.indices[t + 2];
    if (mirrored) std::swap(bb, c);  // a mirror turns the winding inside out
    out_.indices.insert(out_.indices.end(), {base + a, base + bb, base + c});
  }
}

void Merger::NextSubMesh() {
  auto end = static_cast<std::uint32_t>(out_.indices.size());
  // Nothing added since the last call means no empty range is stored.
  if (end == subMeshStart_) return;
  out_.subMeshes.push_back({subMeshStart_, end - subMeshStart_});
  subMeshStart_ = end;
}

MeshRef Merger::Build() {
  // Closes the last open range, but only if NextSubMesh has stored one; otherwise the list stays
  // empty and GetSubMesh treats the mesh as a single part.
  if (!out_.subMeshes.empty()) NextSubMesh();
  out_.name = "Merged";
  out_.RecalculateBounds();
  auto mesh = std::make_shared<Mesh>(std::move(out_));
  // Resetting both members lets the same Merger start another mesh.
  out_ = Mesh{};
  subMeshStart_ = 0;
  return mesh;
}

}  // namespace eng::MeshBuilder
