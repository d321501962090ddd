/*
 * Presses and releases the pause card's resume control over successive calls, timed by the frame
 * of the first look and of the last press. Act relies on Paused to fill `menu_` first, and needs a
 * call on each frame because the release goes out only on the frame right after the press.
 */
#include "bot/PauseHand.h"

#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Text.h"
#include "ui/PauseMenu.h"

namespace bot {

namespace {
constexpr int kLookFrames = 20;
constexpr int kRetryFrames = 60;

// The control whose label reads `label`, under `root`.
eng::ui::RectTransform* ControlLabelled(eng::GameObject& root, const char* label) {
  for (eng::ui::Text* text : root.GetComponentsInChildren<eng::ui::Text>())
    if (text->text() == label && text->transform().parent())
      return text->transform().parent()->gameObject().GetComponent<eng::ui::RectTransform>();
  return nullptr;
}
}  // namespace

bool PauseHand::Paused() {
  if (!menu_) menu_ = eng::FindObjectOfType<PauseMenu>();
  return menu_ && menu_->IsPaused();
}

void PauseHand::Act(long frame, eng::ScriptedInput& script) {
  if (!Paused()) {
    if (tappedAt_ >= 0) ++resumed_;
    seenAt_ = tappedAt_ = -1;
    return;
  }
  if (seenAt_ < 0) seenAt_ = frame;
  eng::ui::RectTransform* resume = menu_->Overlay ? ControlLabelled(*menu_->Overlay, "Resume") : nullptr;
  if (!resume) return;
  const eng::Vec2 at = resume->ScreenRect().center();
  // A pause first seen at frame 100 gets its press at 120, its release at 121 and, if still
  // paused, another press at 180.
  const bool due = tappedAt_ < 0 ? frame - seenAt_ >= kLookFrames : frame - tappedAt_ >= kRetryFrames;
  if (due) {
    tappedAt_ = frame;
    script.Down(frame, at);
  } else if (frame - tappedAt_ == 1) {
    script.Up(frame, at);
  }
}

}  // namespace bot
