/*
 * Turns signed-distance shapes into blended pixels of one region of an image. The drawing methods
 * each give Shape a bounding box, a distance function and a colour function; Shape scans the box
 * and passes every covered pixel to Blend. Finish and RoundCorners rewrite the pixels directly
 * instead, so they belong after the last shape: anything painted later gets no grain and fills the
 * rounded corners again.
 */
#include "content/ui/ArtPainter.h"

#include <cstdint>

namespace content::ui::art {

float Hash(int n) {
  std::uint32_t x = std::uint32_t(n) * 0x9E3779B1u + 0x7F4A7C15u;
  x ^= x >> 15;
  x *= 0x2C1B3C6Du;
  x ^= x >> 12;
  x *= 0x297A2D39u;
  x ^= x >> 15;
  // The low 24 bits fit a float exactly, so the result can reach 0 but stays below 1. The unsigned
  // arithmetic above wraps, so negative seeds work too.
  return float(x & 0xFFFFFFu) / float(0x1000000);
}

float SdCircle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

float SdEllipse(Vec2 p, Vec2 c, Vec2 r) {
  // A close approximation that stays exact enough near the edge, where it matters.
  const Vec2 q = p - c;
  // k0 is 1 on the edge, and k0 / k1 scales it back to units. With radii {4, 2} and a point 6 to
  // the right, k0 = 1.5 and k1 = 0.375, which gives a distance of 2.
  const float k0 = glm::length(q / r);
  const float k1 = glm::length(q / (r * r));
  // At the centre both lengths are 0 and the division would fail; the nearest edge there is the
  // smaller radius away.
  return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(r.x, r.y);
}

float SdRoundBox(Vec2 p, Vec2 min, Vec2 max, float radius) {
  const Vec2 half = (max - min) * 0.5f;
  // A radius larger than half a side would turn the box inside out, so it is cut down: a 10 × 4
  // box gets at most 2.
  radius = std::min({radius, half.x, half.y});
  const Vec2 q = glm::abs(p - (min + max) * 0.5f) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SdCapsule(Vec2 p, Vec2 a, Vec2 b, float r) {
  const Vec2 pa = p - a, ba = b - a;
  const float len = glm::dot(ba, ba);
  // h is the nearest place on the segment, from 0 at a to 1 at b. When both ends coincide it stays
  // 0 and the capsule becomes a circle.
  const float h = len > 0 ? std::clamp(glm::dot(pa, ba) / len, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * h) - r;
}

float SdPolygon(Vec2 p, const std::vector<Vec2>& v) {
  // Reads v[0] unchecked, so the list must not be empty. Distances stay squared in the loop, and
  // one root is taken at the end.
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    // Each edge that crosses the point's height on one side flips the sign, so an odd count means
    // inside, whichever way the outline winds. The >= and < pair counts a corner shared by two
    // edges once.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// A region 480 pixels wide gives 4.8 pixels per unit, and 600 pixels of height then make 125
// units.
Painter::Painter(eng::Image& image, eng::ui::IntRect region)
    : image_(image),
      region_(region),
      scale_(float(region.width) / 100.0f),
      height_(float(region.height) / (float(region.width) / 100.0f)) {}

// Takes x and y relative to the region and does not check them; Shape has already clipped them to
// it.
void Painter::Blend(int x, int y, Vec4 c, float coverage) {
  std::uint8_t* px = image_.At(region_.x + x, region_.y + y);
  const float a = std::clamp(c.w * coverage, 0.0f, 1.0f);
  auto byte = [](float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  if (a >= 1.0f) {  // the common case inside a shape: no mixing
    px[0] = byte(c.x), px[1] = byte(c.y), px[2] = byte(c.z), px[3] = 255;
    return;
  }
  const float below = float(px[3]) * (1.0f / 255.0f);
  const float out = a + below * (1 - a);
  // Both the paint and the pixel are fully transparent here, and the next line would divide by
  // zero.
  if (out <= 0) return;
  // Straight-alpha mixing: the colour is weighted by each layer's share of the result. Half
  // coverage over an opaque pixel gives 0.5 and 0.5; over an empty one take is 1, so its old
  // colour does not bleed in.
  const float keep = below * (1 - a) / out, take = a / out;
  for (int k = 0; k < 3; ++k) px[k] = byte(std::clamp(c[k], 0.0f, 1.0f) * take + float(px[k]) * (1.0f / 255.0f) * keep);
  px[3] = byte(out);
}

void Painter::Circle(Vec2 c, float r, Vec4 colour) {
  Shape(c - Vec2(r), c + Vec2(r), [=](Vec2 p) { return SdCircle(p, c, r); }, [=](Vec2) { return colour; });
}

void Painter::Ellipse(Vec2 c, Vec2 r, Vec4 colour) {
  Shape(c - r, c + r, [=](Vec2 p) { return SdEllipse(p, c, r); }, [=](Vec2) { return colour; });
}

void Painter::Box(Vec2 min, Vec2 max, float radius, Vec4 colour) {
  Shape(min, max, [=](Vec2 p) { return SdRoundBox(p, min, max, radius); }, [=](Vec2) { return colour; });
}

void Painter::Line(Vec2 a, Vec2 b, float r, Vec4 colour) {
  // The box grows by r on each side to leave room for the round ends.
  Shape(glm::min(a, b) - Vec2(r), glm::max(a, b) + Vec2(r), [=](Vec2 p) { return SdCapsule(p, a, b, r); },
        [=](Vec2) { return colour; });
}

void Painter::Polygon(std::initializer_list<Vec2> points, Vec4 colour) { Polygon(std::vector<Vec2>(points), colour); }

void Painter::Polygon(const std::vector<Vec2>& points, Vec4 colour) {
  if (points.size() < 3) return;
  Vec2 lo = points.front(), hi = points.front();
  for (Vec2 p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
  // The points are captured by reference, which is enough because Shape finishes before this
  // returns.
  Shape(lo, hi, [&](Vec2 p) { return SdPolygon(p, points); }, [=](Vec2) { return colour; });
}

void Painter::Glow(Vec2 c, float r, Vec4 colour) {
  Shape(c - Vec2(r), c + Vec2(r), [=](Vec2 p) { return SdCircle(p, c, r); },
        [=](Vec2 p) {
          // The square makes the light drop quickly: halfway out a quarter of the alpha is left,
          // and at the rim none, so no edge shows.
          const float t = 1 - std::min(glm::length(p - c) / r, 1.0f);
          return Alpha(colour, colour.w * t * t);
        });
}

void Painter::Cloud(Vec2 c, float size, float alpha) {
  const float u = size / 10;
  const Vec4 shade{0.93f, 0.90f, 1.0f, alpha}, white{1, 1, 1, alpha};
  // The lilac parts go first and reach lower than the white ones, which leaves a shaded underside.
  Box(c + Vec2(-4.5f * u, 0), c + Vec2(4.5f * u, 2.2f * u), 1.1f * u, shade);
  Circle(c + Vec2(-2.4f * u, 0.2f * u), 2.0f * u, shade);
  Circle(c + Vec2(0.4f * u, -0.9f * u), 2.8f * u, white);
  Circle(c + Vec2(2.8f * u, 0.3f * u), 1.8f * u, white);
  Box(c + Vec2(-4.0f * u, 0.2f * u), c + Vec2(4.2f * u, 1.8f * u), 0.8f * u, white);
}

void Painter::Sparkle(Vec2 c, float r, Vec4 colour) {
  // The four notches sit at 0.22 r on both axes; a larger factor makes a fatter star.
  Polygon({c + Vec2(0, -r), c + Vec2(r * 0.22f, -r * 0.22f), c + Vec2(r, 0), c + Vec2(r * 0.22f, r * 0.22f), c + Vec2(0, r),
           c + Vec2(-r * 0.22f, r * 0.22f), c + Vec2(-r, 0), c + Vec2(-r * 0.22f, -r * 0.22f)},
          colour);
}

void Painter::Finish(float vignette) {
  const Vec2 centre{50, height_ * 0.5f};
  // The squared distance to a corner, so d2 below runs from 0 in the centre to 1 in the corners.
  const float reach2 = glm::dot(centre, centre);
  for (int y = 0; y < region_.height; ++y) {
    std::uint8_t* px = image_.At(region_.x, region_.y + y);
    const float dy = (float(y) + 0.5f) / scale_ - centre.y;
    for (int x = 0; x < region_.width; ++x, px += 4) {
      const float dx = (float(x) + 0.5f) / scale_ - centre.x;
      const float d2 = (dx * dx + dy * dy) / reach2;
      // Darkening starts halfway to the corner, where d2 is 0.25. With a vignette of 0.18 the
      // corner keeps 1 - 0.18 * 0.75 = 0.865 of its brightness.
      const float dark = 1 - vignette * std::max(0.0f, d2 - 0.25f);
      const float grain = 1 + (Hash(x * 7919 + y * 104729) - 0.5f) * 0.03f;
      // The grain can lift a bright channel by up to 1.5%, hence the limit before the cast. Alpha
      // is left alone.
      for (int k = 0; k < 3; ++k) px[k] = std::uint8_t(std::min(float(px[k]) * dark * grain, 255.0f));
    }
  }
}

void Painter::RoundCorners(float radius) {
  // Only the four corner squares can lie outside the rounded box.
  const int reach = std::min({int(std::ceil(radius * scale_)) + 1, region_.width, region_.height});
  for (int y = 0; y < region_.height; ++y) {
    const bool edgeRow = y < reach || y >= region_.height - reach;
    if (!edgeRow) continue;
    for (int x = 0; x < region_.width; ++x) {
      if (x >= reach && x < region_.width - reach) continue;
      const Vec2 p{(float(x) + 0.5f) / scale_, (float(y) + 0.5f) / scale_};
      const float coverage = std::clamp(0.5f - SdRoundBox(p, {0, 0}, {100, height_}, radius) * scale_, 0.0f, 1.0f);
      if (coverage >= 1) continue;
      std::uint8_t* px = image_.At(region_.x + x, region_.y + y);
      // Scales the alpha already there, so a second call would thin the smoothed edge again.
      px[3] = std::uint8_t(float(px[3]) * coverage + 0.5f);
    }
  }
}

}  // namespace content::ui::art
