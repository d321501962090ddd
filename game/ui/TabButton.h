#pragma once
// TabButton: one of the shop's two tabs (hair, outfits) and the list it brings to the front.
#include "eng/core/Component.h"
#include "eng/core/Ref.h"
#include "progress/ItemType.h"

namespace eng::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace eng::ui
class TabGroup;

class TabButton : public eng::Behaviour {
 public:
  ItemType tabType = ItemType::Suit;
  eng::Ref<TabGroup> tabGroup;
  eng::Ref<eng::ui::Image> backGround;        // idle or active sprite
  eng::Ref<eng::ui::Button> ThisTabButton;    // bound to OnClickTab when the tab wakes
  eng::Ref<eng::ui::CanvasGroup> Contenter;   // the tab's list
  eng::Ref<eng::ui::RectTransform> ContenHoler;  // the list's scrolled holder

  /// The tab's press: its list to the front (unless a switch runs), the shop's random-unlock
  /// buttons set for its kind and its kind made the shop's current one, whether or not it switched.
  void OnClickTab();

 protected:
  void Awake() override;
};
