/*
 * Draws simple icon shapes into a region of an image from signed distances, negative inside and
 * positive outside. A shape supplies a function of a normalised point, and Shade turns its value
 * into coverage that BlendPixel mixes into the image; RoundedRect runs the same kind of loop in
 * pixels. Shapes are joined with min and cut out with max against a negated distance. Later calls
 * blend over earlier ones, so layered shapes depend on call order.
 */
#include "eng/ui/SpritePaint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::ui::paint {

namespace {

float Len(Vec2 p) { return std::sqrt(p.x * p.x + p.y * p.y); }

// Signed distance to a box of half size `b` with corners rounded by `r`.
float RoundBox(Vec2 p, Vec2 b, float r) {
  // q is measured from the box left after the corner radius is taken off. Outside that box the
  // length of its positive part counts, inside it the larger negative component; subtracting r
  // then moves the outline out and rounds the corners.
  Vec2 q = glm::abs(p) - b + Vec2(r);
  return Len(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
  Vec2 pa = p - a, ba = b - a;
  // h is the nearest place between a and b as a fraction; clamping it gives the stroke round ends.
  // a and b must differ, or this divides zero by zero.
  float h = Clamp01(glm::dot(pa, ba) / glm::dot(ba, ba));
  return Len(pa - ba * h) - r;
}

// Signed distance to a simple polygon (even-odd inside test, nearest edge distance).
float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  // Squared distances are compared and a single root is taken at the end. v needs at least one
  // point, and neighbouring points must differ.
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    Vec2 b = w - e * Clamp01(glm::dot(w, e) / glm::dot(e, e));
    d = std::min(d, glm::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    // The sign flips for each edge that crosses the horizontal through p on one side of it, so an
    // odd count means inside. Each edge includes its lower end but not its upper one, which keeps
    // a shared vertex from counting twice.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

Vec2 RotateBy(Vec2 p, float a) {
  float c = std::cos(a), s = std::sin(a);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Paints the shape whose signed distance `sdf` gives in the region's normalised space: the
// largest centred square maps to -1..1, y up. One pixel of distance fades the edge.
template <class F>
void Shade(eng::Image& img, IntRect r, Vec4 color, F sdf) {
  const float radius = 0.5f * float(std::min(r.width, r.height));
  if (radius <= 0) return;
  const Vec2 centre(float(r.x) + 0.5f * float(r.width), float(r.y) + 0.5f * float(r.height));
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) {
      Vec2 p((float(x) + 0.5f - centre.x) / radius, (centre.y - float(y) - 0.5f) / radius);
      // Coverage is one half on the outline and full half a pixel inside it. In a 64-pixel square
      // radius is 32, so a distance of -0.01 is -0.32 pixels and covers 0.82.
      float cover = Clamp01(0.5f - sdf(p) * radius);
      if (cover > 0) BlendPixel(img, x, y, color, cover);
    }
}

}  // namespace

void BlendPixel(eng::Image& img, int x, int y, Vec4 color, float coverage) {
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
  std::uint8_t* px = img.At(x, y);
  float sa = Clamp01(color.w * coverage);
  float da = float(px[3]) / 255.0f;
  // Colours are stored without alpha multiplied in, so they are weighted by alpha here and divided
  // by the result's alpha. White at 0.5 over opaque black gives alpha 1 and channels of 128.
  float oa = sa + da * (1 - sa);
  // Nothing to draw on an empty pixel; going on would divide by zero.
  if (oa <= 0) return;
  for (int i = 0; i < 3; ++i) {
    float dc = float(px[i]) / 255.0f;
    float oc = (color[i] * sa + dc * da * (1 - sa)) / oa;
    px[i] = static_cast<std::uint8_t>(std::lround(Clamp01(oc) * 255.0f));
  }
  px[3] = static_cast<std::uint8_t>(std::lround(oa * 255.0f));
}

void Circle(eng::Image& img, IntRect r, Vec4 color, float inset) {
  const float radius = 0.5f * float(std::min(r.width, r.height));
  // inset is in pixels: 4 in a 64-pixel square gives 1 - 4/32 = 0.875.
  const float k = radius > 0 ? 1.0f - inset / radius : 1.0f;
  Shade(img, r, color, [k](Vec2 p) { return Len(p) - k; });
}

void Ring(eng::Image& img, IntRect r, float thickness, Vec4 color) {
  const float radius = 0.5f * float(std::min(r.width, r.height));
  const float t = radius > 0 ? thickness / radius : 0.1f;
  // The band's centre line lies half a thickness inside the edge, so with t at 0.2 the ring runs
  // from 0.8 to 1.
  Shade(img, r, color, [t](Vec2 p) { return std::fabs(Len(p) - (1 - t * 0.5f)) - t * 0.5f; });
}

void RoundedRect(eng::Image& img, IntRect r, float radius, Vec4 color) {
  // In pixels here: the box is not square.
  const Vec2 half(0.5f * float(r.width), 0.5f * float(r.height));
  // Limited to half the shorter side, at which point that side becomes a half circle.
  const float rad = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  const Vec2 centre(float(r.x) + half.x, float(r.y) + half.y);
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) {
      Vec2 p(float(x) + 0.5f - centre.x, centre.y - float(y) - 0.5f);
      float cover = Clamp01(0.5f - RoundBox(p, half, rad));
      if (cover > 0) BlendPixel(img, x, y, color, cover);
    }
}

void Star(eng::Image& img, IntRect r, Vec4 color, int points, float innerRatio) {
  points = std::max(points, 3);
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    // Starts straight up; five points give ten vertices 36 degrees apart, with the even ones as
    // tips.
    float a = kPi * 0.5f + float(i) * kPi / float(points);
    float rad = (i % 2 == 0 ? 1.0f : innerRatio) * 0.98f;
    v.emplace_back(std::cos(a) * rad, std::sin(a) * rad - 0.04f);
  }
  Shade(img, r, color, [&v](Vec2 p) { return Polygon(p, v); });
}

