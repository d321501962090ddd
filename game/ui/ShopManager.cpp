/*
 * Builds the item buttons when the shop wakes and keeps, for each kind, a list of those still
 * locked. The free, coin and advert buttons all end in OnRandom, which draws from the list of the
 * current tab, unlocks the item, scrolls to it and drops it from the list. An empty list switches
 * the paid buttons off. The lists hold Refs that can go dead, so they are swept before a draw.
 */
#include "ui/ShopManager.h"

#include <algorithm>
#include <memory>

#include "ads/AdsController.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/SoundLightManager.h"
#include "eng/async/Awaitables.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/storage/Preferences.h"
#include "eng/tween/Tween.h"
#include "eng/ui/Button.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/ScrollRect.h"
#include "progress/Helper.h"
#include "services/attribution/Attribution.h"
#include "ui/ItemButton.h"
#include "ui/UIManager.h"

namespace {

// Ties a button to a member function. The listener holds a Ref and does nothing once the shop is
// gone; a button not set in the scene is skipped.
template <class F> void Bind(const eng::Ref<eng::ui::Button>& button, eng::Ref<ShopManager> self, F action) {
  if (button)
    button->onClick.AddListener([self, action] {
      if (self) (self.Get()->*action)();
    });
}

void Show(const eng::Ref<eng::ui::Button>& button, bool on) {
  if (button) button->gameObject().SetActive(on);
}

void Usable(const eng::Ref<eng::ui::Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}

}  // namespace

// --- Set-up ------------------------------------------------------------------------------------

void ShopManager::Awake() {
  Ins = this;
  eng::Ref<ShopManager> self(this);
  Bind(Btn_BackButton, self, &ShopManager::OnClickBack);
  Bind(Btn_MoneyRandomUnlock, self, &ShopManager::OnclickMoneyUnlock);
  Bind(Btn_AdsRandomUnlock, self, &ShopManager::OnClickAdsUnlock);
  Bind(Btn_FreeUnlock, self, &ShopManager::OnClickFreeUnlock);
  Helper* store = HP();
  // The buttons are bound before this, so the back control works even without item data.
  if (!store) return;
  clotherButton = GenShopItems(store->Data.ClotherList, 0, ItemType::Suit);
  hairButton = GenShopItems(store->Data.HairList, 1, ItemType::Hair);
}

void ShopManager::OnDestroy() {
  // Clears the pointer only if it is still this shop, so a newer instance that has taken its place
  // is kept.
  if (Ins.Get() == this) Ins = nullptr;
}

// Makes a button for every item not unlocked by default, owned or not, but returns just the locked
// ones. `index` picks the holder and must be 0 or 1.
std::vector<eng::Ref<ItemButton>> ShopManager::GenShopItems(const ItemList& itemList, int index, ItemType type) {
  std::vector<eng::Ref<ItemButton>> locked;
  eng::GameObject* holder = ContenHolder[index].Get();
  if (!holder || !Btn_Perfabs) return locked;
  for (const Item& item : itemList.Items) {
    if (item._isDefaultUnlock) continue;
    ItemButton* button = Btn_Perfabs(*holder);
    if (!button) continue;
    button->SetUpButton(item, type);
    if (!button->isUnlock()) locked.emplace_back(button);
  }
  return locked;
}

void ShopManager::OnEnable() {
  // A stored 1 means the shop has been opened before. On the first opening the free button stands
  // alone and the way back stays disabled until it is pressed.
  if (eng::Preferences::GetInt(kFirstTimeKey, 0) == 1) {
    Show(Btn_AdsRandomUnlock, true);
    Show(Btn_MoneyRandomUnlock, true);
    Show(Btn_FreeUnlock, false);
  } else {
    Usable(Btn_BackButton, false);
    Show(Btn_AdsRandomUnlock, false);
    Show(Btn_MoneyRandomUnlock, false);
    Show(Btn_FreeUnlock, true);
    // Stored on opening rather than on the unlock, so the next opening takes the branch above.
    eng::Preferences::SetInt(kFirstTimeKey, 1);
  }
  CrrTabActive = ItemType::Suit;
  if (Btn_AdsRandomUnlock)
    eng::Tweens::Scale(Btn_AdsRandomUnlock->transform(), 1.0f, 0.3f).SetDelay(0.6f).SetEase(eng::Ease::OutBack);
  if (Btn_MoneyRandomUnlock)
    eng::Tweens::Scale(Btn_MoneyRandomUnlock->transform(), 1.0f, 0.3f).SetDelay(0.5f).SetEase(eng::Ease::OutBack);
}

