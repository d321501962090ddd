#pragma once
// The line the girl's root will run through a level, as a polyline measured by distance along
// it: the main road's path points, or, when she flies from the launch ramp, the main road up to
// the ramp, the upper road, and the main road again from where it rejoins.
#include <vector>

#include "eng/core/Math.h"

namespace road {

struct RoutePoint {
  float s = 0;      // metres along the route from its first point
  float u = 0;      // metres to the route's right
  float above = 0;  // metres above the route
  float distance = 0;  // from the route, metres (for telling the two roads apart)
};

class Route {
 public:
  void Clear() { points_.clear(), s_.clear(), air_.clear(); }
  /// Appends a point (ignored when it repeats the last one). `air`: the stretch from here to
  /// the next point is flown, so nothing on the ground belongs to it.
  void Add(eng::Vec3 p, bool air = false);
  bool empty() const { return points_.size() < 2; }
  float length() const { return s_.empty() ? 0 : s_.back(); }
  const std::vector<eng::Vec3>& points() const { return points_; }

  /// The point at distance `s` (clamped to the route).
  eng::Vec3 At(float s) const;
  /// Unit direction of travel at `s`.
  eng::Vec3 Forward(float s) const;
  /// Unit right at `s` (horizontal, perpendicular to the direction of travel).
  eng::Vec3 Right(float s) const;
  /// Where `p` lies against the route: the nearest point, its lateral and vertical offsets.
  /// `ground`: only the stretches that are run, not flown.
  RoutePoint Project(eng::Vec3 p, bool ground = false) const;

 private:
  int SegmentAt(float s) const;
  std::vector<eng::Vec3> points_;
  std::vector<float> s_;
  std::vector<bool> air_;
};

}  // namespace road
