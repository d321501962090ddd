#include "content/girl/GirlFace.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "content/girl/GirlShape.h"
#include "content/girl/RigMeshBuilder.h"

namespace content::girl {

namespace {

using eng::Vec2;
using eng::Vec3;
using eng::Vec4;

// Paints in face degrees: x = yaw (+ toward her right), y = pitch (+ up).
class FacePainter {
 public:
  FacePainter(int w, int h) : image_(w, h) {}

  // Coverage of a shape given as a signed distance in degrees (negative inside), soft by `soft`,
  // within `reach` degrees of `centre`.
  void Fill(Vec2 centre, Vec2 reach, const std::function<float(Vec2)>& distance, Vec4 color, float soft = 0.6f) {
    reach += Vec2(soft * 2);
    const float w = static_cast<float>(image_.width), h = static_cast<float>(image_.height);
    const float span = kFacePitchHigh - kFacePitchLow;
    const int x0 = std::max(0, static_cast<int>((centre.x - reach.x + kFaceYaw) / (2 * kFaceYaw) * w) - 1);
    const int x1 = std::min(image_.width - 1, static_cast<int>((centre.x + reach.x + kFaceYaw) / (2 * kFaceYaw) * w) + 1);
    const int y0 = std::max(0, static_cast<int>((kFacePitchHigh - centre.y - reach.y) / span * h) - 1);
    const int y1 = std::min(image_.height - 1, static_cast<int>((kFacePitchHigh - centre.y + reach.y) / span * h) + 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        Vec2 deg = ToDegrees(x, y);
        float d = distance(deg);
        float cover = eng::Clamp01(0.5f - d / soft);
        if (cover <= 0) continue;
        Over(x, y, {color.x, color.y, color.z, color.w * cover});
      }
  }

  // Colours bleed into the clear pixels so filtering does not darken the edges: four rings,
  // each pixel of a ring the average of its painted neighbours. Only the ring's pixels are
  // touched, so a pass costs its ring, not the whole image.
  eng::Image Finish() {
    const int w = image_.width, h = image_.height;
    std::vector<size_t> ring;  // clear pixels beside a painted one, in scan order
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (!Painted(x, y) && Touches(x, y)) ring.push_back(Index(x, y));
    struct Colour {
      size_t at;
      std::uint8_t rgb[3];
    };
    std::vector<Colour> next;
    std::vector<bool> queued(filled_.size(), false);
    for (int pass = 0; pass < 4 && !ring.empty(); ++pass) {
      next.clear();
      for (size_t i : ring) {
        const int x = int(i % size_t(w)), y = int(i / size_t(w));
        int sum[3] = {0, 0, 0}, count = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || !Painted(nx, ny)) continue;
            for (int c = 0; c < 3; ++c) sum[c] += image_.At(nx, ny)[c];
            ++count;
          }
        Colour out{i, {0, 0, 0}};
        for (int c = 0; c < 3; ++c) out.rgb[c] = static_cast<std::uint8_t>(sum[c] / count);
        next.push_back(out);
      }
      // The ring is written after it is read, as one step: no pixel of it sees another's new colour.
      for (const Colour& c : next) {
        std::uint8_t* p = image_.pixels.data() + c.at * 4;
        p[0] = c.rgb[0], p[1] = c.rgb[1], p[2] = c.rgb[2];
        filled_[c.at] = true;
      }
      std::vector<size_t> outer;
      for (const Colour& c : next) {
        const int x = int(c.at % size_t(w)), y = int(c.at / size_t(w));
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || Painted(nx, ny)) continue;
            const size_t j = Index(nx, ny);
            if (!queued[j]) {
              queued[j] = true;
              outer.push_back(j);
            }
          }
      }
      std::sort(outer.begin(), outer.end());
      ring = std::move(outer);
    }
    return std::move(image_);
  }

  Vec2 ToDegrees(int x, int y) const {
    float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(image_.width);
    float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(image_.height);
    return {-kFaceYaw + 2 * kFaceYaw * u, kFacePitchHigh - (kFacePitchHigh - kFacePitchLow) * v};
  }

 private:
  bool Painted(int x, int y) const { return image_.At(x, y)[3] > 0 || filled_[Index(x, y)]; }
  bool Touches(int x, int y) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < image_.width && ny < image_.height && Painted(nx, ny)) return true;
      }
    return false;
  }
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(image_.width) + static_cast<size_t>(x); }
  void Over(int x, int y, Vec4 src) {
    std::uint8_t* p = image_.At(x, y);
    Vec4 dst{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    float a = src.w + dst.w * (1 - src.w);
    Vec3 rgb = a > 0 ? (Vec3(src) * src.w + Vec3(dst) * dst.w * (1 - src.w)) / a : Vec3(src);
    p[0] = static_cast<std::uint8_t>(eng::Clamp01(rgb.x) * 255 + 0.5f);
    p[1] = static_cast<std::uint8_t>(eng::Clamp01(rgb.y) * 255 + 0.5f);
    p[2] = static_cast<std::uint8_t>(eng::Clamp01(rgb.z) * 255 + 0.5f);
    p[3] = static_cast<std::uint8_t>(eng::Clamp01(a) * 255 + 0.5f);
  }

  eng::Image image_;
  std::vector<bool> filled_ = std::vector<bool>(static_cast<size_t>(image_.width) * static_cast<size_t>(image_.height), false);
};

