#pragma once
// PopIn: a panel's card grows in with a small overshoot each time the panel opens. Real time,
// so it plays while the game clock is stopped.
#include "eng/core/Component.h"

namespace content::extras {

class PopIn : public eng::Behaviour {
 public:
  float from = 0.82f;     // scale it starts at
  float seconds = 0.28f;  // real seconds to full size

 protected:
  void OnEnable() override;
};

}  // namespace content::extras
