/*
 * Paints the settings sprites pixel by pixel and keeps them in the UI atlas under their names. An
 * icon is a coloured disc with a list of white shapes on it, each a function from a point to its
 * distance from the shape's edge. Marks picks the list for a setting and state, Icon turns the
 * distances into soft-edged pixels, and Painted does this work only when the atlas doesn't hold
 * the name yet.
 */
#include "content/ui/SettingsIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "eng/ui/SpritePaint.h"
#include "eng/ui/UiModule.h"

namespace content::ui {

namespace {

namespace eui = eng::ui;
namespace paint = eng::ui::paint;
using eng::Vec2;
using eng::Vec4;

// Both the sprite size and the grid in which the shapes' coordinates are written. At 256 alone,
// the marks would shrink into the top left quarter.
constexpr int kSize = 128;
constexpr Vec4 kWhite{1, 1, 1, 1};
constexpr Vec4 kOn{0.98f, 0.40f, 0.62f, 1};     // the road's candy rose
constexpr Vec4 kOff{0.70f, 0.66f, 0.80f, 1};    // a quiet lilac grey
constexpr Vec4 kGear{0.56f, 0.42f, 0.92f, 1};   // grape

// Shapes as signed distances in pixels of a 128-pixel icon (negative inside).
using Shape = std::function<float(Vec2)>;

// Outside, the positive parts of d give the distance; inside, its larger, negative component does.
// For the box from (30, 52) to (46, 76), the point (49, 64) gives d = (3, -12) and so 3, and the
// centre gives -8.
float Box(Vec2 p, Vec2 lo, Vec2 hi) {
  const Vec2 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
  const Vec2 d = glm::abs(p - c) - h;
  return glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.0f);
}
float Disc(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
// Clamping t to the two ends makes them round. a and b must differ, or the division is by zero.
float Segment(Vec2 p, Vec2 a, Vec2 b, float half) {
  const Vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t)) - half;
}
// An arc of radius r around c, within `spread` radians of the +x axis.
float Arc(Vec2 p, Vec2 c, float r, float spread, float half) {
  const Vec2 d = p - c;
  // Beyond the spread the point counts as far away, which cuts the arc's ends off along the
  // radius.
  if (std::abs(std::atan2(d.y, d.x)) > spread) return 1e3f;
  return std::abs(glm::length(d) - r) - half;
}
// The largest of the three edge distances, negative only inside. The corners must run clockwise as
// seen on screen (y down) so that the normals point outwards; in the other order the result is
// positive everywhere and the triangle vanishes.
float Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  auto edge = [&](Vec2 u, Vec2 v) {
    const Vec2 e = v - u, n = glm::normalize(Vec2(e.y, -e.x));
    return glm::dot(p - u, n);
  };
  return std::max({edge(a, b), edge(b, c), edge(c, a)});
}

