#pragma once
// Vector types and the exact helper formulas game code expects.
// Axes: y up, +z forward, +x right. Angles in degrees unless a name says otherwise.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1.17549435e-38f;

inline constexpr Vec3 kVec3Zero{0, 0, 0};
inline constexpr Vec3 kVec3One{1, 1, 1};
inline constexpr Vec3 kVec3Up{0, 1, 0};
inline constexpr Vec3 kVec3Down{0, -1, 0};
inline constexpr Vec3 kVec3Forward{0, 0, 1};
inline constexpr Vec3 kVec3Back{0, 0, -1};
inline constexpr Vec3 kVec3Right{1, 0, 0};
inline constexpr Vec3 kVec3Left{-1, 0, 0};
inline const Quat kQuatIdentity{1, 0, 0, 0};  // w, x, y, z

// Scalars: unitless unless stated; angles in degrees.
float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
/// Linear interpolation with t clamped to [0, 1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
/// Where v lies between a and b as a fraction, clamped to [0, 1].
float InverseLerp(float a, float b, float v);
/// t wrapped into [0, length).
float Repeat(float t, float length);
/// t bounced back and forth within [0, length].
float PingPong(float t, float length);
/// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
/// Steps toward `target` by at most `maxDelta` (in the value's own unit), never past it.
float MoveTowards(float current, float target, float maxDelta);
/// Critically damped spring toward `target`; `velocity` is the caller's damping state.
/// `smoothTime` seconds to roughly reach the target, rate capped at `maxSpeed` units per second,
/// step `deltaTime` seconds (the caller picks the clock: pass game or real time consistently).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
/// SmoothDamp for angles in degrees, taking the short way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
/// Round to nearest; exact halves go to the even neighbour (2.5 → 2, 3.5 → 4).
int RoundToInt(float v);
int FloorToInt(float v);
int CeilToInt(float v);
bool Approximately(float a, float b);
float Sign(float v);  // 1 for v >= 0, else -1

// Vectors: world units (metres) for positions and distances.
float SqrMagnitude(Vec3 v);
float Magnitude(Vec3 v);
float Distance(Vec3 a, Vec3 b);
Vec3 Normalized(Vec3 v);  // zero vector stays zero
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t);
/// Steps toward `target` by at most `maxDistanceDelta` metres, never past it.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);
/// SmoothDamp of a point in metres: `maxSpeed` (metres per second) caps the whole vector.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime);
/// Unsigned angle between two directions, in degrees.
float Angle(Vec3 from, Vec3 to);
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);
Vec2 Lerp(Vec2 a, Vec2 b, float t);
Vec4 Lerp(Vec4 a, Vec4 b, float t);

// Rotations.
/// Euler angles in degrees, applied z first, then x, then y.
Quat QuatFromEuler(Vec3 eulerDegrees);
/// Euler angles of `q` in degrees, each in [0, 360).
Vec3 EulerFromQuat(Quat q);
/// Rotation of `degrees` about `axis` (right-handed).
Quat AngleAxis(float degrees, Vec3 axis);
/// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(Vec3 forward, Vec3 up = kVec3Up);
/// Angle between two rotations in degrees.
float Angle(Quat a, Quat b);
/// Rotates `from` toward `to` by at most `maxDegreesDelta` (negative moves away).
Quat RotateTowards(Quat from, Quat to, float maxDegreesDelta);
/// Spherical interpolation; t a 0..1 fraction.
Quat Slerp(Quat a, Quat b, float t);
Quat Inverse(Quat q);
Vec3 Rotate(Quat q, Vec3 v);

}  // namespace eng
