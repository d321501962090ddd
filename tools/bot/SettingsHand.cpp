/*
 * Works through eight timed steps: open the menu, tap up to three toggles twice each, close the
 * menu. Each toggle's state is noted before its tap and compared one step later, after the
 * settling time, to count it as flipped or missed.
 */
#include "bot/SettingsHand.h"

#include "core/SettingItem.h"
#include "core/SettingMenu.h"
#include "eng/core/GameObject.h"
#include "eng/core/World.h"
#include "eng/ui/Button.h"
#include "eng/ui/RectTransform.h"

namespace bot {

namespace {
constexpr int kFinger = 8;        // a finger of its own
constexpr int kSettleFrames = 30;  // the menu unfolds in about 20 frames
constexpr int kLastStep = 8;
}  // namespace

void SettingsHand::Tap(eng::ui::Button& button, long frame, eng::ScriptedInput& script) {
  auto* rect = button.gameObject().GetComponent<eng::ui::RectTransform>();
  if (!rect) return;
  const eng::Vec2 at = rect->ScreenRect().center();
  script.Down(frame, at, kFinger);
  script.Up(frame + 2, at, kFinger);
}

bool SettingsHand::Act(eng::World&, long frame, eng::ScriptedInput& script) {
  if (step_ >= kLastStep) return false;
  SettingMenu* menu = eng::FindObjectOfType<SettingMenu>();
  if (!menu || !menu->MainButton || menu->ItemButtons.empty()) return false;  // no menu: nothing to visit
  if (nextAt_ < 0) nextAt_ = frame + kSettleFrames;
  if (frame < nextAt_) return true;
  // Must come before the next tap, which overwrites `before_` and `checking_`; the closing step
  // settles the last toggle's result.
  if (checking_ >= 0) {
    const SettingItem* item = menu->ItemButtons[std::size_t(checking_)].Get();
    ++(item && item->isOn() != before_ ? flipped_ : missed_);
    checking_ = -1;
  }
  const int toggles = int(menu->ItemButtons.size());
  if (step_ == 0 || step_ == kLastStep - 1) {
    Tap(*menu->MainButton, frame, script);
  } else {
    // Steps 1 and 2 give toggle 0, 3 and 4 toggle 1, 5 and 6 toggle 2, so the second tap can undo
    // the first. Steps without a toggle just pass.
    const int k = (step_ - 1) / 2;
    if (k < toggles && menu->ItemButtons[std::size_t(k)] && menu->ItemButtons[std::size_t(k)]->thisButton) {
      SettingItem& item = *menu->ItemButtons[std::size_t(k)];
      before_ = item.isOn();
      checking_ = k;
      Tap(*item.thisButton, frame, script);
    }
  }
  ++step_;
  nextAt_ = frame + kSettleFrames;
  return true;
}

}  // namespace bot
