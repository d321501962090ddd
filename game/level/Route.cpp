/*
 * Keeps a polyline in three parallel arrays (points, running distance, air flags) and converts
 * between world positions and distance along it. Add is the only function here that grows them, so
 * they stay equal in length; SegmentAt turns a distance into the segment that the other queries
 * interpolate or take their direction from.
 */
#include "level/Route.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace road {

void Route::Add(eng::Vec3 p, bool air) {
  // A repeat within a millimetre adds no segment, but its flag replaces the stored one and so
  // governs the next stretch.
  if (!points_.empty() && eng::SqrMagnitude(p - points_.back()) < 1e-6f) {
    air_.back() = air;
    return;
  }
  s_.push_back(points_.empty() ? 0.0f : s_.back() + eng::Distance(points_.back(), p));
  points_.push_back(p);
  air_.push_back(air);
}

int Route::SegmentAt(float s) const {
  if (points_.size() < 2) return -1;
  // With distances 0, 5, 9, s = 5 gives segment 1; s = 9 gives 2, clamped to 1.
  auto it = std::upper_bound(s_.begin(), s_.end(), s);
  int i = int(it - s_.begin()) - 1;
  return std::clamp(i, 0, int(points_.size()) - 2);
}

eng::Vec3 Route::At(float s) const {
  if (points_.empty()) return {0, 0, 0};
  const int i = SegmentAt(s);
  if (i < 0) return points_.front();
  const float span = s_[size_t(i) + 1] - s_[size_t(i)];
  const float t = span > 0 ? std::clamp((s - s_[size_t(i)]) / span, 0.0f, 1.0f) : 0.0f;
  return points_[size_t(i)] + (points_[size_t(i) + 1] - points_[size_t(i)]) * t;
}

eng::Vec3 Route::Forward(float s) const {
  const int i = SegmentAt(s);
  if (i < 0) return eng::kVec3Forward;
  const eng::Vec3 d = points_[size_t(i) + 1] - points_[size_t(i)];
  return eng::SqrMagnitude(d) > 0 ? eng::Normalized(d) : eng::kVec3Forward;
}

eng::Vec3 Route::Right(float s) const {
  eng::Vec3 f = Forward(s);
  f.y = 0;
  // A vertical stretch has no horizontal direction to normalize, so world right stands in.
  if (eng::SqrMagnitude(f) < 1e-8f) return {1, 0, 0};
  f = eng::Normalized(f);
  return {f.z, 0, -f.x};
}

RoutePoint Route::Project(eng::Vec3 p, bool ground) const {
  RoutePoint best;
  best.distance = std::numeric_limits<float>::max();
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    if (ground && air_[i]) continue;
    const eng::Vec3 a = points_[i], d = points_[i + 1] - a;
    const float len2 = eng::SqrMagnitude(d);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f) : 0.0f;
    const eng::Vec3 q = a + d * t;
    const float dist = eng::Distance(p, q);
    // On a tie the earlier segment wins.
    if (dist < best.distance) {
      best.distance = dist;
      best.s = s_[i] + (s_[i + 1] - s_[i]) * t;
    }
  }
  if (best.distance == std::numeric_limits<float>::max()) return {};
  const eng::Vec3 q = At(best.s);
  best.u = glm::dot(p - q, Right(best.s));
  best.above = p.y - q.y;
  return best;
}

}  // namespace road
