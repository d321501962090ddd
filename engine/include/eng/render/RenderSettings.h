#pragma once
// Per-world look: ambient light, distance fog and the sky gradient.
#include "eng/core/Math.h"

namespace eng {

struct RenderSettings {
  // Ambient light from above and from below (a hemisphere), linear 0..1.
  Vec3 ambientSky{0.50f, 0.52f, 0.60f};
  Vec3 ambientGround{0.36f, 0.33f, 0.36f};

  bool fog = true;
  Vec3 fogColor{0.78f, 0.86f, 0.96f};
  float fogStart = 25.0f;  // world units from the camera
  float fogEnd = 120.0f;

  // Sky gradient by view direction: straight up, at the horizon, straight down.
  Vec3 skyTop{0.36f, 0.62f, 0.96f};
  Vec3 skyHorizon{0.80f, 0.88f, 0.98f};
  Vec3 skyBottom{0.62f, 0.74f, 0.90f};

  /// Rim light colour, added at grazing view angles.
  Vec3 rimColor{1.0f, 1.0f, 1.0f};
  /// Colour of blob shadows.
  Vec3 shadowColor{0.10f, 0.12f, 0.25f};
};

}  // namespace eng
