/*
 * Builds a canvas of UI widgets in code and keeps several of them moving. The sprites are painted
 * into the shared atlas first, because every image afterwards is looked up there by name. Small
 * helpers then place a rectangle under a parent and attach an image, a text or a button to it, and
 * the panel is composed from them top to bottom, with a joystick area beside it under the same
 * root. After the build, endless tweens, click and page listeners and a per-frame readout drive
 * the changes, reaching their texts through checked references.
 */
#include "UiDemo.h"

#include <string>

#include "eng/core/GameObject.h"
#include "eng/core/Scene.h"
#include "eng/tween/Tween.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/ContentSizeFitter.h"
#include "eng/ui/FloatingJoystick.h"
#include "eng/ui/Image.h"
#include "eng/ui/LayoutGroup.h"
#include "eng/ui/RectMask.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/SnapScrollView.h"
#include "eng/ui/SpritePaint.h"
#include "eng/ui/Text.h"
#include "eng/ui/UiModule.h"
#include "eng/ui/UiTweens.h"

namespace demos {

namespace {

using eng::Vec2;
using eng::Vec4;
namespace ui = eng::ui;
namespace paint = eng::ui::paint;

const Vec4 kInk{0.16f, 0.12f, 0.22f, 1};
const Vec4 kPink{1.0f, 0.42f, 0.62f, 1};
const Vec4 kGold{1.0f, 0.78f, 0.2f, 1};
const Vec4 kPanel{0.97f, 0.95f, 1.0f, 0.96f};
const Vec4 kWhite{1, 1, 1, 1};

void PaintIcons(ui::SpriteAtlas& atlas) {
  // One name stands for the whole set: the atlas outlives a single build, so a second call finds
  // "Money" and leaves. A sprite added below is therefore not painted into an atlas that already
  // holds "Money".
  if (atlas.Contains("Money")) return;
  atlas.Paint("Money", 96, 96, [](eng::Image& i, ui::IntRect r) { paint::Coin(i, r, kGold, {0.8f, 0.5f, 0.1f, 1}); });
  atlas.Paint("Girl", 96, 96, [](eng::Image& i, ui::IntRect r) { paint::Heart(i, r, kPink); });
  atlas.Paint("Ads Play", 96, 96, [](eng::Image& i, ui::IntRect r) {
    paint::RoundedRect(i, r, 22, {0.3f, 0.75f, 0.4f, 1});
    // The 48-pixel triangle box spans x 28 to 76 and y 24 to 72 of the 96-pixel cell, so it sits 4
    // pixels right of centre.
    paint::PlayTriangle(i, {r.x + 28, r.y + 24, 48, 48}, kWhite);
  });
  atlas.Paint("AdsIcon", 96, 96, [](eng::Image& i, ui::IntRect r) { paint::PlayTriangle(i, r, {0.3f, 0.75f, 0.4f, 1}); });
  atlas.Paint("Star", 96, 96, [](eng::Image& i, ui::IntRect r) { paint::Star(i, r, kGold); });
  atlas.Paint("Lock", 96, 96, [](eng::Image& i, ui::IntRect r) { paint::Lock(i, r, kInk); });
  atlas.Paint("Gear", 96, 96, [](eng::Image& i, ui::IntRect r) { paint::Gear(i, r, kInk); });
  atlas.Paint("Check", 96, 96, [](eng::Image& i, ui::IntRect r) { paint::CheckMark(i, r, {0.2f, 0.7f, 0.3f, 1}); });
  atlas.Paint("Cross", 96, 96, [](eng::Image& i, ui::IntRect r) { paint::Cross(i, r, {0.85f, 0.25f, 0.25f, 1}); });
  atlas.Paint("Ring", 192, 192, [](eng::Image& i, ui::IntRect r) { paint::Ring(i, r, 26, kWhite); });
  atlas.Paint("Knob", 96, 96, [](eng::Image& i, ui::IntRect r) { paint::Circle(i, r, kWhite); });
  // White rounded boxes for 9-slicing: panels, bars and buttons are tinted by colour.
  atlas.Paint("Panel", 96, 96, [](eng::Image& i, ui::IntRect r) { paint::RoundedRect(i, r, 40, kWhite); }, {44, 44, 44, 44});
  // The 23-pixel borders enclose the 22-pixel corner radius and leave a 2-pixel middle (48 - 46)
  // to stretch, so the corners keep their shape at any width. Changing the radius means changing
  // the borders with it.
  atlas.Paint("Bar", 48, 48, [](eng::Image& i, ui::IntRect r) { paint::RoundedRect(i, r, 22, kWhite); }, {23, 23, 23, 23});
}

// Both anchors are the same point, so the size delta is the full size and `pos` is an offset from
// that point of the parent. With a top anchor (y = 1), a negative y moves down.
ui::RectTransform* Place(ui::RectTransform* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  auto* rt = ui::CreateUiObject(name, parent);
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

// The colour tints the sprite: white shows it as painted, which suits the icons, while the
// white-painted boxes take whatever colour is passed. PaintIcons must have filled the atlas before
// this lookup.
ui::Image* AddImage(ui::RectTransform* rt, const char* sprite, Vec4 color, ui::ImageType type = ui::ImageType::Simple) {
  auto* img = rt->gameObject().AddComponent<ui::Image>();
  img->sprite = ui::UiModule::Get().spriteAtlas()->Find(sprite);
  img->SetColor(color);
  img->type = type;
  return img;
}

ui::Text* AddText(ui::RectTransform* rt, const std::string& s, float size, Vec4 color,
                  ui::TextAnchor align = ui::TextAnchor::MiddleCenter) {
  auto* t = rt->gameObject().AddComponent<ui::Text>();
  t->SetText(s);
  t->SetFontSize(size);
  t->SetColor(color);
  t->alignment = align;
  return t;
}

// The label is a child of the button's rectangle, so background and text are separate objects. The
// caller gets the button back to add listeners or disable it.
ui::Button* AddButton(ui::RectTransform* parent, const std::string& name, const std::string& label, Vec2 pos, Vec4 color) {
  auto* rt = Place(parent, name, {0.5f, 1}, pos, {380, 130});
  AddImage(rt, "Bar", color, ui::ImageType::Sliced);
  AddText(ui::CreateUiObject("Label", rt), label, 50, kWhite)->rectTransform().SetAnchors({0, 0}, {1, 1});
  // With the anchors on opposite corners, the size delta is added to the parent's size; zero makes
  // the label cover the button exactly. The lookup relies on the child being named "Label" just
  // above.
  rt->transform().Find("Label")->gameObject().GetComponent<ui::RectTransform>()->SetSizeDelta({0, 0});
  return rt->gameObject().AddComponent<ui::Button>();
}

// Shows the stick's axes under it, so the demo can be checked by eye.
class StickReadout : public eng::Behaviour {
 public:
  eng::Ref<ui::FloatingJoystick> stick;
  eng::Ref<ui::Text> label;
  void Update() override {
    // Both references are assigned after the component is added, and either target may go first at
    // teardown, so an update without both does nothing.
    if (!stick || !label) return;
    char buf[64];
    std::snprintf(buf, sizeof buf, "x %+.2f  y %+.2f", stick->Horizontal(), stick->Vertical());
    label->SetText(buf);
  }
};

}  // namespace

void BuildUiDemoPanel(eng::Scene& scene) {
  PaintIcons(*ui::UiModule::Get().spriteAtlas());

  auto* canvasGo = eng::GameObject::CreateIn(scene, "UiDemoCanvas");
  canvasGo->AddComponent<ui::Canvas>()->sortingOrder = 10;
  auto* root = ui::RequireRect(*canvasGo).transform().gameObject().GetComponent<ui::RectTransform>();

  // The panel: a 9-sliced rounded box across the upper part of the screen.
  auto* panel = Place(root, "Panel", {0.5f, 1}, {0, -560}, {960, 1000});
  AddImage(panel, "Panel", kPanel, ui::ImageType::Sliced);

  auto* title = Place(panel, "Title", {0.5f, 1}, {0, -70}, {900, 90});
  AddText(title, "Coins 1200 <sprite name=\"Money\"> <color=#FF5A8C>x2</color> <sprite name=\"Girl\"> <size=40>small</size> <b>bold</b>",
          52, kInk);

  // A progress bar filling back and forth, and a radial ring beside it.
  auto* barBack = Place(panel, "BarBack", {0.5f, 1}, {-110, -180}, {640, 56});
  AddImage(barBack, "Bar", {0.85f, 0.82f, 0.9f, 1}, ui::ImageType::Sliced);
  auto* barFill = Place(barBack, "Fill", {0.5f, 0.5f}, {0, 0}, {640, 56});
  ui::Image* fill = AddImage(barFill, "Bar", kPink, ui::ImageType::Filled);
  fill->fillMethod = ui::FillMethod::Horizontal;
  // Yoyo runs alternate loops backwards, so one full cycle takes 4 seconds, 2 each way. The -1
  // repeats it without end.
  eng::Tweens::FillAmount(*fill, 0.0f, 2.0f).SetLoops(-1, eng::LoopType::Yoyo).SetEase(eng::Ease::InOutQuad);

  auto* ringBack = Place(panel, "RingBack", {0.5f, 1}, {330, -180}, {150, 150});
  AddImage(ringBack, "Ring", {0.85f, 0.82f, 0.9f, 1});
  auto* ringFill = Place(ringBack, "Fill", {0.5f, 0.5f}, {0, 0}, {150, 150});
  ui::Image* radial = AddImage(ringFill, "Ring", kGold, ui::ImageType::Filled);
  radial->fillMethod = ui::FillMethod::Radial360;
  radial->fillOrigin = static_cast<int>(ui::Origin360::Top);
  // Restart jumps back to the starting amount every 3 seconds instead of reversing, and linear
  // easing keeps the sweep at one speed.
  eng::Tweens::FillAmount(*radial, 0.0f, 3.0f).SetLoops(-1, eng::LoopType::Restart).SetEase(eng::Ease::Linear);
  auto* lock = Place(ringBack, "Lock", {0.5f, 0.5f}, {0, 0}, {64, 64});
  AddImage(lock, "Lock", kWhite);

  // A group of icons fading in and out together.
  auto* group = Place(panel, "Faded", {0.5f, 1}, {0, -300}, {600, 100});
  // The fade below acts on this group's single alpha, so the five icons need no tweens of their
  // own.
  auto* cg = group->gameObject().AddComponent<ui::CanvasGroup>();
  auto* row = group->gameObject().AddComponent<ui::HorizontalLayoutGroup>();
  row->spacing = 24;
  row->childAlignment = ui::TextAnchor::MiddleCenter;
  // Each string serves as both object name and sprite name. The zero positions are placeholders,
  // since the layout group arranges the row: five icons of 90 and four gaps of 24 take 546 of the
  // 600 units.
  for (const char* icon : {"Star", "Check", "Cross", "Gear", "Ads Play"}) AddImage(Place(group, icon, {0, 1}, {0, 0}, {90, 90}), icon, kWhite);
  eng::Tweens::Fade(*cg, 0.15f, 1.5f).SetLoops(-1, eng::LoopType::Yoyo);

  // Buttons: one counts its clicks, the other is disabled and dimmed.
  auto* counter = Place(panel, "Counter", {0.5f, 1}, {0, -520}, {800, 70});
  ui::Text* counterText = AddText(counter, "Pressed 0 times", 44, kInk);
  ui::Button* play = AddButton(panel, "Play", "Play", {-210, -420}, {0.3f, 0.75f, 0.4f, 1});
  eng::Ref<ui::Text> counterRef(counterText);
  // The count lives on the heap because the listener runs long after this function returns; copies
  // of the lambda also share the one count. It is raised before it is printed, so the first click
  // shows 1.
  auto presses = std::make_shared<int>(0);
  play->onClick.AddListener([counterRef, presses] {
    if (counterRef) counterRef->SetText("Pressed " + std::to_string(++*presses) + " times");
  });
  ui::Button* off = AddButton(panel, "Disabled", "Locked", {210, -420}, kPink);
  off->SetInteractable(false);

  // A vertical list in a masked scroll view.
  auto* view = Place(panel, "ListView", {0.5f, 1}, {-230, -780}, {420, 360});
  AddImage(view, "Bar", {0.9f, 0.88f, 0.95f, 1}, ui::ImageType::Sliced);
  view->gameObject().AddComponent<ui::RectMask>();
  auto* content = ui::CreateUiObject("Content", view);
  content->SetAnchors({0, 1}, {1, 1});
  // Anchored to the view's top edge with its pivot there, the content grows downwards as the
  // fitter sets its height, and the first item stays at the top.
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 0});
  content->SetAnchoredPosition({0, 0});
  auto* column = content->gameObject().AddComponent<ui::VerticalLayoutGroup>();
  column->padding = {16, 16, 16, 16};
  column->spacing = 10;
  // The column sets the row widths, overriding the 380 given to Place: 420 less 32 of padding
  // leaves 388.
  column->childControlWidth = column->childForceExpandWidth = true;
  content->gameObject().AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::FitMode::PreferredSize;
  for (int i = 1; i <= 20; ++i) {
    auto* item = Place(content, "Item", {0, 1}, {0, 0}, {380, 72});
    AddImage(item, "Bar", kWhite, ui::ImageType::Sliced);
    AddText(item, "Item " + std::to_string(i) + " <sprite name=\"Star\">", 38, kInk);
  }
  auto* list = view->gameObject().AddComponent<ui::ScrollRect>();
  list->content = content;
  list->horizontal = false;

