// The album's drawings: pleasant little scenes in the road's pastels, each in picture units
// (100 across, 125 down, y downwards).
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/ui/ArtPictures.h"

namespace content::ui {

namespace {

using namespace art;

constexpr float kPi = 3.14159265f;

// Straight RGBA.
constexpr Vec4 kCream{1.00f, 0.97f, 0.92f, 1}, kWhite{1, 1, 1, 1}, kRose{0.98f, 0.40f, 0.62f, 1},
    kPink{1.00f, 0.72f, 0.80f, 1}, kButter{1.00f, 0.90f, 0.55f, 1}, kMint{0.45f, 0.86f, 0.62f, 1},
    kLilac{0.78f, 0.70f, 1.00f, 1}, kCoral{1.00f, 0.52f, 0.54f, 1},
    kPlum{0.42f, 0.26f, 0.44f, 1}, kSkin{1.00f, 0.86f, 0.78f, 1};

// A colour from stops at positions 0..1, in order.
Vec4 Ramp(std::initializer_list<std::pair<float, Vec4>> stops, float t) {
  // Needs at least one stop. Below the first position the first colour holds, and past the last
  // one the last colour does, which the skies rely on below their horizon.
  auto it = stops.begin();
  if (t <= it->first) return it->second;
  // prev trails it by one stop, so the pair encloses t. With stops at 0 and 0.45, t = 0.225 gives
  // an even mix of the two.
  for (auto prev = it++; it != stops.end(); prev = it++)
    if (t <= it->first) return Mix(prev->second, it->second, (t - prev->first) / (it->first - prev->first));
  return (stops.end() - 1)->second;
}

// Because y runs down, positive degrees turn clockwise on screen: {1, 0} turned by 90 is {0, 1},
// straight down, and -90 points up.
Vec2 Rotate(Vec2 v, float degrees) {
  const float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A leaf or frond from `base` pointing at `degrees` (0 is right, y down), `length` long and
// `width` wide at its middle, its tip drooping by `droop`.
void Leaf(Painter& p, Vec2 base, float degrees, float length, float width, float droop, Vec4 colour) {
  // side is dir turned by a quarter, so the leaf's width is laid out across its direction.
  const Vec2 dir = Rotate({1, 0}, degrees), side{-dir.y, dir.x};
  std::vector<Vec2> left, right;
  for (int i = 0; i <= 10; ++i) {
    const float t = float(i) / 10;
    // The droop grows with the square of t: the middle sinks by a quarter of it, the tip by all of
    // it.
    const Vec2 spine = base + dir * (length * t) + Vec2(0, droop * t * t);
    // The sine is 0 at both ends and 1 in the middle, so the leaf tapers to points and reaches its
    // full width halfway.
    const float w = width * 0.5f * std::sin(kPi * t);
    left.push_back(spine + side * w);
    right.push_back(spine - side * w);
  }
  // The right side is added backwards, so the outline runs out along one edge and home along the
  // other. In its own order it would cross itself.
  left.insert(left.end(), right.rbegin(), right.rend());
  p.Polygon(left, colour);
}

// A small bird: two curved strokes.
void Bird(Painter& p, Vec2 c, float size, Vec4 colour) {
  p.Line(c, c + Vec2(-size, -size * 0.5f), size * 0.14f, colour);
  p.Line(c, c + Vec2(size, -size * 0.55f), size * 0.14f, colour);
}

// An ellipse turned by `degrees`.
void TurnedEllipse(Painter& p, Vec2 c, Vec2 r, float degrees, Vec4 colour) {
  // The larger radius bounds the ellipse at any angle, so turning never clips it.
  const float m = std::max(r.x, r.y);
  // The point is turned back instead of the ellipse forward, since SdEllipse only knows upright
  // ones.
  p.Shape(c - Vec2(m), c + Vec2(m), [=](Vec2 q) { return SdEllipse(Rotate(q - c, -degrees), {0, 0}, r); },
          [=](Vec2) { return colour; });
}

// --- A beach at sunset -------------------------------------------------------------------------

void Parasol(Painter& p, Vec2 top, float r) {
  p.Ellipse(top + Vec2(0, 30), {r * 0.95f, 2.4f}, {0.78f, 0.52f, 0.52f, 0.35f});  // its shade
  p.Line(top + Vec2(0, -2), top + Vec2(-1.5f, 30), 0.55f, kCream);
  auto stripe = [=](Vec2 q) {
    // top.y - q.y makes angles grow upwards, so the dome covers half a turn, which the next line
    // cuts into six panels of 30 degrees counted from the right.
    const float a = std::atan2(top.y - q.y, q.x - top.x);
    return int(std::floor(a / (kPi / 6))) % 2 == 0 ? kCoral : kCream;
  };
  // max keeps only what lies in both shapes: the circle and the half plane above top.y, which
  // makes a half disc.
  p.Shape(top - Vec2(r, r), top + Vec2(r, 0.5f), [=](Vec2 q) { return std::max(SdCircle(q, top, r), q.y - top.y); }, stripe);
  for (int k = 0; k < 6; ++k) {
    // Six half circles of radius r / 6 fill the width exactly. With r = 15 and top.x = 76 the
    // first centre is at 63.5 and the last at 88.5.
    const Vec2 c{top.x - r + r / 6 * float(2 * k + 1), top.y};
    // The scallops count from the left and the panels from the right, so the colours are swapped
    // here to make each scallop match the panel above it.
    p.Shape(c - Vec2(r / 6), c + Vec2(r / 6), [=](Vec2 q) { return std::max(SdCircle(q, c, r / 6), c.y - q.y); },
            [=](Vec2) { return k % 2 == 0 ? kCream : kCoral; });
  }
  p.Circle(top + Vec2(0, -r - 0.6f), 0.9f, kCream);
}

void Palm(Painter& p, Vec2 root, Vec2 top) {
  const Vec4 trunk{0.46f, 0.28f, 0.42f, 1}, frond{0.34f, 0.24f, 0.42f, 1};
  const Vec2 bend{root.x - 9, (root.y + top.y) * 0.5f};
  // A quadratic curve from root to top. bend pulls the trunk to the left but is not on the curve
  // itself.
  auto at = [&](float t) { return root * (1 - t) * (1 - t) + bend * 2.0f * t * (1 - t) + top * t * t; };
  for (int i = 0; i < 20; ++i) {
    const float t = float(i) / 20, u = float(i + 1) / 20;
    // Short segments that share their ends and get thinner towards the crown.
    p.Line(at(t), at(u), 2.3f - 1.1f * t, trunk);
    if (i % 2 == 1) p.Line(at(u) + Vec2(-1.6f + t, 0), at(u) + Vec2(1.6f - t, 0.4f), 0.25f, {0.36f, 0.20f, 0.34f, 0.8f});
  }
  for (float a : {-170.0f, -140.0f, -105.0f, -70.0f, -35.0f, -8.0f, 18.0f, 160.0f})
    Leaf(p, top, a, 17, 4.6f, 7 + std::abs(std::cos(a * kPi / 180)) * 5, frond);
  for (Vec2 o : {Vec2(-1.3f, 1.2f), Vec2(1.1f, 1.5f), Vec2(0, 2.4f)}) p.Circle(top + o, 1.2f, {0.55f, 0.34f, 0.36f, 1});
}

// Painted from back to front, as in each scene here: a later shape covers an earlier one, so
// moving a line changes what hides what. Hash gives fixed values, so the large picture and its
// icon get the same layout.
void BeachSunset(Painter& p) {
  constexpr float horizon = 62;
  p.Fill([&](Vec2 q) {
    return Ramp({{0, {0.55f, 0.50f, 0.88f, 1}}, {0.45f, {0.98f, 0.62f, 0.76f, 1}}, {0.8f, {1.0f, 0.75f, 0.64f, 1}},
                 {1, {1.0f, 0.88f, 0.64f, 1}}},
                q.y / horizon);
  });
  // The glow and the disc reach below the horizon; the sea painted after them cuts them off there.
  p.Glow({50, horizon - 3}, 48, {1, 0.9f, 0.7f, 0.6f});
  for (auto [a, b, r] : {std::tuple{Vec2(6, 30), Vec2(40, 30), 1.5f}, {Vec2(58, 21), Vec2(94, 21), 1.2f},
                         {Vec2(64, 40), Vec2(98, 40), 1.0f}, {Vec2(14, 44), Vec2(34, 44), 0.8f}})
    p.Line(a, b, r, {1, 0.82f, 0.88f, 0.65f});
  p.Circle({50, horizon - 3}, 13, {1, 0.94f, 0.72f, 1});
  // The distance is negative everywhere below the horizon, so the shape is a half plane and its
  // box sets where it ends.
  p.Shape({0, horizon}, {100, p.height()}, [&](Vec2 q) { return horizon - q.y; }, [&](Vec2 q) {
    return Mix({0.98f, 0.68f, 0.76f, 1}, {0.58f, 0.56f, 0.90f, 1}, (q.y - horizon) / 38);
  });
  for (int i = 0; i < 9; ++i) {
    // The sun's reflection narrows and fades towards the viewer: the half width falls from 13 to
    // 15 units in the first stroke to 4.2 to 6.2 in the last.
    const float y = horizon + 2 + float(i) * 3.3f, w = 13 - float(i) * 1.1f + Hash(i) * 2;
    p.Line({50 - w, y}, {50 + w, y}, 0.6f, {1, 0.93f, 0.74f, 0.85f - float(i) * 0.07f});
  }
  for (int i = 0; i < 26; ++i) {
    // Three seeds for each glint keep its x, y and length independent of each other.
    const Vec2 c{Hash(i * 3) * 100, horizon + 4 + Hash(i * 3 + 1) * 28};
    p.Line(c, c + Vec2(2 + Hash(i * 3 + 2) * 3, 0), 0.25f, {1, 1, 1, 0.35f});
  }
  Bird(p, {70, 30}, 2.2f, Alpha(kPlum, 0.7f));
  Bird(p, {77, 34}, 1.6f, Alpha(kPlum, 0.6f));
  Bird(p, {64, 36}, 1.3f, Alpha(kPlum, 0.5f));
  // Foam, wet sand and dry sand each fill down to the bottom edge. Each starts a little lower than
  // the one before, and only the strip between them stays visible.
  p.Below([](float x) { return 95 + 1.8f * std::sin(x * 0.15f) + 0.8f * std::sin(x * 0.41f); }, {1, 1, 1, 0.9f}, {1, 1, 1, 0.9f});
  p.Below([](float x) { return 97.5f + 1.6f * std::sin(x * 0.15f + 0.4f); }, {0.96f, 0.76f, 0.72f, 1}, {0.98f, 0.80f, 0.70f, 1});
  p.Below([](float x) { return 100.5f + 2 * std::sin(x * 0.09f + 1); }, {1, 0.87f, 0.70f, 1}, {0.98f, 0.76f, 0.62f, 1});
  for (int i = 0; i < 14; ++i) p.Circle({Hash(i + 40) * 100, 106 + Hash(i + 60) * 18}, 0.35f, {1, 0.95f, 0.85f, 0.8f});
  // A striped towel in the parasol's shade.
  p.Polygon({{60, 113}, {86, 111}, {90, 120}, {58, 122.5f}}, kMint);
  // Each stripe lies at the same fraction t along the towel's upper and lower edges, so it slants
  // with the cloth. At t = 0.5 it runs from about {73, 112} to {74.4, 121.3}.
  for (float t : {0.25f, 0.5f, 0.75f})
    p.Polygon({{60 + 26 * t, 113 - 2 * t}, {61.5f + 26 * t, 112.9f - 2 * t}, {60 + 32 * t, 122.4f - 2.5f * t},
               {58.4f + 32 * t, 122.5f - 2.5f * t}},
              kCream);
  Parasol(p, {76, 84}, 15);
  // The root is below the 125 units of height, so the trunk runs out of the picture.
  Palm(p, {17, 126}, {28, 66});
}

// --- A café's window -----------------------------------------------------------------------------

void Cup(Painter& p, Vec2 base, Vec4 colour) {
  p.Ellipse(base + Vec2(0, 0.8f), {7.5f, 1.7f}, kWhite);  // the saucer
  p.Shape(base + Vec2(3.5f, -8), base + Vec2(8, -2), [=](Vec2 q) {
    // abs turns the circle into a ring 1.4 thick, and the second term drops its left part. The
    // cup's body, painted next, covers the cut ends.
    return std::max(std::abs(SdCircle(q, base + Vec2(5, -5), 2.3f)) - 0.7f, base.x + 4 - q.x);
  }, [=](Vec2) { return colour; });
  p.Box(base + Vec2(-5, -10), base + Vec2(5, 0), 3.2f, colour);
  p.Ellipse(base + Vec2(0, -10), {5, 1.2f}, {0.62f, 0.40f, 0.36f, 1});
  p.Ellipse(base + Vec2(-1, -10.2f), {2.2f, 0.4f}, {0.95f, 0.85f, 0.75f, 0.9f});
  for (float dx : {-1.8f, 1.6f})
    for (int i = 0; i < 10; ++i) {
      // The sway depends only on the height, and each segment starts where the last one ended, so
      // the steam is one unbroken line that fades from 0.75 to 0.12.
      const float y0 = base.y - 12 - float(i) * 1.1f, y1 = y0 - 1.1f;
      p.Line({base.x + dx + 1.3f * std::sin(y0 * 0.7f), y0}, {base.x + dx + 1.3f * std::sin(y1 * 0.7f), y1}, 0.45f,
             {1, 1, 1, 0.75f - float(i) * 0.07f});
    }
}

void Chair(Painter& p, Vec2 c, bool left) {
  const Vec4 wood{0.84f, 0.56f, 0.62f, 1};
  p.Shape(c - Vec2(7, 10), c + Vec2(7, 10), [=](Vec2 q) { return std::abs(SdEllipse(q, c, {5.5f, 8})) - 0.8f; },
          [=](Vec2) { return wood; });
  // Mirrors the legs. The one that spreads further points to the table on both sides: to the right
  // for the left chair, to the left for the right one.
  const float s = left ? -1.0f : 1.0f;
  p.Line(c + Vec2(-5 * s, 8), c + Vec2(-7 * s, 24), 0.7f, wood);
  p.Line(c + Vec2(5 * s, 8), c + Vec2(4 * s, 24), 0.7f, wood);
  p.Ellipse(c + Vec2(0, 9), {8, 2}, {0.92f, 0.66f, 0.72f, 1});
}

void CafeTerrace(Painter& p) {
  p.Fill([](Vec2 q) { return Mix({1.0f, 0.94f, 0.88f, 1}, {1.0f, 0.87f, 0.84f, 1}, q.y / 90); });
  for (int i = 0; i < 40; ++i) {  // a few bricks showing through the plaster
    const Vec2 c{Hash(i * 5) * 100, Hash(i * 5 + 1) * 86};
    p.Box(c, c + Vec2(5, 2.2f), 0.6f, {0.98f, 0.78f, 0.76f, 0.35f});
  }
  // The window with the sky in it.
  p.Box({13, 29}, {87, 83}, 4, kWhite);
  // Inset by 3 units on each side, which leaves the white box around it as the frame.
  p.Shape({16, 32}, {84, 80}, [](Vec2 q) { return SdRoundBox(q, {16, 32}, {84, 80}, 3); },
          [](Vec2 q) { return Mix({0.60f, 0.78f, 1.0f, 1}, {0.88f, 0.93f, 1.0f, 1}, (q.y - 32) / 48); });
  p.Cloud({34, 46}, 18, 0.95f);
  p.Cloud({66, 60}, 14, 0.9f);
  // The glare comes before the glazing bars, so it lies on the panes and not on the bars.
  p.Polygon({{60, 33}, {68, 33}, {44, 79}, {36, 79}}, {1, 1, 1, 0.22f});
  p.Box({49, 32}, {51, 80}, 0, kWhite);
  p.Box({16, 55}, {84, 57}, 0, kWhite);
  // The striped awning with its scalloped edge.
  auto stripe = [](float x) { return int(std::floor((x - 8) / 7)) % 2 == 0 ? kRose : kCream; };
  p.Shape({8, 12}, {92, 27}, [](Vec2 q) { return SdRoundBox(q, {8, 12}, {92, 27}, 0.5f); }, [&](Vec2 q) { return stripe(q.x); });
  // The awning is 84 wide and its stripes 7, so twelve scallops fit. Each centre falls in the
  // middle of a stripe, the first at 11.5 in the stripe from 8 to 15, so asking stripe for c.x
  // gives the matching colour.
  for (int k = 0; k < 12; ++k) {
    const Vec2 c{11.5f + 7 * float(k), 27};
    p.Shape(c - Vec2(3.5f), c + Vec2(3.5f), [=](Vec2 q) { return std::max(SdCircle(q, c, 3.5f), c.y - q.y); },
            [&, c](Vec2) { return stripe(c.x); });
  }
  p.Box({5, 9}, {95, 13}, 2, {0.80f, 0.30f, 0.48f, 1});
  // The flower box under the window.
  for (int i = 0; i < 10; ++i) {
    const float x = 16 + float(i) * 7.6f;
    Leaf(p, {x, 82}, -120, 5, 2.2f, 0, {0.36f, 0.72f, 0.52f, 1});
    Leaf(p, {x, 82}, -60, 5, 2.2f, 0, {0.40f, 0.78f, 0.56f, 1});
    const Vec4 petals[] = {kPink, kButter, kLilac, kCoral};
    p.Circle({x, 78.5f}, 2.6f, petals[i % 4]);
    // Butter flowers get a coral centre, since a butter one would vanish on them.
    p.Circle({x, 78.5f}, 0.9f, i % 4 == 1 ? kCoral : kButter);
  }
  // Comes after the flowers to hide the feet of the leaves at y = 82.
  p.Box({11, 81}, {89, 88}, 1.5f, kCoral);
  p.Box({11, 81}, {89, 82.6f}, 1, {1, 0.66f, 0.66f, 1});
  // The floor, its skirting, the chairs and the table.
  p.Shape({0, 91}, {100, p.height()}, [](Vec2 q) { return 91 - q.y; }, [](Vec2 q) {
    // Tiles are 10 by 6, and each row is shifted 4 units from the one above. At {12, 100} the row
    // is 1 and the column is floor(16 / 10) = 1; the sum 2 is even, so the tile is cream.
    const float row = std::floor((q.y - 91) / 6);
    const bool odd = (int(std::floor((q.x + row * 4) / 10)) + int(row)) % 2 != 0;
    return odd ? Vec4{1, 0.80f, 0.85f, 1} : Vec4{1, 0.95f, 0.90f, 1};
  });
  // Covers the seam between wall and floor at 91.
  p.Box({0, 89}, {100, 92}, 0, {0.88f, 0.62f, 0.70f, 1});
  // The chairs go before the table, whose top overlaps their seats.
  Chair(p, {16, 93}, true);
  Chair(p, {84, 93}, false);
  p.Ellipse({50, 121}, {11, 2.3f}, {0.40f, 0.62f, 0.58f, 1});
  p.Box({47.5f, 101}, {52.5f, 121}, 1, {0.46f, 0.72f, 0.64f, 1});
  // The same oval one unit lower and darker gives the table top its thickness.
  p.Ellipse({50, 101.5f}, {31, 5.5f}, {0.42f, 0.70f, 0.62f, 1});
  p.Ellipse({50, 100.5f}, {31, 5}, {0.58f, 0.88f, 0.78f, 1});
  Cup(p, {33, 100}, kCream);
  Cup(p, {67, 100}, kPink);
  // A slice of strawberry cake between the cups.
  p.Ellipse({50, 101}, {7.5f, 1.6f}, kWhite);
  p.Box({44, 93.5f}, {56, 100.5f}, 1, {1, 0.78f, 0.80f, 1});
  p.Box({44, 96.4f}, {56, 97.6f}, 0, kCream);
  // The icing is slightly wider than the slice, so it overhangs on both sides.
  p.Box({43.6f, 92}, {56.4f, 94.4f}, 1.2f, kWhite);
  p.Circle({50, 90.6f}, 2, kCoral);
  Leaf(p, {50, 88.8f}, -60, 2, 1.2f, 0, kMint);
}

// --- A field of tulips ---------------------------------------------------------------------------

void Tulip(Painter& p, Vec2 head, float s, Vec4 colour) {
  const Vec4 stem{0.30f, 0.62f, 0.40f, 1};
  // The stem starts at the head's centre, and the head painted later covers its upper end. All
  // sizes follow s, so one number sets how near the flower looks.
  p.Line(head, head + Vec2(0, 5 * s), 0.22f * s, stem);
  Leaf(p, head + Vec2(0, 4.6f * s), -60, 3 * s, 1.2f * s, 0, {0.36f, 0.70f, 0.44f, 1});
  p.Ellipse(head, {0.75f * s, 0.95f * s}, colour);
  // The three petal tips overlap at their base and rise above the oval to give the head its jagged
  // rim.
  for (float dx : {-0.55f, 0.0f, 0.55f})
    p.Polygon({head + Vec2(dx * s - 0.42f * s, -0.2f * s), head + Vec2(dx * s, -1.45f * s), head + Vec2(dx * s + 0.42f * s, -0.2f * s)},
              colour);
  p.Ellipse(head + Vec2(-0.25f * s, -0.1f * s), {0.2f * s, 0.5f * s}, {1, 1, 1, 0.35f});
}

void Windmill(Painter& p, Vec2 hub) {
  p.Polygon({hub + Vec2(-4, 17), hub + Vec2(4, 17), hub + Vec2(2.5f, 1), hub + Vec2(-2.5f, 1)}, kCream);
  p.Polygon({hub + Vec2(-3.4f, 1.5f), hub + Vec2(3.4f, 1.5f), hub + Vec2(0, -3.5f)}, kRose);
  p.Box(hub + Vec2(-1, 12.5f), hub + Vec2(1, 17), 0.8f, {0.72f, 0.52f, 0.58f, 1});
  for (int k = 0; k < 4; ++k) {
    // The arms are a quarter turn apart. side turns with d, so each sail hangs on the same side of
    // its own arm, as on a real mill.
    const Vec2 d = Rotate({1, 0}, 25 + 90 * float(k)), side{-d.y, d.x};
    p.Polygon({hub + d * 1.5f, hub + d * 12.0f, hub + d * 12.0f + side * 2.6f, hub + d * 3.0f + side * 2.6f}, {1, 1, 1, 0.95f});
    p.Line(hub, hub + d * 12.0f, 0.3f, {0.70f, 0.56f, 0.66f, 1});
  }
  p.Circle(hub, 0.9f, {0.55f, 0.38f, 0.50f, 1});
}

void Butterfly(Painter& p, Vec2 c, float s, Vec4 colour) {
  // Left and right wings mirror both offset and angle; the body comes last to cover where they
  // meet.
  TurnedEllipse(p, c + Vec2(-0.9f * s, -0.5f * s), {1.0f * s, 0.7f * s}, -30, colour);
  TurnedEllipse(p, c + Vec2(0.9f * s, -0.5f * s), {1.0f * s, 0.7f * s}, 30, colour);
  TurnedEllipse(p, c + Vec2(-0.6f * s, 0.5f * s), {0.6f * s, 0.45f * s}, 30, Mix(colour, kWhite, 0.3f));
  TurnedEllipse(p, c + Vec2(0.6f * s, 0.5f * s), {0.6f * s, 0.45f * s}, -30, Mix(colour, kWhite, 0.3f));
  p.Line(c + Vec2(0, -0.8f * s), c + Vec2(0, 0.9f * s), 0.18f * s, kPlum);
}

void TulipField(Painter& p) {
  p.Fill([](Vec2 q) {
    return Ramp({{0, {0.58f, 0.76f, 1.0f, 1}}, {0.85f, {0.86f, 0.92f, 1.0f, 1}}, {1, {1.0f, 0.93f, 0.88f, 1}}}, q.y / 64);
  });
  p.Glow({78, 20}, 30, {1, 0.95f, 0.7f, 0.55f});
  p.Circle({78, 20}, 7, {1, 0.97f, 0.82f, 1});
  p.Cloud({24, 22}, 26);
  p.Cloud({58, 38}, 16, 0.85f);
  p.Below([](float x) { return 57 + 4 * std::sin(x * 0.05f + 1) + 2 * std::sin(x * 0.13f); }, {0.72f, 0.78f, 0.96f, 1},
          {0.76f, 0.84f, 0.94f, 1});
  // Stands between two hills: its foot is at y = 63, while the next hill rises to about 60 at x =
  // 72 and hides it.
  Windmill(p, {72, 46});
  p.Below([](float x) { return 64 + 3 * std::sin(x * 0.07f) + 1.5f * std::sin(x * 0.2f + 2); }, {0.62f, 0.86f, 0.66f, 1},
          {0.52f, 0.80f, 0.60f, 1});
  p.Below([](float x) { return 70 + 1.5f * std::sin(x * 0.1f); }, {0.52f, 0.82f, 0.54f, 1}, {0.40f, 0.72f, 0.46f, 1});
  // Far rows of colour, packed closer the further they are.
  const Vec4 rows[] = {kPink, kButter, kLilac, kCoral, kCream};
  for (int k = 0; k < 7; ++k) {
    // The power of 1.5 crowds the distant rows: the second starts only 1.3 below the first, the
    // seventh at about 90.5. Thickness grows along with it, from 1.2 to 4.5.
    const float y0 = 71.5f + 24 * std::pow(float(k) / 7, 1.5f), thick = 1.2f + float(k) * 0.55f;
    const Vec4 c = rows[k % 5];
    // The box has 2 units to spare above and below, enough for the wave of 0.6 either way.
    p.Shape({0, y0 - 2}, {100, y0 + thick + 2}, [=](Vec2 q) {
      const float mid = y0 + thick * 0.5f + 0.6f * std::sin(q.x * 0.1f + float(k));
      return std::abs(q.y - mid) - thick * 0.5f;
    }, [=](Vec2 q) {
      // Truncating after the factor 2.5 gives cells 0.4 units wide that share one hash value, so
      // the row looks speckled with blossoms.
      const float dot = Hash(int(q.x * 2.5f) * 131 + int(q.y * 2.5f) * 7 + k);
      return Mix(c, kWhite, dot * 0.35f);
    });
  }
  // Near rows, flower by flower.
  for (int r = 0; r < 4; ++r) {
    // Nearer rows are larger, lower and wider apart: r = 0 gives size 2 and step 4.2, r = 3 gives
    // 4.7 and 9. Going downwards lets each row overlap the one behind it.
    const float s = 2.0f + float(r) * 0.9f, y = 97 + float(r) * 8.5f, step = 4.2f + float(r) * 1.6f;
    int i = 0;
    // The random start keeps the rows from lining up, and running from about -2 to 104 leaves no
    // gap at the edges. i seeds the jitter and picks the colour.
    for (float x = -2 + Hash(r) * step; x < 104; x += step, ++i)
      Tulip(p, {x + (Hash(r * 50 + i) - 0.5f) * step * 0.4f, y + (Hash(r * 70 + i) - 0.5f) * 2}, s, rows[(i + r * 2) % 4]);
  }
  Butterfly(p, {30, 84}, 1.6f, kButter);
  Butterfly(p, {64, 78}, 1.2f, kRose);
}

// --- A kayak on a mountain lake ------------------------------------------------------------------

void LakeKayak(Painter& p) {
  constexpr float shore = 63;
  p.Fill([](Vec2 q) { return Ramp({{0, {0.64f, 0.78f, 1.0f, 1}}, {1, {0.99f, 0.86f, 0.90f, 1}}}, q.y / 58); });
  p.Glow({28, 34}, 30, {1, 0.9f, 0.8f, 0.55f});
  p.Circle({28, 34}, 6, {1, 0.96f, 0.86f, 1});
  p.Cloud({72, 16}, 22, 0.8f);
  // The outlines start and end outside 0 to 100, so the hills run off both sides.
  const std::vector<Vec2> back{{-5, 57}, {18, 26}, {30, 38}, {46, 20}, {64, 40}, {80, 28}, {105, 57}};
  p.Polygon(back, {0.74f, 0.70f, 0.96f, 1});
  // These are the summits from the list above; if a point there moves, its snow cap has to move
  // with it.
  for (Vec2 peak : {Vec2(18, 26), Vec2(46, 20), Vec2(80, 28)})
    p.Polygon({peak, peak + Vec2(5, 6), peak + Vec2(2.5f, 5), peak + Vec2(0, 6.5f), peak + Vec2(-2.5f, 5), peak + Vec2(-5, 6)},
              {1, 1, 1, 0.95f});
  const std::vector<Vec2> front{{-5, 60}, {10, 44}, {26, 56}, {40, 42}, {58, 58}, {76, 46}, {92, 54}, {105, 50}, {105, 61}, {-5, 61}};
  p.Polygon(front, {0.62f, 0.60f, 0.90f, 1});
  // The lake, with the hills and the trees mirrored faintly in it.
  p.Shape({0, shore}, {100, p.height()}, [](Vec2 q) { return shore - q.y; },
          [](Vec2 q) { return Mix({0.80f, 0.82f, 1.0f, 1}, {0.54f, 0.64f, 0.94f, 1}, (q.y - shore) / 62); });
  std::vector<Vec2> mirrored;
  // Reflects each point in the shore line: a summit at y = 42 lands at 2 * 63 - 42 = 84.
  for (Vec2 v : front) mirrored.push_back({v.x, 2 * shore - v.y});
  p.Polygon(mirrored, {0.60f, 0.58f, 0.90f, 0.3f});
  // The bank hides the seam between hills and water and gives the trees their ground.
  p.Box({-1, 60}, {101, shore + 0.5f}, 0, {0.40f, 0.66f, 0.60f, 1});
  for (int i = 0; i < 36; ++i) {
    const float x = float(i) * 2.9f + Hash(i) * 1.5f, h = 4.5f + Hash(i + 100) * 4.5f;
    const Vec4 green = Mix({0.32f, 0.58f, 0.58f, 1}, {0.42f, 0.70f, 0.60f, 1}, Hash(i + 200));
    p.Polygon({{x - 2.1f, 61.5f}, {x + 2.1f, 61.5f}, {x, 61.5f - h}}, green);
    // The same tree upside down, a fifth shorter and mostly transparent, so the water shows
    // through.
    p.Polygon({{x - 2.1f, shore + 0.5f}, {x + 2.1f, shore + 0.5f}, {x, shore + 0.5f + h * 0.8f}}, Alpha(green, 0.28f));
  }
  for (int i = 0; i < 30; ++i) {
    const Vec2 c{Hash(i * 7) * 100, shore + 5 + Hash(i * 7 + 3) * 56};
    p.Line(c, c + Vec2(3 + Hash(i * 7 + 5) * 5, 0), 0.25f, {1, 1, 1, 0.4f});
  }
  // The kayak, its paddler and the rings it leaves on the water.
  p.Shape({14, 90}, {86, 106}, [](Vec2 q) { return std::abs(SdEllipse(q, {50, 97}, {34, 5.5f})) - 0.3f; },
          [](Vec2) { return Vec4{1, 1, 1, 0.45f}; });
  p.Shape({8, 88}, {92, 110}, [](Vec2 q) { return std::abs(SdEllipse(q, {50, 98}, {42, 8})) - 0.25f; },
          [](Vec2) { return Vec4{1, 1, 1, 0.25f}; });
  p.Ellipse({50, 98.5f}, {28, 2.4f}, {0.40f, 0.46f, 0.82f, 0.35f});
  p.Polygon({{20, 95}, {34, 92.2f}, {50, 91.5f}, {66, 92.2f}, {80, 95}, {66, 97.8f}, {50, 98.4f}, {34, 97.8f}}, kCoral);
  p.Polygon({{24, 94.4f}, {50, 92.3f}, {76, 94.4f}, {50, 94.9f}}, {1, 0.72f, 0.70f, 1});
  p.Ellipse({50, 93.2f}, {5.5f, 1.4f}, {0.36f, 0.22f, 0.40f, 1});
  const Vec4 shaft{0.58f, 0.42f, 0.44f, 1};
  const Vec2 a{31, 75}, b{69, 90};
  // The arms go before the jacket, which hides their inner ends.
  p.Line({47, 85}, {43.5f, 80}, 1, kSkin);
  p.Line({53, 85}, {56.5f, 85.2f}, 1, kSkin);
  p.Box({46, 82}, {54, 93}, 3.2f, {1, 0.84f, 0.44f, 1});
  p.Box({48.8f, 82.5f}, {51.2f, 92.5f}, 0.8f, {1, 0.70f, 0.40f, 1});
  p.Line(a, b, 0.55f, shaft);
  // The shaft's own angle, about 21.5 degrees, turns both blades, so moving a or b keeps them in
  // line.
  const float turn = std::atan2(b.y - a.y, b.x - a.x) * 180 / kPi;
  TurnedEllipse(p, a, {3, 1.5f}, turn, kMint);
  TurnedEllipse(p, b, {3, 1.5f}, turn, kMint);
  // The hands follow the shaft so that they close over it. They sit on its line: at x = 43.5 it
  // passes y = 79.9, at 56.5 y = 85.1. Moving the paddle means moving them as well.
  p.Circle({43.5f, 80}, 1.1f, kSkin);
  p.Circle({56.5f, 85}, 1.1f, kSkin);
  p.Circle({53.2f, 75.2f}, 2, kPlum);
  p.Circle({50, 78.5f}, 3.4f, kSkin);
  // A circle a little larger than the face, cut off below 77.6, leaves a cap of hair.
  p.Shape({46, 74}, {54, 78.5f}, [](Vec2 q) { return std::max(SdCircle(q, {50, 78.3f}, 3.7f), q.y - 77.6f); },
          [](Vec2) { return kPlum; });
  p.Circle({51.3f, 79}, 0.7f, {1, 0.62f, 0.66f, 0.7f});
  Bird(p, {70, 36}, 1.8f, Alpha(kPlum, 0.6f));
  Bird(p, {76, 40}, 1.3f, Alpha(kPlum, 0.5f));
}

// --- A picnic under the stars --------------------------------------------------------------------

void StarryPicnic(Painter& p) {
  p.Fill([](Vec2 q) {
    return Ramp({{0, {0.24f, 0.18f, 0.46f, 1}}, {0.7f, {0.52f, 0.36f, 0.70f, 1}}, {1, {0.96f, 0.64f, 0.78f, 1}}}, q.y / 84);
  });
  for (int i = 0; i < 5; ++i) p.Glow({Hash(i + 900) * 100, 10 + Hash(i + 950) * 40}, 18, {0.80f, 0.70f, 1, 0.14f});
  for (int i = 0; i < 80; ++i) {
    const Vec2 c{Hash(i * 2) * 100, Hash(i * 2 + 1) * 70};
    // Radius and brightness vary by star, from 0.18 to 0.56 units and from half to full alpha.
    p.Circle(c, 0.18f + Hash(i + 500) * 0.38f, {1, 1, 0.96f, 0.5f + Hash(i + 700) * 0.5f});
  }
  for (Vec2 c : {Vec2(14, 14), Vec2(44, 28), Vec2(88, 46), Vec2(58, 8)}) {
    p.Glow(c, 4, {1, 0.95f, 0.8f, 0.5f});
    p.Sparkle(c, 1.8f, {1, 0.96f, 0.80f, 1});
  }
  p.Shape({14, 10}, {42, 20}, [](Vec2 q) { return SdCapsule(q, {18, 18}, {38, 11}, 0.35f); },
          [](Vec2 q) { return Vec4{1, 1, 1, std::clamp((q.x - 18) / 20, 0.0f, 1.0f) * 0.9f}; });
  const Vec2 moon{75, 22};
  p.Glow(moon, 24, {1, 0.92f, 0.8f, 0.35f});
  p.Shape(moon - Vec2(8), moon + Vec2(8), [=](Vec2 q) {
    // The negated second circle is cut out of the first, which leaves a crescent open to the upper
    // right.
    return std::max(SdCircle(q, moon, 8), -SdCircle(q, moon + Vec2(3.6f, -2.6f), 7));
  }, [](Vec2) { return Vec4{1, 0.95f, 0.80f, 1}; });
  p.Below([](float x) { return 74 + 3 * std::sin(x * 0.06f + 0.5f); }, {0.44f, 0.32f, 0.64f, 1}, {0.38f, 0.28f, 0.58f, 1});
  // The exponential adds a rounded rise of up to 10 units around x = 26, the ground under the
  // tree.
  p.Below([](float x) { return 86 - 10 * std::exp(-std::pow((x - 26) / 28, 2.0f)) + 1.2f * std::sin(x * 0.2f); },
          {0.36f, 0.54f, 0.62f, 1}, {0.24f, 0.38f, 0.52f, 1});
  // A tree, and a string of lanterns from it to a pole.
  const Vec4 leaves{0.24f, 0.40f, 0.50f, 1};
  p.Line({17, 78}, {17, 64}, 1.2f, {0.30f, 0.22f, 0.36f, 1});
  // Overlapping discs of one opaque colour merge into a single crown.
  for (auto [o, r] : {std::pair{Vec2(17, 58), 7.5f}, {Vec2(10.5f, 63), 5.0f}, {Vec2(24, 62), 5.5f}, {Vec2(16, 52), 5.0f}})
    p.Circle(o, r, leaves);
  const Vec2 from{23, 60}, to{92, 70};
  p.Line(to, {92, 95}, 0.5f, {0.26f, 0.18f, 0.34f, 1});
  Vec2 last = from;
  for (int i = 1; i <= 24; ++i) {
    const float t = float(i) / 24;
    // The sine is 0 at both ends, so the string still meets tree and pole, and it hangs 9 units
    // lower in the middle: {57.5, 74} at t = 0.5.
    const Vec2 here = from + (to - from) * t + Vec2(0, 9 * std::sin(kPi * t));
    p.Line(last, here, 0.18f, {0.26f, 0.18f, 0.34f, 1});
    // Every third joint carries a lantern, at steps 3 to 21, seven in all; the second test keeps
    // one off the pole.
    if (i % 3 == 0 && i < 24) {
      const Vec4 light = (i / 3) % 2 == 0 ? Vec4{1, 0.90f, 0.60f, 1} : Vec4{1, 0.72f, 0.82f, 1};
      p.Glow(here + Vec2(0, 1.4f), 5, Alpha(light, 0.55f));
      p.Circle(here + Vec2(0, 1.4f), 1.2f, light);
    }
    last = here;
  }
  // The blanket, the basket and a bottle.
  p.Shape({24, 93}, {90, 114}, [](Vec2 q) { return SdPolygon(q, {{34, 96}, {78, 94}, {89, 110}, {25, 113}}); }, [](Vec2 q) {
    // Checks of 5.5 by 3.6, slanted by 0.4 units for each unit down so that they seem to lie on
    // the ground.
    const bool odd = (int(std::floor((q.x + (q.y - 94) * 0.4f) / 5.5f)) + int(std::floor((q.y - 94) / 3.6f))) % 2 != 0;
    return odd ? Vec4{1, 0.70f, 0.80f, 1} : Vec4{1, 0.95f, 0.92f, 1};
  });
  // The upper half of a ring; the basket painted next covers its ends.
  p.Shape({60, 86}, {72, 92.5f}, [](Vec2 q) { return std::max(std::abs(SdCircle(q, {66, 93}, 5)) - 0.6f, q.y - 93); },
          [](Vec2) { return Vec4{0.72f, 0.50f, 0.38f, 1}; });
  p.Box({59.5f, 92.5f}, {72.5f, 101}, 1.5f, {0.86f, 0.64f, 0.46f, 1});
  for (float y : {95.0f, 97.5f, 100.0f}) p.Line({60.5f, y}, {71.5f, y}, 0.2f, {0.70f, 0.48f, 0.36f, 1});
  p.Box({59.5f, 92.5f}, {72.5f, 94.2f}, 0.8f, {1, 0.62f, 0.70f, 1});
  p.Box({45, 92}, {49, 103}, 1.3f, {0.50f, 0.80f, 0.70f, 0.95f});
  p.Box({46.2f, 88}, {47.8f, 92.5f}, 0.5f, {0.50f, 0.80f, 0.70f, 0.95f});
  p.Box({45, 96}, {49, 99}, 0, kCream);
  for (int i = 0; i < 12; ++i) {
    // The offsets of 300 and 320 keep these seeds apart for all twelve fireflies, so x and y do
    // not repeat each other.
    const Vec2 c{Hash(i + 300) * 100, 80 + Hash(i + 320) * 42};
    p.Glow(c, 2.2f, {1, 0.95f, 0.55f, 0.8f});
    p.Circle(c, 0.35f, {1, 1, 0.8f, 1});
  }
}

// --- Balloons over the hills ---------------------------------------------------------------------

void Balloon(Painter& p, Vec2 c, float r, Vec4 a, Vec4 b) {
  // The lower end of the envelope. Everything below is given in multiples of r, so one drawing
  // serves each balloon size.
  const float neck = c.y + 1.3f * r;
  const std::vector<Vec2> taper{{c.x - 0.86f * r, c.y + 0.3f * r}, {c.x + 0.86f * r, c.y + 0.3f * r},
                                {c.x + 0.3f * r, neck}, {c.x - 0.3f * r, neck}};
  // Half the envelope's width at height y: from the circle above, then narrowing in a straight
  // line from 0.86 r to 0.3 r. The small 0.01 keeps the root real and the later division away from
  // zero at the very top, where smoothed edge pixels lie just outside.
  auto half = [=](float y) {
    if (y <= c.y + 0.3f * r) return std::sqrt(std::max(r * r - (y - c.y) * (y - c.y), 0.01f));
    const float t = (y - c.y - 0.3f * r) / (neck - c.y - 0.3f * r);
    return 0.86f * r * (1 - t) + 0.3f * r * t + 0.01f;
  };
  // min joins the circle and the taper into one shape, so no seam shows between them.
  p.Shape(c - Vec2(r), Vec2(c.x + r, neck), [=](Vec2 q) { return std::min(SdCircle(q, c, r), SdPolygon(q, taper)); }, [=](Vec2 q) {
    const float u = std::clamp((q.x - c.x) / half(q.y), -1.0f, 1.0f);
    // The arcsine makes the panels narrower towards the sides, as on a round body. At u = 0.8 gore
    // is about 0.795, times 6 gives 4.77, so panel 4 takes colour a.
    const float gore = std::asin(u) / kPi + 0.5f;  // 0..1 across, as the fabric's panels curve
    const Vec4 base = int(std::floor(gore * 6)) % 2 == 0 ? a : b;
    // Only the right half has u above 0, so the shade grows from the middle to 22% at the right
    // edge.
    return Mix(base, Vec4{0.55f, 0.40f, 0.70f, 1}, std::max(0.0f, u) * 0.22f);
  });
  TurnedEllipse(p, c + Vec2(-0.42f * r, -0.45f * r), {0.16f * r, 0.34f * r}, 30, {1, 1, 1, 0.3f});
  const Vec4 rope{0.55f, 0.42f, 0.46f, 1};
  // The fixed 0.08 keeps the ropes of small balloons from disappearing: r = 3.5 gives about 0.2, r
  // = 17 about 0.68.
  p.Line({c.x - 0.28f * r, neck}, {c.x - 0.22f * r, neck + 0.32f * r}, 0.035f * r + 0.08f, rope);
  p.Line({c.x + 0.28f * r, neck}, {c.x + 0.22f * r, neck + 0.32f * r}, 0.035f * r + 0.08f, rope);
  // Starts slightly above the ropes' lower ends and covers them.
  p.Box({c.x - 0.26f * r, neck + 0.3f * r}, {c.x + 0.26f * r, neck + 0.62f * r}, 0.08f * r, {0.82f, 0.58f, 0.46f, 1});
}

void BalloonMorning(Painter& p) {
  p.Fill([](Vec2 q) { return Ramp({{0, {0.60f, 0.78f, 1.0f, 1}}, {1, {1.0f, 0.88f, 0.84f, 1}}}, q.y / 100); });
  p.Glow({18, 84}, 40, {1, 0.84f, 0.7f, 0.5f});
  p.Cloud({20, 30}, 22);
  p.Cloud({82, 58}, 18, 0.8f);
  p.Cloud({52, 88}, 26, 0.75f);
  Balloon(p, {14, 62}, 3.5f, kButter, kRose);
  Balloon(p, {77, 24}, 10, kMint, kButter);
  Balloon(p, {66, 70}, 6.5f, kLilac, kPink);
  Balloon(p, {38, 38}, 17, kCoral, kCream);
  p.Below([](float x) { return 97 + 3 * std::sin(x * 0.07f + 2); }, {0.72f, 0.88f, 0.78f, 1}, {0.62f, 0.82f, 0.70f, 1});
  // A village on the far hill.
  const Vec4 roofs[] = {kRose, kCoral, kLilac};
  for (int i = 0; i < 6; ++i) {
    // Repeats the curve of the far hill above, plus 1.5, so the houses sit slightly sunk in its
    // slope. Change the two together.
    const float x = 52 + float(i) * 7.2f, ground = 97 + 3 * std::sin(x * 0.07f + 2) + 1.5f, w = 2.4f + Hash(i) * 1.2f;
    p.Box({x - w, ground - 4}, {x + w, ground}, 0.3f, kCream);
    p.Polygon({{x - w - 0.8f, ground - 3.8f}, {x + w + 0.8f, ground - 3.8f}, {x, ground - 7}}, roofs[i % 3]);
    p.Box({x - 0.6f, ground - 2.4f}, {x + 0.6f, ground}, 0.2f, {0.70f, 0.52f, 0.56f, 1});
    p.Circle({x + w + 2, ground - 1.8f}, 1.8f, {0.42f, 0.74f, 0.56f, 1});
  }
  p.Below([](float x) { return 107 + 4 * std::sin(x * 0.05f); }, {0.56f, 0.84f, 0.62f, 1}, {0.44f, 0.74f, 0.54f, 1});
  const Vec4 dots[] = {kPink, kButter, kCream, kCoral};
  for (int i = 0; i < 40; ++i) {
    const Vec2 c{Hash(i + 400) * 100, 112 + Hash(i + 440) * 12};
    p.Circle(c, 0.5f + Hash(i + 480) * 0.5f, dots[i % 4]);
  }
}

// --- A stand-in for a picture without a drawing --------------------------------------------------

void Plain(Painter& p) {
  // Uses the painter's own height, so the gradient and the sparkle fit a region of any proportion.
  p.Fill([&](Vec2 q) { return Mix(kPink, kLilac, q.y / p.height()); });
  p.Sparkle({50, p.height() * 0.5f}, 20, {1, 1, 1, 0.8f});
}

}  // namespace

std::function<void(art::Painter&)> ArtDrawing(const std::string& name) {
  // Built once, on the first call. Names match exactly, including case and spaces. Paint in
  // ArtPictures.cpp calls the "Plain" entry without checking it, so that key has to stay.
  static const std::map<std::string, void (*)(art::Painter&)> kDrawings{
      {"Beach Sunset", BeachSunset}, {"Cafe Terrace", CafeTerrace},   {"Tulip Field", TulipField},
      {"Lake Kayak", LakeKayak},     {"Starry Picnic", StarryPicnic}, {"Balloon Morning", BalloonMorning},
      {"Plain", Plain}};
  auto it = kDrawings.find(name);
  // An empty function tests as false, which tells the caller to fall back to the plain card.
  if (it == kDrawings.end()) return {};
  return it->second;
}

}  // namespace content::ui
