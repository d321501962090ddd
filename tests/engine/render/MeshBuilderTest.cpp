// Procedural meshes: closed, outward-facing surfaces of the right size and volume.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "eng/core/Log.h"
#include "eng/render/MeshBuilder.h"

namespace {

using eng::Mesh;
using eng::MeshRef;
using eng::Vec3;
using eng::Vec4;
namespace MB = eng::MeshBuilder;
// Generated meshes are judged by measuring them rather than by comparing vertex lists. A table
// supplies a builder with its ideal size and volume, and one parameterised test runs every entry
// through Validate, the bounds, Watertight, SignedVolume and a winding check. Validate comes first
// since the later steps index positions without checking. The remaining tests cover exact counts,
// image orientation, bad input, merging and transformed bounds.
constexpr float kPi = eng::kPi;

// Signed volume by the divergence theorem; positive when the triangles face outward.
double SignedVolume(const Mesh& m, Vec3 shift = {0, 0, 0}) {
  double v = 0;
  // Comparing t + 2 with the size skips an incomplete last triangle and avoids the unsigned wrap
  // that size() - 2 would give on an empty mesh.
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    glm::dvec3 a(m.positions[m.indices[t]] + shift), b(m.positions[m.indices[t + 1]] + shift),
        c(m.positions[m.indices[t + 2]] + shift);
    // This is the signed volume of the tetrahedron from the origin to the triangle. The corners
    // (1,0,0), (0,1,0), (0,0,1) give 1/6, and swapping two of them gives -1/6. Over a closed
    // surface the parts outside the solid cancel.
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

// Every edge, with positions welded, is used once in each direction: no holes, no flips.
bool Watertight(const Mesh& m) {
  // Builders repeat a position where normals or uvs differ, so vertices are matched by place, not
  // by index. Coordinates are rounded to steps of 0.0001: 0.5 becomes 5000.
  auto key = [](Vec3 p) {
    auto q = [](float x) { return static_cast<long long>(std::llround(x * 1e4)); };
    return std::tuple(q(p.x), q(p.y), q(p.z));
  };
  std::map<std::pair<decltype(key(Vec3())), decltype(key(Vec3()))>, int> edges;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
    for (int e = 0; e < 3; ++e) {
      auto a = key(m.positions[m.indices[t + static_cast<size_t>(e)]]);
      auto b = key(m.positions[m.indices[t + static_cast<size_t>((e + 1) % 3)]]);
      // An edge whose ends weld to one point has no direction, and its two updates would cancel
      // anyway.
      if (a == b) continue;
      // A neighbour that runs along the same edge the other way brings both entries back to zero.
      // A hole leaves 1 and -1; a flipped neighbour leaves 2 and -2.
      edges[{a, b}] += 1;
      edges[{b, a}] -= 1;
    }
  for (auto& [k, n] : edges)
    if (n != 0) return false;
  // A mesh without triangles also gets here, which is why ShapeTest asserts a triangle count above
  // zero first.
  return true;
}

struct ShapeCase {
  std::string name;
  // A function rather than a finished mesh, so each shape is built inside its own test.
  std::function<MeshRef()> build;
  Vec3 size;       // expected bounds size
  double volume;   // analytic volume of the ideal shape
  double volumeTolerance;  // relative: tessellation cuts corners
  // Turns on the check that normals point away from the centre of the bounds. A torus must leave
  // it off, since the normals on its inner ring point towards the centre.
  bool convex;
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, IsClosedOutwardAndOfTheRightSize) {
  const ShapeCase& c = GetParam();
  MeshRef mesh = c.build();
  // The fatal checks from here on guard what follows: each one makes the next lines safe to
  // dereference, index or pair up.
  ASSERT_TRUE(mesh);
  const Mesh& m = *mesh;
  ASSERT_TRUE(m.Validate());
  ASSERT_GT(m.triangleCount(), 0);
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.uvs.size(), m.positions.size());

  for (const Vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
  EXPECT_NEAR(m.bounds.size().x, c.size.x, 1e-3f);
  EXPECT_NEAR(m.bounds.size().y, c.size.y, 1e-3f);
  EXPECT_NEAR(m.bounds.size().z, c.size.z, 1e-3f);
  for (const Vec3& p : m.positions) ASSERT_TRUE(m.bounds.Contains(p));

  EXPECT_TRUE(Watertight(m));
  double v = SignedVolume(m);
  // The tolerance is scaled by the volume: for the box, 24 × 1e-5 allows an error of 0.00024.
  EXPECT_NEAR(v, c.volume, c.volume * c.volumeTolerance);
  // A closed surface encloses the same volume wherever the origin is.
  EXPECT_NEAR(SignedVolume(m, {3, -2, 5}), v, std::fabs(v) * 1e-3);

  // Each triangle faces the way its vertex normals say (what back-face culling relies on).
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    uint32_t a = m.indices[t], b = m.indices[t + 1], cc = m.indices[t + 2];
    // The cross product of two edges points to the side from which the triangle is seen
    // counter-clockwise. A triangle without area gives zero and fails the strict comparison, so
    // builders may not emit any.
    Vec3 g = glm::cross(m.positions[b] - m.positions[a], m.positions[cc] - m.positions[a]);
    ASSERT_GT(glm::dot(g, m.normals[a] + m.normals[b] + m.normals[cc]), 0.0f) << "triangle " << t / 3;
  }
  if (c.convex) {
    for (size_t i = 0; i < m.positions.size(); ++i)
      ASSERT_GE(glm::dot(m.normals[i], m.positions[i] - m.bounds.center), -1e-4f) << "vertex " << i;
  }
}

double RoundedBoxVolume(Vec3 s, float r) {
  // Steiner: the inner box grown by a ball of radius r.
  double x = s.x - 2 * r, y = s.y - 2 * r, z = s.z - 2 * r;
  // Core, face slabs, quarter cylinders along the edges, and eight corners that make one ball. For
  // {2, 1, 3} with r = 0.3 the core is 1.4 × 0.4 × 2.4, and the terms 1.344 + 2.928 + 1.188 +
  // 0.113 give about 5.57, against 6 for the sharp box.
  return x * y * z + 2 * (x * y + y * z + z * x) * r + kPi * r * r * (x + y + z) + 4.0 / 3.0 * kPi * r * r * r;
}

// Some rows pin down a rule. RoundedBoxRadiusClamped asks for radius 5 but expects 0.5, half the
// shortest side. The capsule's height of 3 includes its caps, leaving a cylinder of length 2. The
// clockwise profile must still come out facing outward, and its extra path point at z = 2 must not
// change the volume of 10.
INSTANTIATE_TEST_SUITE_P(
    Builders, ShapeTest,
    ::testing::Values(
        ShapeCase{"Box", [] { return MB::Box({2, 3, 4}); }, {2, 3, 4}, 24.0, 1e-5, true},
        ShapeCase{"RoundedBox", [] { return MB::RoundedBox({2, 1, 3}, 0.3f, 6); }, {2, 1, 3}, RoundedBoxVolume({2, 1, 3}, 0.3f), 0.01, true},
        ShapeCase{"RoundedBoxSharp", [] { return MB::RoundedBox({1, 1, 1}, 0.0f, 2); }, {1, 1, 1}, 1.0, 1e-5, true},
        ShapeCase{"RoundedBoxRadiusClamped", [] { return MB::RoundedBox({1, 2, 2}, 5.0f, 8); }, {1, 2, 2}, RoundedBoxVolume({1, 2, 2}, 0.5f), 0.01, true},
        ShapeCase{"Sphere", [] { return MB::Sphere(1.5f, 64, 48); }, {3, 3, 3}, 4.0 / 3.0 * kPi * 3.375, 0.01, true},
        ShapeCase{"Capsule", [] { return MB::Capsule(0.5f, 3.0f, 64, 16); }, {1, 3, 1}, kPi * 0.25 * 2.0 + 4.0 / 3.0 * kPi * 0.125, 0.01, true},
        ShapeCase{"Cylinder", [] { return MB::Cylinder(1.0f, 2.0f, 96); }, {2, 2, 2}, kPi * 2.0, 0.005, true},
        ShapeCase{"Cone", [] { return MB::Cone(1.0f, 3.0f, 96); }, {2, 3, 2}, kPi, 0.005, true},
        ShapeCase{"Torus", [] { return MB::Torus(2.0f, 0.5f, 96, 48); }, {5, 1, 5}, 2 * kPi * kPi * 2.0 * 0.25, 0.01, false},
        ShapeCase{"LatheClosedBothEnds", [] { return MB::Lathe({{0, 0}, {1, 0}, {1, 2}, {0, 2}}, 96); }, {2, 2, 2}, kPi * 2.0, 0.005, true},
        ShapeCase{"LatheVase", [] { return MB::Lathe({{0, 0}, {0.6f, 0}, {0.9f, 0.5f}, {0.5f, 1.2f}, {0, 1.4f}}, 64); }, {1.8f, 1.4f, 1.8f},
                  // Frustum slices: π h (R² + R r + r²) / 3.
                  kPi * (0.0 + 0.5 * (0.36 + 0.54 + 0.81) + 0.7 * (0.81 + 0.45 + 0.25) + 0.2 * 0.25) / 3.0, 0.01, false},
        ShapeCase{"ExtrudeStraight", [] { return MB::Extrude({{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}}, {{0, 0, 0}, {0, 0, 5}}); }, {2, 1, 5}, 10.0, 1e-4, true},
        ShapeCase{"ExtrudeClockwiseProfile", [] { return MB::Extrude({{-1, 0.5f}, {1, 0.5f}, {1, -0.5f}, {-1, -0.5f}}, {{0, 0, 0}, {0, 0, 2}, {0, 0, 5}}); }, {2, 1, 5}, 10.0, 1e-4, true}),
    [](const auto& info) { return info.param.name; });

TEST(MeshBuilderTest, CountsOfTheSimplePrimitives) {
  struct Count {
    MeshRef mesh;
    int vertices, triangles;
  };
  // The box has four vertices on each of six faces, so that every face keeps its own normals. Four
  // divisions of the plane give 5 × 5 vertices and 4 × 4 × 2 triangles. Rings carry one extra
  // vertex at the seam, hence 11 for ten segments.
  const Count counts[] = {
      {MB::Box(), 24, 12},
      {MB::Plane({1, 1}, 4), 25, 32},
      // (lon + 1) × (lat + 1) vertices; the pole rows lose one triangle per quad.
      {MB::Sphere(1, 8, 4), 9 * 5, 8 * 4 * 2 - 2 * 8},
      // Six rings: two cap centres, two cap rims, two side rims.
      {MB::Cylinder(1, 1, 10), 6 * 11, 10 * 4},
  };
  for (const Count& c : counts) {
    EXPECT_EQ(c.mesh->vertexCount(), c.vertices) << c.mesh->name;
    EXPECT_EQ(c.mesh->triangleCount(), c.triangles) << c.mesh->name;
  }
}

TEST(MeshBuilderTest, ABoxShowsAnImageUprightAndUnmirroredOnItsFrontFace) {
  // A sign is a textured box seen from -z; v = 0 samples the image's top row.
  MeshRef mesh = MB::Box({2, 2, 2});
  // Counts the vertices that reach the left-to-right check; without the final comparison with 4, a
  // box lacking a front face would pass.
  int front = 0;
  for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
    const Vec3 p = mesh->positions[i];
    const Vec3 n = mesh->normals[i];
    const eng::Vec2 uv = mesh->uvs[i];
    // Leaves out the top and bottom faces, where height says nothing about the image row.
    if (n.y == 0) {
      EXPECT_FLOAT_EQ(uv.y, p.y > 0 ? 0.0f : 1.0f) << "upright faces: top row at the top";
    }
    if (n.z < 0) {
      ++front;
      EXPECT_FLOAT_EQ(uv.x, p.x > 0 ? 1.0f : 0.0f) << "read left to right from the front";
    }
  }
  EXPECT_EQ(front, 4);
}

