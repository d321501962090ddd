/*
 * Switches the shop between its tabs, one switch at a time. OnTabEnter raises IsSwitchTab, and the
 * end of the list's move lowers it, or a tab without a list does so at once. While the move runs,
 * currentTab and newTabConten already name the new tab and its list, but currentTabConten still
 * names the old list, which stays visible underneath until the new one lands.
 */
#include "ui/TabGroup.h"

#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/tween/Tween.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/UiTweens.h"
#include "ui/ShopManager.h"
#include "ui/TabButton.h"

void TabGroup::OnEnable() {
  if (!tabbuttons.empty() && tabbuttons.front()) OnTabEnter(*tabbuttons.front());
}

void TabGroup::ResetTab() {
  for (const eng::Ref<TabButton>& tab : tabbuttons)
    if (tab && tab != currentTab && tab->backGround) tab->backGround->sprite = tabIdle;
}

void TabGroup::OnTabEnter(TabButton& button) {
  if (currentTab.Get() == &button || IsSwitchTab) return;
  IsSwitchTab = true;
  if (currentTab) eng::Tweens::Scale(currentTab->transform(), 1.0f, kTabGrow).SetUpdate(IgnoreTimeScale);

  currentTab = &button;
  if (button.ContenHoler) button.ContenHoler->transform().SetLocalPosition({0, 0, 0});
  eng::Ref<TabButton> grown(&button);
  eng::ui::SpriteRef active = tabActive;
  eng::Tweens::Scale(button.transform(), 1.2f, kTabGrow).SetUpdate(IgnoreTimeScale).OnComplete([grown, active] {
    if (grown && grown->backGround) grown->backGround->sprite = active;
  });
  // Must follow the change of currentTab: the former tab then falls back to idle, and the new one
  // is left for the end of its growth to mark active.
  ResetTab();

  // The list flies out of its tab button, growing and fading in, and lands over the old one.
  newTabConten = button.Contenter;
  eng::Ref<TabGroup> self(this);
  if (eng::ui::CanvasGroup* list = newTabConten.Get()) {
    eng::Transform& t = list->transform();
    // The button and the list may have different parents, so the button's world position is
    // converted into the space SetLocalPosition works in.
    if (eng::Transform* parent = t.parent()) t.SetLocalPosition(parent->InverseTransformPoint(button.transform().position()));
    t.SetLocalScale({0, 0, 0});
    list->gameObject().SetActive(true);
    t.SetAsLastSibling();
    eng::Ref<eng::ui::CanvasGroup> group(list);
    eng::Tweens::To([group] { return group ? group->alpha : 1.0f; },
                    [group](float a) {
                      if (group) group->alpha = a;
                    },
                    1.0f, changeContenDuration)
        .SetEase(AnimType)
        .SetUpdate(IgnoreTimeScale)
        .SetTarget(list);
    eng::Tweens::Scale(t, 1.0f, changeContenDuration).SetEase(AnimType).SetUpdate(IgnoreTimeScale);
    eng::Tweens::LocalMove(t, {0, 0, 0}, changeContenDuration)
        .SetEase(AnimType)
        .SetUpdate(IgnoreTimeScale)
        .OnComplete([self] {
          if (!self) return;
          self->IsSwitchTab = false;
          // When both tabs share one list, hiding the old one would hide the list that has just
          // landed.
          if (self->currentTabConten && self->currentTabConten != self->newTabConten) {
            self->currentTabConten->alpha = 0;
            self->currentTabConten->gameObject().SetActive(false);
          }
          self->currentTabConten = self->newTabConten;
        });
  } else {
    IsSwitchTab = false;  // a tab without a list has nothing to animate
  }

  const ItemType kind = button.tabType;
  // Opening the group reaches OnTabEnter without a press, so this call sets the shop's buttons in
  // that case too.
  eng::Tweens::DelayedCall(
      kCheckDelay,
      [self, kind] {
        if (self)
          if (ShopManager* shop = ShopManager::Ins.Get()) shop->CheckBtn(kind);
      },
      true);
}
