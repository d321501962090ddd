#pragma once
// A soft dark disc on the ground under a character: the cheap shadow of a bright casual look.
#include <functional>

#include "eng/core/Component.h"
#include "eng/core/Math.h"

namespace eng {

class BlobShadow : public Behaviour {
 public:
  float radius = 0.45f;   // world units at ground contact
  float opacity = 0.35f;  // 0..1 at ground contact
  /// Height of the ground under a world position; empty: the ground is at the object's own y
  /// (a character whose root sits on its feet).
  std::function<float(Vec3 position)> groundHeight;
  /// Lift above the ground against z-fighting (world units).
  float lift = 0.02f;
  /// The disc fades and grows as the object rises: at this height (world units above the ground)
  /// it has faded out and is 1.35 times as wide.
  float fadeHeight = 4.0f;

  /// Where the disc lies this frame (world space), how strong it is (0..1, 0 when faded out) and
  /// its radius in world units.
  Vec3 GroundPoint() const;
  float StrengthNow() const;
  float RadiusNow() const;

  void OnEnable() override;
  void OnDisable() override;
  ~BlobShadow() override;

 private:
  friend class RenderModule;
  int registryIndex_ = -1;
};

}  // namespace eng
