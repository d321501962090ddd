// The girls demo: a line-up on pastel steps of girls with different records (weights, bottom and
// chest sizes, every outfit and hair style, the three skins and hair colours), each playing a
// motion of the girls' animator, some with roller skates or the umbrella.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "eng/anim/Animator.h"
#include "appearance/GirlFriendAppearance.h"
#include "appearance/Tester.h"
#include "content/Content.h"
#include "content/DataLoader.h"
#include "content/girl/GirlContent.h"
#include "content/girl/GirlIcons.h"
#include "content/girl/GirlPalette.h"
#include "core/GameManager.h"
#include "demos/Demos.h"
#include "eng/core/GameObject.h"
#include "eng/render/Camera.h"
#include "eng/render/Light.h"
#include "eng/render/MeshBuilder.h"
#include "eng/render/Renderer.h"
#include "eng/render/RenderModule.h"
#include "eng/resources/Resources.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/UiModule.h"
#include "progress/Helper.h"

namespace demos {

namespace {

using eng::GameObject;
using eng::Vec3;
using eng::Vec4;

// The store with the shop's lists, and the flow manager with its colour tables.
Helper* BuildStoreAndFlow() {
  auto* helper = GameObject::Create("Helper")->AddComponent<Helper>();
  content::ApplyProgressData(*helper);
  GameObject* flow = GameObject::Create("GameManager");
  flow->SetActive(false);
  auto* gm = flow->AddComponent<GameManager>();
  gm->helper = helper;
  content::ApplyGameTunables(*gm);
  content::girl::ApplyGirlColours(*gm);
  flow->SetActive(true);
  return helper;
}

enum class Extra { None, Skates, Umbrella, Golf, Guitar, Saxophone, Violin, Glass };

struct Girl {
  GirlBodyInformation look;
  const char* motion;  // an animator bool, or "" to stand
  float turn;          // degrees away from facing the camera
  Extra extra = Extra::None;
};

GirlBodyInformation Look(int dress, int hair, int skin, int hairColour, float weight, float butt, float chest) {
  return {.GirlDressIndex = dress, .GirlHairIndex = hair, .GirlButtSize = butt, .GirlChestSize = chest,
          .GirlFriendWeight = weight, .GirlSkinIndex = skin, .GirlHairColorIndex = hairColour};
}

// Rows from the front: weight 0 / 50 / 100; bottom 0 / 50 / 80 seen from the side; chest
// 0 / 50 / 80; the rest of the wardrobe with skates, the umbrella and a prop.
const std::vector<std::vector<Girl>> kRows = {
    {{Look(0, 0, 1, 0, 0, 0, 0), "", 0}, {Look(0, 0, 1, 0, 50, 0, 0), "", 0}, {Look(0, 0, 1, 0, 100, 0, 0), "", 0}},
    {{Look(4, 1, 0, 1, 0, 0, 0), "", 80}, {Look(4, 1, 1, 1, 0, 50, 0), "", 80}, {Look(4, 1, 2, 1, 0, 80, 0), "", 80}},
    {{Look(1, 2, 2, 2, 0, 0, 0), "Win", -45}, {Look(5, 3, 0, 2, 0, 0, 50), "", -45}, {Look(3, 4, 1, 2, 20, 30, 80), "", -45}},
    {{Look(2, 5, 2, 0, 30, 50, 50), "Patin", 20, Extra::Skates},
     {Look(-1, 3, 0, 1, 10, 80, 50), "UmbrellaDown", 0, Extra::Umbrella},
     {Look(0, 4, 1, 2, 60, 20, 20), "Walk", 0, Extra::Golf}},
};

constexpr float kColumnSpacing = 1.0f;
constexpr float kRowDepth = 1.1f;
constexpr float kStepHeight = 0.95f;

// Puts each girl's record on once the managers are there, then starts her motion.
class Showcase : public eng::Behaviour {
 public:
  eng::Ref<GirlFriendAppearance> girl;
  Girl setup;
  void Start() override {
    if (!girl) return;
    girl->SetUpGirl(setup.look);
    if (setup.motion[0] && girl->_anim) girl->_anim->SetBool(setup.motion, true);
    if (setup.extra == Extra::Skates) {
      girl->WearShose(eng::Resources::Load(content::girl::kPatinShosePrefab));
      // On skates she rides 0.15 higher, as the runner lifts her.
      girl->transform().SetPosition(girl->transform().position() + Vec3(0, 0.15f, 0));
    }
    if (setup.extra == Extra::Umbrella) girl->WearShose(eng::Resources::Load(content::girl::kUmbrellaPrefab));
    if (setup.extra == Extra::Golf && girl->GolfStick) girl->GolfStick->SetActive(true);
    if (setup.extra == Extra::Guitar && girl->Giutar) girl->Giutar->SetActive(true);
    if (setup.extra == Extra::Saxophone && girl->Saxophone) girl->Saxophone->SetActive(true);
    if (setup.extra == Extra::Violin && girl->Violon && girl->ViolonStick) {
      girl->Violon->SetActive(true);
      girl->ViolonStick->SetActive(true);
    }
    if (setup.extra == Extra::Glass && girl->Glass) girl->Glass->SetActive(true);
  }
};

void BuildSteps(bool withSteps = true) {
  auto top = eng::MakeMaterial({.name = "Step", .color = {1.0f, 0.93f, 0.97f, 1}, .shading = eng::Shading::Lambert});
  const Vec4 fronts[4] = {{1.0f, 0.72f, 0.82f, 1}, {0.74f, 0.86f, 1.0f, 1}, {1.0f, 0.92f, 0.66f, 1}, {0.74f, 0.95f, 0.82f, 1}};
  for (int r = 0; withSteps && r < static_cast<int>(kRows.size()); ++r) {
    GameObject* step = GameObject::Create("Step");
    float height = kStepHeight * static_cast<float>(r) + 0.3f;
    step->transform().SetPosition({0, height * 0.5f - 0.3f, -kRowDepth * static_cast<float>(r) - 0.2f});
    auto* mr = step->AddComponent<eng::MeshRenderer>();
    mr->mesh = eng::MeshBuilder::RoundedBox({kColumnSpacing * 3.4f, height, kRowDepth * (static_cast<float>(r) == 0 ? 1.6f : 1.0f) + 0.4f}, 0.06f, 2);
    mr->materials = {eng::MakeMaterial({.name = "StepFront", .color = fronts[r % 4], .shading = eng::Shading::Lambert})};
  }
  GameObject* floor = GameObject::Create("Floor");
  floor->transform().SetPosition({0, withSteps ? -0.3f : 0.0f, 2});
  auto* fr = floor->AddComponent<eng::MeshRenderer>();
  fr->mesh = eng::MeshBuilder::Plane({40, 40});
  fr->materials = {top};
}

// The shop's icons of every outfit and hair style in two rows across the sky.
void BuildIconStrip(eng::Scene& scene, const ShopData& shop) {
  namespace ui = eng::ui;
  content::girl::PaintShopIcons(*ui::UiModule::Get().spriteAtlas(), shop);
  GameObject* canvasObject = GameObject::CreateIn(scene, "Icons");
  canvasObject->AddComponent<ui::Canvas>();
  ui::RectTransform* top = &ui::RequireRect(*canvasObject);
  int row = 0;
  for (const ItemList* list : {&shop.ClotherList, &shop.HairList}) {
    const float count = static_cast<float>(list->Items.size());
    for (size_t i = 0; i < list->Items.size(); ++i) {
      ui::RectTransform* rt = ui::CreateUiObject(list->Items[i].IconItem, top);
      rt->SetAnchors({0.5f, 1}, {0.5f, 1});
      rt->SetSizeDelta({124, 124});
      rt->SetAnchoredPosition({(static_cast<float>(i) - (count - 1) / 2) * 150, -72.0f - 128.0f * static_cast<float>(row)});
      auto* image = rt->gameObject().AddComponent<ui::Image>();
      image->sprite = ui::UiModule::Get().spriteAtlas()->Find(list->Items[i].IconItem);
    }
    ++row;
  }
}

void BuildGirlsDemo(eng::Scene& scene) {
  content::RegisterAll();
  eng::RenderSettings& look = eng::RenderModule::Get().settings;
  look.fogStart = 40;
  look.fogEnd = 140;

  Helper* helper = BuildStoreAndFlow();
  BuildIconStrip(scene, helper->Data);

  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({40, 160, 0});
  sun->AddComponent<eng::Light>()->intensity = 0.7f;

  BuildSteps();
  for (int r = 0; r < static_cast<int>(kRows.size()); ++r) {
    const auto& row = kRows[static_cast<size_t>(r)];
    for (int c = 0; c < static_cast<int>(row.size()); ++c) {
      const Girl& g = row[static_cast<size_t>(c)];
      GameObject* root = GameObject::Create("Girl");
      root->SetActive(false);
      // The camera looks back along -z, so her -x is the picture's right: the columns read
      // left to right.
      root->transform().SetPosition({kColumnSpacing * (1 - static_cast<float>(c)), kStepHeight * static_cast<float>(r),
                                     -kRowDepth * static_cast<float>(r)});
      root->transform().SetEulerAngles({0, g.turn, 0});
      auto* girl = content::girl::AddGirl<GirlFriendAppearance>(*root);
      auto* show = root->AddComponent<Showcase>();
      show->girl = girl;
      show->setup = g;
      root->SetActive(true);
    }
  }

  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->fieldOfView = 43;
  cam->transform().SetPosition({0, 5.3f, 7.6f});
  cam->transform().LookAt(Vec3(0, 2.62f, -1.7f));
}

// A close look at one record from the front, the side and the back; GLOW_GIRL="dress hair skin
// colour weight bottom chest motion" picks it.
void BuildGirlCloseUp(eng::Scene&) {
  content::RegisterAll();
  BuildStoreAndFlow();
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({40, 160, 0});
  sun->AddComponent<eng::Light>()->intensity = 0.7f;
  BuildSteps(/*withSteps=*/false);
  int d = 0, h = 0, sk = 1, hc = 0;
  float w = 0, b = 0, ch = 0;
  char motion[32] = "", extra[32] = "";
  if (const char* env = std::getenv("GLOW_GIRL"))
    std::sscanf(env, "%d %d %d %d %f %f %f %31s %31s", &d, &h, &sk, &hc, &w, &b, &ch, motion, extra);
  if (std::string(motion) == "-") motion[0] = 0;
  const std::string extras[] = {"", "skates", "umbrella", "golf", "guitar", "saxophone", "violin", "glass"};
  Extra wear = Extra::None;
  for (int i = 0; i < 8; ++i)
    if (extras[i] == extra) wear = static_cast<Extra>(i);
  static std::string kept;
  kept = motion;
  const float turns[3] = {0, 90, 180};
  for (int c = 0; c < 3; ++c) {
    GameObject* root = GameObject::Create("Girl");
    root->SetActive(false);
    root->transform().SetPosition({0.72f * (1.0f - static_cast<float>(c)), 0, 0});
    root->transform().SetEulerAngles({0, turns[c], 0});
    auto* girl = content::girl::AddGirl<GirlFriendAppearance>(*root);
    auto* show = root->AddComponent<Showcase>();
    show->girl = girl;
    show->setup = {Look(d, h, sk, hc, w, b, ch), kept.c_str(), 0, wear};
    root->SetActive(true);
  }
  // The stitching bench, on a girl of its own behind the three.
  GameObject* benchGirl = GameObject::Create("BenchGirl");
  benchGirl->transform().SetPosition({0.36f, 0, -2.4f});
  auto* benchLook = content::girl::AddGirl<GirlFriendAppearance>(*benchGirl);
  auto* bench = GameObject::Create("Bench")->AddComponent<Tester>();
  bench->avatar = benchLook->avatar;

  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<eng::Camera>()->fieldOfView = 30;
  cam->transform().SetPosition({0, 1.6f, 7.6f});
  cam->transform().LookAt(Vec3(0, 0.9f, 0));
  float cx, cy, cz, tx, ty, tz, fov;
  if (const char* view = std::getenv("GLOW_GIRL_CAMERA");
      view && std::sscanf(view, "%f %f %f %f %f %f %f", &cx, &cy, &cz, &tx, &ty, &tz, &fov) == 7) {
    cam->GetComponent<eng::Camera>()->fieldOfView = fov;
    cam->transform().SetPosition({cx, cy, cz});
    cam->transform().LookAt(Vec3(tx, ty, tz));
  }
  if (std::getenv("GLOW_RUNNER_VIEW")) {
    // Where the runner's camera sits: behind and above her.
    cam->GetComponent<eng::Camera>()->fieldOfView = 60;
    cam->transform().SetPosition({0.72f, 3.2f, -5.5f});
    cam->transform().LookAt(Vec3(0.72f, 1.2f, 4.0f));
  }
}

const DemoRegistration kRegistration("girls", BuildGirlsDemo);
const DemoRegistration kCloseUp("girl", BuildGirlCloseUp);

}  // namespace

}  // namespace demos
