#pragma once
// A flat ribbon through a few points that always faces the camera (tutorial lines, ropes).
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Math.h"

namespace eng {

class LineRenderer : public Behaviour {
 public:
  float startWidth = 0.1f;  // world units
  float endWidth = 0.1f;    // world units
  Vec4 startColor{1, 1, 1, 1};  // straight RGBA, 0..1
  Vec4 endColor{1, 1, 1, 1};
  /// Points are world positions; otherwise they are relative to this object's transform.
  bool useWorldSpace = true;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  /// Resizes the point list (new points at the origin). Two points by default.
  void SetPositionCount(int count);
  /// Sets point `index`; out-of-range indices are logged and ignored.
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  /// The points in world space.
  std::vector<Vec3> WorldPoints() const;

  void OnEnable() override;
  void OnDisable() override;
  ~LineRenderer() override;

 private:
  friend class RenderModule;
  std::vector<Vec3> positions_{Vec3(0), Vec3(0)};
  int registryIndex_ = -1;
};

}  // namespace eng
