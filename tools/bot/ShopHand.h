#pragma once
// The bot's visits to the shop: when the lobby's shop button shows (its first-time hint may open
// the shop instead), it goes in, takes the free unlock or pays for one while it can afford it,
// dresses the preview girl in what it owns on both tabs and goes back to the lobby.
#include "eng/input/Input.h"

namespace eng {
class World;
}
namespace eng::ui {
class Button;
}

namespace bot {

class ShopHand {
 public:
  /// Taps for this frame; true while a visit goes on (the lobby's swipe waits for it).
  bool Act(eng::World& world, long frame, eng::ScriptedInput& script);
  int unlocks() const { return unlocks_; }  // items the visits made owned
  int dressed() const { return dressed_; }  // presses that changed what the preview girl wears
  int visits() const { return visits_; }
  int spent() const { return spent_; }  // coins the unlocks cost

 private:
  void Tap(eng::ui::Button& button, long frame, eng::ScriptedInput& script);
  void Settle(long frame, int frames) { nextAt_ = frame + frames; }

  int step_ = -1;          // -1 in the lobby; 0.. the visit's steps
  long nextAt_ = -1;       // frame of the next tap
  long shownSince_ = -1;   // frame the lobby's shop button showed from
  int lockedBefore_ = 0;   // locked items before the last unlock tap
  int coinsBefore_ = 0;    // and the balance
  const void* wornBefore_ = nullptr;
  int lastVisitLevel_ = -1;  // stored level of the last visit: one visit a level at most
  int unlocks_ = 0, dressed_ = 0, visits_ = 0, spent_ = 0;
};

}  // namespace bot
