// The win panel with its multiplier bar and both collect buttons, and the revive panel.
#include <iterator>
#include <string>

#include "content/ui/GameUi.h"
#include "content/ui/MrecLayout.h"
#include "content/ui/ReviveReason.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiMotion.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/physics/Physics2D.h"
#include "eng/tween/TweenAnimation.h"
#include "eng/ui/Button.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Text.h"
#include "ui/GameRevicePanel.h"
#include "ui/GameWinPanel.h"
#include "ui/LuckyBar.h"

namespace content::ui {

namespace {

namespace eui = eng::ui;
using namespace palette;
using eng::Vec2;
using eng::Vec4;

// A full-screen panel behind a veil that takes every tap, built inactive so that its fields are
// in place when it first opens. `First` components open before the panel's own.
template <class P, class... First> P* NewPanel(eui::RectTransform& parent, const std::string& name) {
  eui::RectTransform* root = Stretch(&parent, name);
  root->gameObject().SetActive(false);
  eui::Image* veil = AddImage(root, nullptr, kDim);
  veil->raycastTarget = true;
  (root->gameObject().AddComponent<First>(), ...);
  auto* panel = root->gameObject().AddComponent<P>();
  panel->canvas = root->gameObject().AddComponent<eui::CanvasGroup>();
  return panel;
}

eui::RectTransform* Root(eng::Component& panel) { return &eui::RequireRect(panel.gameObject()); }

// Seven zones, the middle one worth the most; the pointer sweeps them left and right.
struct Zone {
  // Used three times in MultiplierBar: in the zone's object name, as its printed label and as the
  // object's tag. Changing the text changes all three.
  const char* tag;
  Vec4 colour;
};
constexpr Zone kZones[] = {{"x2", kSky}, {"x3", kMint}, {"x4", kButter}, {"x5", kRose},
                           {"x4", kButter}, {"x3", kMint}, {"x2", kSky}};
constexpr float kZoneWidth = 120, kBarHeight = 110;
// The win panel's outermost boxes, which bound what its layout moves.
constexpr float kRibbonY = 560, kRibbonHeight = 150, kCardWidth = 940, kNormalY = -540, kNormalHeight = 130;
constexpr float kShadowDrop = 12;  // a pill button's shadow below it

// Lays out the zones as tagged trigger boxes and sends a pointer with its own body and collider
// across them, so the physics overlap tells which zone it is on. The returned LuckyBar sits on the
// pointer, not on the bar, because that is the object that meets the triggers.
LuckyBar* MultiplierBar(eui::RectTransform* parent, GameWinPanel& panel) {
  const float width = kZoneWidth * float(std::size(kZones));
  eui::RectTransform* bar = Centre(parent, "Lucky Bar", {0, -40}, {width + 24, kBarHeight + 24});
  AddImage(bar, kPill, kInk, true);
  for (std::size_t i = 0; i < std::size(kZones); ++i) {
    // 3 is the middle index of seven zones, so they run from -360 through 0 to 360. Another number
    // of zones needs another middle here.
    const float x = (float(i) - 3.0f) * kZoneWidth;
    eui::RectTransform* zone = Centre(bar, std::string("Zone ") + kZones[i].tag, {x, 0}, {kZoneWidth - 6, kBarHeight});
    AddImage(zone, kPill, kZones[i].colour, true);
    AddText(Centre(zone, "Label", {0, 2}, {kZoneWidth - 10, kBarHeight - 10}), kZones[i].tag, 50, kInk);
    zone->gameObject().tag = kZones[i].tag;
    auto* box = zone->gameObject().AddComponent<eng::BoxCollider2D>();
    // The box is the full 120 wide although the picture is 6 narrower, so neighbouring boxes meet
    // and the visible gaps are no dead spots for the pointer.
    box->size = {kZoneWidth, kBarHeight};
    box->isTrigger = true;
  }
  // With seven zones the width is 840, so the pointer swings between -400 and 400. That stops it
  // 20 units inside the outer edges, and it stays over a zone at both ends.
  const float reach = width * 0.5f - 20;
  eui::RectTransform* needle = Centre(bar, "Pointer", {-reach, 30}, {60, 200});
  AddImage(needle, kNeedle, kWhite);
  // Trigger contacts need a rigid body on at least one side; the zones have none, so the pointer
  // carries it.
  needle->gameObject().AddComponent<eng::Rigidbody2D>();
  needle->gameObject().AddComponent<eng::BoxCollider2D>()->size = {8, kBarHeight};
  auto* sweep = needle->gameObject().AddComponent<eng::TweenAnimation>();
  // Keeps the starting height of 30, so the sweep is purely sideways.
  sweep->endValue = {reach, 30, 0};
  sweep->duration = 1.1f;
  sweep->ease = eng::Ease::InOutSine;
  panel.Tween = sweep;
  return needle->gameObject().AddComponent<LuckyBar>();
}

}  // namespace

GameWinPanel* BuildWinPanel(eui::RectTransform& panels) {
  // The layout makes room for the medium rectangle before the panel asks for it on opening.
  auto* panel = NewPanel<GameWinPanel, MrecLayout>(panels, "Win Panel");
  eui::RectTransform* root = Root(*panel);
  // The ribbon, the stars and the card move and shrink together; the buttons stay on the root.
  eui::RectTransform* content = Centre(root, "Content", {0, 0}, {1080, 1920});

  eui::RectTransform* ribbon = Centre(content, "Ribbon", {0, kRibbonY}, {700, kRibbonHeight});
  AddImage(Centre(ribbon, "Shadow", {0, -10}, {700, kRibbonHeight}), kPill, {0.5f, 0.15f, 0.3f, 0.5f}, true);
  AddImage(Stretch(ribbon, "Face"), kPill, kRose, true);
  panel->LevelText = AddText(Centre(ribbon, "Level", {0, 4}, {640, 130}), "LEVEL 1", 84, kWhite);
  ribbon->gameObject().AddComponent<UiMotion>()->popIn = 0.35f;
  for (int i = -1; i <= 1; ++i) {
    eui::RectTransform* star = Centre(content, "Star", {float(i) * 190, i == 0 ? 430.0f : 400.0f}, {i == 0 ? 170.0f : 130.0f, i == 0 ? 170.0f : 130.0f});
    AddImage(star, kStar, kGold);
    star->gameObject().AddComponent<UiMotion>()->popIn = 0.45f;
  }

  eui::RectTransform* card = Centre(content, "Card", {0, 80}, {kCardWidth, 520});
  AddCard(card);
  card->gameObject().AddComponent<UiMotion>()->popIn = 0.3f;
  AddText(Centre(card, "Caption", {0, 190}, {800, 70}), "LEVEL COMPLETE!", 56, kGrape);
  panel->CoinCollectionText = AddText(Centre(card, "Reward", {0, 95}, {800, 120}), "0<sprite name=\"Money\">", 100, kInk);
  panel->bar = MultiplierBar(card, *panel);
  AddText(Centre(card, "Hint", {0, -185}, {800, 60}), "Stop the arrow for more coins", 40, kGrape);

  // The buttons sit on the panel's root: the coin layer shares its centre, so their local
  // positions are where the coins burst from.
  eui::RectTransform* ads = Centre(root, "Ads Collect", {0, -330}, {780, 190});
  eui::Text* multi = nullptr;
  panel->AdsCollectCoin = AddPillButton(ads, kMint, "", 76, &multi);
  panel->MultiCollectCoinText = multi;
  eui::RectTransform* normal = Centre(root, "Normal Collect", {0, kNormalY}, {500, kNormalHeight});
  panel->NormalCollectCoin = AddPillButton(normal, kLilac, "Just collect", 56);

  // The medium rectangle is drawn centred on its place, which the layout keeps clear of the
  // buttons, the multiplier bar and the banner.
  eui::RectTransform* mrec = Centre(root, "Mrec", {0, 0}, {0, 0});
  panel->mrecTransform = &mrec->transform();
  auto* room = root->gameObject().GetComponent<MrecLayout>();
  room->content = {content, ads, normal};
  room->contentMin = {-kCardWidth * 0.5f, kNormalY - kNormalHeight * 0.5f - kShadowDrop};
  room->contentMax = {kCardWidth * 0.5f, kRibbonY + kRibbonHeight * 0.5f};
  room->mrec = mrec;
  return panel;
}

GameRevicePanel* BuildRevivePanel(eui::RectTransform& panels) {
  auto* panel = NewPanel<GameRevicePanel>(panels, "Revive Panel");
  eui::RectTransform* root = Root(*panel);
  eui::RectTransform* card = Centre(root, "Card", {0, 90}, {920, 760});
  AddCard(card);
  card->gameObject().AddComponent<UiMotion>()->popIn = 0.3f;
  // The card is 760 tall, so a centre at 380 puts the badge on its top edge, half above it.
  eui::RectTransform* badge = Centre(card, "Badge", {0, 380}, {210, 210});
  AddImage(badge, kDisc, kCoral);
  AddImage(Centre(badge, "Rim", {0, 0}, {210, 210}), kRing, kWhite);
  AddImage(Centre(badge, "Heart", {0, 0}, {110, 110}), kHeart, kWhite);
  AddText(Centre(card, "Title", {0, 200}, {820, 130}), "Oh no!", 110, kRose);

  // ReviveReason sits on the card, under the inactive root, so its two texts and the fill are set
  // before it is first enabled. Both texts start empty.
  auto* reason = card->gameObject().AddComponent<ReviveReason>();
  reason->reasonText = AddText(Centre(card, "Reason", {0, 60}, {840, 90}), "", 56, kInk);
  eui::RectTransform* back = Centre(card, "Progress", {0, -80}, {720, 60});
  AddImage(back, kPill, {0.85f, 0.80f, 0.92f, 1}, true);
  // As in the HUD's bar, the fill is 16 units smaller than its track each way, leaving a rim of 8.
  eui::Image* fill = AddImage(Centre(back, "Fill", {0, 0}, {704, 44}), kReviveBarFill, kRose);
  fill->type = eui::ImageType::Filled;
  fill->fillMethod = eui::FillMethod::Horizontal;
  reason->progressFill = fill;
  reason->progressText = AddText(Centre(card, "Reached", {0, -180}, {820, 70}), "", 46, kGrape);

  eui::RectTransform* retry = Centre(root, "Retry", {0, -470}, {700, 190});
  panel->Reset = AddPillButton(retry, kCoral, "Try again", 80);
  panel->TimeReOpenShowInter = 3;  // warn every third opening
  return panel;
}

}  // namespace content::ui
