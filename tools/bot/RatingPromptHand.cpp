#include "bot/RatingPromptHand.h"

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Transform.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "ui/RateUsPanel.h"
#include "ui/UIManager.h"

namespace bot {

namespace {
constexpr int kReadFrames = 24;  // a player takes the question in before answering
constexpr int kTapFrames = 2;    // press, then release on the next frame
constexpr int kRetryFrames = 90;  // a tap that did nothing is tried again after this long
}  // namespace

RateUsPanel* RatingPromptHand::OpenPrompt() {
  if (!ui_) ui_ = eng::FindObjectOfType<UIManager>();
  if (!ui_ || !ui_->_RateUsPanel) return nullptr;
  RateUsPanel* prompt = ui_->_RateUsPanel.Get();
  return prompt->gameObject().activeInHierarchy() ? prompt : nullptr;
}

bool RatingPromptHand::Act(long frame, eng::ScriptedInput& script) {
  RateUsPanel* prompt = OpenPrompt();
  if (!prompt) {
    if (tappedAt_ >= 0) {
      ++answered_;
      eng::Log::Info("Bot: rated the game ", star_, " stars");
    }
    seenAt_ = tappedAt_ = -1;
    return false;
  }
  if (seenAt_ < 0) seenAt_ = frame;
  const int index = star_ - 1;
  if (index < 0 || index >= int(prompt->StartOn.size()) || !prompt->StartOn[std::size_t(index)]) return true;
  // The star's button is the slot the lit star sits in.
  eng::Transform* slot = prompt->StartOn[std::size_t(index)]->transform().parent();
  auto* rect = slot ? slot->gameObject().GetComponent<eng::ui::RectTransform>() : nullptr;
  if (!rect) return true;
  const eng::Vec2 at = rect->ScreenRect().center();
  const bool due = tappedAt_ < 0 ? frame - seenAt_ >= kReadFrames : frame - tappedAt_ >= kRetryFrames;
  if (due) {
    tappedAt_ = frame;
    script.Down(frame, at);
  } else if (frame - tappedAt_ == kTapFrames - 1) {
    script.Up(frame, at);
  }
  return true;
}

}  // namespace bot
