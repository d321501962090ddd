#pragma once
// The bot's answer to the rating prompt: while the prompt is up it reads it for a moment, then
// taps a star (the fourth by default, which closes it without leaving for the store) and waits
// for it to close. Touches only: the star is found on screen by its place in the prompt.
#include "eng/core/Ref.h"
#include "eng/input/Input.h"

class RateUsPanel;
class UIManager;

namespace bot {

class RatingPromptHand {
 public:
  /// `star`: the star to tap, 1 (first) to 5 (fifth).
  explicit RatingPromptHand(int star = 4) : star_(star) {}

  /// Whether the prompt is up now.
  bool PromptUp() { return OpenPrompt() != nullptr; }
  /// This frame's touches while a prompt is up; false (and no touch) when there is none.
  bool Act(long frame, eng::ScriptedInput& script);
  /// Prompts answered so far.
  int answered() const { return answered_; }

 private:
  RateUsPanel* OpenPrompt();

  int star_;
  eng::Ref<UIManager> ui_;
  long seenAt_ = -1;     // frame the open prompt was first seen
  long tappedAt_ = -1;   // frame of the tap's press
  int answered_ = 0;
};

}  // namespace bot