// A disc of `back` with white `marks` on it.
void Icon(eng::Image& img, eui::IntRect r, Vec4 back, const std::vector<Shape>& marks) {
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      // Takes the pixel's centre into the 128 grid, so the shapes fit a rectangle of another size:
      // in one 64 wide, x = 0 maps to 1.
      const Vec2 p{(float(x) + 0.5f) * kSize / float(r.width), (float(y) + 0.5f) * kSize / float(r.height)};
      const float disc = Disc(p, {64, 64}, 62);
      // Distance becomes coverage: full from -0.5 inwards, half on the edge, none from 0.5
      // outwards.
      if (disc < 0.5f) paint::BlendPixel(img, r.x + x, r.y + y, back, std::clamp(0.5f - disc, 0.0f, 1.0f));
      float d = 1e3f;
      // The smallest distance joins the marks into one shape, so a pixel under two of them is
      // blended once.
      for (const Shape& s : marks) d = std::min(d, s(p));
      if (d < 0.5f) paint::BlendPixel(img, r.x + x, r.y + y, kWhite, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
}

// Rows run top to bottom in the image: y grows downwards here.
std::vector<Shape> Speaker(bool on) {
  // The cone has four corners, so it is split into two triangles along the line from (44, 52) to
  // (66, 94). It starts at x = 44, inside the box that ends at 46, so the parts join.
  std::vector<Shape> s = {
      [](Vec2 p) { return Box(p, {30, 52}, {46, 76}); },
      [](Vec2 p) { return Triangle(p, {44, 52}, {66, 34}, {66, 94}) - 0.0f; },
      [](Vec2 p) { return Triangle(p, {44, 52}, {66, 94}, {44, 76}); },
  };
  if (on) {
    s.push_back([](Vec2 p) { return Arc(p, {66, 64}, 14, 0.8f, 3.5f); });
    s.push_back([](Vec2 p) { return Arc(p, {66, 64}, 27, 0.8f, 3.5f); });
  } else {
    // Off puts a cross where the sound waves would be.
    s.push_back([](Vec2 p) { return Segment(p, {76, 52}, {98, 76}, 4.5f); });
    s.push_back([](Vec2 p) { return Segment(p, {98, 52}, {76, 76}, 4.5f); });
  }
  return s;
}

std::vector<Shape> Slash() {
  return {[](Vec2 p) { return Segment(p, {32, 32}, {96, 96}, 5); }};
}

std::vector<Shape> Note() {
  return {
      [](Vec2 p) { return Disc(p, {42, 88}, 11); },
      [](Vec2 p) { return Disc(p, {82, 80}, 11); },
      [](Vec2 p) { return Box(p, {48, 36}, {54, 88}); },
      [](Vec2 p) { return Box(p, {88, 28}, {94, 80}); },
      [](Vec2 p) { return Segment(p, {51, 38}, {91, 30}, 6); },
  };
}

// The body is an outline: taking 6 off the box distance grows and rounds it, and abs(...) - 4
// keeps the band from 2 to 10 pixels outside the box.
std::vector<Shape> Phone() {
  return {
      [](Vec2 p) { return std::abs(Box(p, {48, 32}, {80, 96}) - 6) - 4; },
      [](Vec2 p) { return Disc(p, {64, 86}, 3.5f); },
      [](Vec2 p) { return Segment(p, {34, 50}, {34, 78}, 3.5f); },
      [](Vec2 p) { return Segment(p, {94, 50}, {94, 78}, 3.5f); },
      [](Vec2 p) { return Segment(p, {24, 56}, {24, 72}, 3.5f); },
      [](Vec2 p) { return Segment(p, {104, 56}, {104, 72}, 3.5f); },
  };
}

std::vector<Shape> Marks(settingButton s, bool on) {
  std::vector<Shape> marks = s == settingButton::Sound ? Speaker(on) : s == settingButton::Music ? Note() : Phone();
  // Sound has its own off drawing; the other settings get the slash added to their usual marks.
  if (!on && s != settingButton::Sound)
    for (Shape& slash : Slash()) marks.push_back(slash);
  return marks;
}

// The name alone is the key: once it is in the atlas, the size, painter and border passed here are
// ignored, so different sprites need different names.
eui::SpriteRef Painted(const std::string& name, int w, int h, const std::function<void(eng::Image&, eui::IntRect)>& paint,
                       eng::Vec4 border = {0, 0, 0, 0}) {
  eui::SpriteAtlas& atlas = *eui::UiModule::Get().spriteAtlas();
  if (eui::SpriteRef found = atlas.Find(name)) return found;
  return atlas.Paint(name, w, h, paint, border);
}

}  // namespace

SettingIcons IconsFor(settingButton setting) {
  const std::string name = "Setting" + std::string(settingButtonName(setting));
  return {Painted(name + "On", kSize, kSize, [setting](eng::Image& i, eui::IntRect r) { Icon(i, r, kOn, Marks(setting, true)); }),
          Painted(name + "Off", kSize, kSize, [setting](eng::Image& i, eui::IntRect r) { Icon(i, r, kOff, Marks(setting, false)); })};
}

eui::SpriteRef GearDisc() {
  return Painted("SettingGear", kSize, kSize, [](eng::Image& i, eui::IntRect r) {
    paint::Circle(i, r, kGear, 0);
    // At 128 pixels the inset is 21, which leaves the gear 86 across.
    const int inset = r.width / 6;
    paint::Gear(i, {r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset}, kWhite, 8);
  });
}

// White, so that the image's colour tints it. The border of 47 encloses the corner radius of 46
// and leaves 2 pixels in the middle to stretch, so a sliced card keeps its round corners.
eui::SpriteRef SettingCard() {
  return Painted("SettingCard", 96, 96, [](eng::Image& i, eui::IntRect r) { paint::RoundedRect(i, r, 46, kWhite); },
                 {47, 47, 47, 47});
}

}  // namespace content::ui
