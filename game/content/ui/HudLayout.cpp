// The HUD, the coin layer, the no-advert notice and the no-internet panel.
#include <cmath>
#include <string>

#include "content/ui/GameUi.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiMotion.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/ui/Button.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Text.h"
#include "ui/DisplayCoin.h"
#include "ui/UIManager.h"

namespace content::ui {

namespace {

namespace eui = eng::ui;
using namespace palette;
using eng::Vec2;
using eng::Vec4;

// Size of the coin pool: BuildCoinLayer makes this many images once and leaves them inactive in
// ui.coinUI, so none are created here during play.
constexpr int kCoinImages = 14;

// Builds the bar from back to front: shadow, track, fill, then a level bubble over each end. The
// fill and both number texts go straight to the manager; the returned rect lets the caller hide
// the whole bar at once.
eui::RectTransform* LevelBar(eui::RectTransform* root, UIManager& manager) {
  eui::RectTransform* bar = Place(root, "Level Progress", {0.5f, 1}, {0, -190}, {860, 140});
  AddImage(Centre(bar, "Shadow", {0, -6}, {580, 52}), kPill, {0.25f, 0.08f, 0.32f, 0.25f}, true);
  eui::RectTransform* back = Centre(bar, "Back", {0, 0}, {580, 52});
  AddImage(back, kPill, {1, 1, 1, 0.95f}, true);
  // The fill is 16 units smaller than the track each way, which leaves a rim of 8 all round. It
  // starts empty.
  eui::Image* fill = AddImage(Centre(back, "Fill", {0, 0}, {564, 36}), kHudBarFill, kRose);
  fill->type = eui::ImageType::Filled;
  fill->fillMethod = eui::FillMethod::Horizontal;
  fill->SetFillAmount(0);
  manager.ProcessRoadPass = fill;
  // Draws one bubble and returns its number text. With centres at ±340 and a radius of 68, a
  // bubble reaches in to 272, so it covers the last 18 units of the track, whose half-width is
  // 290.
  auto bubble = [&](const char* name, float x, Vec4 disc, Vec4 ink) {
    AddImage(Centre(bar, "Shadow", {x, -8}, {136, 136}), kDisc, {0.25f, 0.08f, 0.32f, 0.25f});
    eui::RectTransform* b = Centre(bar, name, {x, 0}, {136, 136});
    AddImage(b, kDisc, disc);
    AddImage(Centre(b, "Rim", {0, 0}, {136, 136}), kRing, kWhite);
    return AddText(Centre(b, "Number", {0, 2}, {116, 100}), "1", 64, ink);
  };
  // The two bubbles swap disc and ink colours, which tells the current level from the next one.
  // The "1" in each is only a starting text.
  manager.CrrLevelText = bubble("Current Level", -340, kRose, kWhite);
  manager.NextLevelText = bubble("Next Level", 340, kWhite, kRose);
  return bar;
}

DisplayCoin* CoinCounter(eui::RectTransform* root, UIManager& manager) {
  eui::RectTransform* pill = Place(root, "Coins", {1, 1}, {-215, -70}, {370, 104});
  AddImage(pill, kPill, {0.25f, 0.10f, 0.35f, 0.45f}, true);
  eui::RectTransform* label = Centre(pill, "Balance", {-8, 0}, {330, 96});
  eui::Text* text = AddText(label, "0 <sprite name=\"Money\">", 56, kWhite, eui::TextAnchor::MiddleRight);
  // Where the flying coins land: the coin sprite at the label's right end.
  manager.CoinPos = &Place(label, "Coin Icon", {1, 0.5f}, {-30, 0}, {60, 60})->transform();
  // Switched off while DisplayCoin is added, so that CoinText is already set when the component is
  // first enabled.
  label->gameObject().SetActive(false);
  auto* counter = label->gameObject().AddComponent<DisplayCoin>();
  counter->CoinText = text;
  label->gameObject().SetActive(true);
  return counter;
}

// The joystick hint of the base: a ring, a knob and the words.
void HowToMove(eui::RectTransform* root, UIManager& manager) {
  eui::RectTransform* hint = Place(root, "How To Move", {0.5f, 0}, {0, 420}, {700, 420});
  AddImage(Centre(hint, "Ring", {0, 40}, {280, 280}), kRing, {1, 1, 1, 0.85f});
  eui::RectTransform* knob = Centre(hint, "Knob", {0, 40}, {120, 120});
  AddImage(knob, kDisc, {1, 1, 1, 0.9f});
  knob->gameObject().AddComponent<UiMotion>()->pulse = 0.12f;
  eui::RectTransform* words = Centre(hint, "Words", {0, -160}, {620, 100});
  AddImage(words, kPill, {0.25f, 0.10f, 0.35f, 0.5f}, true);
  AddText(Centre(words, "Text", {0, 2}, {580, 90}), "Drag to walk", 56, kWhite);
  // Built hidden; the manager gets the object itself so that it can be switched on later.
  hint->gameObject().SetActive(false);
  manager.HowToMoveGO = &hint->gameObject();
}

}  // namespace

// `levelBar` must not be null: it receives the level bar's object, which BuildGameUi passes on to
// the panels that hide it. The canvas numbers set the stacking: HUD 5, panels 20, coins 50,
// notices 55, no-internet panel 60.
DisplayCoin* BuildHud(UIManager& ui, eng::GameObject** levelBar) {
  eui::RectTransform* root = NewCanvas("HUD", 5);
  *levelBar = &LevelBar(root, ui)->gameObject();
  HowToMove(root, ui);
  return CoinCounter(root, ui);
}

void BuildCoinLayer(UIManager& ui) {
  // Above every panel; the same centre as the panels' roots, so a button's local position is
  // where its coins burst from.
  eui::RectTransform* layer = Stretch(NewCanvas("Coin Layer", 50), "Coins");
  for (int i = 0; i < kCoinImages; ++i) {
    eui::RectTransform* coin = Centre(layer, "Coin " + std::to_string(i), {0, 0}, {64, 64});
    AddImage(coin, "Money", kWhite);
    coin->gameObject().SetActive(false);
    ui.coinUI.emplace_back(&coin->gameObject());
  }
}

void BuildNotices(UIManager& ui) {
  eui::RectTransform* root = NewCanvas("Notices", 55);
  // The resting height comes from UIManager's own constant, so the layout and the manager cannot
  // drift apart.
  eui::RectTransform* notice = Place(root, "No Video Notice", {0.5f, 0.3f}, {0, UIManager::kNoticeRestY}, {820, 130});
  AddImage(notice, kPill, kInk, true);
  AddImage(Place(notice, "Icon", {0, 0.5f}, {90, 0}, {96, 80}), "Ads Play", kWhite);
  AddText(Centre(notice, "Text", {60, 2}, {620, 110}), "No video available right now", 44, kWhite);
  notice->gameObject().SetActive(false);
  ui.NoAdsAvailableTexts.emplace_back(&notice->gameObject());
}

// The root holds two full-size children, the message and then the waiting indicator, and only the
// root is handed to the manager. Keep their order. The message starts active and the indicator
// hidden, so the message is what shows when the root is first switched on.
void BuildNoInternetPanel(UIManager& ui) {
  eui::RectTransform* root = Stretch(NewCanvas("No Internet", 60), "No Internet Panel");
  eui::Image* veil = AddImage(root, nullptr, kDim);
  veil->raycastTarget = true;  // nothing under it takes a tap while it is up

  // First child: the message and the retry control.
  eui::RectTransform* message = Stretch(root, "Message");
  eui::RectTransform* card = Centre(message, "Card", {0, 40}, {860, 700});
  AddCard(card);
  card->gameObject().AddComponent<UiMotion>()->popIn = 0.3f;
  eui::RectTransform* icon = Centre(card, "Icon", {0, 200}, {180, 180});
  AddImage(icon, kDisc, kSky);
  AddImage(Centre(icon, "Cross", {0, 0}, {90, 90}), kCross, kWhite);
  AddText(Centre(card, "Title", {0, 50}, {780, 110}), "No internet", 84, kInk);
  AddText(Centre(card, "Body", {0, -60}, {780, 80}), "Check your connection and try again.", 44, kGrape);
  eui::RectTransform* retry = Centre(card, "Retry", {0, -220}, {560, 170});
  eng::Ref<UIManager> manager(&ui);
  AddPillButton(retry, kRose, "Retry", 68)->onClick.AddListener([manager] {
    if (manager) manager->OnClickCheckInternetConnection();
  });

  // Second child: the waiting indicator.
  eui::RectTransform* waiting = Stretch(root, "Waiting");
  eui::RectTransform* spinner = Centre(waiting, "Spinner", {0, 60}, {200, 200});
  // Eight dots on a circle of radius 80, 45 degrees apart, clockwise from the top because x takes
  // the sine and y the cosine. Size grows from 34 to 55 and opacity from 0.35 to 0.91, which gives
  // the ring a head and a tail. Dot 2 sits at (80, 0), 40 wide, with opacity 0.51.
  for (int i = 0; i < 8; ++i) {
    const float a = float(i) * eng::kPi / 4;
    AddImage(Centre(spinner, "Dot", {std::sin(a) * 80, std::cos(a) * 80}, {34 + 3.0f * float(i), 34 + 3.0f * float(i)}), kDisc,
             {1, 1, 1, 0.35f + 0.08f * float(i)});
  }
  // The parent turns rather than the dots, so their spacing holds. At 220 degrees a second, one
  // turn takes about 1.6 seconds.
  spinner->gameObject().AddComponent<UiMotion>()->spinDegreesPerSecond = 220;
  AddText(Centre(waiting, "Text", {0, -130}, {700, 90}), "Connecting...", 60, kWhite);
  waiting->gameObject().SetActive(false);

  root->gameObject().SetActive(false);
  ui.NoInternetPanel = &root->gameObject();
}

}  // namespace content::ui
