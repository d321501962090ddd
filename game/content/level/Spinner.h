#pragma once
// Spinner: turns a pickup slowly and lets it bob, so it reads as something to take.
#include "eng/core/Component.h"

namespace content::level {

class Spinner : public eng::Behaviour {
 public:
  float degreesPerSecond = 90;
  float bobHeight = 0.15f;  // world units up and down
  float bobPerSecond = 1.2f;
  float phase = 0;  // seconds, so neighbours do not move in step

  void Start() override;
  void Update() override;

 private:
  float baseY_ = 0;
};

}  // namespace content::level
