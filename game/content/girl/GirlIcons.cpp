/*
 * Turns the shop's items into small flat drawings. PaintShopIcons goes through the hair list and
 * then the clothes list, takes the model name from each item's path and looks it up in the
 * Painters table. The painter it finds draws through an Icon, whose shapes all become polygons
 * that Fill blends into the item's region of the atlas image. Nothing is sorted by depth, so the
 * order of calls in a painter is the layering: what is drawn later covers what came before.
 */
#include "content/girl/GirlIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "content/girl/GirlPalette.h"
#include "eng/core/Log.h"
#include "eng/ui/Sprite.h"
#include "eng/ui/SpritePaint.h"

namespace content::girl {

namespace {

using eng::Vec2;
using eng::Vec4;
using eng::ui::IntRect;
namespace p = pastel;

// Draws in the unit square of the icon (x right, y down), three by three samples a pixel.
class Icon {
 public:
  // Holds the image by reference, so an Icon must not outlive it. Shape coordinates are fractions
  // of the region, not of the whole image.
  Icon(eng::Image& image, IntRect region) : image_(image), r_(region) {}

  // Even-odd fill of a polygon, with a soft shadow under it.
  void Poly(const std::vector<Vec2>& pts, Vec4 color, bool shadow = true) {
    // The shadow goes first because the shape itself then hides all but its offset edge. It also
    // darkens whatever was painted there earlier, so details lying flat on a garment pass false.
    if (shadow) Fill(Shifted(pts), kShadow);
    Fill(pts, color);
  }
  void Ellipse(Vec2 c, Vec2 radius, Vec4 color, bool shadow = false) {
    std::vector<Vec2> pts;
    // Forty points around the ellipse. The last is not a repeat of the first, since Crossings
    // joins the end of the list back to its start.
    for (int i = 0; i < 40; ++i) {
      float a = 2 * eng::kPi * static_cast<float>(i) / 40;
      pts.push_back(c + Vec2(std::cos(a) * radius.x, std::sin(a) * radius.y));
    }
    Poly(pts, color, shadow);
  }
  // A heart centred on c, `size` wide.
  void Heart(Vec2 c, float size, Vec4 color) {
    // Two round lobes and a triangle for the tip, all without shadow so that no part darkens
    // another. At size 0.12 the lobes sit 0.03 either side of c with radius 0.0324, so they just
    // overlap in the middle.
    Ellipse(c + Vec2(-size * 0.25f, -size * 0.08f), Vec2(size * 0.27f), color);
    Ellipse(c + Vec2(size * 0.25f, -size * 0.08f), Vec2(size * 0.27f), color);
    Poly({c + Vec2(-size * 0.5f, 0), c + Vec2(size * 0.5f, 0), c + Vec2(0, size * 0.55f)}, color, false);
  }
  void Bow(Vec2 c, float size, Vec4 color) {
    Poly({c, c + Vec2(-size, -size * 0.55f), c + Vec2(-size, size * 0.55f)}, color);
    Poly({c, c + Vec2(size, -size * 0.55f), c + Vec2(size, size * 0.55f)}, color);
    Ellipse(c, Vec2(size * 0.28f), color);
  }
  void Line(Vec2 a, Vec2 b, float width, Vec4 color) {
    // n is half the width, at right angles to the line, so `width` is the full thickness. The two
    // ends must differ: a zero length cannot be normalized.
    Vec2 d = glm::normalize(b - a), n{-d.y * width * 0.5f, d.x * width * 0.5f};
    Poly({a + n, b + n, b - n, a - n}, color, false);
  }
  // The face has a fixed place and size, and the hair shapes are positioned around it.
  void Face(Vec4 skin) {
    Ellipse({0.5f, 0.56f}, {0.25f, 0.27f}, skin, true);
    for (float side : {-1.0f, 1.0f}) {
      Ellipse({0.5f + side * 0.095f, 0.6f}, {0.034f, 0.05f}, {0.32f, 0.16f, 0.3f, 1});
      // The highlight is offset from 0.49 rather than 0.5, so in both eyes it sits to the left of
      // the centre instead of being mirrored.
      Ellipse({0.49f + side * 0.095f, 0.585f}, {0.013f, 0.015f}, {1, 1, 1, 1});
      Ellipse({0.5f + side * 0.16f, 0.68f}, {0.045f, 0.022f}, {1.0f, 0.5f, 0.6f, 0.6f});
    }
    Ellipse({0.5f, 0.73f}, {0.035f, 0.02f}, {0.75f, 0.25f, 0.35f, 1});
  }

