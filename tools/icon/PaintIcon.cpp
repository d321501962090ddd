// Paints the game's desktop icon with the sprite painter and writes it as a PNG:
//   glowrun-icon OUT.png [SIZE]
// A glowing road runs to the horizon under a heart, on a dusk-violet tile.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "eng/render/ImageIO.h"
#include "eng/ui/SpritePaint.h"

namespace {

namespace paint = eng::ui::paint;
using eng::Vec4;

// The tile: a rounded square whose colour deepens from the horizon down.
void Tile(eng::Image& img) {
  const int s = img.width;
  paint::RoundedRect(img, {0, 0, s, s}, float(s) * 0.2f, {0.13f, 0.06f, 0.27f, 1});
  eng::Image sky(s, s);
  paint::RoundedRect(sky, {0, 0, s, s}, float(s) * 0.2f, {1, 1, 1, 1});
  for (int y = 0; y < s; ++y) {
    const float t = float(y) / float(s);
    const Vec4 c{0.55f - 0.35f * t, 0.18f + 0.02f * t, 0.62f - 0.2f * t, 1};
    for (int x = 0; x < s; ++x) paint::BlendPixel(img, x, y, c, float(sky.At(x, y)[3]) / 255.0f * (1 - t) * 0.9f);
  }
}

// The road: a band from the bottom edge to the horizon, bright at its rims, with a centre line.
void Road(eng::Image& img) {
  const int s = img.width;
  const float horizon = float(s) * 0.52f, bottom = float(s) * 0.96f;
  for (int y = int(horizon); y < int(bottom); ++y) {
    const float t = (float(y) - horizon) / (bottom - horizon);  // 0 at the horizon
    const float half = float(s) * (0.03f + 0.36f * t);
    const float mid = float(s) * 0.5f;
    for (int x = 0; x < s; ++x) {
      const float d = std::abs(float(x) + 0.5f - mid);
      const float inside = std::clamp(half - d + 0.5f, 0.0f, 1.0f);
      if (inside <= 0) continue;
      paint::BlendPixel(img, x, y, {0.30f + 0.1f * t, 0.14f, 0.50f, 1}, inside);
      const float rim = std::clamp(1.0f - std::abs(half - d - float(s) * 0.012f) / (float(s) * 0.012f), 0.0f, 1.0f);
      paint::BlendPixel(img, x, y, {1.0f, 0.55f, 0.9f, 1}, rim);
      const bool dash = std::fmod(std::sqrt(t) * 6.0f, 1.0f) < 0.55f;
      if (dash) paint::BlendPixel(img, x, y, {1.0f, 0.9f, 0.6f, 1}, std::clamp(float(s) * 0.008f * (0.3f + t) - d + 0.5f, 0.0f, 1.0f));
    }
  }
}

// The glow at the horizon, the heart above it and a spark.
void Glow(eng::Image& img) {
  const int s = img.width;
  for (int i = 0; i < 40; ++i) {
    const int r = int(float(s) * (0.42f - 0.0075f * float(i)));
    const int cx = s / 2, cy = int(float(s) * 0.42f);
    paint::Circle(img, {cx - r, cy - r, 2 * r, 2 * r}, {1.0f, 0.45f, 0.8f, 0.018f});
  }
  const int h = int(float(s) * 0.36f);
  paint::Heart(img, {s / 2 - h / 2, int(float(s) * 0.2f), h, h}, {1.0f, 0.32f, 0.62f, 1});
  const int k = int(float(s) * 0.14f);
  paint::Heart(img, {s / 2 - k / 2 - int(float(s) * 0.06f), int(float(s) * 0.25f), k, k}, {1.0f, 0.7f, 0.85f, 0.55f});
  const int st = int(float(s) * 0.16f);
  paint::Star(img, {int(float(s) * 0.7f), int(float(s) * 0.1f), st, st}, {1.0f, 0.95f, 0.7f, 1}, 4, 0.3f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: glowrun-icon OUT.png [SIZE]\n");
    return 2;
  }
  const int size = argc == 3 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 2048) {
    std::fprintf(stderr, "glowrun-icon: SIZE must be from 16 to 2048, not '%s'\n", argv[2]);
    return 2;
  }
  eng::Image img(size, size);
  Tile(img);
  Road(img);
  Glow(img);
  return eng::SavePng(img, argv[1]) ? 0 : 1;
}
