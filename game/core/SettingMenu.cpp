/*
 * Animates the settings menu between a folded and an unfolded pose, both measured from the gear's
 * local position taken at creation. A click on the gear flips the flag and starts the tweens of
 * the matching pose.
 */
#include "core/SettingMenu.h"

#include "core/SettingItem.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/tween/Tween.h"
#include "eng/ui/Button.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/UiTweens.h"

void SettingMenu::Awake() {
  if (MainButton) {
    eng::Ref<SettingMenu> self(this);
    MainButton->onClick.AddListener([self] {
      if (self) self->ToggleMenu();
    });
    const eng::Vec3 p = MainButton->transform().localPosition();
    MainButtonPos = {p.x, p.y};
  }
  // Needs the gear's position from above, as the toggles are sent there.
  Collapse();
}

void SettingMenu::ToggleMenu() {
  // Only this method changes the flag; Collapse and Expanded called directly leave it as it was.
  const bool was = _isExpanded;
  _isExpanded = !_isExpanded;
  if (was) Collapse();
  else Expanded();
}

float SettingMenu::MenuTilt() const { return transform().eulerAngles().x; }

void SettingMenu::Expanded() {
  if (MainButton)
    eng::Tweens::Rotate(MainButton->transform(), {MenuTilt(), 0, -180}, rotationDuration).SetEase(rotationEase).SetUpdate(true);
  int k = 0;
  for (const eng::Ref<SettingItem>& item : ItemButtons) {
    // Counts empty slots too, so they keep their gap: with spacing (0, -170) the third toggle
    // stops 510 units below the gear even if the second is missing.
    ++k;
    if (!item) continue;
    const eng::Vec3 to{MainButtonPos.x + spacing.x * float(k), MainButtonPos.y + spacing.y * float(k), 0};
    eng::Tweens::LocalMove(item->transform(), to, expanDuration).SetEase(expandEase).SetUpdate(true);
    if (item->canvas) {
      item->canvas->alpha = 0;
      eng::Tweens::Fade(*item->canvas, 1, expanFadeDuration).SetUpdate(true);
    }
  }
}

void SettingMenu::Collapse() {
  if (MainButton)
    eng::Tweens::Rotate(MainButton->transform(), {MenuTilt(), 0, 0}, rotationDuration).SetEase(rotationEase).SetUpdate(true);
  for (const eng::Ref<SettingItem>& item : ItemButtons) {
    if (!item) continue;
    eng::Tweens::LocalMove(item->transform(), {MainButtonPos.x, MainButtonPos.y, 0}, collapseDuration)
        .SetEase(collapEase)
        .SetUpdate(true);
    if (item->canvas) eng::Tweens::Fade(*item->canvas, 0, collapFadeDuration).SetUpdate(true);
  }
}
