// The reward pop-up and the gift pop-up.
#include <string>

#include "content/ui/AlbumEffects.h"
#include "content/ui/GameUi.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiMotion.h"
#include "eng/core/GameObject.h"
#include "eng/ui/Button.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Text.h"
#include "ui/GiftPopup.h"
#include "ui/RewardPopup.h"

namespace content::ui {

namespace {

namespace eui = eng::ui;
using namespace palette;

// Builds what both pop-ups share, from the back forwards: a full-screen root, the dim veil, the
// component P with its canvas group, then the card. The component is returned and the card goes
// out through `card`, which must not be null.
template <class P> P* NewPopup(eui::RectTransform& parent, const std::string& name, eui::RectTransform** card,
                               eng::Vec2 cardSize) {
  eui::RectTransform* root = Stretch(&parent, name);
  // Switched off before any component is added, so the pop-up wakes only when first shown, after
  // the builder has filled in its fields.
  root->gameObject().SetActive(false);
  // The veil takes taps, so they don't reach the screen behind.
  AddImage(root, nullptr, kDim)->raycastTarget = true;
  auto* popup = root->gameObject().AddComponent<P>();
  // The group sits on the root, so its alpha covers the veil, the card and the button outside the
  // card alike.
  popup->canvas = root->gameObject().AddComponent<eui::CanvasGroup>();
  *card = Centre(root, "Card", {0, 60}, cardSize);
  AddCard(*card);
  (*card)->gameObject().AddComponent<UiMotion>()->popIn = 0.3f;
  return popup;
}

}  // namespace

// Returns the pop-up still inactive; showing it is left to the caller.
RewardPopup* BuildRewardPopup(eui::RectTransform& panels) {
  eui::RectTransform* card = nullptr;
  auto* popup = NewPopup<RewardPopup>(panels, "Reward Popup", &card, {860, 860});
  // NewPopup hands back only the component and the card, so the root is fetched again for the
  // button.
  eui::RectTransform* root = &eui::RequireRect(popup->gameObject());
  AddText(Centre(card, "Title", {0, 330}, {780, 120}), "Free coins!", 96, kRose);
  eui::RectTransform* coin = Centre(card, "Coin", {0, 140}, {230, 230});
  AddImage(coin, "Money", kWhite);
  coin->gameObject().AddComponent<UiMotion>()->pulse = 0.06f;
  popup->CoinTakenAfRw = AddText(Centre(card, "Amount", {0, -40}, {780, 120}), "+0", 100, kInk);
  eui::RectTransform* count = Centre(card, "Countdown", {0, -190}, {720, 90});
  AddImage(count, kPill, {0.92f, 0.88f, 1.0f, 1}, true);
  popup->CountDownText = AddText(Centre(count, "Text", {0, 2}, {680, 80}), "", 48, kGrape);
  // A child of the root, so the card's pop-in doesn't scale it. The card's lower edge is at 60 -
  // 430 = -370 and the button's top at -480 + 65 = -415, a gap of 45 units.
  popup->NoThankBtn = AddPillButton(Centre(root, "No Thanks", {0, -480}, {480, 130}), kLilac, "No, thanks", 54);
  popup->RewardCoinCount = 500;
  return popup;
}

GiftPopup* BuildGiftPopup(eui::RectTransform& panels) {
  eui::RectTransform* card = nullptr;
  auto* popup = NewPopup<GiftPopup>(panels, "Gift Popup", &card, {860, 940});
  eui::RectTransform* root = &eui::RequireRect(popup->gameObject());
  AddText(Centre(card, "Title", {0, 370}, {780, 120}), "A gift for you!", 88, kRose);
  // The white frame is 460 wide and the art 420, which leaves a 20-unit border.
  eui::RectTransform* frame = Centre(card, "Picture", {0, 70}, {460, 460});
  AddImage(frame, kCard, kWhite, true);
  eui::RectTransform* art = Centre(frame, "Art", {0, 0}, {420, 420});
  AddImage(art, kCard, kPink, true);
  eui::RectTransform* heart = Centre(art, "Heart", {0, 0}, {260, 260});
  AddImage(heart, kHeart, kRose);
  // The picture the gift works towards, when the album has one.
  eui::RectTransform* shown = Centre(art, "Gift Picture", {0, 0}, {336, 420});
  auto* showsPicture = art->gameObject().AddComponent<GiftPicture>();
  showsPicture->picture = AddImage(shown, nullptr, kWhite);
  // The heart is what fills the art when there is no picture to show.
  showsPicture->placeholder = &heart->gameObject();
  // The cover over the part of the picture still missing, shrinking from the top down.
  eui::Image* cover = AddImage(Centre(art, "Cover", {0, 0}, {420, 420}), kGiftCover, {0.42f, 0.30f, 0.62f, 0.92f});
  // Filled draws a fraction of the sprite without resizing its box: at a quarter, 105 of the 420
  // units are covered.
  cover->type = eui::ImageType::Filled;
  cover->fillMethod = eui::FillMethod::Vertical;
  cover->fillOrigin = int(eui::OriginVertical::Top);
  // Added after the cover, so the lock is drawn over it.
  AddImage(Centre(art, "Lock", {0, 40}, {120, 120}), kLock, {1, 1, 1, 0.8f});
  popup->FillImg = cover;
  popup->percentText = AddText(Centre(card, "Percent", {0, -250}, {600, 120}), "0%", 100, kInk);
  // Outside the card again: its top at -430 is 20 units below the card's edge at -410.
  popup->Btn_CollectIt = AddPillButton(Centre(root, "Collect It", {0, -520}, {620, 180}), kMint, "Collect it!", 76);
  return popup;
}

}  // namespace content::ui
