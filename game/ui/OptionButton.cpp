/*
 * Shows one action and decides whether a press starts it or asks for an advert first. SetUp and
 * ResetAfReward both go through Fill, which derives the lock from the stored count of adverts
 * watched. A rewarded advert runs the action, raises the count and fills the button again, so the
 * lock follows the store.
 */
#include "ui/OptionButton.h"

#include <memory>
#include <string>

#include "ads/AdsController.h"
#include "base/SpeenCoinModul.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Text.h"
#include "progress/Helper.h"
#include "services/attribution/Attribution.h"
#include "ui/OptionPanel.h"

void OptionButton::Start() {
  if (!ActionButton) return;
  eng::Ref<OptionButton> self(this);
  ActionButton->onClick.AddListener([self] {
    if (self) self->OnClickPlayAction();
  });
}

// The count is kept per spot type and action title; with no spot it is 0.
int OptionButton::Watched(const PlayAction& action) {
  SpeenCoinModul* spot = optionPanel ? optionPanel->CurrenCoinModul.Get() : nullptr;
  return spot ? HP()->GetAdsWatched(spot->gameType, action.Title) : 0;
}

void OptionButton::Fill(const PlayAction& action) {
  currentAction = action;
  if (PreviewIM) PreviewIM->sprite = action.PreviewSprite;
  if (TitleText) TitleText->SetText(action.Title);
  const int w = Watched(action);
  // With NumberAds 3, a count of 1 shows "1/3" and a count of 3 unlocks; NumberAds 0 is free from
  // the start.
  if (action.NumberAds != 0 && action.NumberAds != w) {
    currentType = BtnType::AdsLock;
    if (AdsLock) AdsLock->SetActive(true);
    if (AdsText)
      AdsText->SetText(std::to_string(w) + "/" + std::to_string(action.NumberAds) + "<sprite name=\"AdsIcon\">");
  } else {
    currentType = BtnType::AdsUnlock;
    if (AdsLock) AdsLock->SetActive(false);
  }
}

void OptionButton::SetUp(const PlayAction& action, OptionPanel* panel) {
  // Drops the starter of the previous spot; the panel must bind the new one after this call.
  eventAction = nullptr;
  gameObject().SetActive(true);
  // Set before Fill, which reaches the spot through the panel to read the count.
  optionPanel = panel;
  Fill(action);
}

void OptionButton::ResetAfReward(const PlayAction& action) { Fill(action); }

void OptionButton::OnClickPlayAction() {
  eng::Log::Info(int(currentType));
  if (currentType == BtnType::AdsUnlock) {
    eng::Log::Info("Unlock");
    if (eventAction) eventAction();
    return;
  }
  const int w = Watched(currentAction);
  if (w >= currentAction.NumberAds) {
    // The authored number was lowered below what was already watched: free now.
    currentType = BtnType::AdsUnlock;
    if (eventAction) eventAction();
    return;
  }
  AdsController* ads = ADS();
  if (!ads) return;
  auto rewarded = std::make_shared<bool>(false);
  eng::Ref<OptionButton> self(this);
  ads->ShowVideoReward(
      [rewarded] {
        *rewarded = true;
        services::Attribution::Current().InAppEvent("af_rewarded_ad_eligible", {});
      },
      [rewarded, self] {
        // An advert closed without its reward changes nothing, and neither does one that outlives
        // the button.
        if (!*rewarded || !self) return;
        if (self->eventAction) self->eventAction();
        self->currentType = BtnType::AdsUnlock;
        SpeenCoinModul* spot = self->optionPanel ? self->optionPanel->CurrenCoinModul.Get() : nullptr;
        // Counted before the refill, which reads the count back and may lock the button again: the
        // second of three adverts leaves it at "2/3".
        if (spot) self->HP()->UpAdsWatched(spot->gameType, self->currentAction.Title);
        self->ResetAfReward(self->currentAction);
      },
      "Unlock_Option");
}
