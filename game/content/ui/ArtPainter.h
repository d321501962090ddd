#pragma once
// ArtPainter: a small anti-aliased 2D painter for the album's pictures. A picture is drawn in
// resolution-free units (100 across, y downwards), so the same drawing makes the large picture
// and its icon. Shapes are signed-distance functions; a shape's colour may vary per point.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "eng/core/Math.h"
#include "eng/render/Texture.h"
#include "eng/ui/UiTypes.h"

namespace content::ui::art {

using eng::Vec2;
using eng::Vec4;

/// `a` to `b` by `t` (0..1), straight RGBA.
inline Vec4 Mix(Vec4 a, Vec4 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
/// `c` with alpha `a`.
inline Vec4 Alpha(Vec4 c, float a) { return {c.x, c.y, c.z, a}; }
/// A repeatable value in 0..1 for an integer seed.
float Hash(int n);

// Signed distances in picture units (negative inside).
float SdCircle(Vec2 p, Vec2 c, float r);
float SdEllipse(Vec2 p, Vec2 c, Vec2 r);
float SdRoundBox(Vec2 p, Vec2 min, Vec2 max, float radius);
float SdCapsule(Vec2 p, Vec2 a, Vec2 b, float r);
float SdPolygon(Vec2 p, const std::vector<Vec2>& v);

class Painter {
 public:
  /// Paints into `region` (pixels, top-left origin) of `image`.
  Painter(eng::Image& image, eng::ui::IntRect region);

  float width() const { return 100; }
  /// The picture's height in units (125 for a 4:5 portrait).
  float height() const { return height_; }

  /// Every point of the box `min`..`max` with `sd(p)` below 0 takes `colour(p)`, edges smoothed.
  template <class Sd, class Colour> void Shape(Vec2 min, Vec2 max, Sd sd, Colour colour) {
    const int x0 = std::max(0, int(std::floor(min.x * scale_)) - 1), x1 = std::min(region_.width, int(std::ceil(max.x * scale_)) + 1);
    const int y0 = std::max(0, int(std::floor(min.y * scale_)) - 1), y1 = std::min(region_.height, int(std::ceil(max.y * scale_)) + 1);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Vec2 p{(float(x) + 0.5f) / scale_, (float(y) + 0.5f) / scale_};
        const float coverage = std::clamp(0.5f - sd(p) * scale_, 0.0f, 1.0f);
        if (coverage > 0) Blend(x, y, colour(p), coverage);
      }
  }
  /// The whole picture, coloured per point.
  template <class Colour> void Fill(Colour colour) {
    Shape({0, 0}, {width(), height_}, [](Vec2) { return -1.0f; }, colour);
  }

  void Circle(Vec2 c, float r, Vec4 colour);
  void Ellipse(Vec2 c, Vec2 r, Vec4 colour);
  void Box(Vec2 min, Vec2 max, float radius, Vec4 colour);
  void Line(Vec2 a, Vec2 b, float r, Vec4 colour);
  void Polygon(std::initializer_list<Vec2> points, Vec4 colour);
  void Polygon(const std::vector<Vec2>& points, Vec4 colour);
  /// Everything under the curve y = `top(x)` between `x0` and `x1`, shaded top to bottom.
  template <class Top> void Below(Top top, Vec4 upper, Vec4 lower, float x0 = 0, float x1 = 100) {
    float lowest = height_;
    for (float x = x0; x <= x1; x += 1) lowest = std::min(lowest, top(x));
    const float span = std::max(height_ - lowest, 1.0f);
    Shape({x0, lowest - 1}, {x1, height_}, [&](Vec2 p) { return top(p.x) - p.y; },
          [&](Vec2 p) { return Mix(upper, lower, (p.y - lowest) / span); });
  }
  /// A soft light: `colour` at the centre falling to nothing at `r`.
  void Glow(Vec2 c, float r, Vec4 colour);
  /// A soft white cloud of a few puffs around `c`, `size` units wide.
  void Cloud(Vec2 c, float size, float alpha = 0.9f);
  /// A four-pointed sparkle.
  void Sparkle(Vec2 c, float r, Vec4 colour);
  /// Darkens the corners a little and adds a faint grain, so flat fills read as paint.
  void Finish(float vignette = 0.18f);
  /// Rounds the picture's corners (`radius` units) by fading the alpha outside them.
  void RoundCorners(float radius);

 private:
  void Blend(int x, int y, Vec4 colour, float coverage);

  eng::Image& image_;
  eng::ui::IntRect region_;
  float scale_;    // pixels per unit
  float height_;
};

}  // namespace content::ui::art
