#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "content/girl/GirlPalette.h"
#include "content/girl/GirlShape.h"
#include "content/girl/GirlWardrobe.h"
#include "eng/render/MeshBuilder.h"

namespace content::girl {

namespace {

using eng::Vec3;
using eng::Vec4;
namespace p = pastel;

float Deg(float d) { return d * eng::kDeg2Rad; }

// A hair cap: a shell over the scalp, open over the face, that hangs down as far as `hem` says.
struct HairCut {
  float inflate = 0.013f;    // shell above the scalp
  float crown = 0.014f;      // extra volume on top
  float faceHalf = 60.0f;    // the face opening spans ±faceHalf degrees of yaw
  std::function<float(float yaw)> fringe = [](float) { return 15.0f; };  // pitch of the fringe's edge
  std::function<float(float yaw)> hem = [](float) { return 1.45f; };     // height of the hem elsewhere
  float flare = 0.035f;      // outward spread per 0.1 m hanging below the head's middle
  float curl = 0.0f;         // how far the last few centimetres turn back in
  int strands = 20;          // ridges around the head
  float strandDepth = 0.0035f;
};

// Hanging hair below the neck follows the chest, so it stays behind the back.
Weights HairSkin(Vec3 q) { return Weights::Blend(Bone::head, Bone::chest, SmoothStep(1.46f, 1.30f, q.y)); }

void AddHairCap(RigMeshBuilder& b, const HairCut& cut) {
  constexpr int kColumns = 56, kRows = 22;
  const Vec3 centre = HeadCenter();
  eng::Mesh grid;
  for (int c = 0; c <= kColumns; ++c) {
    float yaw = -180.0f + 360.0f * static_cast<float>(c) / kColumns;
    // How far down this column goes: the fringe inside the face opening, the hem outside it.
    float open = 1 - SmoothStep(cut.faceHalf - 7, cut.faceHalf + 5, std::abs(yaw));
    float sideEnd = 0, drop = 0;
    const float R = kHeadRadius + cut.inflate;
    float hem = cut.hem(yaw);
    if (hem >= centre.y) sideEnd = std::asin(eng::Clamp((hem - centre.y) / R, -1.0f, 1.0f)) * eng::kRad2Deg;
    else drop = centre.y - hem;
    float endPitch = eng::Lerp(sideEnd, cut.fringe(yaw), open);
    drop *= 1 - open;
    float arc = Deg(90 - endPitch) * R;
    float total = arc + drop;
    for (int r = 0; r <= kRows; ++r) {
      float s = total * static_cast<float>(r) / kRows;
      float ridge = cut.strandDepth * std::sin(Deg(yaw) * static_cast<float>(cut.strands)) * SmoothStep(0.0f, 0.4f, s / total);
      Vec3 q;
      if (s <= arc) {
        float pitch = 90 - (s / R) * eng::kRad2Deg;
        float lift = cut.crown * std::max(0.0f, std::sin(Deg(pitch)));
        q = HeadPoint(yaw, pitch, cut.inflate + lift + ridge);
      } else {
        float down = s - arc;
        Vec3 top = HeadPoint(yaw, endPitch, cut.inflate + ridge);
        Vec3 out = eng::Normalized(Vec3(top.x - centre.x, 0, top.z - centre.z));
        float tip = SmoothStep(drop - 0.05f, drop, down);
        q = top + Vec3(0, -down, 0) + out * (cut.flare * down / 0.1f - cut.curl * tip * tip);
      }
      grid.positions.push_back(q);
      grid.uvs.push_back({static_cast<float>(c) / kColumns, static_cast<float>(r) / kRows});
    }
  }
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r) {
      auto i00 = static_cast<std::uint32_t>(c * (kRows + 1) + r);
      std::uint32_t down = i00 + 1, side = i00 + kRows + 1, both = side + 1;
      if (r > 0) grid.indices.insert(grid.indices.end(), {i00, down, side});  // the first row is the crown's point
      grid.indices.insert(grid.indices.end(), {side, down, both});
    }
  grid.RecalculateNormals();
  // Outward at the back of the head, where every style has hair.
  size_t probe = static_cast<size_t>(0 * (kRows + 1) + kRows / 3);
  if (glm::dot(grid.normals[probe], Vec3(0, 0, -1)) < 0) {
    for (size_t t = 0; t + 2 < grid.indices.size(); t += 3) std::swap(grid.indices[t + 1], grid.indices[t + 2]);
    grid.RecalculateNormals();
  }
  // The seam at the back: one normal for both copies, and the crown's point faces up.
  for (int r = 0; r <= kRows; ++r) {
    auto a = static_cast<size_t>(r), z = static_cast<size_t>(kColumns * (kRows + 1) + r);
    grid.normals[a] = grid.normals[z] = eng::Normalized(grid.normals[a] + grid.normals[z]);
  }
  for (int c = 0; c <= kColumns; ++c) grid.normals[static_cast<size_t>(c * (kRows + 1))] = {0, 1, 0};
  b.Add(grid, eng::Mat4(1.0f), HairSkin);
}

// A lock of hair along `path`: thick in the middle, a point at the end.
void AddLock(RigMeshBuilder& b, const std::vector<Vec3>& path, float base, float middle) {
  b.Add(*Tube(path, [base, middle](float t) { return eng::Lerp(base, middle, SmoothStep(0, 0.35f, t)) * (1 - 0.8f * SmoothStep(0.55f, 1, t)); }, 10, true),
        eng::Mat4(1.0f), HairSkin);
}

SkinRule Rigid(Bone bone) {
  return [bone](Vec3) { return Weights::Rigid(bone); };
}

eng::Mat4 At(Vec3 where, float yawDegrees = 0) {
  return glm::rotate(glm::translate(eng::Mat4(1.0f), where), Deg(yawDegrees), Vec3(0, 1, 0));
}

Wearable Style(std::string name, std::function<void(RigMeshBuilder&)> build, std::vector<Vec4> extras) {
  Wearable w;
  w.name = name;
  w.mesh = [name, build] {
    RigMeshBuilder b;
    build(b);
    return b.Build(name, Channels::None);
  };
  w.materials = [name, extras] {
    std::vector<eng::MaterialRef> out = {TemplateHairMaterial()};
    for (size_t i = 0; i < extras.size(); ++i) out.push_back(Cloth(name + "_" + std::to_string(i + 1), extras[i]));
    return out;
  };
  return w;
}

// Bangs cut in small scallops.
std::function<float(float)> Bangs(float pitch, float depth, float period = 24) {
  return [=](float yaw) { return pitch + depth * std::abs(std::sin(Deg(yaw * 180.0f / period))); };
}

std::vector<Wearable> MakeStyles() {
  std::vector<Wearable> list;

  list.push_back(Style("Hair_Bob", [](RigMeshBuilder& b) {
    HairCut cut;
    cut.faceHalf = 62;
    cut.fringe = Bangs(14, 4);
    cut.hem = [](float yaw) { return 1.44f - 0.014f * Bump(std::abs(yaw), 72, 22) + 0.005f * std::abs(std::sin(Deg(yaw * 9))); };
    cut.flare = 0.018f;
    cut.curl = 0.014f;
    AddHairCap(b, cut);
    b.NextSubMesh();
    // A hair clip over her left ear.
    AddBow(b, At(HeadPoint(-62, 32, 0.02f), -62), 0.022f, Rigid(Bone::head));
  }, {p::kHotPink}));

  list.push_back(Style("Hair_Ponytail", [](RigMeshBuilder& b) {
    HairCut cut;
    cut.faceHalf = 58;
    cut.fringe = [](float yaw) { return 20.0f + 9.0f * SmoothStep(-58, 58, yaw) + 2.5f * std::abs(std::sin(Deg(yaw * 8))); };
    cut.hem = [](float) { return 1.535f; };
    AddHairCap(b, cut);
    AddLock(b, {{0, 1.665f, -0.15f}, {0, 1.64f, -0.225f}, {0, 1.53f, -0.26f}, {0, 1.39f, -0.245f}, {0, 1.27f, -0.215f}},
            0.036f, 0.052f);
    b.NextSubMesh();
    b.Add(*eng::MeshBuilder::Torus(0.036f, 0.012f, 18, 8),
          glm::rotate(glm::translate(eng::Mat4(1.0f), Vec3(0, 1.66f, -0.175f)), Deg(70), Vec3(1, 0, 0)), Rigid(Bone::head));
  }, {p::kPink}));

  list.push_back(Style("Hair_Bun", [](RigMeshBuilder& b) {
    HairCut cut;
    cut.faceHalf = 60;
    cut.fringe = [](float yaw) { return 19.0f + 6.0f * SmoothStep(60, -60, yaw) + 3.0f * std::abs(std::sin(Deg(yaw * 7.5f))); };
    cut.hem = [](float) { return 1.528f; };
    AddHairCap(b, cut);
    b.Add(*eng::MeshBuilder::Sphere(0.072f, 14, 9), glm::translate(eng::Mat4(1.0f), Vec3(0, 1.725f, -0.09f)), HairSkin);
    b.NextSubMesh();
    AddBow(b, glm::rotate(At({0, 1.69f, -0.155f}, 180), Deg(-25), Vec3(1, 0, 0)), 0.038f, Rigid(Bone::head));
  }, {p::kSky}));

  list.push_back(Style("Hair_Long", [](RigMeshBuilder& b) {
    HairCut cut;
    cut.faceHalf = 60;
    cut.fringe = Bangs(15, 5);
    cut.hem = [](float yaw) {
      return eng::Lerp(1.405f, 1.03f, SmoothStep(96, 150, std::abs(yaw))) - 0.02f * std::abs(std::sin(Deg(yaw * 10)));
    };
    cut.flare = 0.045f;
    AddHairCap(b, cut);
    b.NextSubMesh();
    // A headband.
    std::vector<Vec3> band;
    for (int k = -6; k <= 6; ++k) band.push_back(HeadPoint(static_cast<float>(k) * 12.0f, 42, 0.024f));
    b.Add(*Tube(band, [](float) { return 0.009f; }, 8, true), eng::Mat4(1.0f), Rigid(Bone::head));
  }, {p::kMint}));

  list.push_back(Style("Hair_Pixie", [](RigMeshBuilder& b) {
    HairCut cut;
    cut.faceHalf = 64;
    cut.crown = 0.024f;
    cut.fringe = [](float yaw) { return 10.0f + 18.0f * SmoothStep(-64, 64, yaw) + 3.0f * std::abs(std::sin(Deg(yaw * 10))); };
    cut.hem = [](float yaw) { return 1.515f + 0.035f * Bump(std::abs(yaw), 82, 24) + 0.008f * std::abs(std::sin(Deg(yaw * 12))); };
    cut.strands = 26;
    cut.strandDepth = 0.005f;
    AddHairCap(b, cut);
    b.NextSubMesh();
    // Two little stars pinned above her right temple.
    eng::MeshRef ball = eng::MeshBuilder::Sphere(0.011f, 8, 6);
    for (int k = 0; k < 2; ++k) b.Add(*ball, glm::translate(eng::Mat4(1.0f), HeadPoint(38.0f + 12.0f * k, 30.0f + 4.0f * k, 0.022f)), Rigid(Bone::head));
  }, {p::kButter}));

  list.push_back(Style("Hair_Twintails", [](RigMeshBuilder& b) {
    HairCut cut;
    cut.faceHalf = 60;
    cut.fringe = Bangs(15, 4, 20);
    cut.hem = [](float) { return 1.53f; };
    AddHairCap(b, cut);
    for (float side : {-1.0f, 1.0f})
      AddLock(b, {{side * 0.125f, 1.665f, -0.07f}, {side * 0.205f, 1.645f, -0.085f}, {side * 0.255f, 1.53f, -0.11f},
                  {side * 0.26f, 1.39f, -0.13f}, {side * 0.235f, 1.27f, -0.13f}},
              0.032f, 0.047f);
    b.NextSubMesh();
    for (float side : {-1.0f, 1.0f})
      AddBow(b, glm::rotate(At({side * 0.15f, 1.69f, -0.075f}, side * 70), Deg(side * -20), Vec3(0, 0, 1)), 0.03f,
             Rigid(Bone::head));
  }, {p::kHotPink}));

  return list;
}

}  // namespace

const std::vector<Wearable>& HairStyles() {
  static const std::vector<Wearable> list = MakeStyles();
  return list;
}

}  // namespace content::girl
