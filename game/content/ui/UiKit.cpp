/*
 * Paints the interface's sprites into the UI atlas and builds canvases, boxes, images, labels,
 * cards and buttons that use them. PaintUiSprites has to run before a builder names a sprite,
 * because AddPlainImage looks the sprite up once, while building, and keeps what it found. The
 * builders stack on each other: NewCanvas gives a root box, Place, Centre and Stretch make child
 * boxes, and the Add functions put graphics on them. Painting counts y downwards in whole pixels,
 * while the boxes count y upwards in canvas units. Most shapes are painted white, and the colour
 * is chosen where they are used.
 */
#include "content/ui/UiKit.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "content/ui/CanvasFit.h"
#include "eng/core/GameObject.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/EventSystem.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/SpritePaint.h"
#include "eng/ui/Text.h"
#include "eng/ui/UiModule.h"

namespace content::ui {

namespace {

namespace eui = eng::ui;
namespace paint = eng::ui::paint;
using eng::Vec2;
using eng::Vec4;
using palette::kWhite;

// Each argument is a margin from its own edge, so the width loses left and right together: a 120 ×
// 96 box with margins 4, 14, 4, 14 becomes 112 × 68. Nothing clamps the result, so opposite
// margins must add up to less than the side.
eui::IntRect Inset(eui::IntRect r, int left, int top, int right, int bottom) {
  return {r.x + left, r.y + top, r.width - left - right, r.height - top - bottom};
}

void PaintHand(eng::Image& img, eui::IntRect r) {
  // A pointing hand, finger up, white with an ink rim: the rim is the same shapes a little larger.
  const Vec4 rim = palette::kInk;
  const Vec4 skin{1.0f, 0.93f, 0.88f, 1};
  // Percentages multiply before they divide, since 22 / 100 alone would be 0 in whole numbers. In
  // the 160 × 200 sprite the palm is 102 × 104 at (35, 88) with radius 28; grow 6 makes it 114 ×
  // 116 at (29, 82) with radius 34. The radius grows with the box so that the rim stays even round
  // the corners.
  auto shapes = [&](int grow, Vec4 c) {
    const int w = r.width, h = r.height;
    paint::RoundedRect(img, {r.x + w * 36 / 100 - grow, r.y + h * 2 / 100 - grow, w * 24 / 100 + 2 * grow, h * 60 / 100 + 2 * grow},
                       float(w * 12 / 100 + grow), c);  // finger
    paint::RoundedRect(img, {r.x + w * 22 / 100 - grow, r.y + h * 44 / 100 - grow, w * 64 / 100 + 2 * grow, h * 52 / 100 + 2 * grow},
                       float(w * 18 / 100 + grow), c);  // palm and folded fingers
    paint::RoundedRect(img, {r.x + w * 6 / 100 - grow, r.y + h * 52 / 100 - grow, w * 26 / 100 + 2 * grow, h * 18 / 100 + 2 * grow},
                       float(w * 9 / 100 + grow), c);  // thumb
  };
  // The whole rim goes down before any skin. Painting part by part would leave ink lines where
  // finger, palm and thumb overlap.
  shapes(6, rim);
  shapes(0, skin);
}

// The ring's lower part runs into the body, which is the same white, so what stands out above the
// body reads as a handle. At 128 pixels the ring starts at y 5 and the body at y 38.
void PaintBag(eng::Image& img, eui::IntRect r) {
  paint::Ring(img, Inset(r, r.width * 28 / 100, r.height * 4 / 100, r.width * 28 / 100, r.height * 44 / 100), float(r.width) * 0.07f, kWhite);
  paint::RoundedRect(img, Inset(r, r.width * 10 / 100, r.height * 30 / 100, r.width * 10 / 100, r.height * 4 / 100), float(r.width) * 0.12f, kWhite);
}

void PaintPicture(eng::Image& img, eui::IntRect r) {
  paint::RoundedRect(img, Inset(r, 4, r.height * 12 / 100, 4, r.height * 12 / 100), float(r.width) * 0.1f, kWhite);
  // The heart has its own colour in the sprite, so the picture needs a white image colour to show
  // it unchanged.
  paint::Heart(img, Inset(r, r.width * 28 / 100, r.height * 30 / 100, r.width * 28 / 100, r.height * 26 / 100), palette::kRose);
}

void PaintNeedle(eng::Image& img, eui::IntRect r) {
  // A white stem with an ink rim under a round head.
  const int w = r.width;
  // Vertical margins come from the width too, which ties the stem to the round head. At 48 × 160
  // the ink stem is 20 wide and starts at y 28, inside the 48-high head; the head is painted later
  // and hides the joint.
  paint::RoundedRect(img, Inset(r, w * 30 / 100, w * 60 / 100, w * 30 / 100, 0), float(w) * 0.2f, palette::kInk);
  paint::RoundedRect(img, Inset(r, w * 40 / 100, w * 60 / 100 + 6, w * 40 / 100, 6), float(w) * 0.1f, kWhite);
  paint::Circle(img, {r.x, r.y, w, w}, palette::kInk);
  paint::Circle(img, {r.x, r.y, w, w}, palette::kGold, 7);
}

void PaintAdsPlay(eng::Image& img, eui::IntRect r) {
  paint::RoundedRect(img, Inset(r, 4, 14, 4, 14), 18, kWhite);
  paint::PlayTriangle(img, Inset(r, r.width * 36 / 100, r.height * 32 / 100, r.width * 28 / 100, r.height * 32 / 100), palette::kMint);
}

}  // namespace

void PaintUiSprites() {
  eui::SpriteAtlas& atlas = *eui::UiModule::Get().spriteAtlas();
  // The card stands for the whole set: it is painted first, and once it exists a repeated call
  // does nothing.
  if (atlas.Contains(kCard)) return;
  // The 56-pixel borders exceed the corner radius of 52, so the arcs lie wholly in the unstretched
  // corners and the 16 pixels between them take the stretching.
  atlas.Paint(kCard, 128, 128, [](eng::Image& i, eui::IntRect r) { paint::RoundedRect(i, r, 52, kWhite); }, {56, 56, 56, 56});
  atlas.Paint(kPill, 64, 64, [](eng::Image& i, eui::IntRect r) { paint::RoundedRect(i, r, 31, kWhite); }, {31, 31, 31, 31});
  atlas.Paint(kDisc, 128, 128, [](eng::Image& i, eui::IntRect r) { paint::Circle(i, r, kWhite, 1); });
  atlas.Paint(kRing, 128, 128, [](eng::Image& i, eui::IntRect r) { paint::Ring(i, r, 12, kWhite); });
  atlas.Paint(kStar, 128, 128, [](eng::Image& i, eui::IntRect r) { paint::Star(i, r, kWhite); });
  atlas.Paint(kHeart, 128, 128, [](eng::Image& i, eui::IntRect r) { paint::Heart(i, r, kWhite); });
  atlas.Paint(kHand, 160, 200, PaintHand);
  atlas.Paint(kLock, 128, 128, [](eng::Image& i, eui::IntRect r) { paint::Lock(i, r, kWhite); });
  atlas.Paint(kGear, 128, 128, [](eng::Image& i, eui::IntRect r) { paint::Gear(i, r, kWhite); });
  atlas.Paint(kPlay, 128, 128, [](eng::Image& i, eui::IntRect r) { paint::PlayTriangle(i, r, kWhite); });
  atlas.Paint(kBag, 128, 128, PaintBag);
  atlas.Paint(kPicture, 128, 128, PaintPicture);
  atlas.Paint(kNeedle, 48, 160, PaintNeedle);
  atlas.Paint(kCross, 128, 128, [](eng::Image& i, eui::IntRect r) { paint::Cross(i, r, kWhite, 0.18f); });
  // Fills drawn at their own size, so cutting them keeps the rounded end undistorted.
  for (auto [name, w, h] : {std::tuple{kHudBarFill, 564, 36}, {kReviveBarFill, 704, 44}, {kGiftCover, 420, 420}})
    atlas.Paint(name, w, h, [h = h, gift = name == kGiftCover](eng::Image& i, eui::IntRect r) {
      // Half the height gives fully round ends: 18 for the 36-high bar, 22 for the 44-high one.
      // The gift test compares pointers, which works because the list holds the constant itself.
      paint::RoundedRect(i, r, gift ? 56.0f : float(h) / 2, kWhite);
    });
  // These two names are checked separately, so a sprite already in the atlas under either name is
  // kept.
  if (!atlas.Contains("Money"))
    atlas.Paint("Money", 96, 96, [](eng::Image& i, eui::IntRect r) { paint::Coin(i, r, palette::kGold, {0.85f, 0.52f, 0.1f, 1}); });
  if (!atlas.Contains("Ads Play")) atlas.Paint("Ads Play", 120, 96, PaintAdsPlay);
}

eui::RectTransform* NewCanvas(const std::string& name, int sortingOrder) {
  eng::GameObject* go = eng::GameObject::Create(name);
  auto* canvas = go->AddComponent<eui::Canvas>();
  canvas->sortingOrder = sortingOrder;
  go->AddComponent<CanvasFit>()->safeHeight = kSafeHeight;
  eui::EventSystem::Current();  // taps reach the buttons
  return &eui::RequireRect(*go);
}

// Both anchors share one point, so the size delta is the box's real size and does not follow the
// parent's.
eui::RectTransform* Place(eui::RectTransform* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  eui::RectTransform* rt = eui::CreateUiObject(name, parent);
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

eui::RectTransform* Centre(eui::RectTransform* parent, const std::string& name, Vec2 pos, Vec2 size) {
  return Place(parent, name, {0.5f, 0.5f}, pos, size);
}

// With the anchors on opposite corners, a zero size delta means exactly the parent's size.
// AddPillButton and AddRoundButton read the size delta, so give them a box from Place or Centre
// instead.
eui::RectTransform* Stretch(eui::RectTransform* parent, const std::string& name) {
  eui::RectTransform* rt = eui::CreateUiObject(name, parent);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  return rt;
}

eui::Image* AddPlainImage(eui::RectTransform* rt, const char* sprite, Vec4 colour, eui::ImageType type) {
  auto* image = rt->gameObject().AddComponent<eui::Image>();
  image->sprite = sprite ? eui::UiModule::Get().spriteAtlas()->Find(sprite) : nullptr;
  image->SetColor(colour);
  image->type = type;
  image->raycastTarget = false;
  return image;
}

eui::Image* AddImage(eui::RectTransform* rt, const char* sprite, Vec4 colour, bool sliced) {
  eui::Image* image = AddPlainImage(rt, sprite, colour, sliced ? eui::ImageType::Sliced : eui::ImageType::Simple);
  // Sliced sprites are meant to stretch and a plain quad has no proportions to keep, so both fill
  // their box.
  image->preserveAspect = !sliced && sprite;
  return image;
}

eui::Text* AddLabel(eui::RectTransform* rt, const std::string& s, float size, Vec4 colour, eui::TextAnchor align) {
  auto* text = rt->gameObject().AddComponent<eui::Text>();
  text->SetText(s);
  text->SetFontSize(size);
  text->SetColor(colour);
  text->bold = true;
  text->alignment = align;
  text->wordWrapping = false;
  text->raycastTarget = false;
  return text;
}

eui::Text* AddText(eui::RectTransform* rt, const std::string& s, float size, Vec4 colour, eui::TextAnchor align) {
  eui::Text* text = AddLabel(rt, s, size, colour, align);
  text->autoSize = true;
  text->fontSizeMax = size;
  // The lower limit never exceeds the upper one: size 40 may shrink to 24, while size 18 stays at
  // 18.
  text->fontSizeMin = std::min(size, 24.0f);
  return text;
}

// Children draw after their parent, so a shadow is the first child and the face the second;
// what the caller adds to `rt` afterwards draws over both.
eui::Image* AddCard(eui::RectTransform* rt, Vec4 colour) {
  eui::RectTransform* shadow = Stretch(rt, "Shadow");
  // The shadow keeps the card's size and only moves down, so a 14-unit strip shows below the face.
  shadow->SetAnchoredPosition({0, -14});
  AddImage(shadow, kCard, {0.25f, 0.08f, 0.32f, 0.25f}, true);
  eui::Image* card = AddImage(Stretch(rt, "Face"), kCard, colour, true);
  card->raycastTarget = true;  // a card swallows taps meant for what lies under it
  return card;
}

eui::Button* AddPillButton(eui::RectTransform* rt, Vec4 colour, const std::string& label, float textSize, eui::Text** labelOut) {
  // The parts are measured from this size, so it must be set beforehand and exceed 60 × 20 to
  // leave the label room. For 400 × 120 the shine is 328 × 26.4, placed 24 below the top edge, and
  // the label box is 340 × 100.
  const Vec2 size = rt->sizeDelta();
  eui::RectTransform* shadow = Centre(rt, "Shadow", {0, -12}, size);
  AddImage(shadow, kPill, {colour.x * 0.62f, colour.y * 0.55f, colour.z * 0.62f, 1}, true);
  eui::Image* face = AddImage(Stretch(rt, "Face"), kPill, colour, true);
  // The face is the one part that catches the pointer; shadow, shine and label let it through.
  face->raycastTarget = true;
  eui::RectTransform* shine = Place(rt, "Shine", {0.5f, 1}, {0, -size.y * 0.2f}, {size.x - size.y * 0.6f, size.y * 0.22f});
  AddImage(shine, kPill, {1, 1, 1, 0.28f}, true);
  eui::Text* text = AddText(Centre(rt, "Label", {0, 4}, {size.x - 60, size.y - 20}), label, textSize, kWhite);
  if (labelOut) *labelOut = text;
  auto* button = rt->gameObject().AddComponent<eui::Button>();
  button->targetGraphic = face;
  button->pressedScale = 0.93f;
  return button;
}

eui::Button* AddRoundButton(eui::RectTransform* rt, Vec4 colour, const char* icon, const std::string& caption) {
  // The width alone sets the diameter; the box's height is ignored. With 120 the icon box is 67.2
  // across and the caption sits 66 below the middle, 6 past the disc's edge.
  const float d = rt->sizeDelta().x;
  AddImage(Centre(rt, "Shadow", {0, -10}, {d, d}), kDisc, {0.25f, 0.08f, 0.32f, 0.3f});
  eui::Image* face = AddImage(Centre(rt, "Face", {0, 0}, {d, d}), kDisc, colour);
  face->raycastTarget = true;
  AddImage(Centre(rt, "Rim", {0, 0}, {d, d}), kRing, kWhite);
  AddImage(Centre(rt, "Icon", {0, 8}, {d * 0.56f, d * 0.56f}), icon, kWhite);
  // An empty caption builds no tag at all. The tag is 40 wider than the disc and does not catch
  // taps itself.
  if (!caption.empty()) {
    eui::RectTransform* tag = Centre(rt, "Caption", {0, -d * 0.5f - 6}, {d + 40, 64});
    AddImage(tag, kPill, palette::kInk, true);
    AddText(Centre(tag, "Text", {0, 2}, {d + 10, 60}), caption, 40, kWhite);
  }
  auto* button = rt->gameObject().AddComponent<eui::Button>();
  button->targetGraphic = face;
  button->pressedScale = 0.9f;
  return button;
}

}  // namespace content::ui
