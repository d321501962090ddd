/*
 * Builds the start-up screen in code: a pastel sky with drifting bubbles, a pulsing title and a
 * loading bar, all on one canvas. A registered builder does the work when the scene is made. It
 * first paints a few small named sprites into the shared UI atlas, then lays out the pieces that
 * refer to them by name. The bar's image and the version label are handed to a Loading component
 * on the canvas root, and last come the managers that outlive this screen. The fast start switch
 * is read while the bar is built, so it has to be set before the scene is.
 */
#include "content/scenes/SplashScene.h"

#include <cmath>
#include <random>
#include <string>

#include "content/scenes/LastingManagers.h"
#include "content/ui/UiKit.h"
#include "core/Loading.h"
#include "eng/core/GameObject.h"
#include "eng/core/Scene.h"
#include "eng/tween/Tween.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/SpritePaint.h"
#include "eng/ui/Text.h"
#include "eng/ui/UiModule.h"
#include "ui/FloatingBubbles.h"

namespace content {

namespace {

namespace eui = eng::ui;
namespace paint = eng::ui::paint;
using eng::Vec2;
using eng::Vec4;

bool gFastStart = false;
constexpr float kFastStartSeconds = 1.0f;
constexpr int kBuildNumber = 1;

// The road's pastels: candy pink into lilac into sky, a grape ink for small text.
constexpr Vec4 kTop{1.00f, 0.80f, 0.88f, 1};
constexpr Vec4 kMiddle{0.88f, 0.80f, 1.00f, 1};
constexpr Vec4 kBottom{0.76f, 0.90f, 1.00f, 1};
constexpr Vec4 kWhite{1, 1, 1, 1};
constexpr Vec4 kRose{0.98f, 0.40f, 0.62f, 1};
constexpr Vec4 kInk{0.30f, 0.16f, 0.36f, 1};

constexpr const char* kSky = "SplashSky";
constexpr const char* kBubble = "SplashBubble";
constexpr const char* kPill = "SplashPill";
constexpr const char* kFill = "SplashBarFill";  // the bar's own shape, so filling cuts it cleanly
constexpr int kFillWidth = 716, kFillHeight = 48;
constexpr const char* kHeart = "SplashHeart";

// Does not clamp t: 0 gives a, 1 gives b, and callers keep it in between.
Vec4 Mix(Vec4 a, Vec4 b, float t) { return a + (b - a) * t; }

void PaintSprites() {
  eui::SpriteAtlas& atlas = *eui::UiModule::Get().spriteAtlas();
  // The sky is painted first and stands for the whole set: once the atlas holds it, a second build
  // of the scene paints nothing. A new sprite belongs below this check with the others.
  if (atlas.Contains(kSky)) return;
  // Small sprites only: the first frame paints them, so they must cost next to nothing.
  atlas.Paint(kSky, 4, 128, [](eng::Image& img, eui::IntRect r) {
    for (int y = 0; y < r.height; ++y) {
      // Runs from exactly 0 on the first row to 1 on the last, so a height of 1 would divide by
      // zero. Each half of t is stretched to a full blend: 0.25 is midway from kTop to kMiddle,
      // 0.75 midway from kMiddle to kBottom.
      const float t = float(y) / float(r.height - 1);
      const Vec4 c = t < 0.5f ? Mix(kTop, kMiddle, t * 2) : Mix(kMiddle, kBottom, t * 2 - 1);
      for (int x = 0; x < r.width; ++x) paint::BlendPixel(img, r.x + x, r.y + y, c, 1);
    }
  });
  atlas.Paint(kBubble, 64, 64, [](eng::Image& img, eui::IntRect r) {
    // A soft disc: solid in the middle, fading out to the rim.
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < r.width; ++x) {
        // Pixel centres mapped to -1..1; in a 64 wide sprite the first column lands at about -0.98
        // and the last at 0.98.
        const float dx = (float(x) + 0.5f) / float(r.width) * 2 - 1, dy = (float(y) + 0.5f) / float(r.height) * 2 - 1;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Full strength out to d = 0.6, half at 0.8, nothing at the rim.
        if (d < 1) paint::BlendPixel(img, r.x + x, r.y + y, kWhite, std::min(1.0f, (1 - d) * 2.5f));
      }
  });
  // Borders of 31 on a 64 sprite leave a 2 pixel middle to stretch, so the round ends keep their
  // shape when sliced.
  atlas.Paint(kPill, 64, 64, [](eng::Image& i, eui::IntRect r) { paint::RoundedRect(i, r, 31, kWhite); }, {31, 31, 31, 31});
  atlas.Paint(kFill, kFillWidth, kFillHeight, [](eng::Image& i, eui::IntRect r) { paint::RoundedRect(i, r, kFillHeight / 2, kWhite); });
  atlas.Paint(kHeart, 96, 96, [](eng::Image& i, eui::IntRect r) { paint::Heart(i, r, kWhite); });
}

using ui::AddLabel;
using ui::AddPlainImage;
using ui::Place;
using ui::Stretch;

void Backdrop(eui::RectTransform* root) {
  eui::RectTransform* sky = Stretch(root, "Sky");
  AddPlainImage(sky, kSky, kWhite);

  // Bubbles drifting up at their own pace; the same layout at every start, drawn from a
  // generator of its own so the game's seeded draws stay as they were.
  auto* drift = sky->gameObject().AddComponent<FloatingBubbles>();
  // The fixed seed makes the layout repeat. Every call of range advances it, so adding, dropping
  // or reordering a draw changes the bubbles after it as well.
  std::minstd_rand draw(20260);
  auto range = [&draw](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(draw); };
  for (int i = 0; i < 14; ++i) {
    const float size = range(60.0f, 230.0f);
    const float x = range(-520.0f, 520.0f);
    eui::RectTransform* b = Place(sky, "Bubble", {0.5f, 0.5f}, {x, range(-1100.0f, 1100.0f)}, {size, size});
    // Bubbles 0, 5 and 10 are hearts, the rest discs.
    AddPlainImage(b, i % 5 == 0 ? kHeart : kBubble, {1, 1, 1, range(0.18f, 0.42f)});
    // A 60 wide bubble gets speed 130, a 230 wide one about 56.
    drift->bubbles.push_back({.rect = b,
                              .speed = 30 + 6000 / size,  // small ones hurry
                              .sway = range(15.0f, 45.0f),
                              .period = range(4.0f, 8.0f),
                              .phase = range(0.0f, 1.0f),
                              .baseX = x});
  }
}

void Title(eui::RectTransform* root) {
  eui::RectTransform* title = Place(root, "Title", {0.5f, 0.5f}, {0, 260}, {1000, 420});
  eui::RectTransform* heart = Place(title, "Heart", {0.5f, 0.5f}, {0, 190}, {120, 120});
  AddPlainImage(heart, kHeart, kRose);
  // A soft rose shadow under white letters.
  AddLabel(Place(title, "Shadow", {0.5f, 0.5f}, {8, -14}, {1000, 240}), "Glow Run", 170, {0.98f, 0.40f, 0.62f, 0.55f});
  AddLabel(Place(title, "Words", {0.5f, 0.5f}, {0, 0}, {1000, 240}), "Glow Run", 170, kWhite);
  AddLabel(Place(title, "Tagline", {0.5f, 0.5f}, {0, -170}, {900, 80}), "run, glow and shine", 52, kInk);
  // The scale sits on the parent, so heart, shadow, words and tagline swell together.
  eng::Tweens::Scale(title->transform(), 1.04f, 1.6f).SetLoops(-1, eng::LoopType::Yoyo).SetEase(eng::Ease::InOutSine).SetUpdate(true).SetTarget(&title->transform());
}

Loading* Bar(eui::RectTransform* root) {
  eui::RectTransform* box = Place(root, "Loading Bar", {0.5f, 0.0f}, {0, 420}, {760, 170});
  AddLabel(Place(box, "Label", {0.5f, 0.5f}, {0, 56}, {760, 70}), "Loading...", 48, kInk);
  eui::RectTransform* back = Place(box, "Back", {0.5f, 0.5f}, {0, -30}, {740, 70});
  AddPlainImage(back, kPill, {1, 1, 1, 0.75f}, eui::ImageType::Sliced);
  // Leaves a rim of the pill showing: 12 at each end, 11 above and below.
  eui::RectTransform* fillBox = Place(back, "Fill", {0.5f, 0.5f}, {0, 0}, {kFillWidth, kFillHeight});
  eui::Image* fill = AddPlainImage(fillBox, kFill, kRose, eui::ImageType::Filled);
  fill->fillMethod = eui::FillMethod::Horizontal;
  fill->SetFillAmount(0);

  eui::RectTransform* version = Place(root, "Version", {1, 0}, {-30, 30}, {700, 50});
  // Puts the box's own corner at the offset from the screen corner; about its centre, the 700 wide
  // box would reach past the right edge.
  version->SetPivot({1, 0});
  eui::Text* verText = AddLabel(version, "", 30, {kInk.x, kInk.y, kInk.z, 0.6f}, eui::TextAnchor::MiddleRight);

  // The sound clip hand-over looks for this component and takes its absence to mean the game scene
  // is already coming.
  auto* loading = root->gameObject().AddComponent<Loading>();
  loading->sliderBar = fill;
  loading->verText = verText;
  loading->buildNumber = kBuildNumber;
  // Zero when fast start is off.
  loading->fastStartSeconds = gFastStart ? kFastStartSeconds : 0;
  return loading;
}

}  // namespace

void SetFastStart(bool on) { gFastStart = on; }

void BuildSplashScene(eng::Scene&) {
  PaintSprites();
  eng::GameObject* canvasObject = eng::GameObject::Create("Splash Canvas");
  canvasObject->AddComponent<eui::Canvas>()->sortingOrder = 0;
  eui::RectTransform* root = &eui::RequireRect(*canvasObject);
  Backdrop(root);
  Title(root);
  Bar(root);
  BuildLastingManagers();
}

void RegisterSplashScene() { eng::SceneManager::RegisterBuilder(kSplashScene, BuildSplashScene); }

}  // namespace content
