#pragma once
// ShopManager: the shop screen. Items are never bought one by one: a random-unlock button owns
// one still-locked item of the kind in front, free on the very first opening, then for 1000
// coins or one rewarded advert. Owned items dress the preview girl and join the road's pickups.
#include <functional>
#include <vector>

#include "core/ComponentCore.h"
#include "eng/async/Routine.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"
#include "progress/ItemList.h"
#include "progress/ItemType.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class RectTransform;
class ScrollRect;
}  // namespace eng::ui
class GirlFriendAppearance;
class ItemButton;

class ShopManager : public ComponentCore {
 public:
  static inline eng::Ref<ShopManager> Ins;  // the shop's single instance

  eng::Ref<eng::ui::Button> Btn_MoneyRandomUnlock, Btn_AdsRandomUnlock, Btn_FreeUnlock, Btn_BackButton;
  eng::Ref<eng::GameObject> ContenHolder[2];  // 0: the outfit buttons, 1: the hair buttons
  // Builds one item button under `parent` (the scene's template); its ItemButton is returned.
  std::function<ItemButton*(eng::GameObject& parent)> Btn_Perfabs;
  eng::Ref<GirlFriendAppearance> charPreview;
  ItemType CrrTabActive = ItemType::Suit;
  eng::Ref<eng::GameObject> NotEounghMoney;
  eng::Ref<eng::GameObject> NoAds;  // slid in by the ad facade's no-advert notice
  eng::Ref<eng::ui::ScrollRect> HairScrollView, SuitScrollView;
  float SpeedScroll = 2.0f;  // 1/seconds of the scroll to a newly owned button

  static constexpr int kUnlockPrice = 1000;  // coins

  /// Both random-unlock buttons usable exactly when `tabtype` still has a locked item.
  void CheckBtn(ItemType tabtype);

  /// The normalized scroll position along one axis that centres a button: `f` the button's
  /// centre from the content's low edge, `C` the content's length, `V` the viewport's, all
  /// scaled canvas units. Content no longer than its view keeps `current`.
  static float ScrollAxisTarget(float f, float C, float V, float current);
  /// The normalized position of `view` that brings `button` (inside its content) into the middle.
  static eng::Vec2 ScrollTarget(const eng::ui::ScrollRect& view, const eng::ui::RectTransform& button);

  const std::vector<eng::Ref<ItemButton>>& lockedButtons(ItemType type) const {
    return type == ItemType::Suit ? clotherButton : hairButton;
  }
  // The buttons' own actions (bound when the shop wakes).
  void OnClickFreeUnlock();
  void OnClickBack();
  void OnclickMoneyUnlock();
  void OnClickAdsUnlock();

  static constexpr const char* kFirstTimeKey = "Frist Time";

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  std::vector<eng::Ref<ItemButton>> GenShopItems(const ItemList& itemList, int index, ItemType type);
  bool NothingToUnlock();
  void OnRandom();
  void RandomUnlock(std::vector<eng::Ref<ItemButton>>& list, eng::Ref<eng::ui::ScrollRect> scrollview);
  eng::Routine ScrollTo(eng::Ref<eng::ui::ScrollRect> view, eng::Vec2 target);

  std::vector<eng::Ref<ItemButton>> clotherButton, hairButton;
};