// Signed distance (roughly, in degrees) to an ellipse of half-axes r around c.
float Ellipse(Vec2 p, Vec2 c, Vec2 r) {
  Vec2 q = (p - c) / r;
  float k = glm::length(q);
  return (k - 1) * std::min(r.x, r.y);
}

// Distance to a thick arc: points on y = c.y + bend·(1 - (dx/half)²) for |dx| ≤ half.
float Arc(Vec2 p, Vec2 c, float half, float bend, float thickness) {
  float dx = eng::Clamp(p.x - c.x, -half, half);
  float t = dx / half;
  Vec2 onArc{c.x + dx, c.y + bend * (1 - t * t)};
  float taper = thickness * (1 - 0.55f * t * t);
  return glm::length(p - onArc) - taper;
}

}  // namespace

eng::Image PaintFace(int width, int height) {
  FacePainter f(width, height);
  const Vec4 blush{1.00f, 0.46f, 0.56f, 0.55f};
  const Vec4 lash{0.20f, 0.10f, 0.14f, 1};
  const Vec4 irisTop{0.30f, 0.14f, 0.26f, 1};
  const Vec4 irisLow{0.62f, 0.36f, 0.62f, 1};
  const Vec4 white{1, 1, 1, 1};
  const Vec4 mouth{0.62f, 0.16f, 0.26f, 1};
  const Vec4 tongue{1.0f, 0.55f, 0.62f, 1};

  for (float side : {-1.0f, 1.0f}) {
    // Blush: a soft oval and three little strokes.
    Vec2 cheek{side * 33.0f, -17.0f};
    f.Fill(cheek, {8.5f, 4.2f}, [cheek](Vec2 p) { return Ellipse(p, cheek, {8.5f, 4.2f}); }, blush, 4.0f);
    for (int k = -1; k <= 1; ++k) {
      Vec2 a = cheek + Vec2(static_cast<float>(k) * 3.2f, 0);
      f.Fill(a, {2, 2}, [a](Vec2 p) {
        Vec2 d = p - a;
        const Vec2 along = glm::normalize(Vec2(0.53f, 0.85f));
        float s = eng::Clamp(glm::dot(d, along), -1.6f, 1.6f);
        return glm::length(d - along * s) - 0.45f;
      }, {1.0f, 0.35f, 0.48f, 0.7f}, 0.5f);
    }

    // Eye: a tall iris darker at the top, a pupil, two highlights, the lash line above.
    Vec2 eye{side * 21.0f, -5.0f};
    Vec2 eyeR{7.2f, 10.0f};
    f.Fill(eye, eyeR, [eye, eyeR](Vec2 p) { return Ellipse(p, eye, eyeR); }, irisLow);
    f.Fill(eye, eyeR, [eye, eyeR](Vec2 p) { return std::max(Ellipse(p, eye, eyeR), (eye.y - 1.0f) - p.y); }, irisTop, 5.0f);
    f.Fill(eye, eyeR, [eye](Vec2 p) { return Ellipse(p, eye + Vec2(0, -1.0f), {3.4f, 5.2f}); }, {0.14f, 0.06f, 0.12f, 1});
    f.Fill(eye, eyeR, [eye, side](Vec2 p) { return Ellipse(p, eye + Vec2(-side * 2.6f, 4.0f), {2.4f, 2.9f}); }, white);
    f.Fill(eye, eyeR, [eye, side](Vec2 p) { return Ellipse(p, eye + Vec2(side * 2.4f, -4.6f), {1.2f, 1.3f}); }, white);
    f.Fill(eye + Vec2(0, 9), {10, 3}, [eye, side](Vec2 p) { return Arc(p, eye + Vec2(side * 0.6f, 8.6f), 8.6f, 1.6f, 1.25f); }, lash);
    // The lash flicks up at the outer corner.
    f.Fill(eye + Vec2(side * 9, 9), {4, 4}, [eye, side](Vec2 p) {
      const Vec2 a = eye + Vec2(side * 7.8f, 8.2f), dir = glm::normalize(Vec2(side * 1.0f, 0.7f));
      float s = eng::Clamp(glm::dot(p - a, dir), 0.0f, 3.2f);
      return glm::length(p - (a + dir * s)) - 0.9f * (1 - s / 4.0f);
    }, lash);
    // Brow: a thin soft arc.
    f.Fill(eye + Vec2(0, 16), {8, 3}, [eye, side](Vec2 p) { return Arc(p, eye + Vec2(side * 0.8f, 15.5f), 6.5f, 1.2f, 0.55f); },
           {0.35f, 0.20f, 0.18f, 0.75f});
  }

  // Nose: a tiny mark.
  f.Fill({0, -15.5f}, {1.1f, 0.7f}, [](Vec2 p) { return Ellipse(p, {0, -15.5f}, {1.1f, 0.7f}); }, {0.85f, 0.45f, 0.42f, 0.55f});
  // An open smile: a flat top and a round bottom, with the tongue showing.
  auto smile = [](Vec2 p) {
    float bowl = Ellipse(p, {0, -26.5f}, {5.6f, 4.6f});
    return std::max(bowl, p.y - (-26.0f));
  };
  f.Fill({0, -28.5f}, {6, 3}, smile, mouth);
  f.Fill({0, -29.5f}, {4, 2}, [smile](Vec2 p) { return std::max(smile(p) + 0.8f, Ellipse(p, {0, -31.0f}, {3.6f, 2.6f})); }, tongue);
  return f.Finish();
}

