#pragma once
// Tutorial: the line from the man to what he should walk to, and the marker on that target.
#include "eng/core/Component.h"
#include "eng/core/Ref.h"

namespace eng {
class LineRenderer;
class ParticleSystem;
class Transform;
}  // namespace eng

class Tutorial : public eng::Behaviour {
 public:
  eng::Ref<eng::LineRenderer> lineRenderer;  // two points
  eng::Ref<eng::ParticleSystem> PosArrow;    // marks the target

  /// Draws the line from this object to `pos`, both ends 0.25 m above them (world units).
  void ShowTut(eng::Transform& pos);
};
