/*
 * Builds the base's screen pieces in code and hands their parts to the objects that drive them:
 * the spots, the man, the UI manager and the base manager. The sprites are painted into the shared
 * atlas first, because the later steps look them up by name. Labels, the offer button, the
 * joystick and its hint share one canvas, and the option panel has a second one sorted above it.
 * Several pieces start hidden and are left for their new owners to show.
 */
#include "content/base/BaseUi.h"

#include <string>

#include "base/BaseManager.h"
#include "base/ManController.h"
#include "base/SpeenCoinModul.h"
#include "content/base/BaseSpots.h"
#include "content/base/ScreenFollow.h"
#include "content/ui/UiKit.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/EventSystem.h"
#include "eng/ui/FloatingJoystick.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/SpritePaint.h"
#include "eng/ui/Text.h"
#include "eng/ui/UiModule.h"
#include "eng/ui/UiTweens.h"
#include "eng/tween/Tween.h"
#include "ui/InGameUI.h"
#include "ui/OptionButton.h"
#include "ui/OptionPanel.h"
#include "ui/UIManager.h"

namespace content::base {

namespace {

namespace ui = eng::ui;
namespace paint = eng::ui::paint;
using eng::Vec2;
using eng::Vec4;

constexpr Vec4 kWhite{1, 1, 1, 1};
constexpr Vec4 kInk{0.30f, 0.16f, 0.36f, 1};
constexpr Vec4 kPink{1.0f, 0.38f, 0.62f, 1};
constexpr Vec4 kGold{1.0f, 0.76f, 0.18f, 1};
constexpr Vec4 kShade{0.22f, 0.10f, 0.30f, 0.55f};

ui::SpriteAtlas& Atlas() { return *ui::UiModule::Get().spriteAtlas(); }

void PaintSprites() {
  ui::SpriteAtlas& a = Atlas();
  // Paints a sprite only if the atlas has none of that name, so building the base again reuses the
  // old ones. It also means that a name already taken by other art keeps that art. The border is
  // zero unless the sprite is to be sliced.
  auto once = [&](const char* name, int w, int h, auto fn, eng::Vec4 border = {0, 0, 0, 0}) {
    if (!a.Contains(name)) a.Paint(name, w, h, fn, border);
  };
  once("SpotLockBG", 160, 160, [](eng::Image& i, ui::IntRect r) { paint::Circle(i, r, {0.18f, 0.10f, 0.26f, 0.55f}); });
  once("SpotUnlockBG", 160, 160, [](eng::Image& i, ui::IntRect r) { paint::Circle(i, r, {1.0f, 0.45f, 0.66f, 0.75f}); });
  once("SpotLockRing", 160, 160, [](eng::Image& i, ui::IntRect r) { paint::Ring(i, r, 16, kGold); });
  once("SpotUnlockRing", 160, 160, [](eng::Image& i, ui::IntRect r) { paint::Ring(i, r, 16, kWhite); });
  once("Girl", 96, 96, [](eng::Image& i, ui::IntRect r) { paint::Heart(i, r, kPink); });
  once("AdsIcon", 96, 96, [](eng::Image& i, ui::IntRect r) {
    paint::RoundedRect(i, r, 20, {0.35f, 0.80f, 0.45f, 1});
    // In a cell of 96 the triangle spans 26 to 76 across. Its middle is thus 3 to the right of the
    // cell's, which balances a shape whose bulk lies on the left.
    paint::PlayTriangle(i, {r.x + 26, r.y + 24, r.width - 46, r.height - 48}, kWhite);
  });
  // The border of 44 encloses the corner radius of 40, so slicing stretches only the 8 pixels in
  // the middle and the corners stay round. The pill below does the same with a radius of 22 and a
  // border of 23. Both are white so that each use can tint them.
  once("BaseCard", 96, 96, [](eng::Image& i, ui::IntRect r) { paint::RoundedRect(i, r, 40, kWhite); }, {44, 44, 44, 44});
  once("BasePill", 48, 48, [](eng::Image& i, ui::IntRect r) { paint::RoundedRect(i, r, 22, kWhite); }, {23, 23, 23, 23});
  once("BaseDot", 128, 128, [](eng::Image& i, ui::IntRect r) { paint::Circle(i, r, kWhite, 1); });
  once("BaseRing", 128, 128, [](eng::Image& i, ui::IntRect r) { paint::Ring(i, r, 10, kWhite); });
  once("BaseHeart", 128, 128, [](eng::Image& i, ui::IntRect r) { paint::Heart(i, r, kWhite); });
  once("BaseStar", 128, 128, [](eng::Image& i, ui::IntRect r) { paint::Star(i, r, kWhite); });
  once("BaseLock", 96, 96, [](eng::Image& i, ui::IntRect r) { paint::Lock(i, r, kWhite); });
}

using content::ui::AddLabel;
using content::ui::AddPlainImage;
using content::ui::Place;

// The ring and labels over one spot.
void SpotLabel(ui::RectTransform* root, SpeenCoinModul& spot, const char* title) {
  // Parked 500 units outside the lower left corner, so the label does not show up in a wrong place
  // before the follower has moved it.
  ui::RectTransform* anchor = Place(root, std::string("Label ") + title, {0, 0}, {-500, -500}, {10, 10});
  auto* follow = anchor->gameObject().AddComponent<ScreenFollow>();
  follow->target = &spot.transform();
  // Three layers keep the switches apart: the anchor carries the follower, "Visible" is what the
  // follower is given as its content, and "UI" below is what the spot is given. Each side can
  // switch its own object without undoing the other, and the follower's own object stays on.
  ui::RectTransform* visible = Place(anchor, "Visible", {0.5f, 0.5f}, {0, 0}, {10, 10});
  follow->content = &visible->gameObject();
  ui::RectTransform* body = Place(visible, "UI", {0.5f, 0.5f}, {0, 0}, {170, 170});
  spot.UI = &body->gameObject();
  spot.BackGroundImage = AddPlainImage(body, "SpotLockBG", kWhite);
  ui::Image* ring = AddPlainImage(Place(body, "Ring", {0.5f, 0.5f}, {0, 0}, {170, 170}), "SpotLockRing", kWhite, ui::ImageType::Filled);
  ring->fillMethod = ui::FillMethod::Radial360;
  ring->fillOrigin = 2;  // from the top
  // Starts empty; the spot receives this ring as ProcessImage.
  ring->SetFillAmount(0);
  spot.ProcessImage = ring;
  spot.Text = AddLabel(Place(body, "Price", {0.5f, 0.5f}, {0, 0}, {300, 80}), "", 46, kWhite);
  ui::RectTransform* ready = Place(body, "Ready", {0.5f, 0.5f}, {0, 4}, {92, 92});
  AddPlainImage(ready, "BaseHeart", kWhite);
  ready->gameObject().SetActive(false);
  spot.ReadyPlayImg = &ready->gameObject();
  ui::RectTransform* caption = Place(body, "Title", {0.5f, 0.5f}, {0, -122}, {360, 60});
  AddPlainImage(caption, "BasePill", kShade, ui::ImageType::Sliced);
  AddLabel(caption, title, 34, kWhite);
  // The girl's stay: a small ring of levels left beside the big one.
  ui::RectTransform* stay = Place(body, "Stay", {0.5f, 0.5f}, {92, 62}, {76, 76});
  AddPlainImage(stay, "BaseDot", kInk);
  // Uses the white ring tinted gold, with the same radial fill from the top as the big one.
  ui::Image* stayRing = AddPlainImage(Place(stay, "Left", {0.5f, 0.5f}, {0, 0}, {76, 76}), "SpotUnlockRing", kGold, ui::ImageType::Filled);
  stayRing->fillMethod = ui::FillMethod::Radial360;
  stayRing->fillOrigin = 2;
  spot.TimePlayLeft = stayRing;
  spot.PlayTimeLeft = AddLabel(Place(stay, "Levels", {0.5f, 0.5f}, {0, 0}, {76, 76}), "10", 34, kWhite);
  stay->gameObject().SetActive(false);
  spot.CoundownPlayTime = &stay->gameObject();
}

void Joystick(ui::RectTransform* root, ManController& man, UIManager& manager) {
  ui::RectTransform* area = Place(root, "Joystick", {0.5f, 0.5f}, {0, -160}, {1080, 1500});
  // An invisible image with no sprite. It is there so that touches anywhere in the area have
  // something to hit, which is why it must be a raycast target even at zero alpha.
  ui::Image* hit = AddPlainImage(area, nullptr, {1, 1, 1, 0});
  hit->raycastTarget = true;
  ui::RectTransform* ring = Place(area, "Background", {0.5f, 0.5f}, {0, 0}, {260, 260});
  AddPlainImage(ring, "BaseDot", {0.22f, 0.10f, 0.30f, 0.28f});
  AddPlainImage(Place(ring, "Edge", {0.5f, 0.5f}, {0, 0}, {260, 260}), "BaseRing", {1, 1, 1, 0.8f});
  ui::RectTransform* knob = Place(ring, "Handle", {0.5f, 0.5f}, {0, 0}, {110, 110});
  AddPlainImage(knob, "BaseDot", kWhite);
  auto* stick = area->gameObject().AddComponent<ui::FloatingJoystick>();
  stick->background = ring;
  stick->handle = knob;
  stick->handleRange = 1.0f;
  man.joystick = stick;
  // Hidden after the wiring is complete. The man already holds the stick, but it cannot be touched
  // until the area is switched on.
  area->gameObject().SetActive(false);

  // "How to move": a finger circling on a ring until he first walks.
  ui::RectTransform* hint = Place(root, "HowToMove", {0.5f, 0}, {0, 330}, {700, 300});
  ui::RectTransform* call = Place(hint, "Call", {0.5f, 0.5f}, {0, 100}, {620, 96});
  AddPlainImage(call, "BasePill", kShade, ui::ImageType::Sliced);
  AddLabel(call, "Drag to walk", 52, kWhite);
  AddPlainImage(Place(hint, "Track", {0.5f, 0.5f}, {0, -40}, {180, 180}), "BaseRing", {1, 1, 1, 0.75f});
  ui::RectTransform* finger = Place(hint, "Finger", {0.5f, 0.5f}, {60, -40}, {70, 70});
  AddPlainImage(finger, "BaseDot", kPink);
  // The finger starts at x 60 and glides to -60 in 0.8 seconds, then back, without end. Both ends
  // lie inside the track, whose radius is 90.
  eng::Tweens::LocalMoveX(finger->transform(), -60, 0.8f).SetLoops(-1, eng::LoopType::Yoyo).SetEase(eng::Ease::InOutSine);
  hint->gameObject().SetActive(false);
  manager.HowToMoveGO = &hint->gameObject();
}

OptionPanel* Options(ui::RectTransform* root) {
  ui::RectTransform* panel = Place(root, "Option Panel", {0.5f, 0}, {0, 300}, {1000, 470});
  AddPlainImage(panel, "BaseCard", {1, 1, 1, 0.96f}, ui::ImageType::Sliced);
  AddLabel(Place(panel, "Title", {0.5f, 1}, {0, -56}, {900, 80}), "Pick a date", 52, kInk);
  auto* options = panel->gameObject().AddComponent<OptionPanel>();
  // One tint per button: the loop below indexes this by i, so raising its count needs another
  // colour here as well.
  const Vec4 tints[] = {{1.0f, 0.56f, 0.70f, 1}, {0.56f, 0.74f, 1.0f, 1}, {0.62f, 0.88f, 0.64f, 1}};
  for (int i = 0; i < 3; ++i) {
    // The buttons are centred at x -310, 0 and 310. At 280 wide they leave gaps of 30 and take up
    // 900 of the panel's 1000.
    ui::RectTransform* b = Place(panel, "Option " + std::to_string(i + 1), {0.5f, 0.5f}, {-310.0f + 310.0f * float(i), -40}, {280, 300});
    ui::Image* face = AddPlainImage(b, "BaseCard", tints[i], ui::ImageType::Sliced);
    face->raycastTarget = true;
    auto* button = b->gameObject().AddComponent<ui::Button>();
    button->targetGraphic = face;
    auto* option = b->gameObject().AddComponent<OptionButton>();
    option->ActionButton = button;
    ui::Image* preview = AddPlainImage(Place(b, "Preview", {0.5f, 0.5f}, {0, 40}, {140, 140}), "BaseHeart", kWhite);
    option->PreviewIM = preview;
    option->TitleText = AddLabel(Place(b, "Label", {0.5f, 0}, {0, 50}, {270, 70}), "", 40, kWhite);
    ui::RectTransform* lock = Place(b, "AdsLock", {1, 1}, {-40, -30}, {170, 64});
    AddPlainImage(lock, "BasePill", {0.24f, 0.12f, 0.32f, 0.85f}, ui::ImageType::Sliced);
    option->AdsText = AddLabel(Place(lock, "Count", {0.5f, 0.5f}, {0, 0}, {170, 64}), "", 34, kWhite);
    option->AdsLock = &lock->gameObject();
    // Each button begins hidden, so the panel shows none until they are switched on for a spot's
    // actions.
    b->gameObject().SetActive(false);
    options->Buttons.emplace_back(option);
    // Choosing closes the panel, once the button's own action has run.
    eng::Ref<eng::GameObject> sheet(&panel->gameObject());
    button->onClick.AddListener([sheet] {
      // The panel may be gone by the time the delayed call runs, so the reference is tested again
      // inside it.
      eng::Tweens::DelayedCall(0, [sheet] {
        if (sheet) sheet->SetActive(false);
      });
    });
  }
  panel->gameObject().SetActive(false);
  return options;
}

void Offer(ui::RectTransform* root, BaseManager& base) {
  // The advert offer's button rides over the 3D offer at the next spot.
  ui::RectTransform* anchor = Place(root, "Offer", {0, 0}, {-500, -500}, {10, 10});
  auto* follow = anchor->gameObject().AddComponent<ScreenFollow>();
  // Read once here, so AdsUnlock has to be set on the manager before the UI is built; otherwise
  // the follower is left without a target.
  follow->target = base.AdsUnlock ? &base.AdsUnlock->transform() : nullptr;
  follow->offset = {0, 0.2f, 0};
  ui::RectTransform* pill = Place(anchor, "Free", {0.5f, 0.5f}, {0, 0}, {240, 84});
  ui::Image* face = AddPlainImage(pill, "BasePill", {0.35f, 0.80f, 0.45f, 1}, ui::ImageType::Sliced);
  face->raycastTarget = true;
  // The tag names the sprite painted by PaintSprites, so the two names must stay the same.
  AddLabel(pill, "Free <sprite name=\"AdsIcon\">", 40, kWhite);
  auto* button = pill->gameObject().AddComponent<ui::Button>();
  button->targetGraphic = face;
  base.AdsButton = button;
  follow->content = &pill->gameObject();
}

// The option buttons' pictures: a heart for the tender dates, a star for the rest.
void PreviewPictures(const std::vector<SpeenCoinModul*>& spots) {
  for (SpeenCoinModul* spot : spots)
    for (PlayAction& a : spot->PlayActionList) {
      const std::string& p = a.AnimParameter;
      // This list is wider than the one in BuildSpots that decides on floating hearts: "BedDance"
      // gets a heart picture here but no emitter there.
      const bool tender = p == "Kiss" || p == "GiveRose" || p == "Cuddle" || p == "BedDance";
      // A picture that is already set is kept. The lookup depends on PaintSprites having run.
      if (!a.PreviewSprite) a.PreviewSprite = Atlas().Find(tender ? "BaseHeart" : "BaseStar");
    }
}

}  // namespace

// The spots must come in the order of SpotDefs, as returned by BuildSpots, and with their action
// lists filled, since the pictures are written into those actions.
void BuildBaseUi(UIManager& manager, BaseManager& base, ManController& man, const std::vector<SpeenCoinModul*>& spots) {
  PaintSprites();
  PreviewPictures(spots);
  ui::EventSystem::Current();
  manager.LockBGSprite = Atlas().Find("SpotLockBG");
  manager.UnlockBGSprite = Atlas().Find("SpotUnlockBG");
  manager.LockProcessSprite = Atlas().Find("SpotLockRing");
  manager.UnlockProcessSprite = Atlas().Find("SpotUnlockRing");

  eng::GameObject* canvasObject = eng::GameObject::Create("Base Canvas");
  canvasObject->AddComponent<ui::Canvas>()->sortingOrder = 3;
  ui::RectTransform* root = &ui::RequireRect(*canvasObject);
  ui::RectTransform* labels = Place(root, "Spot Labels", {0, 0}, {0, 0}, {0, 0});
  const auto& defs = SpotDefs();
  // Spots and titles are paired by index alone. The double bound stops at the shorter list, so a
  // spot without a table entry gets no label.
  for (size_t i = 0; i < spots.size() && i < defs.size(); ++i) SpotLabel(labels, *spots[i], defs[i].title);
  Offer(root, base);
  Joystick(root, man, manager);

  // The option panel sits above the joystick in a canvas of its own.
  eng::GameObject* top = eng::GameObject::Create("Base Panels");
  top->AddComponent<ui::Canvas>()->sortingOrder = 4;
  OptionPanel* options = Options(&ui::RequireRect(*top));
  // An InGameUI the manager already has is kept, and one is added to this canvas only if it is
  // missing. In both cases its option panel is replaced by the new one.
  if (!manager._InGameUI) manager._InGameUI = top->AddComponent<InGameUI>();
  manager._InGameUI->optionPanel = options;
}

}  // namespace content::base
