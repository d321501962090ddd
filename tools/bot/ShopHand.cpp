#include "bot/ShopHand.h"

#include "appearance/GirlFriendAppearance.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/World.h"
#include "eng/core/Log.h"
#include "eng/ui/Button.h"
#include "eng/storage/Preferences.h"
#include "eng/ui/RectTransform.h"
#include "progress/Helper.h"
#include "ui/ItemButton.h"
#include "ui/ShopManager.h"
#include "ui/TabButton.h"
#include "ui/TabGroup.h"
#include "ui/UIManager.h"

namespace bot {

namespace {

constexpr int kFinger = 9;          // a finger of its own
constexpr int kSettleFrames = 40;   // the screen pops its buttons in within about 0.9 s

bool Shows(const eng::ui::Button* b) { return b && b->gameObject().activeInHierarchy() && b->IsInteractable(); }

int Locked(const ShopManager& shop) {
  return int(shop.lockedButtons(ItemType::Suit).size() + shop.lockedButtons(ItemType::Hair).size());
}

// An owned item's button of the kind in front, other than the one worn now, if any.
ItemButton* OwnedButton(const ShopManager& shop, ItemType kind) {
  const int holder = kind == ItemType::Suit ? 0 : 1;
  eng::GameObject* content = shop.ContenHolder[holder].Get();
  if (!content || !shop.charPreview) return nullptr;
  ItemButton* pick = nullptr;
  for (int i = 0; i < content->transform().childCount(); ++i)
    if (auto* b = content->transform().GetChild(i)->gameObject().GetComponent<ItemButton>(); b && b->isUnlock()) pick = b;
  return pick;
}

const void* Worn(const ShopManager& shop, ItemType kind) {
  if (!shop.charPreview) return nullptr;
  return kind == ItemType::Suit ? static_cast<const void*>(shop.charPreview->currentSuit.Get())
                                : static_cast<const void*>(shop.charPreview->currentHair.Get());
}

}  // namespace

void ShopHand::Tap(eng::ui::Button& button, long frame, eng::ScriptedInput& script) {
  auto* rect = button.gameObject().GetComponent<eng::ui::RectTransform>();
  if (!rect) return;
  const eng::Vec2 at = rect->ScreenRect().center();
  script.Down(frame, at, kFinger);
  script.Up(frame + 2, at, kFinger);
}

bool ShopHand::Act(eng::World&, long frame, eng::ScriptedInput& script) {
  UIManager* ui = Singleton<UIManager>::Instance();
  Helper* store = Singleton<Helper>::Instance();
  if (!ui || !store) return false;
  ShopManager* shop = ShopManager::Ins.Get();
  const bool open = ui->ShopScreen && ui->ShopScreen->activeInHierarchy();

  if (!open) {
    if (step_ >= 0) step_ = -1;  // the visit ended
    // Its own visit: once a level, while the button shows and there is something to afford.
    if (!Shows(ui->Btn_Shop.Get()) || lastVisitLevel_ == store->GetLevel()) {
      shownSince_ = -1;
      return false;
    }
    if (shownSince_ < 0) shownSince_ = frame;
    if (frame - shownSince_ < kSettleFrames) return true;  // the lobby settles first, the swipe waits
    const bool firstOpening = !shop || eng::Preferences::GetInt(ShopManager::kFirstTimeKey, 0) != 1;
    if (!firstOpening && (store->GetCoin() < ShopManager::kUnlockPrice || Locked(*shop) == 0)) return false;
    lastVisitLevel_ = store->GetLevel();
    Tap(*ui->Btn_Shop, frame, script);
    Settle(frame, 4);
    return true;
  }
  if (!shop) return false;
  if (step_ < 0) {
    step_ = 0;
    ++visits_;
    lastVisitLevel_ = store->GetLevel();
    Settle(frame, kSettleFrames);
  }
  if (frame < nextAt_) return true;

  // Steps: on the outfit tab, unlock (0), dress her (1), see it worn (2); the hair tab (3) and the
  // same again (4 to 6); then back.
  const ItemType kind = step_ < 3 ? ItemType::Suit : ItemType::Hair;
  switch (step_) {
    case 3:
      for (TabButton* tab : shop->gameObject().GetComponentsInChildren<TabButton>())
        if (tab->tabType == ItemType::Hair && tab->ThisTabButton) Tap(*tab->ThisTabButton, frame, script);
      break;
    case 0:
    case 4:  // an unlock, if one is offered and affordable
      lockedBefore_ = Locked(*shop);
      coinsBefore_ = store->GetCoin();
      if (Shows(shop->Btn_FreeUnlock.Get())) Tap(*shop->Btn_FreeUnlock, frame, script);
      else if (Shows(shop->Btn_MoneyRandomUnlock.Get()) && store->GetCoin() >= ShopManager::kUnlockPrice)
        Tap(*shop->Btn_MoneyRandomUnlock, frame, script);
      break;
    case 1:
    case 5:  // dress her in an owned item of this tab
      unlocks_ += lockedBefore_ - Locked(*shop);
      spent_ += coinsBefore_ - store->GetCoin();
      wornBefore_ = Worn(*shop, kind);
      if (ItemButton* item = OwnedButton(*shop, kind); item && item->Btn_Item) Tap(*item->Btn_Item, frame, script);
      break;
    case 2:
    case 6:
      dressed_ += Worn(*shop, kind) != wornBefore_;
      break;
    default:  // back to the lobby
      if (Shows(shop->Btn_BackButton.Get())) Tap(*shop->Btn_BackButton, frame, script);
      break;
  }
  ++step_;
  Settle(frame, kSettleFrames);
  return true;
}

}  // namespace bot
