#pragma once
// CanvasFit: scales its canvas so that a 1080-wide, kSafeHeight-tall box around the centre is
// always on screen whole: width-matched on tall windows, height-matched on wide ones.
#include "eng/core/Component.h"

namespace content::ui {

class CanvasFit : public eng::Behaviour {
 public:
  float safeWidth = 1080, safeHeight = 1400;  // canvas units

  /// The canvas's match blend for a `width`×`height` screen against a 1080×1920 reference.
  float MatchFor(int width, int height) const;
  /// Sets the canvas's match for the current screen (also every frame).
  void Apply();
  void Awake() override { Apply(); }
  void Update() override { Apply(); }
};

}  // namespace content::ui