 private:
  static constexpr Vec4 kShadow{0.25f, 0.15f, 0.3f, 0.22f};
  static std::vector<Vec2> Shifted(std::vector<Vec2> pts) {
    for (Vec2& q : pts) q += Vec2(0.012f, 0.018f);
    return pts;
  }
  void Fill(const std::vector<Vec2>& pts, Vec4 color) {
    Vec2 lo{1e9f}, hi{-1e9f};
    for (Vec2 q : pts) lo = glm::min(lo, q), hi = glm::max(hi, q);
    const float w = static_cast<float>(r_.width), h = static_cast<float>(r_.height);
    // The box gets a pixel of margin because the cast drops fractions, then is clamped so a shape
    // that spills over cannot paint outside the region. At width 160, x from 0.18 to 0.82 gives
    // 28.8 and 131.2, so columns 27 to 132 are tested.
    const int x0 = std::max(0, static_cast<int>(lo.x * w) - 1), x1 = std::min(r_.width - 1, static_cast<int>(hi.x * w) + 1);
    const int y0 = std::max(0, static_cast<int>(lo.y * h) - 1), y1 = std::min(r_.height - 1, static_cast<int>(hi.y * h) + 1);
    // Three sample rows a pixel row; each row's edge crossings are found once, and a sample is
    // inside when an odd number of them lie to its right (the even-odd rule).
    std::vector<int> inside(static_cast<size_t>(x1 - x0 + 1));
    std::vector<float> crossings;
    for (int y = y0; y <= y1; ++y) {
      std::fill(inside.begin(), inside.end(), 0);
      for (int sy = 0; sy < 3; ++sy) {
        // Samples sit at 1/6, 1/2 and 5/6 of the pixel, in both directions.
        const float sampleY = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 3) / h;
        Crossings(pts, sampleY, crossings);
        for (int x = x0; x <= x1; ++x)
          for (int sx = 0; sx < 3; ++sx) {
            const float sampleX = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 3) / w;
            // The binary search relies on Crossings returning sorted values. With crossings at 0.2
            // and 0.8, a sample at 0.5 has one to its right and is inside; one at 0.1 has two and
            // is outside.
            const auto right = crossings.end() - std::upper_bound(crossings.begin(), crossings.end(), sampleX);
            inside[static_cast<size_t>(x - x0)] += static_cast<int>(right % 2);
          }
      }
      // Up to nine samples hit per pixel, and their share becomes the coverage that softens the
      // edge. Untouched pixels are skipped.
      for (int x = x0; x <= x1; ++x)
        if (const int n = inside[static_cast<size_t>(x - x0)])
          eng::ui::paint::BlendPixel(image_, r_.x + x, r_.y + y, color, static_cast<float>(n) / 9.0f);
    }
  }
  // Where the edges cross the row at height y, ascending.
  static void Crossings(const std::vector<Vec2>& pts, float y, std::vector<float>& out) {
    out.clear();
    // j trails i and starts at the last point, so the closing edge is included. Comparing with >
    // on one side only counts a vertex lying exactly on the row once where the outline passes
    // through it, and rejects level edges, which would divide by zero.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
      if ((pts[i].y > y) != (pts[j].y > y)) out.push_back((pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x);
    std::sort(out.begin(), out.end());
  }
  eng::Image& image_;
  IntRect r_;
};

// Scales the colour channels only; alpha is kept.
Vec4 Darker(Vec4 c, float k = 0.82f) { return {c.x * k, c.y * k, c.z * k, c.w}; }

// A T-shaped top from the shoulders at y0 to the hem at y1, sleeves down to `sleeve`.
std::vector<Vec2> Top(float y0, float y1, float sleeve, float width = 0.22f) {
  // The outline runs from the left of the neck down around the hem and back up the right, ending
  // at the dip of the neckline. `sleeve` lowers only the four cuff points: with y0 0.12 and sleeve
  // 0 the left cuff runs from (0.15, 0.24) to (0.24, 0.31).
  float l = 0.5f - width, r = 0.5f + width;
  return {{0.41f, y0}, {l, y0 + 0.04f}, {l - 0.13f, y0 + 0.12f + sleeve}, {l - 0.04f, y0 + 0.19f + sleeve},
          {l + 0.05f, y0 + 0.16f}, {l + 0.04f, y1}, {r - 0.04f, y1}, {r - 0.05f, y0 + 0.16f},
          {r + 0.04f, y0 + 0.19f + sleeve}, {r + 0.13f, y0 + 0.12f + sleeve}, {r, y0 + 0.04f}, {0.59f, y0},
          {0.5f, y0 + 0.07f}};
}

// A flared skirt from the waist at y0 to the hem at y1, scalloped in `waves`.
std::vector<Vec2> Skirt(float y0, float y1, float top, float hem, int waves) {
  // `top` and `hem` are half widths. The waist goes left to right, so the hem must come back right
  // to left or the outline would cross itself.
  std::vector<Vec2> pts = {{0.5f - top, y0}, {0.5f + top, y0}};
  // Odd points hang 0.025 lower: five waves give eleven points, five of them low. `waves` must be
  // at least 1, since t divides by it.
  for (int i = 0; i <= waves * 2; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(waves * 2);
    pts.push_back({0.5f + hem - 2 * hem * t, y1 + (i % 2 ? 0.025f : 0.0f)});
  }
  return pts;
}

void Tshirt(Icon& i) {
  i.Poly({{0.30f, 0.58f}, {0.70f, 0.58f}, {0.75f, 0.88f}, {0.54f, 0.88f}, {0.50f, 0.72f}, {0.46f, 0.88f}, {0.25f, 0.88f}},
         p::kDenim);
  // Drawn after the trousers, so its hem at 0.60 covers their waist at 0.58.
  i.Poly(Top(0.12f, 0.60f, 0.0f), p::kMint);
  i.Heart({0.5f, 0.38f}, 0.12f, p::kHotPink);
}

void Sundress(Icon& i) {
  for (float side : {-1.0f, 1.0f}) i.Line({0.5f + side * 0.11f, 0.12f}, {0.5f + side * 0.13f, 0.26f}, 0.025f, p::kButter);
  i.Poly(Skirt(0.44f, 0.88f, 0.15f, 0.36f, 5), p::kButter);
  i.Poly({{0.35f, 0.24f}, {0.65f, 0.24f}, {0.66f, 0.46f}, {0.34f, 0.46f}}, p::kButter);
  // The belt, from 0.43 to 0.49, hides the overlap of skirt and bodice.
  i.Poly({{0.34f, 0.43f}, {0.66f, 0.43f}, {0.66f, 0.49f}, {0.34f, 0.49f}}, p::kWhite, false);
  i.Bow({0.58f, 0.46f}, 0.06f, p::kWhite);
}

void Tracksuit(Icon& i) {
  i.Ellipse({0.5f, 0.14f}, {0.12f, 0.06f}, Darker(p::kLilac), true);
  i.Poly({{0.30f, 0.55f}, {0.70f, 0.55f}, {0.72f, 0.92f}, {0.55f, 0.92f}, {0.50f, 0.66f}, {0.45f, 0.92f}, {0.28f, 0.92f}},
         {0.66f, 0.56f, 0.95f, 1});
  i.Poly(Top(0.12f, 0.58f, 0.26f), p::kLilac);
  // These stripes follow the cuffs and trouser ends by number, so they must move along with the
  // sleeve length given to Top and the leg points above.
  for (float side : {-1.0f, 1.0f}) {
    i.Line({0.5f + side * 0.255f, 0.575f}, {0.5f + side * 0.345f, 0.535f}, 0.03f, p::kWhite);
    i.Line({0.5f + side * 0.215f, 0.905f}, {0.5f + side * 0.05f, 0.905f}, 0.03f, p::kWhite);
  }
  i.Line({0.5f, 0.2f}, {0.5f, 0.57f}, 0.012f, p::kWhite);
}

void Evening(Icon& i) {
  i.Poly(Skirt(0.42f, 0.94f, 0.13f, 0.38f, 6), p::kRose);
  i.Poly({{0.36f, 0.16f}, {0.43f, 0.12f}, {0.5f, 0.16f}, {0.57f, 0.12f}, {0.64f, 0.16f}, {0.63f, 0.44f}, {0.37f, 0.44f}},
         p::kRose);
  i.Poly({{0.36f, 0.41f}, {0.64f, 0.41f}, {0.64f, 0.46f}, {0.36f, 0.46f}}, p::kGold, false);
  i.Ellipse({0.5f, 0.435f}, {0.035f, 0.035f}, {1, 0.95f, 0.7f, 1});
}

void Swimsuit(Icon& i) {
  i.Poly({{0.37f, 0.12f}, {0.43f, 0.12f}, {0.45f, 0.30f}, {0.55f, 0.30f}, {0.57f, 0.12f}, {0.63f, 0.12f}, {0.67f, 0.44f},
          {0.72f, 0.66f}, {0.57f, 0.80f}, {0.43f, 0.80f}, {0.28f, 0.66f}, {0.33f, 0.44f}},
         p::kCoral);
  i.Poly({{0.31f, 0.60f}, {0.69f, 0.60f}, {0.73f, 0.66f}, {0.27f, 0.66f}}, p::kAqua, false);
  i.Bow({0.5f, 0.34f}, 0.06f, p::kWhite);
}

void School(Icon& i) {
  i.Poly(Skirt(0.55f, 0.88f, 0.2f, 0.3f, 7), p::kNavy);
  // The pleats fan out: the outermost start 0.12 from the middle and end 0.2 from it. They start
  // at 0.57, just under the hem of the top drawn next.
  for (int k = -2; k <= 2; ++k)
    i.Line({0.5f + 0.06f * static_cast<float>(k), 0.57f}, {0.5f + 0.1f * static_cast<float>(k), 0.88f}, 0.01f,
           Darker(p::kNavy, 0.7f));
  i.Poly(Top(0.12f, 0.58f, 0.0f), p::kWhite);
  i.Poly({{0.36f, 0.13f}, {0.64f, 0.13f}, {0.5f, 0.34f}}, p::kNavy, false);
  i.Bow({0.5f, 0.34f}, 0.07f, p::kRed);
}

// Hair: what hangs behind the face, the face, then the fringe over it.
std::vector<Vec2> Cap(float fringe, float tilt) {
  std::vector<Vec2> pts;
  for (int k = 0; k <= 24; ++k) {
    // With y pointing down, angles from pi to two pi go over the crown, from (0.2, 0.5) through
    // (0.5, 0.19) to (0.8, 0.5).
    float a = eng::kPi + eng::kPi * static_cast<float>(k) / 24;
    pts.push_back({0.5f + std::cos(a) * 0.3f, 0.5f + std::sin(a) * 0.31f});
  }
  // The fringe returns right to left in a zigzag. `tilt` is the height difference between its
  // ends: fringe 0.36 with tilt 0.16 puts the right end at 0.44 and the left at 0.28.
  for (int k = 0; k <= 8; ++k) {
    float t = static_cast<float>(k) / 8;
    pts.push_back({0.79f - 0.58f * t, fringe + tilt * (0.5f - t) + (k % 2 ? 0.035f : 0.0f)});
  }
  return pts;
}

// Both callbacks are called unconditionally, so a style with nothing to add must still pass an
// empty lambda, as Pixie does.
void HairIcon(Icon& i, const std::function<void(Icon&, Vec4)>& behind, float fringe, float tilt,
              const std::function<void(Icon&)>& front) {
  const Vec4 hair = Vec4(0.52f, 0.31f, 0.22f, 1);  // the colour styles come in
  behind(i, hair);
  i.Face({1.0f, 0.82f, 0.70f, 1});
  i.Poly(Cap(fringe, tilt), hair);
  front(i);
}

void Bob(Icon& i) {
  HairIcon(i, [](Icon& c, Vec4 h) { c.Poly({{0.18f, 0.45f}, {0.82f, 0.45f}, {0.84f, 0.80f}, {0.16f, 0.80f}}, h); }, 0.42f, 0,
           [](Icon& c) { c.Bow({0.26f, 0.3f}, 0.05f, p::kHotPink); });
}
void Ponytail(Icon& i) {
  HairIcon(i, [](Icon& c, Vec4 h) { c.Ellipse({0.83f, 0.52f}, {0.1f, 0.26f}, h, true); }, 0.4f, -0.08f,
           [](Icon& c) { c.Ellipse({0.76f, 0.28f}, {0.035f, 0.035f}, p::kPink); });
}
void Bun(Icon& i) {
  HairIcon(i, [](Icon& c, Vec4 h) { c.Ellipse({0.5f, 0.16f}, {0.13f, 0.12f}, h, true); }, 0.42f, 0.06f,
           [](Icon& c) { c.Bow({0.5f, 0.2f}, 0.07f, p::kSky); });
}
void Long(Icon& i) {
  HairIcon(i, [](Icon& c, Vec4 h) { c.Poly({{0.18f, 0.45f}, {0.82f, 0.45f}, {0.86f, 0.97f}, {0.5f, 0.93f}, {0.14f, 0.97f}}, h); },
           0.42f, 0, [](Icon& c) {
             // A hair band as one closed strip: out along the curve of the cap, then back along a
             // smaller arc. It is 0.06 thick at the crown and thinner towards the ends.
             std::vector<Vec2> band;
             for (int k = 0; k <= 16; ++k) {
               float a = eng::kPi * (1.05f + 0.9f * static_cast<float>(k) / 16);
               band.push_back({0.5f + std::cos(a) * 0.3f, 0.5f + std::sin(a) * 0.31f});
             }
             for (int k = 16; k >= 0; --k) {
               float a = eng::kPi * (1.05f + 0.9f * static_cast<float>(k) / 16);
               band.push_back({0.5f + std::cos(a) * 0.26f, 0.52f + std::sin(a) * 0.27f});
             }
             c.Poly(band, p::kMint, false);
           });
}
void Pixie(Icon& i) {
  HairIcon(i, [](Icon&, Vec4) {}, 0.36f, 0.16f, [](Icon& c) {
    c.Ellipse({0.72f, 0.3f}, {0.03f, 0.03f}, p::kButter);
    c.Ellipse({0.78f, 0.36f}, {0.025f, 0.025f}, p::kButter);
  });
}
void Twintails(Icon& i) {
  HairIcon(i, [](Icon& c, Vec4 h) {
    c.Ellipse({0.14f, 0.62f}, {0.09f, 0.24f}, h, true);
    c.Ellipse({0.86f, 0.62f}, {0.09f, 0.24f}, h, true);
  }, 0.42f, 0, [](Icon& c) {
    c.Bow({0.2f, 0.36f}, 0.055f, p::kHotPink);
    c.Bow({0.8f, 0.36f}, 0.055f, p::kHotPink);
  });
}

// Keys must match the last part of an item's ClotherObject exactly. The table is built on the
// first call and shared afterwards.
const std::map<std::string, std::function<void(Icon&)>>& Painters() {
  static const std::map<std::string, std::function<void(Icon&)>> painters = {
      {"Suit_Tshirt", Tshirt}, {"Suit_Sundress", Sundress}, {"Suit_Tracksuit", Tracksuit}, {"Suit_Evening", Evening},
      {"Suit_Swimsuit", Swimsuit}, {"Suit_School", School}, {"Hair_Bob", Bob}, {"Hair_Ponytail", Ponytail},
      {"Hair_Bun", Bun}, {"Hair_Long", Long}, {"Hair_Pixie", Pixie}, {"Hair_Twintails", Twintails},
  };
  return painters;
}

}  // namespace

void PaintShopIcons(eng::ui::SpriteAtlas& atlas, const ShopData& shop) {
  for (const ItemList* list : {&shop.HairList, &shop.ClotherList})
    for (const Item& item : list->Items) {
      // Either kind of slash ends the folder part, and a name without one is used whole.
      size_t slash = item.ClotherObject.find_last_of("/\\");
      std::string model = slash == std::string::npos ? item.ClotherObject : item.ClotherObject.substr(slash + 1);
      auto it = Painters().find(model);
      if (it == Painters().end())
        eng::Log::Warning("Shop icons: no drawing for '", model, "'; ", item.IconItem, " is a plain star");
      atlas.Paint(item.IconItem, kIconSize, kIconSize, [&](eng::Image& image, IntRect r) {
        if (it == Painters().end()) {
          eng::ui::paint::Star(image, r, p::kGold);
          return;
        }
        Icon icon(image, r);
        it->second(icon);
      });
    }
}

}  // namespace content::girl
