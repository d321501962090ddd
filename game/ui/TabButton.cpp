/*
 * Passes a tab's press to its group first, then sets the shop's buttons and current kind even if
 * the group refuses the switch.
 */
#include "ui/TabButton.h"

#include "eng/ui/Button.h"
#include "ui/ShopManager.h"
#include "ui/TabGroup.h"

void TabButton::Awake() {
  eng::Ref<TabButton> self(this);
  if (ThisTabButton)
    ThisTabButton->onClick.AddListener([self] {
      if (self) self->OnClickTab();
    });
}

void TabButton::OnClickTab() {
  if (tabGroup) tabGroup->OnTabEnter(*this);
  if (ShopManager* shop = ShopManager::Ins.Get()) {
    shop->CheckBtn(tabType);
    shop->CrrTabActive = tabType;
  }
}
