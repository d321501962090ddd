#pragma once
// The bot's way out of a pause (a window that lost the focus while the bot played in it):
// it taps the pause card's resume control, found by its label, as a player would.
#include "eng/core/Ref.h"
#include "eng/input/Input.h"

class PauseMenu;

namespace bot {

class PauseHand {
 public:
  /// Whether the game is paused now.
  bool Paused();
  /// This frame's touches while paused: a tap on "Resume" after a short look.
  void Act(long frame, eng::ScriptedInput& script);
  int resumed() const { return resumed_; }

 private:
  eng::Ref<PauseMenu> menu_;
  long seenAt_ = -1;
  long tappedAt_ = -1;
  int resumed_ = 0;
};

}  // namespace bot
