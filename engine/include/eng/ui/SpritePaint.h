#pragma once
// Anti-aliased painting of simple icons into a region of an RGBA image, for sprites made in
// code. Each helper fits its shape into `region` (pixels, top-left origin) and blends `color`
// (straight RGBA, 0..1) over what is there.
#include "eng/core/Math.h"
#include "eng/render/Texture.h"
#include "eng/ui/UiTypes.h"

namespace eng::ui::paint {

/// A disc filling the region, shrunk by `inset` pixels on every side.
void Circle(eng::Image& img, IntRect region, Vec4 color, float inset = 0.0f);
/// A ring whose outer edge touches the region; `thickness` in pixels.
void Ring(eng::Image& img, IntRect region, float thickness, Vec4 color);
/// A rectangle with corners rounded by `radius` pixels (clamped to half the short side).
void RoundedRect(eng::Image& img, IntRect region, float radius, Vec4 color);
/// A star with `points` tips; `innerRatio` is the inner radius over the outer one.
void Star(eng::Image& img, IntRect region, Vec4 color, int points = 5, float innerRatio = 0.45f);
void Heart(eng::Image& img, IntRect region, Vec4 color);
/// A coin: a rim, a face and a raised inner disc.
void Coin(eng::Image& img, IntRect region, Vec4 face, Vec4 rim);
/// A padlock: shackle and body; the keyhole is cut out.
void Lock(eng::Image& img, IntRect region, Vec4 color);
/// A triangle pointing right.
void PlayTriangle(eng::Image& img, IntRect region, Vec4 color);
/// A cog with `teeth` teeth and a hole in the middle.
void Gear(eng::Image& img, IntRect region, Vec4 color, int teeth = 8);
/// A tick; `thickness` as a fraction of the region's short side.
void CheckMark(eng::Image& img, IntRect region, Vec4 color, float thickness = 0.14f);
void Cross(eng::Image& img, IntRect region, Vec4 color, float thickness = 0.14f);
/// Blends `color` over one pixel with coverage `coverage` (0..1). Pixels outside are skipped.
void BlendPixel(eng::Image& img, int x, int y, Vec4 color, float coverage);

}  // namespace eng::ui::paint
