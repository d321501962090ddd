/*
 * Builds a scene that puts the renderer's features side by side: lit and transparent meshes, a
 * skinned figure with blend shapes, particles, a line, fog and blended cameras. BuildRenderDemo
 * lays the road first, then assembles the figure, its effects and the cameras that follow it, and
 * ends with the interface panel. After that two behaviours drive the scene from game time:
 * FigureAnimation moves the figure, and CameraDirector switches on the second camera. The bone
 * heights and order in FigureMesh must agree with the skeleton assembled in BuildRenderDemo.
 */
#include "RenderDemo.h"

#include <cmath>

#include "UiDemo.h"
#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/render/BlobShadow.h"
#include "eng/render/Camera.h"
#include "eng/render/CameraBrain.h"
#include "eng/render/Light.h"
#include "eng/render/LineRenderer.h"
#include "eng/render/MeshBuilder.h"
#include "eng/render/ParticleSystem.h"
#include "eng/render/Renderer.h"
#include "eng/render/RenderModule.h"
#include "eng/render/SkinnedMeshRenderer.h"
#include "eng/render/VirtualCamera.h"

namespace demos {

namespace {

using eng::GameObject;
using eng::MakeMaterial;
using eng::Material;
using eng::MeshBuilder::Merger;
using eng::Vec3;
using eng::Vec4;

// Tile width is the column spacing across x, tile length the row spacing along z.
constexpr float kTileWidth = 1.2f;
constexpr float kTileLength = 2.0f;
// Height of the walking surface. Tiles are 0.5 thick and centred 0.25 below it, so they span 0 to
// 0.5.
constexpr float kRoadTop = 0.5f;

// Breathes the figure's two blend shapes and sways its spine.
class FigureAnimation : public eng::Behaviour {
 public:
  eng::Ref<eng::SkinnedMeshRenderer> skin;
  eng::Ref<eng::Transform> spine;
  void Update() override {
    if (!skin) return;
    float t = eng::Time::time();
    // Maps the sine's -1 to 1 onto weights 0 to 100. Indices 0 and 1 are Belly and Head, in the
    // order FigureMesh adds them. The different rates, about 2.6 and 3.7 seconds a cycle, keep the
    // two from moving in step.
    skin->SetBlendShapeWeight(0, 50.0f + 50.0f * std::sin(t * 2.4f));
    skin->SetBlendShapeWeight(1, 50.0f + 50.0f * std::sin(t * 1.7f + 1.0f));
    // Swings 12 degrees to either side. The head bone is a child of the spine, so it follows.
    if (spine) spine->SetLocalEulerAngles({0, 0, 12.0f * std::sin(t * 3.0f)});
  }
};

// Hands the view from the chase camera to the side camera after `switchAfter` seconds.
class CameraDirector : public eng::Behaviour {
 public:
  eng::Ref<GameObject> sideCamera;
  float switchAfter = 1.0f;
  void Update() override {
    // Once the camera is active, the activeSelf test stops further calls. The time is game time,
    // not time since this object was made.
    if (sideCamera && !sideCamera->activeSelf() && eng::Time::time() >= switchAfter) sideCamera->SetActive(true);
  }
};

// A figure of about 3,000 vertices on three bones, with "Belly" and "Head" blend shapes.
eng::MeshRef FigureMesh() {
  // The capsule is centred on the origin and 1.6 high, so raising it by half puts the feet at 0
  // and the crown at 1.6.
  eng::MeshRef mesh = eng::MeshBuilder::Capsule(0.38f, 1.6f, 60, 24);
  eng::Mesh& m = *mesh;
  m.name = "Figure";
  const float half = 0.8f;
  for (Vec3& p : m.positions) p.y += half;  // feet at the origin
  // Rest heights of hips, spine and head in mesh space. They must equal the summed local offsets
  // of the skeleton in BuildRenderDemo: 0.35, then 0.35 + 0.6 = 0.95, then 0.95 + 0.45 = 1.4. If
  // they differ, the body is distorted even at rest.
  const float boneY[3] = {0.35f, 0.95f, 1.4f};
  m.bindPoses.clear();
  // The inverse of each bone's rest pose. The bones rest unrotated, so moving down by the bone's
  // height is enough.
  for (float y : boneY) m.bindPoses.push_back(glm::translate(eng::Mat4(1.0f), Vec3(0, -y, 0)));
  m.boneWeights.resize(m.positions.size());
  std::vector<Vec3> belly(m.positions.size()), head(m.positions.size());
  for (size_t i = 0; i < m.positions.size(); ++i) {
    Vec3 p = m.positions[i];
    // Weights fall off with height between neighbouring bones.
    eng::BoneWeight w;
    if (p.y <= boneY[0]) {
      // The second slot has weight 0, so the bone it names has no effect.
      w = {{0, 1, 0, 0}, {1, 0, 0, 0}};
    } else if (p.y <= boneY[1]) {
      // Halfway up, at 0.65, t is 0.3 / 0.6 = 0.5 and hips and spine share the vertex equally. At
      // 0.95 this band and the next both give the spine full weight, so there is no crease, and
      // the two weights sum to 1 throughout.
      float t = (p.y - boneY[0]) / (boneY[1] - boneY[0]);
      w = {{0, 1, 0, 0}, {1 - t, t, 0, 0}};
    } else if (p.y <= boneY[2]) {
      float t = (p.y - boneY[1]) / (boneY[2] - boneY[1]);
      w = {{1, 2, 0, 0}, {1 - t, t, 0, 0}};
    } else {
      w = {{2, 0, 0, 0}, {1, 0, 0, 0}};
    }
    m.boneWeights[i] = w;
    Vec3 radial{p.x, 0, p.z};
    // A bell curve around height 0.8: 1 at the centre and about 0.37 at 0.22 above or below it, so
    // the belly fades out without an edge.
    float bump = std::exp(-std::pow((p.y - 0.8f) / 0.22f, 2.0f));
    // Offsets from the rest position, not positions. Everything swells by 0.9 of its radius, and
    // the +z half gets 0.8 of its depth on top: at full bump a front point at 0.38 moves 0.342 +
    // 0.304 = 0.646, its opposite at the back only 0.342.
    belly[i] = (radial * 0.9f + Vec3(0, 0, std::max(p.z, 0.0f) * 0.8f)) * bump;
    // Ramps from 0 at height 1.25 to 1 at the crown, so the neck joins the widened head smoothly.
    float top = std::clamp((p.y - 1.25f) / 0.35f, 0.0f, 1.0f);
    head[i] = radial * 0.55f * top + Vec3(0, 0.12f * top, 0);
  }
  // The order fixes the indices FigureAnimation uses: Belly is 0, Head is 1.
  m.AddBlendShape("Belly", std::move(belly));
  m.AddBlendShape("Head", std::move(head));
  // Needed because the vertices were raised after the capsule was made.
  m.RecalculateBounds();
  return mesh;
}

// Creates each material and mesh once and shares it among all pieces of its kind, so editing one
// of them changes every piece that uses it. Most pieces hang under the Road object, which stays at
// the origin, so their local positions are also world positions.
void BuildRoad() {
  eng::MaterialRef tiles[4];
  // Reads the first four road colours, so kRoadColors needs at least four entries.
  for (int i = 0; i < 4; ++i) tiles[i] = MakeMaterial({.name = "Road", .color = Vec4(kRoadColors[i], 1), .shading = eng::Shading::Lambert});
  auto rail = MakeMaterial({.name = "Rail", .color = {1.0f, 1.0f, 1.0f, 1}, .shading = eng::Shading::Lambert});
  auto post = MakeMaterial({.name = "Post", .color = {1.0f, 0.62f, 0.45f, 1}});
  auto gateMat = MakeMaterial({.name = "Gate", .color = {0.62f, 0.50f, 1.0f, 1}, .emission = {0.05f, 0.03f, 0.1f}});
  auto glass = MakeMaterial({.name = "Glass", .color = {0.75f, 0.95f, 1.0f, 0.35f}, .blend = eng::BlendMode::Transparent, .rimStrength = 0.8f});

  // The 0.96 leaves seams between tiles, 0.048 across and 0.08 along the road. The rails keep the
  // full length and join up.
  eng::MeshRef tile = eng::MeshBuilder::Box({kTileWidth * 0.96f, 0.5f, kTileLength * 0.96f});
  eng::MeshRef railMesh = eng::MeshBuilder::RoundedBox({0.25f, 0.3f, kTileLength}, 0.08f, 2);
  eng::MeshRef postMesh = eng::MeshBuilder::Cylinder(0.08f, 1.0f, 12);
  eng::MeshRef ball = eng::MeshBuilder::Sphere(0.18f, 16, 10);
  eng::MeshRef ring = eng::MeshBuilder::Torus(1.5f, 0.14f, 40, 10);
  eng::MeshRef cone = eng::MeshBuilder::Cone(0.3f, 0.7f, 16);
  eng::MeshRef pane = eng::MeshBuilder::Box({kTileWidth * kRoadColumns, 1.6f, 0.08f});

  GameObject* road = GameObject::Create("Road");
  // Centre of the first column, chosen so the road is symmetric about x = 0; five columns would
  // give -2.4.
  const float left = -kTileWidth * (kRoadColumns - 1) * 0.5f;
  for (int row = 0; row < kRoadRows; ++row) {
    float z = static_cast<float>(row) * kTileLength;
    for (int col = 0; col < kRoadColumns; ++col) {
      GameObject* t = GameObject::Create("Tile", &road->transform());
      t->transform().SetLocalPosition({left + static_cast<float>(col) * kTileWidth, kRoadTop - 0.25f, z});
      auto* r = t->AddComponent<eng::MeshRenderer>();
      r->mesh = tile;
      // Shifts the colours by one per row, which makes diagonal stripes; tiles that share an edge
      // differ.
      r->materials = {tiles[(row + col) % 4]};
    }
    for (float side : {-1.0f, 1.0f}) {
      GameObject* g = GameObject::Create("Rail", &road->transform());
      g->transform().SetLocalPosition({side * (kTileWidth * kRoadColumns * 0.5f + 0.15f), kRoadTop + 0.1f, z});
      auto* r = g->AddComponent<eng::MeshRenderer>();
      r->mesh = railMesh;
      r->materials = {rail};
      // A post on every third row, 6 units apart. It starts 0.2 above the road, just inside the
      // rail, whose top is at 0.25.
      if (row % 3 == 0) {
        GameObject* p = GameObject::Create("Post", &road->transform());
        p->transform().SetLocalPosition({side * (kTileWidth * kRoadColumns * 0.5f + 0.15f), kRoadTop + 0.7f, z});
        auto* pr = p->AddComponent<eng::MeshRenderer>();
        pr->mesh = postMesh;
        pr->materials = {post};
        GameObject* b = GameObject::Create("Knob", &p->transform());
        // Relative to the post, whose top is at 0.5, so the ball sits on its tip.
        b->transform().SetLocalPosition({0, 0.55f, 0});
        auto* br = b->AddComponent<eng::MeshRenderer>();
        br->mesh = ball;
        br->materials = {gateMat};
      }
    }
    if (row % 10 == 6) {
      GameObject* g = GameObject::Create("Gate", &road->transform());
      g->transform().SetLocalPosition({0, kRoadTop, z});
      g->transform().SetLocalEulerAngles({0, 90, 0});
      auto* r = g->AddComponent<eng::MeshRenderer>();
      r->mesh = ring;
      r->materials = {gateMat};
      g->transform().SetLocalRotation(eng::QuatFromEuler({90, 0, 0}));
    }
    // Rows 3, 13, 23 and so on, with the cones 1.8 apart starting from the first column.
    if (row % 10 == 3) {
      for (int k = 0; k < 3; ++k) {
        GameObject* c = GameObject::Create("Cone", &road->transform());
        c->transform().SetLocalPosition({left + static_cast<float>(k) * kTileWidth * 1.5f, kRoadTop + 0.35f, z});
        auto* r = c->AddComponent<eng::MeshRenderer>();
        r->mesh = cone;
        r->materials = {post};
      }
    }
    // Rows 9, 23, 37 and so on. Row 23 also gets cones; gates stand on even rows and never share
    // one with the glass.
    if (row % 14 == 9) {
      GameObject* g = GameObject::Create("GlassWall", &road->transform());
      g->transform().SetLocalPosition({0, kRoadTop + 0.8f, z});
      auto* r = g->AddComponent<eng::MeshRenderer>();
      r->mesh = pane;
      r->materials = {glass};
    }
  }

  // The water: one wide plane below the road, and a merged pier of stacked pieces.
  GameObject* water = GameObject::Create("Water");
  // Reaches from z = -140 to 260 and 200 to either side, so its edges lie beyond the fog's end as
  // seen from the demo's cameras.
  water->transform().SetPosition({0, -0.6f, 60});
  auto* wr = water->AddComponent<eng::MeshRenderer>();
  wr->mesh = eng::MeshBuilder::Plane({400, 400}, 8);
  wr->materials = {MakeMaterial({.name = "Water", .color = Vec4(kWaterColor, 1), .emission = {0.02f, 0.06f, 0.1f}, .shading = eng::Shading::Lambert, .rimStrength = 0.2f})};

  // Bakes five overlapping cylinders into one mesh, each 0.1 lower and 0.03 narrower than the
  // last, with radii from 0.35 down to 0.23. Their shades are vertex colours, which is why the
  // material is plain white.
  Merger pier;
  for (int i = 0; i < 5; ++i) {
    eng::Mat4 m = glm::translate(eng::Mat4(1.0f), Vec3(0, -0.3f - 0.1f * static_cast<float>(i), 0));
    pier.Add(*eng::MeshBuilder::Cylinder(0.35f - 0.03f * static_cast<float>(i), 0.3f, 16), m, Vec4(1.0f, 0.9f - 0.05f * static_cast<float>(i), 0.8f, 1));
  }
  eng::MeshRef pierMesh = pier.Build();
  auto pierMat = MakeMaterial({.name = "Pier", .color = {1, 1, 1, 1}, .shading = eng::Shading::Lambert});
  // The 24 pairs are 6 units apart and cover 72 rows. The count does not follow kRoadRows, so
  // change both together.
  for (int i = 0; i < 24; ++i) {
    for (float side : {-1.0f, 1.0f}) {
      GameObject* p = GameObject::Create("Pier", &road->transform());
      // Set in under the outer tiles. The stack spans about -0.75 to -0.05, from below the water
      // at -0.6 to just under the tiles.
      p->transform().SetLocalPosition({side * (kTileWidth * kRoadColumns * 0.5f - 0.3f), 0.1f, static_cast<float>(i) * kTileLength * 3});
      auto* r = p->AddComponent<eng::MeshRenderer>();
      r->mesh = pierMesh;
      r->materials = {pierMat};
    }
  }
}

}  // namespace

void BuildRenderDemo(eng::Scene& scene) {
  // These settings belong to the render module, not to the scene.
  eng::RenderSettings& look = eng::RenderModule::Get().settings;
  look.fogStart = 30.0f;
  look.fogEnd = 110.0f;

  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<eng::Light>();

  BuildRoad();

  // The figure: skeleton, skinned body, shadow, sparkles above it.
  GameObject* figure = GameObject::Create("Figure");
  // The mesh has its origin at the feet, so placing it at kRoadTop stands it on the road.
  figure->transform().SetPosition({0, kRoadTop, 6});
  GameObject* hips = GameObject::Create("Hips", &figure->transform());
  hips->transform().SetLocalPosition({0, 0.35f, 0});
  GameObject* spine = GameObject::Create("Spine", &hips->transform());
  spine->transform().SetLocalPosition({0, 0.6f, 0});
  GameObject* head = GameObject::Create("Head", &spine->transform());
  head->transform().SetLocalPosition({0, 0.45f, 0});
  GameObject* body = GameObject::Create("Body", &figure->transform());
  auto* skin = body->AddComponent<eng::SkinnedMeshRenderer>();
  skin->sharedMesh = FigureMesh();
  // The order must match the bone indices in FigureMesh's weights and bind poses: 0 hips, 1 spine,
  // 2 head.
  skin->bones = {&hips->transform(), &spine->transform(), &head->transform()};
  skin->rootBone = &figure->transform();
  skin->materials = {MakeMaterial({.name = "Skin", .color = {1.0f, 0.80f, 0.70f, 1}, .rimStrength = 0.5f})};
  auto* shadow = figure->AddComponent<eng::BlobShadow>();
  shadow->radius = 0.6f;
  shadow->opacity = 0.45f;
  auto* anim = figure->AddComponent<FigureAnimation>();
  anim->skin = skin;
  anim->spine = &spine->transform();

  GameObject* sparks = GameObject::Create("Sparks", &figure->transform());
  sparks->transform().SetLocalPosition({0, 2.0f, 0});
  auto* ps = sparks->AddComponent<eng::ParticleSystem>();
  ps->startColor = kSparkColor;
  // At 40 a second and 1.2 seconds of life, about 48 sparks are alive once the opening burst of 30
  // has faded.
  ps->rateOverTime = 40;
  ps->bursts = {{0.0f, 30}};
  ps->startSpeed = 2.5f;
  ps->startSpeedRandom = 1.0f;
  ps->startSize = 0.35f;
  ps->startLifetime = 1.2f;
  ps->spreadAngle = 35;
  ps->gravityModifier = 0.25f;
  ps->endSizeScale = 0.4f;
  ps->endAlpha = 0.6f;

  GameObject* lineObject = GameObject::Create("Line");
  auto* line = lineObject->AddComponent<eng::LineRenderer>();
  // Starts at the figure and runs 12 units ahead, held 0.25 above the road so the tiles don't hide
  // it.
  line->SetPosition(0, {0.0f, kRoadTop + 0.25f, 6.0f});
  line->SetPosition(1, {-1.8f, kRoadTop + 0.25f, 18.0f});
  line->startWidth = line->endWidth = 0.12f;
  line->startColor = {1.0f, 0.85f, 0.2f, 1};
  line->endColor = {1.0f, 0.55f, 0.1f, 1};

  // Cameras: the lens with its brain, a chase camera, and a side camera switched on later.
  GameObject* main = GameObject::Create("Main Camera");
  main->tag = "MainCamera";
  // Lies past the fog's end at 110, so distant pieces are lost in fog before the clip plane can
  // cut them off.
  main->AddComponent<eng::Camera>()->farClipPlane = 200;
  main->AddComponent<eng::CameraBrain>();

  GameObject* chase = GameObject::Create("Chase Camera");
  auto* chaseCam = chase->AddComponent<eng::VirtualCamera>();
  chaseCam->follow = &figure->transform();
  // With the figure at z = 6 this puts the camera at height 3.7 and z = 0.5, looking at a point 4
  // units ahead of the figure.
  chaseCam->followOffset = {0, 3.2f, -5.5f};
  chaseCam->lookAt = &figure->transform();
  chaseCam->lookAtOffset = {0, 1.2f, 4.0f};

  GameObject* side = GameObject::Create("Side Camera");
  auto* sideCam = side->AddComponent<eng::VirtualCamera>();
  sideCam->priority = 20;
  sideCam->follow = &figure->transform();
  sideCam->followOffset = {2.6f, 3.4f, -4.6f};
  sideCam->lookAt = &figure->transform();
  sideCam->lookAtOffset = {-0.4f, 0.9f, 3.5f};
  sideCam->fieldOfView = 55;
  // Starts inactive so the chase camera has the view first; CameraDirector switches it on.
  side->SetActive(false);

  auto* director = GameObject::Create("Director")->AddComponent<CameraDirector>();
  director->sideCamera = side;

  BuildUiDemoPanel(scene);
}

}  // namespace demos