  // A snapping row of pages with a page label.
  auto* pages = Place(panel, "Pages", {0.5f, 1}, {230, -780}, {420, 360});
  AddImage(pages, "Bar", {0.9f, 0.88f, 0.95f, 1}, ui::ImageType::Sliced);
  pages->gameObject().AddComponent<ui::RectMask>();
  auto* strip = ui::CreateUiObject("Strip", pages);
  // The list's arrangement turned sideways: the strip spans the view's height, is pinned to its
  // left edge and grows to the right.
  strip->SetAnchors({0, 0}, {0, 1});
  strip->SetPivot({0, 0.5f});
  strip->SetSizeDelta({0, 0});
  strip->SetAnchoredPosition({0, 0});
  strip->gameObject().AddComponent<ui::HorizontalLayoutGroup>()->childControlHeight = true;
  strip->gameObject().GetComponent<ui::HorizontalLayoutGroup>()->childForceExpandHeight = true;
  strip->gameObject().AddComponent<ui::ContentSizeFitter>()->horizontalFit = ui::FitMode::PreferredSize;
  const Vec4 pageColors[5] = {kPink, kGold, {0.5f, 0.7f, 1, 1}, {0.5f, 0.9f, 0.6f, 1}, {0.8f, 0.6f, 1, 1}};
  for (int i = 0; i < 5; ++i) {
    // A page is as wide as the view, and no spacing is set, so one page fills the view at each
    // stop. Changing either width alone breaks that match.
    auto* page = Place(strip, "Page", {0, 1}, {0, 0}, {420, 360});
    AddImage(page, "Bar", pageColors[i], ui::ImageType::Sliced);
    AddImage(Place(page, "Icon", {0.5f, 0.5f}, {0, 20}, {150, 150}), i % 2 ? "Girl" : "Star", kWhite);
  }
  auto* pager = pages->gameObject().AddComponent<ui::ScrollRect>();
  pager->content = strip;
  pager->vertical = false;
  auto* snap = pages->gameObject().AddComponent<ui::SnapScrollView>();
  // The label is a child of the view and not of the strip, so it stays put while the pages scroll.
  auto* pageLabel = Place(pages, "PageLabel", {0.5f, 0}, {0, 40}, {400, 60});
  ui::Text* pageText = AddText(pageLabel, "Page 1 / 5", 40, kInk);
  eng::Ref<ui::Text> pageRef(pageText);
  snap->onPageChanged.AddListener([pageRef](int p) {
    // Pages are counted from 0 and shown from 1, so p = 2 reads "Page 3 / 5". The total is written
    // out here, in the first label, in the colour array and in the loop, and all four must change
    // together.
    if (pageRef) pageRef->SetText("Page " + std::to_string(p + 1) + " / 5");
  });

