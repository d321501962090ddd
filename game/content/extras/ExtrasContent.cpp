#include "content/extras/ExtrasContent.h"

#include <memory>
#include <string>

#include "content/extras/ExtrasKit.h"
#include "content/extras/FeedbackPops.h"
#include "content/extras/PopIn.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/SettingMenu.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/ui/Button.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/Graphic.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Text.h"
#include "ui/FPSCounter.h"
#include "ui/PauseMenu.h"
#include "ui/RateUsPanel.h"
#include "ui/UIManager.h"

namespace content {

namespace {

namespace eui = eng::ui;
using namespace content::extras;
using eng::Vec2;
using eng::Vec4;

constexpr int kRatingOrder = 45;  // above the HUD, the level-end panels and the settings gear
constexpr int kPauseOrder = 36;   // above the panels, under the settings menu it unfolds (40)
constexpr int kFpsOrder = 90;
constexpr int kFeedbackOrder = 8;  // over the HUD, under every panel
constexpr Vec4 kStarRest{0.89f, 0.85f, 0.98f, 1};  // the pale lilac of an unlit star
constexpr float kStarPitch = 164;

// A rounded pill with a bold label that acts on release; it shrinks while held.
eui::Button* Pill(eui::RectTransform* parent, const std::string& name, Vec2 pos, Vec2 size, Vec4 fill,
                 const std::string& label, float labelSize, Vec4 ink) {
  eui::RectTransform* rt = Place(parent, name, {0.5f, 0.5f}, pos, size);
  eui::Image* back = AddPlainImage(rt, kPill, fill, eui::ImageType::Sliced);
  back->raycastTarget = true;
  auto* button = rt->gameObject().AddComponent<eui::Button>();
  button->targetGraphic = back;
  AddLabel(Place(rt, "Label", {0.5f, 0.5f}, {0, 2}, size), label, labelSize, ink);
  return button;
}

// A veil over the whole screen that takes every tap not meant for the card.
void Veil(eui::RectTransform* panel) { AddPlainImage(Stretch(panel, "Veil"), nullptr, kVeil)->raycastTarget = true; }

RateUsPanel* BuildRatingPrompt(UIManager& manager) {
  eui::RectTransform* root = NewCanvas("Rating Canvas", kRatingOrder);
  eui::RectTransform* panelRect = Stretch(root, "RateUsPanel");
  eng::GameObject& panelObject = panelRect->gameObject();
  panelObject.SetActive(false);  // closed until the flow opens it
  auto* group = panelObject.AddComponent<eui::CanvasGroup>();
  auto* panel = panelObject.AddComponent<RateUsPanel>();
  panel->canvas = group;  // the close control fades it out
  Veil(panelRect);

  eui::RectTransform* card = Place(panelRect, "Card", {0.5f, 0.5f}, {0, 40}, {920, 860});
  AddPlainImage(card, kCard, kWhite, eui::ImageType::Sliced);
  card->gameObject().AddComponent<PopIn>();
  eui::RectTransform* ribbon = Place(card, "Ribbon", {0.5f, 1}, {0, -96}, {640, 132});
  AddPlainImage(ribbon, kPill, kRose, eui::ImageType::Sliced);
  AddLabel(Place(ribbon, "Title", {0.5f, 0.5f}, {0, 3}, {620, 132}), "Enjoying Glow Run?", 58, kWhite);
  AddLabel(Place(card, "Ask", {0.5f, 0.5f}, {0, 180}, {860, 80}), "How many stars would you give it?", 44, kInk);

  eui::RectTransform* row = Place(card, "Stars", {0.5f, 0.5f}, {0, 30}, {5 * kStarPitch, 170});
  eng::Ref<RateUsPanel> self(panel);
  for (int i = 0; i < 5; ++i) {
    eui::RectTransform* slot = Place(row, "Star " + std::to_string(i + 1), {0.5f, 0.5f},
                                    {(float(i) - 2) * kStarPitch, 0}, {150, 150});
    eui::Image* rest = AddPlainImage(slot, kStar, kStarRest);
    rest->raycastTarget = true;
    auto* button = slot->gameObject().AddComponent<eui::Button>();
    button->targetGraphic = rest;
    button->pressedScale = 0.9f;
    button->onClick.AddListener([self, i] {
      if (self) self->OnClickStar(i);
    });
    // The lit star: the first one lit, the others resting above their place, clear and hidden.
    eui::RectTransform* litRect = Place(slot, "Lit", {0.5f, 0.5f}, {0, i == 0 ? 0 : RateUsPanel::kDimHeight}, {150, 150});
    eui::Image* lit = AddPlainImage(litRect, kStar, kGold);
    lit->SetAlpha(i == 0 ? 1 : 0);
    litRect->gameObject().SetActive(i == 0);
    panel->StartOn.emplace_back(lit);
  }
  AddLabel(Place(card, "Hint", {0.5f, 0.5f}, {0, -110}, {860, 60}), "Tap a star to rate", 38, {kInk.x, kInk.y, kInk.z, 0.6f});

  eui::Button* feedback = Pill(card, "Feedback", {0, -270}, {560, 124}, kLilac, "Send us feedback", 44, kInk);
  feedback->onClick.AddListener([self] {
    if (self) self->SendEmail();
  });
  // A player who would rather not rate can leave: the prompt closes as a rating would.
  eui::RectTransform* close = Place(card, "Close", {1, 1}, {-64, -64}, {96, 96});
  eui::Image* disc = AddPlainImage(close, kDisc, kPink);
  disc->raycastTarget = true;
  AddPlainImage(Place(close, "Cross", {0.5f, 0.5f}, {0, 0}, {44, 44}), kCross, kWhite);
  auto* closeButton = close->gameObject().AddComponent<eui::Button>();
  closeButton->targetGraphic = disc;
  closeButton->onClick.AddListener([self] {
    if (self) self->_Active(false);
  });
  manager._RateUsPanel = panel;
  return panel;
}

PauseMenu* BuildPauseCard() {
  eui::RectTransform* root = NewCanvas("Pause Canvas", kPauseOrder);
  auto* menu = root->gameObject().AddComponent<PauseMenu>();
  eui::RectTransform* overlay = Stretch(root, "Paused");
  Veil(overlay);
  // Clear of the settings cards that unfold down the left edge.
  eui::RectTransform* card = Place(overlay, "Card", {0.5f, 0.5f}, {40, -300}, {700, 560});
  AddPlainImage(card, kCard, kWhite, eui::ImageType::Sliced);
  card->gameObject().AddComponent<PopIn>();
  AddLabel(Place(card, "Title", {0.5f, 0.5f}, {0, 150}, {660, 120}), "Paused", 92, kInk);
  AddLabel(Place(card, "Hint", {0.5f, 0.5f}, {0, 40}, {660, 70}), "Press Esc to play on", 42, {kInk.x, kInk.y, kInk.z, 0.65f});
  eui::Button* resume = Pill(card, "Resume", {0, -130}, {520, 136}, kRose, "Resume", 56, kWhite);
  eng::Ref<PauseMenu> self(menu);
  resume->onClick.AddListener([self] {
    if (self) self->Resume();
  });
  overlay->gameObject().SetActive(false);
  menu->Overlay = &overlay->gameObject();
  // The scene's settings menu unfolds with the pause and folds when it ends. It is looked up at
  // the first pause: while the scene is being built nothing in it can be found yet.
  auto settings = std::make_shared<eng::Ref<SettingMenu>>();
  auto find = [settings]() -> SettingMenu* {
    if (!*settings) *settings = eng::FindObjectOfType<SettingMenu>();
    return settings->Get();
  };
  menu->onPaused.AddListener([find] {
    if (SettingMenu* m = find(); m && !m->_isExpanded) m->ToggleMenu();
  });
  menu->onResumed.AddListener([find] {
    if (SettingMenu* m = find(); m && m->_isExpanded) m->ToggleMenu();
  });
  return menu;
}

void BuildFpsLabel(GameManager& gm) {
  eui::RectTransform* root = NewCanvas("FPS Canvas", kFpsOrder);
  eui::RectTransform* pill = Place(root, "FpsCouter", {0, 1}, {110, -150}, {180, 72});
  AddPlainImage(pill, kPill, {kInk.x, kInk.y, kInk.z, 0.45f}, eui::ImageType::Sliced);
  pill->gameObject().SetActive(false);  // the flow shows it when the remote setting asks
  auto* counter = pill->gameObject().AddComponent<FPSCounter>();
  counter->Text = AddLabel(Place(pill, "Label", {0.5f, 0.5f}, {0, 1}, {170, 72}), "", 40, kWhite);
  gm.FpsCouter = &pill->gameObject();
}

}  // namespace

// The run's pops, twinkles and confetti: made once, hidden, and reused.
extras::FeedbackPops* BuildFeedbackPops() {
  PaintSprites();
  eui::RectTransform* root = NewCanvas("Feedback Canvas", kFeedbackOrder);
  auto* pops = root->gameObject().AddComponent<FeedbackPops>();
  pops->layer = root;
  auto add = [&](FeedbackPops::Kind kind, eui::RectTransform* rt, std::vector<eng::Ref<eui::Graphic>> graphics) {
    FeedbackPops::Piece piece;
    piece.kind = kind;
    piece.rect = rt;
    piece.graphics = std::move(graphics);
    rt->gameObject().SetActive(false);
    pops->pieces.push_back(std::move(piece));
  };
  for (int i = 0; i < 6; ++i) {
    eui::RectTransform* rt = Place(root, "Pop", {0.5f, 0.5f}, {0, 0}, {700, 110});
    eui::Text* shadow = AddLabel(Place(rt, "Shadow", {0.5f, 0.5f}, {4, -7}, {700, 110}), "", 84, kInk);
    eui::Text* label = AddLabel(Place(rt, "Label", {0.5f, 0.5f}, {0, 0}, {700, 110}), "", 84, kRose);
    add(FeedbackPops::Kind::Pop, rt, {label, shadow});
  }
  for (int i = 0; i < 30; ++i) {
    eui::RectTransform* rt = Place(root, "Twinkle", {0.5f, 0.5f}, {0, 0}, {96, 96});
    add(FeedbackPops::Kind::Spark, rt, {AddPlainImage(rt, kSpark, kWhite)});
  }
  for (int i = 0; i < 64; ++i) {
    eui::RectTransform* rt = Place(root, "Confetti", {0.5f, 0.5f}, {0, 0}, {22, 34});
    add(FeedbackPops::Kind::Confetti, rt, {AddPlainImage(rt, nullptr, kWhite)});
  }
  return pops;
}

Extras BuildExtras(UIManager& manager, GameManager& gm) {
  PaintSprites();
  if (!manager.mainCam && gm.cameraManager && gm.cameraManager->MainCam)
    manager.mainCam = gm.cameraManager->MainCam->GetComponent<eng::Camera>();
  Extras out;
  out.rating = BuildRatingPrompt(manager);
  out.pause = BuildPauseCard();
  BuildFpsLabel(gm);
  BuildFeedbackPops();
  return out;
}

}  // namespace content
