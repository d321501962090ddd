// The sprite atlas (packing, lookup, texture coordinates) and the icon painters.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "eng/core/Log.h"
#include "eng/ui/Sprite.h"
#include "eng/ui/SpritePaint.h"

namespace {

using eng::Vec2;
using eng::Vec4;
using eng::ui::IntRect;
using eng::ui::SpriteAtlas;

// Rectangles that only touch do not count as overlapping: with x = 0 and width 20, a neighbour may
// start at x = 20.
bool Overlap(const IntRect& a, const IntRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(SpriteAtlasTest, PacksWithoutOverlapAndOpensPagesWhenFull) {
  // Twelve sprites of 20×14 would just fit one 64×64 page if packed tightly, three across (60) and
  // four down (56). The second page comes from the room kept around each sprite.
  SpriteAtlas atlas("t", 64);
  std::vector<eng::ui::SpriteRef> sprites;
  for (int i = 0; i < 12; ++i) {
    std::string name = "s";
    name += std::to_string(i);  // g++ 12 -O2 warns falsely about "s" + std::string
    sprites.push_back(atlas.Paint(name, 20, 14, nullptr));
  }
  EXPECT_GT(atlas.pages().size(), 1u);
  for (size_t i = 0; i < sprites.size(); ++i) {
    // Stops the test here, because the next line reads through the pointer.
    ASSERT_NE(sprites[i], nullptr);
    const IntRect& r = sprites[i]->rect;
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.width, 64);
    EXPECT_LE(r.y + r.height, 64);
    for (size_t j = 0; j < i; ++j) {
      // Each pair is compared once, and only when both sprites share a page: the same coordinates
      // on different pages are no collision.
      if (sprites[i]->texture == sprites[j]->texture) {
        EXPECT_FALSE(Overlap(r, sprites[j]->rect)) << i << " and " << j;
      }
    }
  }
  // The lookup hands back the very sprite that painting returned, not an equal copy.
  EXPECT_EQ(atlas.Find("s7"), sprites[7]);
  EXPECT_EQ(atlas.Find("nope"), nullptr);
}

TEST(SpriteAtlasTest, TooLargeIsRefusedWithOneLine) {
  eng::LogCapture log;
  SpriteAtlas atlas("t", 64);
  // 100 is wider than the 64 unit page, so no new page could help. The caller gets null and the
  // name is not counted as a sprite.
  EXPECT_EQ(atlas.Paint("huge", 100, 10, nullptr), nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "huge"), 1);
  EXPECT_EQ(atlas.spriteCount(), 0u);
}

TEST(SpriteAtlasTest, AddedImagesKeepTheirPixelsAndEdgesRepeatIntoThePadding) {
  SpriteAtlas atlas("t", 64);
  eng::Image img(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      auto* p = img.At(x, y);
      // Red encodes the column (0, 60, 120, 180) and green the row (0, 100, 200), so any pixel
      // read back from the page tells which source pixel it came from.
      p[0] = static_cast<std::uint8_t>(x * 60);
      p[1] = static_cast<std::uint8_t>(y * 100);
      p[3] = 255;
    }
  auto s = atlas.Add("img", img, {1, 1, 1, 1});
  ASSERT_NE(s, nullptr);
  const eng::Image& page = s->texture->image();
  const IntRect r = s->rect;
  // Column 3 and row 2, the last pixel of the image: 3 · 60 = 180 and 2 · 100 = 200.
  EXPECT_EQ(page.At(r.x + 3, r.y + 2)[0], 180);
  EXPECT_EQ(page.At(r.x + 3, r.y + 2)[1], 200);
  EXPECT_EQ(page.At(r.x - 1, r.y)[0], 0);               // left of column 0
  EXPECT_EQ(page.At(r.x + 4, r.y + 1)[0], 180);         // right of column 3
  EXPECT_EQ(page.At(r.x + 2, r.y + 3)[1], 200);         // below the last row
  EXPECT_EQ(page.At(r.x - 1, r.y - 1)[3], 255);         // corners too
  EXPECT_EQ(s->border, Vec4(1, 1, 1, 1));
  // Texture coordinates: lower left is the bottom row's left edge (v grows downwards).
  EXPECT_EQ(s->uvLowerLeft(), Vec2(float(r.x) / 64, float(r.y + 3) / 64));
  // Exact comparison works because dividing small whole numbers by 64 loses nothing in a float.
  EXPECT_EQ(s->uvUpperRight(), Vec2(float(r.x + 4) / 64, float(r.y) / 64));
}

struct Probe {
  Vec2 at;  // in the region's square, -1..1, y up
  bool opaque;
};

// Holding the painter as a function lets shapes with extra arguments, such as a ring width or a
// second colour, run through the same test as those without.
struct PaintCase {
  const char* name;
  std::function<void(eng::Image&, IntRect)> paint;
  std::vector<Probe> probes;
};

class Painters : public ::testing::TestWithParam<PaintCase> {};

