/*
 * Builds the HUD canvas in code, from painted sprites up to finished panels. The sprites go into
 * the shared atlas first, then small helpers place rects and hang images and texts on them. The
 * level labels and the progress fill are handed to the UI manager, while the lobby hint, result
 * card and coin text go to a StandInHud component on the canvas. Image and text helpers turn
 * raycasts off, so the result screen's dimmer is the one graphic here that opts back in.
 */
#include "content/scenes/HudContent.h"

#include <string>

#include "content/scenes/StandInHud.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/EventSystem.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/SpritePaint.h"
#include "eng/ui/Text.h"
#include "eng/ui/UiModule.h"
#include "ui/UIManager.h"

namespace content {

namespace {

namespace ui = eng::ui;
namespace paint = eng::ui::paint;
using eng::Vec2;
using eng::Vec4;

// Colours of the HUD: white cards, a candy pink, deep ink for text on white.
constexpr Vec4 kWhite{1, 1, 1, 1};
constexpr Vec4 kInk{0.30f, 0.16f, 0.36f, 1};
constexpr Vec4 kPink{1.0f, 0.38f, 0.62f, 1};
constexpr Vec4 kGold{1.0f, 0.76f, 0.18f, 1};

// The Contains checks let the HUD be built again on the same atlas without painting a name twice.
// Shapes are white so that each image's colour tints them; the coin alone carries its own colours.
// The borders of the two sliced sprites are a little wider than their corner radius, which keeps
// the curves out of the stretched middle: HudBar has radius 22 and border 23, leaving 48 - 2 * 23
// = 2 pixels to stretch.
void PaintSprites(ui::SpriteAtlas& atlas) {
  if (!atlas.Contains("HudCard"))
    atlas.Paint("HudCard", 96, 96, [](eng::Image& i, ui::IntRect r) { paint::RoundedRect(i, r, 40, kWhite); },
                {44, 44, 44, 44});
  if (!atlas.Contains("HudBar"))
    atlas.Paint("HudBar", 48, 48, [](eng::Image& i, ui::IntRect r) { paint::RoundedRect(i, r, 22, kWhite); },
                {23, 23, 23, 23});
  if (!atlas.Contains("HudDot"))
    atlas.Paint("HudDot", 128, 128, [](eng::Image& i, ui::IntRect r) { paint::Circle(i, r, kWhite, 1); });
  if (!atlas.Contains("HudRing"))
    atlas.Paint("HudRing", 128, 128, [](eng::Image& i, ui::IntRect r) { paint::Ring(i, r, 12, kWhite); });
  if (!atlas.Contains("Money"))
    atlas.Paint("Money", 96, 96, [](eng::Image& i, ui::IntRect r) { paint::Coin(i, r, kGold, {0.85f, 0.52f, 0.1f, 1}); });
}

// Both anchors sit on one point, so the size delta is the rect's real size and the position is an
// offset from that point of the parent. An anchor of {0.5, 1} with y -190 therefore hangs 190
// below the parent's top edge.
ui::RectTransform* Place(ui::RectTransform* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  ui::RectTransform* rt = ui::CreateUiObject(name, parent);
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

// Anchors on opposite corners with a zero size delta make the rect fill its parent at whatever
// size that has.
ui::RectTransform* Stretch(ui::RectTransform* parent, const std::string& name) {
  ui::RectTransform* rt = ui::CreateUiObject(name, parent);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  return rt;
}

ui::Image* AddImage(ui::RectTransform* rt, const char* sprite, Vec4 colour, ui::ImageType type = ui::ImageType::Simple) {
  auto* image = rt->gameObject().AddComponent<ui::Image>();
  // Sprites are looked up by name here and now, so PaintSprites must have run before. A null name
  // gives an image without a sprite, as the dimmer uses.
  image->sprite = sprite ? ui::UiModule::Get().spriteAtlas()->Find(sprite) : nullptr;
  image->SetColor(colour);
  image->type = type;
  image->raycastTarget = false;
  return image;
}

ui::Text* AddText(ui::RectTransform* rt, const std::string& s, float size, Vec4 colour, bool bold = true,
                  ui::TextAnchor align = ui::TextAnchor::MiddleCenter) {
  auto* text = rt->gameObject().AddComponent<ui::Text>();
  text->SetText(s);
  text->SetFontSize(size);
  text->SetColor(colour);
  text->bold = bold;
  text->alignment = align;
  text->wordWrapping = false;
  text->raycastTarget = false;
  return text;
}

void LevelBar(ui::RectTransform* root, UIManager& manager) {
  ui::RectTransform* bar = Place(root, "Level Progress", {0.5f, 1}, {0, -190}, {860, 130});
  ui::RectTransform* back = Place(bar, "Back", {0.5f, 0.5f}, {0, 0}, {560, 44});
  AddImage(back, "HudBar", {1, 1, 1, 0.9f}, ui::ImageType::Sliced);
  // Smaller than the back by 12 each way, which leaves a rim of 6 around the fill.
  ui::RectTransform* fillBox = Place(back, "Fill", {0.5f, 0.5f}, {0, 0}, {548, 32});
  ui::Image* fill = AddImage(fillBox, "HudBar", kPink, ui::ImageType::Filled);
  fill->fillMethod = ui::FillMethod::Horizontal;
  fill->SetFillAmount(0);
  manager.ProcessRoadPass = fill;

  // Disc, ring and number share one centre. At 330 from the middle, a badge of radius 62 reaches
  // in to 268, so it overlaps the end of the 560 wide bar, at 280, by 12.
  auto badge = [&](const char* name, float x, Vec4 disc, Vec4 ink) {
    ui::RectTransform* b = Place(bar, name, {0.5f, 0.5f}, {x, 0}, {124, 124});
    AddImage(b, "HudDot", disc);
    AddImage(Place(b, "Ring", {0.5f, 0.5f}, {0, 0}, {124, 124}), "HudRing", kWhite);
    ui::Text* t = AddText(Place(b, "Number", {0.5f, 0.5f}, {0, 2}, {124, 124}), "1", 58, ink);
    return t;
  };
  manager.CrrLevelText = badge("Current Level", -330, kPink, kWhite);
  manager.NextLevelText = badge("Next Level", 330, kWhite, kPink);
}

// Returns the text so that the caller can pass it on for updates. The sprite tag names the Money
// sprite from the atlas, so the two names must stay the same.
ui::Text* CoinCounter(ui::RectTransform* root) {
  ui::RectTransform* pill = Place(root, "Coins", {1, 1}, {-190, -64}, {320, 92});
  AddImage(pill, "HudBar", {0.25f, 0.10f, 0.35f, 0.35f}, ui::ImageType::Sliced);
  return AddText(Place(pill, "Balance", {0.5f, 0.5f}, {-6, 0}, {290, 92}), "0 <sprite name=\"Money\">", 48, kWhite, true,
                 ui::TextAnchor::MiddleRight);
}

}  // namespace

StandInHud* BuildStandInHud(UIManager& manager, GameManager& gm) {
  // Must come before any AddImage call, which would otherwise not find its sprites.
  PaintSprites(*ui::UiModule::Get().spriteAtlas());
  ui::EventSystem::Current();  // taps reach the buttons

  eng::GameObject* canvasObject = eng::GameObject::Create("HUD");
  canvasObject->AddComponent<ui::Canvas>()->sortingOrder = 5;
  ui::RectTransform* root = &ui::RequireRect(*canvasObject);

  LevelBar(root, manager);
  ui::Text* coins = CoinCounter(root);

  // The lobby: the call to swipe under her feet, over a finger that sways along a track.
  ui::RectTransform* lobby = Place(root, "Lobby Hint", {0.5f, 0}, {0, 200}, {1000, 360});
  ui::RectTransform* call = Place(lobby, "Call", {0.5f, 0.5f}, {0, 80}, {640, 120});
  AddImage(call, "HudBar", {0.32f, 0.10f, 0.40f, 0.45f}, ui::ImageType::Sliced);
  AddText(Place(call, "Label", {0.5f, 0.5f}, {0, 2}, {640, 120}), "Swipe to play", 64, kWhite);
  AddImage(Place(lobby, "Track", {0.5f, 0.5f}, {0, -70}, {420, 18}), "HudBar", {1, 1, 1, 0.7f}, ui::ImageType::Sliced);
  // Starts at the track's own height, -70. The halo is its child, so it moves along when the
  // finger is swayed.
  ui::RectTransform* finger = Place(lobby, "Finger", {0.5f, 0.5f}, {0, -70}, {84, 84});
  AddImage(finger, "HudDot", {1, 1, 1, 0.95f});
  AddImage(Place(finger, "Halo", {0.5f, 0.5f}, {0, 0}, {132, 132}), "HudRing", kPink);

  // The result card over a dimmed screen; the whole screen takes the tap.
  ui::RectTransform* end = Stretch(root, "Result");
  ui::Image* dim = AddImage(end, nullptr, {0.32f, 0.10f, 0.40f, 0.35f});
  // Undoes AddImage's default: the button needs a graphic that takes raycasts, and this one covers
  // the whole screen.
  dim->raycastTarget = true;
  auto* tap = end->gameObject().AddComponent<ui::Button>();
  tap->targetGraphic = dim;
  // A scale of 1 keeps the full-screen panel, card included, from shrinking under a press.
  tap->pressedScale = 1;
  ui::RectTransform* card = Place(end, "Card", {0.5f, 0.5f}, {0, 120}, {860, 560});
  AddImage(card, "HudCard", kWhite, ui::ImageType::Sliced);
  AddImage(Place(card, "Ribbon", {0.5f, 1}, {0, -20}, {700, 16}), "HudBar", kPink, ui::ImageType::Sliced);
  ui::Text* title = AddText(Place(card, "Title", {0.5f, 0.5f}, {0, 120}, {820, 130}), "", 80, kInk);
  ui::Text* payout = AddText(Place(card, "Payout", {0.5f, 0.5f}, {0, -50}, {820, 110}), "", 72, kPink);
  // A child of the panel and not of the card, so scaling it as Pulse leaves the card alone.
  ui::RectTransform* pill = Place(end, "Action", {0.5f, 0.5f}, {0, -300}, {820, 130});
  AddImage(pill, "HudBar", kPink, ui::ImageType::Sliced);
  ui::Text* action = AddText(Place(pill, "Label", {0.5f, 0.5f}, {0, 2}, {760, 130}), "", 50, kWhite);
  // Hidden only after its children are built; title, payout and action label are still empty at
  // this point and are filled through the pointers handed over below.
  end->gameObject().SetActive(false);

  auto* hud = canvasObject->AddComponent<StandInHud>();
  hud->gameManager = &gm;
  hud->LobbyHint = &lobby->gameObject();
  hud->Finger = &finger->transform();
  hud->EndPanel = &end->gameObject();
  hud->EndTitle = title;
  hud->EndCoins = payout;
  hud->EndAction = action;
  hud->Pulse = &pill->transform();
  hud->TapCatcher = tap;
  hud->CoinText = coins;
  return hud;
}

}  // namespace content
