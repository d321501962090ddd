/*
 * Builds the triangles for a sprite or a plain coloured box. Populate works out the colour, box
 * and texture coordinates, then takes one of three paths: a nine-part grid for bordered sprites, a
 * single quad, or a partial fill. Partial fills pass their cut points through UvMap, so the sprite
 * is cropped and not squeezed. Points stay in the rect's local space until the affine m is applied
 * as each vertex is emitted.
 */
#include "eng/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "eng/ui/RectTransform.h"
#include "DrawBuilder.h"

namespace eng::ui {

namespace {

// Maps a point of the drawn box linearly onto the sprite's texture coordinates.
struct UvMap {
  Rect box;
  Vec2 ll, ur;
  Vec2 operator()(Vec2 p) const {
    // A box with no width or height divides by 1 instead of 0.
    Vec2 t((p.x - box.x) / (box.width != 0 ? box.width : 1), (p.y - box.y) / (box.height != 0 ? box.height : 1));
    return ll + (ur - ll) * t;
  }
};

void Quad(detail::DrawBuilder& out, const detail::Affine2& m, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, Vec4 c) {
  auto first = out.Vertex(m(lo.x, lo.y), {uvLo.x, uvLo.y}, c);
  out.Vertex(m(lo.x, hi.y), {uvLo.x, uvHi.y}, c);
  out.Vertex(m(hi.x, hi.y), {uvHi.x, uvHi.y}, c);
  out.Vertex(m(hi.x, lo.y), {uvHi.x, uvLo.y}, c);
  out.Quad(first);
}

// Shrinks one side until the box has the sprite's proportions, and the pivot shares out the freed
// space. A square sprite in a 200 by 100 box with pivot 0.5 becomes 100 by 100, moved right by 50.
// An empty box or sprite leaves the rect as it was.
Rect FitAspect(const Rect& r, Vec2 spriteSize, Vec2 pivot) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float aspect = spriteSize.x / spriteSize.y;
  Rect out = r;
  if (r.width / r.height > aspect) {
    out.width = r.height * aspect;
    out.x += (r.width - out.width) * pivot.x;
  } else {
    out.height = r.width / aspect;
    out.y += (r.height - out.height) * pivot.y;
  }
  return out;
}

// Radial fill in the box's normalised square (-1..1 on both axes), so a quarter fill is a
// quarter of any box, and the swept edge is straight in box space.
void RadialFill(detail::DrawBuilder& out, const detail::Affine2& m, const Rect& box, const UvMap& uv, float amount,
                int origin, bool clockwise, Vec4 c) {
  // The sweep begins at the middle of an edge: 0 is bottom, 1 right, 2 top, 3 left.
  static constexpr Vec2 kStart[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  const Vec2 start = kStart[std::clamp(origin, 0, 3)];
  const float sweep = amount * 2.0f * kPi;
  const float sign = clockwise ? -1.0f : 1.0f;
  const Vec2 centre = box.center();
  const Vec2 half = box.size() * 0.5f;
  auto boundary = [&](float a) {
    float ca = std::cos(sign * a), sa = std::sin(sign * a);
    Vec2 d(start.x * ca - start.y * sa, start.x * sa + start.y * ca);
    // Dividing by the larger component pushes the direction from the unit circle out to the edge
    // of the square.
    d /= std::max(std::fabs(d.x), std::fabs(d.y));
    return centre + d * half;
  };
  // Room for the start, up to four corners and the end of the sweep.
  Vec2 pts[6];
  int n = 0;
  pts[n++] = boundary(0);
  for (int k = 0; k < 4; ++k) {
    // Starting from the middle of an edge, the corners lie at 45, 135, 225 and 315 degrees in
    // either direction. An amount of 0.5 sweeps 180 degrees and passes the first two, giving four
    // points and three triangles.
    float corner = kPi * 0.25f + float(k) * kPi * 0.5f;
    if (corner < sweep) pts[n++] = boundary(corner);
  }
  pts[n++] = boundary(sweep);
  auto ci = out.Vertex(m(centre), uv(centre), c);
  auto prev = out.Vertex(m(pts[0]), uv(pts[0]), c);
  for (int i = 1; i < n; ++i) {
    auto cur = out.Vertex(m(pts[i]), uv(pts[i]), c);
    out.Triangle(ci, prev, cur);
    prev = cur;
  }
}

}  // namespace

void Image::SetFillAmount(float f) { fillAmount_ = Clamp01(f); }

void Image::SetNativeSize() {
  if (!sprite) return;
  RectTransform& rt = rectTransform();
  float k = pixelsPerUnitMultiplier > 0 ? 1.0f / pixelsPerUnitMultiplier : 1.0f;
  rt.SetSizeWithCurrentAnchors(Axis::Horizontal, float(sprite->rect.width) * k);
  rt.SetSizeWithCurrentAnchors(Axis::Vertical, float(sprite->rect.height) * k);
}

void Image::Populate(detail::DrawBuilder& out, const detail::Affine2& m, Vec4 colorMul) {
  const Vec4 c = color() * colorMul;
  if (c.w <= 0) return;
  Rect box = rectTransform().rect();
  out.SetTexture(sprite ? sprite->texture : nullptr);
  // Without a sprite the lower left is (0, 1), since v runs downwards here.
  const Vec2 uvLL = sprite ? sprite->uvLowerLeft() : Vec2(0, 1);
  const Vec2 uvUR = sprite ? sprite->uvUpperRight() : Vec2(1, 0);
  const Vec2 pivot = rectTransform().pivot();

  if (type == ImageType::Sliced && sprite && sprite->border != Vec4(0, 0, 0, 0)) {
    const float k = pixelsPerUnitMultiplier > 0 ? 1.0f / pixelsPerUnitMultiplier : 1.0f;
    Vec4 b = sprite->border * k;  // left, bottom, right, top
    // Borders wider than the box shrink together rather than overlap.
    if (b.x + b.z > box.width && b.x + b.z > 0) {
      // Borders of 30 and 30 in a box 40 wide are scaled by 2/3 to 20 each, leaving no middle
      // column.
      float s = box.width / (b.x + b.z);
      b.x *= s;
      b.z *= s;
    }
    if (b.y + b.w > box.height && b.y + b.w > 0) {
      float s = box.height / (b.y + b.w);
      b.y *= s;
      b.w *= s;
    }
    const float xs[4] = {box.x, box.x + b.x, box.x + box.width - b.z, box.x + box.width};
    const float ys[4] = {box.y, box.y + b.y, box.y + box.height - b.w, box.y + box.height};
    const Vec2 px = sprite->size();
    const Vec4 pb = sprite->border;
    // Texture cuts use the unscaled border, so a scaled or shrunken border still shows its whole
    // part of the sprite.
    const float us[4] = {0, pb.x, px.x - pb.z, px.x};
    const float vs[4] = {0, pb.y, px.y - pb.w, px.y};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        if (i == 1 && j == 1 && !fillCenter) continue;
        // Columns and rows squeezed to nothing emit no quads.
        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
        Quad(out, m, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, sprite->UvAt(us[i], vs[j]), sprite->UvAt(us[i + 1], vs[j + 1]), c);
      }
    return;
  }

