#pragma once
// UiMotion: a small idle motion for a UI object (a waiting ring that turns, a hint that
// breathes, a card that pops in when it opens). Real time, so it moves while the game is paused.
#include "eng/core/Component.h"
#include "eng/core/Math.h"

namespace content::ui {

class UiMotion : public eng::Behaviour {
 public:
  float spinDegreesPerSecond = 0;  // clockwise on screen
  float pulse = 0;                 // scale swing either side of 1
  float pulsePeriod = 1.0f;        // seconds
  float popIn = 0;                 // seconds of the pop from 0.8 to full size on opening; 0: none

  void OnEnable() override;
  void Update() override;

 private:
  float since_ = 0;
};

}  // namespace content::ui