TEST_P(Painters, ShapeIsWhereItShouldBe) {
  const PaintCase& c = GetParam();
  // The region leaves a margin of 8 pixels on each side, which is where spilled paint would show.
  eng::Image img(80, 80);
  const IntRect region{8, 8, 64, 64};
  c.paint(img, region);
  for (const Probe& p : c.probes) {
    // Maps the probe from the centre outwards by half the region's size. The point (0.9, 0.9)
    // lands at x = 8 + 60 = 68 and y = 8 + 3 = 11; y is subtracted because image rows run
    // downwards.
    int x = region.x + static_cast<int>(32 + p.at.x * 32);
    int y = region.y + static_cast<int>(32 - p.at.y * 32);
    // A probe at exactly 1 would give 72, one past the region's last pixel, so it is pulled back
    // to 71.
    int a = img.At(std::min(x, 71), std::min(y, 71))[3];
    // The limits leave room for soft edges: a probe with alpha from 30 to 200 fails whichever way
    // it was meant, so probes belong well inside or well outside the shape.
    if (p.opaque) EXPECT_GT(a, 200) << c.name << " at (" << p.at.x << ", " << p.at.y << ")";
    else EXPECT_LT(a, 30) << c.name << " at (" << p.at.x << ", " << p.at.y << ")";
  }
  // Nothing spills outside the region.
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) {
      if (x < 8 || y < 8 || x >= 72 || y >= 72) {
        ASSERT_EQ(img.At(x, y)[3], 0) << c.name << " spilled at " << x << "," << y;
      }
    }
}

// Fully opaque, so the alpha read back is the shape's own coverage.
const Vec4 kWhite{1, 1, 1, 1};
namespace paint = eng::ui::paint;

// The probes sit where a wrong shape would differ. The ring is 8 pixels wide, a quarter of the 32
// pixel radius, so 0.87 falls in its band and the centre stays empty. The gear is probed twice at
// about 0.9 from its centre, once on a tooth and once in the gap beside it. Asymmetric shapes such
// as the star and the heart have probes above and below the centre, which catches a picture drawn
// upside down.
INSTANTIATE_TEST_SUITE_P(
    Icons, Painters,
    ::testing::Values(
        PaintCase{"Circle", [](auto& i, auto r) { paint::Circle(i, r, kWhite); }, {{{0, 0}, true}, {{0.9f, 0.9f}, false}, {{0, 0.9f}, true}}},
        PaintCase{"Ring", [](auto& i, auto r) { paint::Ring(i, r, 8, kWhite); }, {{{0, 0}, false}, {{0.87f, 0}, true}, {{0, -0.87f}, true}}},
        PaintCase{"RoundedRect", [](auto& i, auto r) { paint::RoundedRect(i, r, 16, kWhite); },
                  {{{0, 0}, true}, {{0.95f, 0}, true}, {{0.96f, 0.96f}, false}}},
        PaintCase{"Star", [](auto& i, auto r) { paint::Star(i, r, kWhite); }, {{{0, 0}, true}, {{0, 0.8f}, true}, {{0.9f, 0.9f}, false}, {{0, -0.8f}, false}}},
        // Lobes on top, the point at the bottom.
        PaintCase{"Heart", [](auto& i, auto r) { paint::Heart(i, r, kWhite); },
                  {{{0, 0}, true}, {{0, -0.75f}, true}, {{0, 0.75f}, false}, {{0.45f, 0.6f}, true}, {{0.9f, -0.6f}, false}}},
        PaintCase{"Coin", [](auto& i, auto r) { paint::Coin(i, r, {1, .8f, 0, 1}, {.6f, .4f, 0, 1}); }, {{{0, 0}, true}, {{0.95f, 0.95f}, false}}},
        PaintCase{"Lock", [](auto& i, auto r) { paint::Lock(i, r, kWhite); },
                  {{{0, -0.32f}, false}, {{0.5f, -0.6f}, true}, {{0, 0.65f}, true}, {{0, 0.4f}, false}}},
        PaintCase{"PlayTriangle", [](auto& i, auto r) { paint::PlayTriangle(i, r, kWhite); },
                  {{{0, 0}, true}, {{-0.9f, 0}, false}, {{0.7f, 0.5f}, false}, {{-0.5f, 0.6f}, true}}},
        PaintCase{"Gear", [](auto& i, auto r) { paint::Gear(i, r, kWhite); },
                  {{{0, 0}, false}, {{0.5f, 0}, true}, {{0.9f, 0}, true}, {{0.83f, 0.34f}, false}}},
        PaintCase{"CheckMark", [](auto& i, auto r) { paint::CheckMark(i, r, kWhite); },
                  {{{-0.2f, -0.5f}, true}, {{0.26f, 0.04f}, true}, {{0.5f, -0.5f}, false}, {{-0.6f, 0.6f}, false}}},
        PaintCase{"Cross", [](auto& i, auto r) { paint::Cross(i, r, kWhite); },
                  {{{0, 0}, true}, {{0.5f, 0.5f}, true}, {{0, 0.6f}, false}, {{-0.5f, 0.5f}, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PaintTest, BlendingOverKeepsStraightColour) {
  eng::Image img(1, 1);
  // Half coverage on an empty pixel gives alpha 0.5 · 255 = 127.5, stored as 128.
  paint::BlendPixel(img, 0, 0, {1, 0, 0, 1}, 0.5f);
  EXPECT_EQ(img.At(0, 0)[0], 255);  // straight alpha: the colour stays red, only alpha is partial
  EXPECT_EQ(img.At(0, 0)[3], 128);
  // Opaque blue at full coverage replaces what was there, so no red may remain.
  paint::BlendPixel(img, 0, 0, {0, 0, 1, 1}, 1.0f);
  EXPECT_EQ(img.At(0, 0)[2], 255);
  EXPECT_EQ(img.At(0, 0)[0], 0);
  EXPECT_EQ(img.At(0, 0)[3], 255);
  paint::BlendPixel(img, 5, 5, kWhite, 1.0f);  // outside: ignored
}

}  // namespace
