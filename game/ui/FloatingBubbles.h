#pragma once
// FloatingBubbles: soft shapes that drift up a screen and sway, wrapping round from the top to
// the bottom; on real time, so a paused game still breathes. A visual helper of the start-up
// screen.
#include <vector>

#include "core/ComponentCore.h"
#include "eng/core/Ref.h"

namespace eng::ui {
class RectTransform;
}

class FloatingBubbles : public ComponentCore {
 public:
  struct Bubble {
    eng::Ref<eng::ui::RectTransform> rect;
    float speed = 60;   // canvas units a second, upwards
    float sway = 30;    // canvas units either side
    float period = 5;   // seconds of one sway
    float phase = 0;    // 0..1 of the sway at the start
    float baseX = 0;    // centre of the sway
  };
  std::vector<Bubble> bubbles;
  float top = 1100;     // a bubble above this y (anchored position) comes back in at `bottom`
  float bottom = -1100;

 protected:
  void Update() override;

 private:
  float clock_ = 0;
};
