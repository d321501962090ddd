#pragma once
// Random numbers for game code. Unseeded by default; InitState(seed) makes a run reproducible.
#include <cstdint>

#include "eng/core/Math.h"

namespace eng {

class Random {
 public:
  /// Reseeds the process-wide generator.
  static void InitState(std::uint32_t seed);
  /// Folds `salt` into the generator's state: what is drawn next depends on the salt as well as
  /// on everything drawn before, so two runs from one seed that stir in different salts (a
  /// level's number) part ways, and the same run stays reproducible.
  static void Stir(std::uint32_t salt);
  /// Integer in [min, max): max is excluded; min when max <= min.
  static int Range(int min, int max);
  /// Float in [min, max]: both ends included.
  static float Range(float min, float max);
  /// Float in [0, 1], both ends included.
  static float value();
  /// Points in (or on) the unit sphere / circle: radius 1, unitless.
  static Vec3 insideUnitSphere();
  static Vec3 onUnitSphere();
  static Vec2 insideUnitCircle();
};

}  // namespace eng