  // A Sliced image without a border gets this far too, and is drawn as one stretched quad that
  // ignores preserveAspect.
  if (preserveAspect && sprite && type != ImageType::Sliced) box = FitAspect(box, sprite->size(), pivot);
  const UvMap uv{box, uvLL, uvUR};

  if (type != ImageType::Filled) {
    Quad(out, m, box.min(), box.max(), uvLL, uvUR, c);
    return;
  }
  const float f = fillAmount_;
  if (f <= 0) return;
  Vec2 lo = box.min(), hi = box.max();
  switch (fillMethod) {
    case FillMethod::Horizontal:
      // With the origin at the right, a width of 100 and f = 0.25 keep the rightmost 25 units; any
      // other origin value fills from the left.
      if (fillOrigin == static_cast<int>(OriginHorizontal::Right)) lo.x = hi.x - box.width * f;
      else hi.x = lo.x + box.width * f;
      Quad(out, m, lo, hi, uv(lo), uv(hi), c);
      break;
    case FillMethod::Vertical:
      if (fillOrigin == static_cast<int>(OriginVertical::Top)) lo.y = hi.y - box.height * f;
      else hi.y = lo.y + box.height * f;
      Quad(out, m, lo, hi, uv(lo), uv(hi), c);
      break;
    case FillMethod::Radial360:
      RadialFill(out, m, box, uv, f, fillOrigin, fillClockwise, c);
      break;
  }
}

}  // namespace eng::ui
