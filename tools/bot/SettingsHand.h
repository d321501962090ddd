#pragma once
// The bot's visit to the settings menu: once, in the first lobby, it unfolds the gear, switches
// every toggle off and on again with taps and folds the menu, and counts the taps that did what
// a player would see (the toggle's state flipped) and those that did nothing.
#include "eng/input/Input.h"

namespace eng {
class World;
}
namespace eng::ui {
class Button;
}

namespace bot {

class SettingsHand {
 public:
  /// Taps for this frame; true while the visit goes on (the play waits for it).
  bool Act(eng::World& world, long frame, eng::ScriptedInput& script);
  int flipped() const { return flipped_; }
  int missed() const { return missed_; }

 private:
  void Tap(eng::ui::Button& button, long frame, eng::ScriptedInput& script);

  int step_ = 0;          // 0 the gear, 1..6 each toggle twice, 7 the gear again, 8 done
  long nextAt_ = -1;      // frame of the next tap
  int checking_ = -1;     // toggle whose state the last tap should have flipped
  bool before_ = false;   // its state before that tap
  int flipped_ = 0, missed_ = 0;
};

}  // namespace bot