  // The floating joystick over the lower part of the screen.
  auto* area = ui::CreateUiObject("JoystickArea", root);
  // The anchors cover the full width and the bottom 35% of the root, so the area scales with the
  // canvas.
  area->SetAnchors({0, 0}, {1, 0.35f});
  area->SetSizeDelta({0, 0});
  area->SetAnchoredPosition({0, 0});
  AddImage(area, "Bar", {1, 1, 1, 0});  // invisible, but it catches the finger
  auto* ring = Place(area, "Ring", {0.5f, 0.5f}, {0, 0}, {280, 280});
  AddImage(ring, "Ring", {1, 1, 1, 0.8f});
  // As a child of the ring, the knob is positioned relative to the ring's centre and moves along
  // with it.
  auto* knob = Place(ring, "Knob", {0.5f, 0.5f}, {0, 0}, {120, 120});
  AddImage(knob, "Knob", kPink);
  auto* stick = area->gameObject().AddComponent<ui::FloatingJoystick>();
  stick->background = ring;
  stick->handle = knob;
  auto* readout = Place(area, "Readout", {0.5f, 1}, {0, -40}, {600, 60});
  auto* reader = readout->gameObject().AddComponent<StickReadout>();
  reader->stick = stick;
  // The starting text has the format Update prints, so the label looks the same before the first
  // update as with the stick at rest.
  reader->label = AddText(readout, "x +0.00  y +0.00", 40, kWhite);
}

}  // namespace demos
