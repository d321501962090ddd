// The lobby: the call to swipe, the shop, album and free-coins buttons, the slots for the settings
// gear and the rating prompt, and the first-time hint that points at a button.
#include <string>

#include "content/ui/GameUi.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiMotion.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/tween/TweenAnimation.h"
#include "eng/ui/Button.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Text.h"
#include "ui/GiftPopup.h"
#include "ui/LoobyUI.h"
#include "ui/RewardPopup.h"
#include "ui/TutorialPanel.h"
#include "ui/UIManager.h"

namespace content::ui {

namespace {

namespace eui = eng::ui;
using namespace palette;
using eng::Vec2;

constexpr float kSideButton = 190;  // canvas units: a fingertip and more at any window size

void SwipeCall(eui::RectTransform* root) {
  eui::RectTransform* call = Place(root, "Swipe Call", {0.5f, 0}, {0, 300}, {1000, 380});
  eui::RectTransform* words = Centre(call, "Words", {0, 90}, {660, 130});
  AddImage(words, kPill, {0.25f, 0.10f, 0.35f, 0.5f}, true);
  AddText(Centre(words, "Label", {0, 2}, {620, 120}), "Swipe to play", 68, kWhite);
  words->gameObject().AddComponent<UiMotion>()->pulse = 0.035f;
  AddImage(Centre(call, "Track", {0, -70}, {460, 20}), kPill, {1, 1, 1, 0.7f}, true);
  eui::RectTransform* finger = Centre(call, "Finger", {-170, -110}, {130, 160});
  AddImage(finger, kHand, kWhite);
  auto* sway = finger->gameObject().AddComponent<eng::TweenAnimation>();
  sway->endValue = {170, -110, 0};
  sway->duration = 0.9f;
  sway->ease = eng::Ease::InOutSine;
  sway->independentOfTimeScale = true;
  sway->autoPlay = true;
}

}  // namespace

LoobyUI* BuildLobby(UIManager& ui, GameUi& out) {
  eui::RectTransform* canvas = NewCanvas("Lobby", 8);
  eui::RectTransform* root = Stretch(canvas, "Lobby Panel");
  root->gameObject().SetActive(false);
  auto* lobby = root->gameObject().AddComponent<LoobyUI>();
  lobby->canvas = root->gameObject().AddComponent<eui::CanvasGroup>();
  SwipeCall(root);

  eng::Ref<UIManager> manager(&ui);
  eui::RectTransform* shop = Place(root, "Shop Button", {0, 0.5f}, {150, 160}, {kSideButton, kSideButton});
  ui.Btn_Shop = AddRoundButton(shop, kPeach, kBag, "Shop");
  ui.Btn_Shop->onClick.AddListener([manager] {
    if (manager) manager->ClickShopButton();
  });
  eui::RectTransform* album = Place(root, "Album Button", {1, 0.5f}, {-150, 160}, {kSideButton, kSideButton});
  ui.Btn_Album = AddRoundButton(album, kLilac, kPicture, "Album");
  ui.Btn_Album->onClick.AddListener([manager] {
    if (manager) manager->ClickAlbum();
  });
  // The reward pop-up is opened by this binding of the scene.
  eui::RectTransform* free = Place(root, "Free Coins Button", {1, 0.5f}, {-150, -140}, {kSideButton, kSideButton});
  out.freeCoins = AddRoundButton(free, kGold, "Money", "Free");
  free->gameObject().AddComponent<UiMotion>()->pulse = 0.05f;

  // Where the settings gear goes (top left, under the level bubbles' row).
  out.settingsSlot = Place(root, "Settings Slot", {0, 1}, {110, -330}, {150, 150});
  ui._LoobyUI = lobby;
  return lobby;
}

TutorialPanel* BuildTutorial(UIManager& ui) {
  eui::RectTransform* root = Stretch(NewCanvas("Tutorial", 30), "Tutorial Panel");
  root->gameObject().SetActive(false);
  auto* panel = root->gameObject().AddComponent<TutorialPanel>();
  panel->canvas = root->gameObject().AddComponent<eui::CanvasGroup>();
  // The veil lets taps through: the button under the highlight must still take them.
  AddImage(root, nullptr, {0.22f, 0.10f, 0.30f, 0.35f});
  eui::RectTransform* highlight = Centre(root, "Highlight", {0, 0}, {270, 270});
  AddImage(highlight, kRing, kButter);
  highlight->gameObject().AddComponent<UiMotion>()->pulse = 0.08f;
  eui::RectTransform* hand = Centre(root, "Hand", {0, 0}, {150, 190});
  hand->SetPivot({0.3f, 1.15f});  // the fingertip just under the button's middle
  AddImage(hand, kHand, kWhite);
  auto* bob = hand->gameObject().AddComponent<UiMotion>();
  bob->pulse = 0.1f;
  bob->pulsePeriod = 0.8f;
  panel->HightlightContainer = highlight;
  panel->hand = hand;
  ui._TutPopup = panel;
  return panel;
}

}  // namespace content::ui