// --- The unlock buttons ------------------------------------------------------------------------

void ShopManager::CheckBtn(ItemType tabtype) {
  const bool any = !lockedButtons(tabtype).empty();
  Usable(Btn_MoneyRandomUnlock, any);
  Usable(Btn_AdsRandomUnlock, any);
}

void ShopManager::OnClickFreeUnlock() {
  // The draw may disable the paid buttons if it takes the last item. Showing them afterwards
  // changes only visibility, so that state survives.
  OnRandom();
  Usable(Btn_BackButton, true);
  Show(Btn_FreeUnlock, false);
  Show(Btn_AdsRandomUnlock, true);
  Show(Btn_MoneyRandomUnlock, true);
}

// With nothing of the kind left, a press that still reaches a paid button (a tap in the frame
// the list ran out) takes neither coins nor an advert.
bool ShopManager::NothingToUnlock() {
  std::vector<eng::Ref<ItemButton>>& list = CrrTabActive == ItemType::Suit ? clotherButton : hairButton;
  // Dead Refs must go before the emptiness test, or they would count as items and let the player
  // pay for nothing.
  std::erase_if(list, [](const eng::Ref<ItemButton>& b) { return !b; });
  if (!list.empty()) return false;
  CheckBtn(CrrTabActive);
  return true;
}

void ShopManager::OnclickMoneyUnlock() {
  Helper* store = HP();
  // Tested ahead of the price, so coins are taken only when a live locked button is there to be
  // drawn.
  if (!store || NothingToUnlock()) return;
  // Exactly 1000 coins are enough; 999 bring up the notice instead.
  if (store->GetCoin() < kUnlockPrice) {
    if (NotEounghMoney) NotEounghMoney->SetActive(true);
    return;
  }
  store->AddCoin(-kUnlockPrice);
  OnRandom();
}

void ShopManager::OnClickAdsUnlock() {
  if (NothingToUnlock()) return;
  // Shared by the two callbacks, which can run after this function has returned.
  auto rewarded = std::make_shared<bool>(false);
  eng::Ref<ShopManager> self(this);
  auto onReward = [rewarded] {
    *rewarded = true;
    eng::Log::Info("ShowedAds");
    services::Attribution::Current().InAppEvent("af_rewarded_ad_eligible", {});
  };
  // The unlock waits for the advert to close and needs the reward flag, so an advert closed early
  // unlocks nothing.
  auto onClose = [rewarded, self] {
    if (self && *rewarded) self->OnRandom();
  };
  if (AdsController* ads = ADS()) ads->ShowVideoReward(onReward, onClose, "RandomUnlock");
  else if (UIManager* ui = UIM()) ui->ShowNoAdsAvailable();
}

void ShopManager::OnRandom() {
  // The tab is read when the draw happens, which for an advert is at its close, not at the press.
  if (CrrTabActive == ItemType::Suit) RandomUnlock(clotherButton, SuitScrollView);
  else RandomUnlock(hairButton, HairScrollView);
  if (GameManager* gm = GM()) gm->LoadWaerAbleItem();
}

void ShopManager::RandomUnlock(std::vector<eng::Ref<ItemButton>>& list, eng::Ref<eng::ui::ScrollRect> scrollview) {
  // Dead buttons (a torn-down list) are never picked.
  std::erase_if(list, [](const eng::Ref<ItemButton>& b) { return !b; });
  // Only the free first unlock can get here with nothing left (the paid buttons are switched off
  // with the last item): then it unlocks nothing and the shop goes on.
  if (list.empty()) {
    eng::Log::Info("Shop: nothing of this kind is left to unlock");
    Usable(Btn_MoneyRandomUnlock, false);
    Usable(Btn_AdsRandomUnlock, false);
    return;
  }
  // Used directly as an index, so it relies on an exclusive upper bound: with three left it must
  // be 0, 1 or 2.
  const int i = eng::Random::Range(0, int(list.size()));
  // Refers to the button itself, not to its slot in the list, so the erase below does not affect
  // it.
  ItemButton& button = *list[std::size_t(i)];
  button.OnUnlock();
  if (scrollview)
    if (auto* rect = button.gameObject().GetComponent<eng::ui::RectTransform>())
      StartRoutine(ScrollTo(scrollview, ScrollTarget(*scrollview, *rect)));
  // Keeps the list to locked items, so the same one cannot be drawn twice.
  list.erase(list.begin() + i);
  if (list.empty()) {
    Usable(Btn_MoneyRandomUnlock, false);
    Usable(Btn_AdsRandomUnlock, false);
  }
}

