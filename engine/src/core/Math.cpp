/*
 * Provides scalar, vector and quaternion helpers for interpolation, smoothing and rotation, with
 * angles in degrees at the interface. The functions keep no state; the damping ones store their
 * velocity in a variable the caller passes again on the next step. Degenerate input, such as a
 * zero vector, mostly yields a fixed fallback instead of a division by zero. Euler angles use one
 * order throughout, z then x then y, so QuatFromEuler and EulerFromQuat must change together.
 */
#include "eng/core/Math.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// An empty range gives 0 instead of dividing by zero.
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// Using floor makes negative input wrap upwards: -30 with length 360 gives -30 + 360 = 330. The
// clamp catches rounding that lands just outside the range.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Folds a sawtooth of twice the length: for length 3, t = 4 stays 4 after Repeat and gives 3 - |4
// - 3| = 2.
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

// The shortest signed turn, above -180 and up to 180. From 350 to 10, -340 wraps to 20; from 10 to
// 350, 340 becomes -20.
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

// Lands exactly on the target when it is within reach. A negative maxDelta moves away from it.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// The classic critically damped spring (Game Programming Gems 4, 1.10), with the overshoot guard.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  // Keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // A rational approximation of e to the power -x, the decay over this step.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  // Limits the distance the spring sees, which limits its speed. The target is then moved to
  // match, so originalTo keeps the real one for the overshoot test.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the result has passed the real target from either side. It then snaps to the target
  // and the velocity drops to zero, so the next step doesn't swing on.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  // Replaces the target by its nearest equivalent: 350 towards 10 aims for 370. The result can
  // therefore leave 0..360.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }  // default rounding mode: half to even
// Rounds towards minus infinity: -1.5 gives -2, where a plain cast would give -1.
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

// The tolerance grows with the larger value, about 1 at a million, and has a fixed floor so that
// numbers near zero can still match.
bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}

// Zero counts as positive, so the result is never 0.
float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

float SqrMagnitude(Vec3 v) { return glm::dot(v, v); }
float Magnitude(Vec3 v) { return std::sqrt(glm::dot(v, v)); }
float Distance(Vec3 a, Vec3 b) { return Magnitude(a - b); }
// Vectors too short to have a reliable direction become zero, which LookRotation tests for.
Vec3 Normalized(Vec3 v) {
  float m = Magnitude(v);
  return m > 1e-5f ? v / m : kVec3Zero;
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }
Vec4 Lerp(Vec4 a, Vec4 b, float t) { return a + (b - a) * Clamp01(t); }

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
  Vec3 d = target - current;
  float sq = SqrMagnitude(d);
  // The zero test comes first because the step below divides by the distance, and a negative step
  // would otherwise reach it.
  if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + d / std::sqrt(sq) * maxDistanceDelta;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec3 change = current - target;
  Vec3 originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  float sq = SqrMagnitude(change);
  // Limits the length of the vector, not each component, so the direction is kept.
  if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
  target = current - change;
  Vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  Vec3 output = target + (change + temp) * exp;
  // A positive dot product means the result lies beyond the target along the direction of travel,
  // the vector form of the scalar overshoot test.
  if (glm::dot(originalTo - current, output - originalTo) > 0.0f) {
    output = originalTo;
    velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : kVec3Zero;
  }
  return output;
}

float Angle(Vec3 from, Vec3 to) {
  float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos would return NaN.
  return std::acos(Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
  float sq = SqrMagnitude(normal);
  if (sq < kEpsilon) return v;
  // Dividing by the squared length means the normal need not be a unit vector: (1, 2, 3) with
  // normal (0, 2, 0) has dot 4 and loses (0, 2, 0), leaving (1, 0, 3).
  return v - normal * glm::dot(v, normal) / sq;
}

Quat AngleAxis(float degrees, Vec3 axis) { return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis)); }

Quat QuatFromEuler(Vec3 e) {
  // z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(e.y, kVec3Up) * AngleAxis(e.x, kVec3Right) * AngleAxis(e.z, kVec3Forward);
}

namespace {
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which must become 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Vec3 EulerFromQuat(Quat q) {
  q = glm::normalize(q);
  // Rotation matrix R = Ry * Rx * Rz; read the angles back from its entries.
  glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
  float sinX = -m[2][1];            // R(1,2) = -sin x
  float x, y, z;
  // Close to straight up or down, beyond about 89.2 degrees, y and z turn about nearly the same
  // axis and the entries used here shrink towards zero.
  if (std::fabs(sinX) < 0.9999f) {
    x = std::asin(Clamp(sinX, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);  // R(0,2), R(2,2)
    z = std::atan2(m[0][1], m[1][1]);  // R(1,0), R(1,1)
  } else {
    // Gimbal lock: put the whole roll into y.
    x = sinX > 0 ? kPi / 2 : -kPi / 2;
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = Normalized(forward);
  // A zero direction has no orientation, so no rotation is returned.
  if (SqrMagnitude(f) == 0.0f) return kQuatIdentity;
  Vec3 r = glm::cross(up, f);
  if (SqrMagnitude(r) < 1e-12f) {
    // Forward parallel to up: pick any right axis perpendicular to forward.
    r = glm::cross(std::fabs(f.y) < 0.99f ? kVec3Up : kVec3Forward, f);
  }
  r = Normalized(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

float Angle(Quat a, Quat b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped. The min keeps acos
  // within its domain.
  float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Slerp(Quat a, Quat b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quat RotateTowards(Quat from, Quat to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  // Returning here also avoids dividing by zero; the cap below stops the turn at the target.
  if (angle == 0.0f) return to;
  float t = std::min(1.0f, maxDegreesDelta / angle);
  return glm::slerp(from, to, t);
}

Quat Inverse(Quat q) { return glm::inverse(q); }
Vec3 Rotate(Quat q, Vec3 v) { return q * v; }

}  // namespace eng