eng::TextureRef FaceTexture() {
  static eng::TextureRef texture = std::make_shared<eng::Texture>(PaintFace(512, 352), "Face");
  return texture;
}

void AddFaceDecal(RigMeshBuilder& b) {
  // A grid over the face, 3.5 mm over the skin, with the texture spread over its degrees.
  constexpr int kColumns = 20, kRows = 14;
  eng::Mesh grid;
  for (int r = 0; r <= kRows; ++r)
    for (int c = 0; c <= kColumns; ++c) {
      float u = static_cast<float>(c) / kColumns, v = static_cast<float>(r) / kRows;
      float yaw = -kFaceYaw + 2 * kFaceYaw * u;
      float pitch = kFacePitchHigh - (kFacePitchHigh - kFacePitchLow) * v;
      grid.positions.push_back(HeadPoint(yaw, pitch, 0.0035f));
      grid.uvs.push_back({u, v});
    }
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      auto i00 = static_cast<std::uint32_t>(r * (kColumns + 1) + c);
      std::uint32_t i01 = i00 + 1, i10 = i00 + kColumns + 1, i11 = i10 + 1;
      // Rows run down the face and columns to her right: keep the faces facing out.
      grid.indices.insert(grid.indices.end(), {i00, i10, i11, i00, i11, i01});
    }
  grid.RecalculateNormals();
  // Faces must point out of the head; flip the whole grid if the winding came out inward.
  if (glm::dot(grid.normals[static_cast<size_t>(kRows / 2 * (kColumns + 1) + kColumns / 2)], Vec3(0, 0, 1)) < 0) {
    for (size_t t = 0; t + 2 < grid.indices.size(); t += 3) std::swap(grid.indices[t + 1], grid.indices[t + 2]);
    grid.RecalculateNormals();
  }
  b.Add(grid, eng::Mat4(1.0f), [](Vec3) { return Weights::Rigid(Bone::head); }, HeadShape);
}

}  // namespace content::girl