void Heart(eng::Image& img, IntRect r, Vec4 color) {
  const std::vector<Vec2> lower = {{-0.86f, 0.05f}, {0.0f, 0.35f}, {0.86f, 0.05f}, {0.0f, -0.92f}};
  Shade(img, r, color, [&lower](Vec2 p) {
    // Two overlapping circles form the top, and the four-sided polygon joined to them forms the
    // tip.
    float lobes = std::min(Len(p - Vec2(-0.45f, 0.3f)), Len(p - Vec2(0.45f, 0.3f))) - 0.5f;
    return std::min(lobes, Polygon(p, lower));
  });
}

void Coin(eng::Image& img, IntRect r, Vec4 face, Vec4 rim) {
  // The order matters: the face covers the rim disc up to 0.84 and leaves a border, then a thin
  // ring in the rim colour goes on top.
  Shade(img, r, rim, [](Vec2 p) { return Len(p) - 0.98f; });
  Shade(img, r, face, [](Vec2 p) { return Len(p) - 0.84f; });
  Shade(img, r, rim, [](Vec2 p) { return std::fabs(Len(p) - 0.6f) - 0.035f; });
}

void Lock(eng::Image& img, IntRect r, Vec4 color) {
  Shade(img, r, color, [](Vec2 p) {
    float body = RoundBox(p - Vec2(0, -0.42f), {0.72f, 0.52f}, 0.12f);
    float hole = std::min(Len(p - Vec2(0, -0.32f)) - 0.13f, RoundBox(p - Vec2(0, -0.55f), {0.05f, 0.2f}, 0.03f));
    body = std::max(body, -hole);
    float arc = std::fabs(Len(p - Vec2(0, 0.25f)) - 0.42f) - 0.1f;
    // Keeps only the half of the ring above y 0.25. The legs run from -0.02 to 0.26, so they
    // overlap both the arc and the body, whose top is at 0.1.
    float shackle = std::max(arc, -(p.y - 0.25f));
    float legs = std::min(RoundBox(p - Vec2(-0.42f, 0.12f), {0.1f, 0.14f}, 0.0f), RoundBox(p - Vec2(0.42f, 0.12f), {0.1f, 0.14f}, 0.0f));
    return std::min(body, std::min(shackle, legs));
  });
}

void PlayTriangle(eng::Image& img, IntRect r, Vec4 color) {
  const std::vector<Vec2> v = {{-0.62f, -0.8f}, {0.86f, 0.0f}, {-0.62f, 0.8f}};
  Shade(img, r, color, [&v](Vec2 p) { return Polygon(p, v); });
}

void Gear(eng::Image& img, IntRect r, Vec4 color, int teeth) {
  teeth = std::max(teeth, 3);
  Shade(img, r, color, [teeth](Vec2 p) {
    float d = Len(p) - 0.7f;
    for (int k = 0; k < teeth; ++k) {
      // Turning the point back by the tooth's angle lets one box on the x axis stand for every
      // tooth.
      Vec2 q = RotateBy(p, -2.0f * kPi * float(k) / float(teeth));
      d = std::min(d, RoundBox(q - Vec2(0.8f, 0.0f), {0.17f, 0.14f}, 0.03f));
    }
    return std::max(d, -(Len(p) - 0.28f));
  });
}

// thickness is the stroke's radius in normalised units: 0.1 in a 64-pixel square draws a line
// about 6.4 pixels wide.
void CheckMark(eng::Image& img, IntRect r, Vec4 color, float thickness) {
  Shade(img, r, color, [thickness](Vec2 p) {
    return std::min(Capsule(p, {-0.68f, 0.02f}, {-0.2f, -0.5f}, thickness),
                    Capsule(p, {-0.2f, -0.5f}, {0.72f, 0.58f}, thickness));
  });
}

void Cross(eng::Image& img, IntRect r, Vec4 color, float thickness) {
  Shade(img, r, color, [thickness](Vec2 p) {
    return std::min(Capsule(p, {-0.66f, -0.66f}, {0.66f, 0.66f}, thickness),
                    Capsule(p, {-0.66f, 0.66f}, {0.66f, -0.66f}, thickness));
  });
}

}  // namespace eng::ui::paint