void ShopManager::OnClickBack() {
  GameManager* gm = GM();
  if (gm) gm->_isShowPopup = false;
  // Hands the view back from the shop camera to the main one. Each part is tested separately, so a
  // missing camera does not keep the other from switching.
  if (gm && gm->cameraManager) {
    if (gm->cameraManager->MainCam) gm->cameraManager->MainCam->SetActive(true);
    if (gm->cameraManager->ShopCam) gm->cameraManager->ShopCam->SetActive(false);
  }
  SoundLightManager* sound = SM();
  UIManager* ui = UIM();
  if (sound && ui) sound->SwapBackground(ui->preAudio);
}

// --- The scroll to a newly owned button ---------------------------------------------------------

float ShopManager::ScrollAxisTarget(float f, float C, float V, float current) {
  // Also catches equal lengths, where the division below would be by zero.
  if (!(C > V)) return current;
  // For content 1000 long in a view of 400, a button at 500 gives (500 - 200) / 600 = 0.5. One at
  // 100 gives a negative value and is clamped to 0, since the content cannot scroll past its edge.
  return std::clamp((f - V / 2) / (C - V), 0.0f, 1.0f);
}

eng::Vec2 ShopManager::ScrollTarget(const eng::ui::ScrollRect& view, const eng::ui::RectTransform& button) {
  const eng::Vec2 now = view.normalizedPosition();
  const eng::ui::RectTransform* content = view.content.Get();
  if (!content) return now;
  const eng::ui::Rect box = button.rect();
  // The button may sit deeper than a direct child of the content, so its centre goes through world
  // space into the content's own space.
  const eng::Vec3 centreWorld = button.transform().TransformPoint({box.center().x, box.center().y, 0});
  const eng::Vec3 local = content->transform().InverseTransformPoint(centreWorld);
  const eng::Vec2 size = content->rect().size();
  const eng::Vec3 scale = content->transform().localScale();
  // Local coordinates count from the pivot; adding size times pivot makes them count from the low
  // edge. With width 1000 and pivot 0.5, a local x of -200 becomes 300. The scale then brings it
  // to the viewport's units.
  const eng::Vec2 f{(local.x + size.x * content->pivot().x) * scale.x, (local.y + size.y * content->pivot().y) * scale.y};
  const eng::Vec2 C{size.x * scale.x, size.y * scale.y};
  const eng::Vec2 V = view.viewRect().rect().size();
  // An axis the view does not scroll keeps its present position.
  return {view.horizontal ? ScrollAxisTarget(f.x, C.x, V.x, now.x) : now.x,
          view.vertical ? ScrollAxisTarget(f.y, C.y, V.y, now.y) : now.y};
}

// Both parameters are taken by value because the routine outlives the call that starts it;
// references could dangle after the first wait.
eng::Routine ShopManager::ScrollTo(eng::Ref<eng::ui::ScrollRect> view, eng::Vec2 target) {
  if (!view) co_return;
  // Ends any leftover motion of the list, which would otherwise pull against the positions set
  // below.
  view->StopMovement();
  const eng::Vec2 from = view->normalizedPosition();
  const float speed = std::max(SpeedScroll, 0.01f);  // a zero speed would never arrive
  // Runs on unscaled time, so it also moves while game time is stopped. At speed 2 it takes half a
  // second.
  for (float t = 0; t < 1; t += speed * eng::Time::unscaledDeltaTime()) {
    // Tested again after each wait, since the view can be destroyed between frames.
    if (!view) co_return;
    // Starts fast and slows towards the end: at t = 0.5 three quarters of the way is done.
    const float k = 1 - (1 - t) * (1 - t);
    view->SetNormalizedPosition(from + (target - from) * k);
    co_await eng::NextFrame();
  }
  // The loop leaves as soon as t reaches 1, before drawing that step, so the exact target is set
  // here.
  if (view) view->SetNormalizedPosition(target);
}
