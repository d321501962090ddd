/*
 * Prepares the lobby each time it is enabled: hints first, then the choice of picture, then the
 * gift pop-up. The choice must precede the pop-up, which reads CurrentIDArt as it opens.
 */
#include "ui/LoobyUI.h"

#include <string>

#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/storage/Preferences.h"
#include "eng/ui/Button.h"
#include "eng/ui/RectTransform.h"
#include "progress/Helper.h"
#include "ui/GiftPopup.h"
#include "ui/TutorialPanel.h"
#include "ui/UIManager.h"

namespace {

// Opens the hint over `button`.
void PointAt(UIManager& ui, const eng::Ref<eng::ui::Button>& button) {
  if (ui._TutPopup) ui._TutPopup->_Active(true);
  if (!button) return;
  button->gameObject().SetActive(true);
  if (ui._TutPopup) ui._TutPopup->Target = &eng::ui::RequireRect(button->gameObject());
}

}  // namespace

void LoobyUI::OnEnable() {
  UIManager* ui = UIM();
  Helper* store = HP();
  GameManager* gm = GM();
  if (ui) ui->EnableBtn();
  const int L = store->GetLevel();
  // The stored flag is only read here; until it is 1, the hint returns each time the lobby opens
  // at this level.
  if (ui && L == ui->LevelOpenShop && eng::Preferences::GetInt("TutShop", 0) != 1) {
    PointAt(*ui, ui->Btn_Shop);
    if (gm) gm->_isShowPopup = true;
  }
  if (ui && L == ui->LevelOpenArtCollection && eng::Preferences::GetInt("TutAlbum", 0) != 1) {
    if (gm) gm->_isShowPopup = true;
    PointAt(*ui, ui->Btn_Album);
  }
  const auto& pictures = store->ArtData.ArtList;
  if (!pictures.empty()) {
    // The first picture still locked, in list order, is chosen; -1 remains when all are unlocked
    // and rules out the gift below.
    CurrentIDArt = -1;
    for (const ArtData& picture : pictures) {
      if (!store->IsArtUnlocked(picture.ID)) {
        CurrentIDArt = picture.ID;
        break;
      }
    }
  }
  const std::string giftKey = "Level" + std::to_string(L);
  if (L >= kFirstGiftLevel && CurrentIDArt != -1 && eng::Preferences::GetInt(giftKey, 0) != 1) {
    // Marked before opening, so coming back to the lobby at level 4 finds "Level4" set and opens
    // no second gift.
    eng::Preferences::SetInt(giftKey, 1);
    if (ui && ui->_GiftPopup) ui->_GiftPopup->_Active(true);
  }
}

void LoobyUI::LetPlay() {
  if (GameManager* gm = GM()) gm->EnterInGameState();
  _Active(false);
}