TEST(MeshBuilderTest, ExtrudeAlongABendStaysClosed) {
  // The path turns 45 degrees sideways and then climbs. No ideal volume is given for this shape,
  // so only its sign is checked.
  MeshRef m = MB::Extrude({{-0.5f, 0}, {0.5f, 0}, {0.5f, 0.3f}, {-0.5f, 0.3f}}, {{0, 0, 0}, {0, 0, 4}, {3, 0, 7}, {3, 1, 10}});
  EXPECT_TRUE(m->Validate());
  EXPECT_TRUE(Watertight(*m));
  EXPECT_GT(SignedVolume(*m), 0.0);
}

TEST(MeshBuilderTest, BadProfilesGiveAnEmptyMeshAndOneError) {
  // Must exist before the builders run in order to count their errors: one from each of the two
  // calls.
  eng::LogCapture log;
  EXPECT_EQ(MB::Lathe({{1, 0}})->vertexCount(), 0);
  // Two profile points enclose no area. The result is an empty mesh, not a null one, so callers
  // can still dereference it.
  EXPECT_EQ(MB::Extrude({{0, 0}, {1, 0}}, {{0, 0, 0}, {0, 0, 1}})->vertexCount(), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
}

TEST(MergerTest, MovesPiecesTintsThemAndKeepsThemOutward) {
  MB::Merger merger;
  MeshRef box = MB::Box({1, 1, 1});
  // Colours go one per vertex, so the list is sized from the vertex count.
  box->colors.assign(static_cast<size_t>(box->vertexCount()), Vec4(0.5f, 1, 1, 1));
  merger.Add(*box, glm::translate(eng::Mat4(1.0f), Vec3(10, 0, 0)), {1, 0.5f, 1, 1});
  // Pieces added after this call go into the second index range, which can then take its own
  // material.
  merger.NextSubMesh();
  // A mirrored, stretched piece: its winding must be turned back outward.
  merger.Add(*MB::Box({1, 1, 1}), glm::scale(eng::Mat4(1.0f), Vec3(-2, 1, 1)));
  MeshRef m = merger.Build();

  ASSERT_TRUE(m->Validate());
  EXPECT_EQ(m->vertexCount(), 48);
  ASSERT_EQ(m->subMeshCount(), 2);
  EXPECT_EQ(m->GetSubMesh(0).indexCount, 36u);
  EXPECT_EQ(m->GetSubMesh(1).firstIndex, 36u);
  EXPECT_EQ(m->GetSubMesh(1).indexCount, 36u);
  // The stretched box has volume 2 × 1 × 1. Had its winding stayed mirrored, it would count as -2
  // and the sum would be -1.
  EXPECT_NEAR(SignedVolume(*m), 1.0 + 2.0, 1e-4);
  EXPECT_EQ(m->colors[0], Vec4(0.5f, 0.5f, 1, 1));  // own colour × the tint
  EXPECT_EQ(m->colors[24], Vec4(1, 1, 1, 1));       // no colours: white
  // The second box spans -1 to 1 and the first 9.5 to 10.5, so each end of the bounds comes from a
  // different piece.
  EXPECT_NEAR(m->bounds.min().x, -1.0f, 1e-5f);
  EXPECT_NEAR(m->bounds.max().x, 10.5f, 1e-5f);
  for (const Vec3& n : m->normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-5f);
  EXPECT_EQ(merger.vertexCount(), 0);  // emptied for the next prop
}

TEST(BoundsTest, TransformedBoxHoldsTheTransformedCorners) {
  eng::Bounds b{{1, 2, 3}, {1, 0.5f, 2}};
  // Read from right to left: the box is stretched, then turned, then moved.
  eng::Mat4 m = glm::translate(eng::Mat4(1.0f), Vec3(5, 0, 0)) * glm::mat4_cast(eng::AngleAxis(30, {0, 1, 0})) *
                glm::scale(eng::Mat4(1.0f), Vec3(2, 1, 1));
  eng::Bounds t = b.Transformed(m);
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i choose the signs: i = 5 is binary 101 and gives (+, -, +). The test
    // asks only that the corners are contained, not that the new box is tight.
    Vec3 corner = b.center + b.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    EXPECT_TRUE(t.Contains(Vec3(m * eng::Vec4(corner, 1)))) << i;
  }
}

}  // namespace
