// Image geometry: what area a filled, sliced or aspect-kept image covers, and its texture mapping.
#include <cmath>
#include <set>

#include "DrawListProbe.h"
#include "UiFixture.h"
#include "eng/ui/Image.h"
#include "eng/ui/Sprite.h"

namespace {

using eng::Vec2;
using eng::ui::FillMethod;
using eng::ui::Image;
using eng::ui::ImageType;

// The sides differ, so an angle measured in pixels is not the angle in the normalised square: the
// box's upper-right corner lies at 45 degrees in the square but at about 27 in pixels.
constexpr float kW = 200, kH = 100;  // the image's box, at the screen's lower-left corner

// For linear fills origin 0 is the left or bottom side and 1 the right or top. Radial fills use it
// to index kStart, so there it must be 0 to 3. Expected reads clockwise for radial fills only.
struct FillKind {
  const char* name;
  FillMethod method;
  int origin;
  bool clockwise;
};

// Whether a point of the box should be filled at `amount`, and whether it is too near an edge
// of the filled region to judge.
bool Expected(const FillKind& k, Vec2 p, float amount, bool& ambiguous) {
  ambiguous = false;
  if (k.method == FillMethod::Horizontal) {
    // From the far side the filled points lie beyond the edge: origin 1 at 0.25 puts the edge at
    // 200 * 0.75 = 150, and x > 150 is filled.
    float edge = k.origin == 0 ? kW * amount : kW * (1 - amount);
    ambiguous = std::fabs(p.x - edge) < 1;
    return k.origin == 0 ? p.x < edge : p.x > edge;
  }
  if (k.method == FillMethod::Vertical) {
    float edge = k.origin == 0 ? kH * amount : kH * (1 - amount);
    ambiguous = std::fabs(p.y - edge) < 1;
    return k.origin == 0 ? p.y < edge : p.y > edge;
  }
  // Radial: the angle swept from the origin's direction, in the box's normalised square.
  static const Vec2 kStart[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  Vec2 s = kStart[k.origin];
  Vec2 q((p.x - kW / 2) / (kW / 2), (p.y - kH / 2) / (kH / 2));
  // Cross and dot products give the signed angle from s to q, within -pi..pi. From the bottom, a
  // point straight right of the centre has cross 1 and dot 0, so +pi/2; a clockwise fill negates
  // that and wraps it to 3*pi/2, reached once amount passes 0.75.
  float ccw = std::atan2(s.x * q.y - s.y * q.x, s.x * q.x + s.y * q.y);
  float a = k.clockwise ? -ccw : ccw;
  if (a < 0) a += 2 * eng::kPi;
  float sweep = amount * 2 * eng::kPi;
  const float margin = 0.03f;
  // Skips the centre, where all angles meet, the moving edge, and both sides of the start ray,
  // where rounding can flip an angle between 0 and 2*pi.
  ambiguous = glm::length(q) < 0.05f || std::fabs(a - sweep) < margin || a < margin || a > 2 * eng::kPi - margin;
  return a < sweep;
}

class ImageFill : public uitest::UiFixture, public ::testing::WithParamInterface<std::tuple<FillKind, float>> {};

TEST_P(ImageFill, CoversExactlyTheFilledPart) {
  const auto& [kind, amount] = GetParam();
  auto* rt = Box(nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {kW, kH}});
  auto* img = rt->gameObject().AddComponent<Image>();
  img->type = ImageType::Filled;
  img->fillMethod = kind.method;
  img->fillOrigin = kind.origin;
  img->fillClockwise = kind.clockwise;
  img->SetFillAmount(amount);
  ui().Layout();
  auto tris = uitest::Triangles(ui().BuildDrawList());

  int judged = 0;
  // Samples sit at the centres of 5-pixel cells, 40 * 20 = 800 in all. The linear edges used here
  // fall on multiples of 5, so those cases drop no sample.
  for (float y = 2.5f; y < kH; y += 5)
    for (float x = 2.5f; x < kW; x += 5) {
      bool ambiguous;
      bool want = Expected(kind, {x, y}, amount, ambiguous);
      if (ambiguous) continue;
      ++judged;
      ASSERT_EQ(uitest::Covers(tris, {x, y}), want) << kind.name << " fill " << amount << " at (" << x << ", " << y << ")";
    }
  // Without this floor, a test that skipped nearly every point as ambiguous would still pass.
  EXPECT_GT(judged, 500);
  for (const auto& t : tris)
    for (const auto& v : t.v) {
      EXPECT_GE(v.position.x, -1e-3f);
      EXPECT_LE(v.position.x, kW + 1e-3f);
      EXPECT_GE(v.position.y, -1e-3f);
      EXPECT_LE(v.position.y, kH + 1e-3f);
    }
  // Linear fills, and radial fills on whole quarters, cover exactly their share of the box.
  if (kind.method != FillMethod::Radial360 || std::fmod(amount * 4, 1.0f) == 0) {
    EXPECT_NEAR(uitest::Area(tris), amount * kW * kH, 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ImageFill,
    ::testing::Combine(::testing::Values(FillKind{"HorizontalLeft", FillMethod::Horizontal, 0, true},
                                         FillKind{"HorizontalRight", FillMethod::Horizontal, 1, true},
                                         FillKind{"VerticalBottom", FillMethod::Vertical, 0, true},
                                         FillKind{"VerticalTop", FillMethod::Vertical, 1, true},
                                         FillKind{"RadialBottomClockwise", FillMethod::Radial360, 0, true},
                                         FillKind{"RadialTopCounterClockwise", FillMethod::Radial360, 2, false},
                                         FillKind{"RadialLeftClockwise", FillMethod::Radial360, 3, true}),
                       ::testing::Values(0.0f, 0.25f, 0.5f, 0.9f, 1.0f)),
    [](const auto& info) {
      // Whole percents keep the decimal point out of the name, since gtest allows only letters,
      // digits and underscores there.
      int pct = static_cast<int>(std::get<1>(info.param) * 100);
      return std::string(std::get<0>(info.param).name) + "_" + std::to_string(pct);
    });

class ImageTest : public uitest::UiFixture {
 protected:
  eng::ui::SpriteRef Square(Vec2 size, eng::Vec4 border = {0, 0, 0, 0}) {
    return atlas.Paint("sq", int(size.x), int(size.y), [](eng::Image& img, eng::ui::IntRect r) {
      for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) img.At(x, y)[3] = 255;
    }, border);
  }
  Image* MakeImage(Vec2 size) {
    auto* rt = Box(nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, size});
    return rt->gameObject().AddComponent<Image>();
  }
  eng::ui::SpriteAtlas atlas{"test", 256};
};

TEST_F(ImageTest, FillCropsTheSpriteInsteadOfSquashingIt) {
  Image* img = MakeImage({kW, kH});
  img->sprite = Square({40, 20});
  img->type = ImageType::Filled;
  img->SetFillAmount(0.5f);
  ui().Layout();
  const auto& list = ui().BuildDrawList();
  float uMax = 0;
  for (const auto& v : list.vertices) uMax = std::max(uMax, v.uv.x);
  const float u0 = img->sprite->uvLowerLeft().x, u1 = img->sprite->uvUpperRight().x;
  // A cropped sprite stops halfway along its u range, while a squashed one would still reach u1.
  // The fill method and origin are left at their defaults, and the value holds only for a
  // horizontal fill from the left.
  EXPECT_NEAR(uMax, u0 + 0.5f * (u1 - u0), 1e-5f);
  EXPECT_EQ(list.commands.front().texture, img->sprite->texture);
}

TEST_F(ImageTest, FillAmountStaysWithinZeroAndOne) {
  Image* img = MakeImage({kW, kH});
  img->SetFillAmount(1.7f);
  EXPECT_EQ(img->fillAmount(), 1.0f);
  img->SetFillAmount(-0.2f);
  EXPECT_EQ(img->fillAmount(), 0.0f);
}

struct SliceCase {
  const char* name;
  Vec2 box;
  bool fillCenter;
  std::set<float> xs, ys;  // the grid lines of the drawn quads
  int quads;
};

class ImageSliced : public ImageTest, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(ImageSliced, KeepsBordersAndStretchesTheMiddle) {
  const SliceCase& c = GetParam();
  Image* img = MakeImage(c.box);
  img->sprite = Square({30, 30}, {10, 10, 10, 10});
  img->type = ImageType::Sliced;
  img->fillCenter = c.fillCenter;
  ui().Layout();
  const auto& list = ui().BuildDrawList();
  // Sets merge the corners that neighbouring quads share, leaving the grid lines. They compare
  // floats exactly, so two quads that miss each other by a rounding error show up as an extra
  // line.
  std::set<float> xs, ys;
  for (const auto& v : list.vertices) {
    xs.insert(v.position.x);
    ys.insert(v.position.y);
  }
  EXPECT_EQ(xs, c.xs);
  EXPECT_EQ(ys, c.ys);
  EXPECT_EQ(static_cast<int>(list.indices.size()), c.quads * 6);
  // The border columns show the sprite's border pixels: x = 10 maps to pixel 10 of 30.
  for (const auto& v : list.vertices) {
    // With the 15-wide box no vertex has x = 10, so this check applies only to the 300-wide cases.
    if (v.position.x == 10.0f && v.position.y == 10.0f) {
      EXPECT_NEAR(v.uv.x, img->sprite->UvAt(10, 10).x, 1e-6f);
    }
  }
}

// Three columns by three rows make 9 quads, or 8 without the centre. A 15-wide box cannot hold 10
// + 10 of border, so each shrinks to 10 * 15 / 20 = 7.5, the middle column vanishes and 2 * 3 = 6
// quads remain.
INSTANTIATE_TEST_SUITE_P(Cases, ImageSliced,
                         ::testing::Values(SliceCase{"Wide", {300, 100}, true, {0, 10, 290, 300}, {0, 10, 90, 100}, 9},
                                           SliceCase{"Hollow", {300, 100}, false, {0, 10, 290, 300}, {0, 10, 90, 100}, 8},
                                           SliceCase{"NarrowerThanBorders", {15, 100}, true, {0, 7.5f, 15}, {0, 10, 90, 100}, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageTest, PreserveAspectFitsTheSpriteInsideTheBox) {
  Image* img = MakeImage({kW, kH});
  img->sprite = Square({30, 30});
  img->preserveAspect = true;
  ui().Layout();
  auto tris = uitest::Triangles(ui().BuildDrawList());
  // The height limits the scale: min(200 / 30, 100 / 30) turns the 30×30 sprite into 100×100. Set
  // against the left edge it is centred on (50, 50) and leaves (150, 50) bare.
  EXPECT_NEAR(uitest::Area(tris), 100 * 100, 1e-2f);
  EXPECT_TRUE(uitest::Covers(tris, {50, 50}));
  EXPECT_FALSE(uitest::Covers(tris, {150, 50}));
}

}  // namespace
