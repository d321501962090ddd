/*
 * Builds the base island: its visible shapes, the invisible walls that keep walkers on it, and a
 * test for whether a point lies on it. The drawing functions add shapes to one shared kit, which
 * BuildIsland turns into a single object's visuals, while Walls creates its colliders directly
 * under the root. Drawing, walls and the point test use the same half extents and jetty limits, so
 * a change to those constants moves them together. Factors such as 0.9 are repeated in several
 * functions and have to be kept in step by hand.
 */
#include <cmath>

#include "content/base/BaseScene.h"
#include "content/level/LevelKit.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider.h"
#include "eng/render/MeshBuilder.h"

namespace content::base {

namespace {

namespace lv = content::level;
using lv::Paint;
using eng::Vec3;
using eng::Vec4;

// The grass edge lies at 0.9 of these values, about 24.3 m by 26.1 m from the centre; the sand
// reaches beyond them, to 1.22 times.
constexpr float kRx = 27, kRz = 29;  // the island's grass, half extents (m)
constexpr Vec4 kGrass{0.50f, 0.78f, 0.48f, 1};
constexpr Vec4 kGrassDark{0.40f, 0.68f, 0.42f, 1};
constexpr Vec4 kSand{1.0f, 0.90f, 0.70f, 1};
constexpr Vec4 kSandWet{0.93f, 0.80f, 0.62f, 1};
constexpr Vec4 kPath{0.96f, 0.84f, 0.68f, 1};
constexpr Vec4 kWood{0.80f, 0.60f, 0.42f, 1};
constexpr Vec4 kWoodDark{0.62f, 0.44f, 0.32f, 1};
constexpr Vec4 kTrunk{0.72f, 0.54f, 0.38f, 1};
constexpr Vec4 kLeaf{0.36f, 0.78f, 0.46f, 1};
constexpr Vec4 kLagoon{0.42f, 0.84f, 0.90f, 1};

// The jetty towards the road: from the east shore out to the gate.
constexpr float kJettyZ0 = 3.5f, kJettyZ1 = 8.5f, kJettyX1 = 38;

void Ground(lv::Kit& k) {
  // The island is a shallow cake: grass on top, a beach ring sloping into the water.
  auto lathe = [](std::vector<eng::Vec2> profile) { return eng::MeshBuilder::Lathe(profile, 48); };
  // Profile points are radius and height. The pose scales radii by kRx and kRz, making an ellipse,
  // but leaves heights in metres. The flat top at -0.06 stays under the grass at 0, so the two
  // surfaces do not flicker through each other.
  k.Add(Paint::Solid, *lathe({{0, -3.2f}, {1.22f, -3.2f}, {1.12f, -1.4f}, {1.04f, -0.35f}, {0.98f, -0.06f}, {0, -0.06f}}),
        lv::Pose({0, 0, 0}, {0, 0, 0}, {kRx, 1, kRz}), kSand);
  k.Add(Paint::Solid, *lathe({{0, -0.5f}, {0.9f, -0.5f}, {0.88f, -0.02f}, {0.86f, 0}, {0, 0}}),
        lv::Pose({0, 0, 0}, {0, 0, 0}, {kRx, 1, kRz}), kGrass);
  // Darker tufts, and a wet band where the sand meets the water.
  const Vec3 tufts[] = {{-14, 0, -4}, {15, 0, 14}, {-3, 0, 24}, {18, 0, -16}, {-20, 0, 8}, {6, 0, -20}};
  // Raised slightly above the grass for the same reason, and stretched to 3 by 2.2 so the round
  // discs become ovals.
  for (Vec3 t : tufts) k.Add(Paint::Solid, *eng::MeshBuilder::Cylinder(1, 0.02f, 20), lv::Pose(t + Vec3{0, 0.02f, 0}, {}, {3, 1, 2.2f}), kGrassDark);
  // The large horizontal scale also widens the thin tube: 0.02 times 27 * 1.15 is about 0.6 m,
  // while its height remains 0.02, giving a flat band.
  k.Add(Paint::Solid, *eng::MeshBuilder::Torus(1, 0.02f, 48, 4), lv::Pose({0, -2.2f, 0}, {}, {kRx * 1.15f, 1, kRz * 1.15f}), kSandWet);
  // The kayaks' lagoon off the west beach.
  k.Add(Paint::Solid, *eng::MeshBuilder::Cylinder(1, 0.05f, 32), lv::Pose({-31, -2.9f, -10}, {}, {6, 1, 6.5f}), kLagoon);
}

void Paths(lv::Kit& k) {
  // Stepping-stone paths out from the plaza to every corner.
  k.Add(Paint::Solid, *eng::MeshBuilder::Cylinder(4.2f, 0.06f, 36), lv::Pose({0, 0.03f, -3}), kPath);
  k.Add(Paint::Solid, *eng::MeshBuilder::Torus(3.4f, 0.08f, 36, 6), lv::Pose({0, 0.06f, -3}, {}, {1, 0.3f, 1}), Vec4{0.90f, 0.70f, 0.55f, 1});
  k.Add(Paint::Solid, *eng::MeshBuilder::Cylinder(1.2f, 0.1f, 24), lv::Pose({0, 0.05f, -3}), Vec4{0.98f, 0.62f, 0.66f, 1});
  auto path = [&](Vec3 a, Vec3 b) {
    const Vec3 d = b - a;
    const float len = eng::Magnitude(d);
    // One stone about each 1.6 m. The path from z -3 to 18 is 21 m long, so n is 13 and 14 stones
    // lie about 1.62 m apart.
    const int n = int(len / 1.6f);
    // Yaw is measured from +z towards +x, so a path running along +z gets 0 degrees.
    const float yaw = std::atan2(d.x, d.z) * eng::kRad2Deg;
    // Running up to and including n puts a stone at both ends. A path shorter than 1.6 m has n =
    // 0, and the max below then avoids dividing by zero. Turning stones by 0, 7 or 14 degrees
    // breaks up the regular look.
    for (int i = 0; i <= n; ++i)
      k.Rounded(Paint::Solid, a + d * (float(i) / float(std::max(n, 1))) + Vec3{0, 0.03f, 0}, {1.3f, 0.05f, 1.0f}, 0.4f, kPath,
                {0, yaw + float(i % 3) * 7, 0});
  };
  path({0, 0, -3}, {0, 0, 18});
  path({0, 0, -3}, {-17, 0, -9});
  path({0, 0, -3}, {22, 0, 6});
  path({0, 0, -3}, {-12, 0, -20});
  path({0, 0, -3}, {12, 0, -20});
  // These last two branch off the northward path, which passes through z = 8.
  path({0, 0, 8}, {-14, 0, 12});
  path({0, 0, 8}, {12, 0, 12});
}

// Builds upward from `at`, with `p` as the running top of the trunk. `lean` sets the sideways bend
// in metres, though the top moves by only about 0.63 of it: a lean of 1.2 ends roughly 0.75 m to
// the side.
void Palm(lv::Kit& k, Vec3 at, float lean, float yaw, float height = 5.5f) {
  // A curved trunk in rings, a crown of drooping fronds and coconuts.
  Vec3 p = at;
  const int rings = 7;
  const Vec3 towards{std::sin(yaw * eng::kDeg2Rad), 0, std::cos(yaw * eng::kDeg2Rad)};
  for (int i = 0; i < rings; ++i) {
    const float t = float(i) / float(rings);
    // The sideways part grows with t while the rise is constant, so the trunk starts nearly
    // upright and curves more towards the top.
    const Vec3 step = towards * (lean * (0.2f + t) / float(rings)) + Vec3{0, height / float(rings), 0};
    // Uses the same two lengths as `step`, so each ring's axis follows its own piece of the curve.
    // Change both together.
    const float tilt = std::atan2(lean * (0.2f + t) / float(rings), height / float(rings)) * eng::kRad2Deg;
    // Rings are 8% longer than their step, so they overlap and the bends show no gaps.
    k.Add(Paint::Prop, *eng::MeshBuilder::Cylinder(0.2f - 0.07f * t, height / float(rings) * 1.08f, 10),
          lv::Pose(p + step * 0.5f, {tilt, yaw, 0}), i % 2 ? kTrunk : kWood);
    // After the last ring `p` is the tip, from which the fronds and coconuts are placed.
    p += step;
  }
  for (int f = 0; f < 8; ++f) {
    // Eight fronds at 45 degrees close the circle.
    const float a = float(f) * 45.0f + yaw + 10;
    const Vec3 dir{std::sin(a * eng::kDeg2Rad), 0, std::cos(a * eng::kDeg2Rad)};
    // A sphere squashed into a long, flat leaf. The 24 degree pitch lowers its outer end, which
    // makes the crown droop.
    k.Add(Paint::Prop, *eng::MeshBuilder::Sphere(1, 12, 6), lv::Pose(p + dir * 1.3f + Vec3{0, -0.35f, 0}, {24, a, 0}, {0.45f, 0.07f, 1.5f}),
          f % 2 ? kLeaf : Vec4{0.46f, 0.84f, 0.50f, 1});
  }
  for (int c = 0; c < 3; ++c) k.Sphere(Paint::Prop, p + Vec3{0.22f * float(c - 1), -0.32f, 0.18f * float(c % 2)}, 0.15f, kWoodDark);
}

// One large ball flanked by two at 0.7 and 0.6 of its size. Offsets grow with `size`, except the
// fixed 0.2 in z.
void Bush(lv::Kit& k, Vec3 at, float size, Vec4 colour) {
  k.Sphere(Paint::Prop, at + Vec3{0, size * 0.5f, 0}, size, colour, {1.2f, 0.8f, 1.0f});
  k.Sphere(Paint::Prop, at + Vec3{size * 0.7f, size * 0.35f, 0.2f}, size * 0.7f, colour, {1.1f, 0.8f, 1.0f});
  k.Sphere(Paint::Prop, at + Vec3{-size * 0.6f, size * 0.3f, -0.2f}, size * 0.6f, colour, {1.1f, 0.8f, 1.0f});
}

void Jetty(lv::Kit& k) {
  // Planks from the east shore out over the water to the gate, on posts.
  const float x0 = kRx * 0.84f;
  // Starts inside the grass edge, at x = 22.68, so no gap opens at the shore. Planks 0.82 long at
  // a 0.9 spacing leave narrow slits, and their tops come out at y = 0, level with the grass.
  for (float x = x0; x < kJettyX1; x += 0.9f)
    k.Box(Paint::Prop, {x + 0.45f, -0.08f, (kJettyZ0 + kJettyZ1) * 0.5f}, {0.82f, 0.16f, kJettyZ1 - kJettyZ0}, int(x) % 2 ? kWood : kWoodDark);
  for (float x = x0 + 2; x <= kJettyX1; x += 4)
    for (float z : {kJettyZ0, kJettyZ1}) {
      k.Cylinder(Paint::Prop, {x, -1.4f, z}, 0.16f, 2.8f, kWoodDark);
      k.Cylinder(Paint::Prop, {x, 0.45f, z}, 0.08f, 0.9f, kWoodDark);
      k.Sphere(Paint::Glow, {x, 0.95f, z}, 0.13f, lv::colour::kGlowGold);
    }
  // Shifting the centre by 1 and shortening by 2 makes the rail run from the first post at x0 + 2
  // to the jetty's end.
  for (float z : {kJettyZ0, kJettyZ1}) k.Box(Paint::Prop, {(x0 + kJettyX1) * 0.5f + 1, 0.75f, z}, {kJettyX1 - x0 - 2, 0.07f, 0.07f}, kWood);
}

void Lanterns(lv::Kit& k) {
  // Soft lights along the paths: posts with glowing globes, and a string of fairy lights.
  const Vec3 posts[] = {{3.5f, 0, 1}, {-3.5f, 0, 1}, {3.5f, 0, -7}, {-3.5f, 0, -7}, {2, 0, 12}, {-2, 0, 16}, {-9, 0, -7}, {9, 0, -7}};
  for (Vec3 p : posts) {
    k.Cylinder(Paint::Prop, p + Vec3{0, 0.9f, 0}, 0.07f, 1.8f, lv::colour::kSlate);
    k.Sphere(Paint::Glow, p + Vec3{0, 1.95f, 0}, 0.22f, lv::colour::kGlowGold);
    k.Torus(Paint::Prop, p + Vec3{0, 1.8f, 0}, 0.16f, 0.04f, lv::colour::kSlate);
  }
  // Thirteen lights strung between the first two posts. The sine is 0 at both ends and 1 in the
  // middle, so the string sags from 1.9 m to 1.4 m.
  for (int i = 0; i <= 12; ++i) {
    const float t = float(i) / 12;
    const Vec3 a = Vec3{3.5f, 1.9f, 1} + (Vec3{-3.5f, 1.9f, 1} - Vec3{3.5f, 1.9f, 1}) * t;
    const Vec4 c = i % 3 == 0 ? lv::colour::kGlowPink : i % 3 == 1 ? lv::colour::kGlowGold : lv::colour::kGlowCyan;
    k.Sphere(Paint::Glow, a + Vec3{0, -0.5f * std::sin(eng::kPi * t), 0}, 0.08f, c);
  }
}

void Shore(lv::Kit& k) {
  // Rocks and shells along the beach, a sandcastle, and a rowing boat pulled up on the sand.
  for (int i = 0; i < 22; ++i) {
    // Steps of 16.4 degrees carry 22 rocks almost once round, from 5 to 349.4 degrees. The factor
    // `r` of 1.05 to 1.15 keeps them beyond the grass.
    const float a = float(i) * 16.4f + 5;
    const float r = 1.05f + 0.05f * float(i % 3);
    const Vec3 at{std::sin(a * eng::kDeg2Rad) * kRx * r, -0.45f, std::cos(a * eng::kDeg2Rad) * kRz * r};
    if (at.x > 20 && at.z > 0 && at.z < 12) continue;  // the jetty
    k.Sphere(Paint::Prop, at, 0.35f + 0.2f * float(i % 4), i % 2 ? Vec4{0.80f, 0.78f, 0.80f, 1} : Vec4{0.70f, 0.70f, 0.76f, 1},
             {1.3f, 0.7f, 1.0f});
  }
  k.Cylinder(Paint::Prop, {20, -0.15f, -19}, 0.6f, 0.5f, kSand);
  k.Cone(Paint::Prop, {20, 0.35f, -19}, 0.35f, 0.6f, kSand);
  k.Box(Paint::Glow, {20, 0.8f, -19}, {0.02f, 0.3f, 0.2f}, lv::colour::kGlowRed);
}

void Gate(lv::Kit& k) {
  // An arch of glowing hoops at the jetty's end, the way back to the run.
  const Vec3 c{kJettyX1 - 2.2f, 0, (kJettyZ0 + kJettyZ1) * 0.5f};
  for (float z : {-2.0f, 2.0f}) {
    k.Cylinder(Paint::Prop, c + Vec3{0, 1.6f, z}, 0.18f, 3.2f, lv::colour::kWhite);
    k.Sphere(Paint::Glow, c + Vec3{0, 3.3f, z}, 0.28f, lv::colour::kGlowPink);
  }
  // The quarter turn about z stands the flat ring upright, facing along the jetty. Its radius of 2
  // matches the posts at z -2 and 2.
  k.Torus(Paint::Glow, c + Vec3{0, 1.9f, 0}, 2.0f, 0.12f, lv::colour::kGlowPink, {0, 0, 90});
  k.Torus(Paint::Glow, c + Vec3{0, 1.9f, 0}, 1.7f, 0.07f, lv::colour::kGlowCyan, {0, 0, 90});
  k.Box(Paint::Prop, c + Vec3{0, 3.6f, 0}, {0.3f, 0.7f, 2.8f}, lv::colour::kPink);
  for (int i = 0; i < 3; ++i) k.Chevron(Paint::Glow, c + Vec3{-3.0f + float(i) * 0.9f, 0.02f, 0}, 1.2f, lv::colour::kGlowWhite, 90);
}

void Walls(eng::Transform& root) {
  // Invisible walls round the grass's edge, open to the jetty, with the jetty's own sides.
  const int n = 40;
  // Forty straight pieces approximate the ellipse at 0.9 of the half extents, the same edge
  // OnIsland tests.
  for (int i = 0; i < n; ++i) {
    const float a0 = 2 * eng::kPi * float(i) / float(n), a1 = 2 * eng::kPi * float(i + 1) / float(n);
    const Vec3 p0{std::sin(a0) * kRx * 0.9f, 0, std::cos(a0) * kRz * 0.9f}, p1{std::sin(a1) * kRx * 0.9f, 0, std::cos(a1) * kRz * 0.9f};
    const Vec3 mid = (p0 + p1) * 0.5f;
    // Leaves out the pieces whose middle faces the jetty; the x test keeps those on the west shore
    // at the same z.
    if (mid.x > 15 && mid.z > kJettyZ0 - 0.5f && mid.z < kJettyZ1 + 0.5f) continue;
    // The extra 0.4 m makes neighbouring pieces overlap, closing the corners between them.
    eng::BoxCollider* wall = lv::Volume(root, "Wall", "Untagged", mid + Vec3{0, 1, 0}, {0.6f, 2, eng::Distance(p0, p1) + 0.4f}, false);
    // The box is long in its local z, so it is turned to point from p0 to p1.
    wall->transform().SetLocalRotation(eng::QuatFromEuler({0, std::atan2(p1.x - p0.x, p1.z - p0.z) * eng::kRad2Deg, 0}));
  }
  // The side walls begin at x = 21.6, inside the ring at about 24, so they overlap the opening's
  // edges and leave nothing to slip through.
  const float x0 = kRx * 0.8f;
  for (float z : {kJettyZ0 + 0.2f, kJettyZ1 - 0.2f})
    lv::Volume(root, "Wall", "Untagged", {(x0 + kJettyX1) * 0.5f, 1, z}, {kJettyX1 - x0, 2, 0.4f}, false);
  // Closes the far end; its inner face is exactly at kJettyX1.
  lv::Volume(root, "Wall", "Untagged", {kJettyX1 + 0.2f, 1, (kJettyZ0 + kJettyZ1) * 0.5f}, {0.4f, 2, kJettyZ1 - kJettyZ0}, false);
}

}  // namespace

bool OnIsland(Vec3 local) {
  // Ellipse equation with 0.81 = 0.9 squared; below 1 is inside. The point must be relative to the
  // island's centre, and its height is ignored. For x = 30, z = 6 the value is about 1.57, yet the
  // jetty test accepts the point.
  const float e = (local.x * local.x) / (kRx * kRx * 0.81f) + (local.z * local.z) / (kRz * kRz * 0.81f);
  const bool jetty = local.x > 15 && local.x < kJettyX1 && local.z > kJettyZ0 && local.z < kJettyZ1;
  return e < 1 || jetty;
}

void BuildIsland(eng::Transform& root) {
  lv::Kit k;
  Ground(k);
  Paths(k);
  Jetty(k);
  Lanterns(k);
  Shore(k);
  Gate(k);
  const std::pair<Vec3, float> palms[] = {
      {{-22, 0, -16}, 20}, {{-24, 0, 4}, 60},  {{-18, 0, 22}, 120}, {{4, 0, 27}, 180}, {{21, 0, 19}, 230},
      {{23, 0, -8}, 300},  {{14, 0, -24}, 330}, {{-4, 0, -26}, 10}, {{-26, 0, -4}, 80}, {{18, 0, 24}, 200},
  };
  // The sine of x varies heights between 4.8 and 5.6 m, giving the same palms on each build.
  for (const auto& [at, yaw] : palms) Palm(k, at, 1.2f, yaw, 5.2f + 0.4f * std::sin(at.x));
  const Vec3 bushes[] = {{-20, 0, -1}, {-6, 0, 26}, {10, 0, 24}, {24, 0, 12}, {16, 0, -15}, {-15, 0, 19}, {6, 0, -8}, {-6, 0, -8}};
  for (Vec3 b : bushes) Bush(k, b, 0.7f, Vec4{0.40f, 0.78f, 0.50f, 1});
  eng::GameObject* ground = lv::Child(root, "Island Ground");
  // Build comes after the last drawing call, since the kit must hold the complete set of shapes by
  // then.
  lv::Show(*ground, k.Build());
  Walls(root);
}

}  // namespace content::base
