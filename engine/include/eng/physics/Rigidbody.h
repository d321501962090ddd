#pragma once
// A rigid body: moves the object (and the colliders on it and below it) by physics.
// Dynamic bodies are moved by forces, gravity and contacts and write their pose back to the
// Transform after each step; kinematic bodies follow their Transform (or MovePosition) and push
// dynamic bodies out of the way. Setting the Transform of any body teleports it.
// The plain fields are read at the start of each fixed step.
#include "eng/core/Component.h"
#include "eng/core/Math.h"

namespace eng {

class PhysicsWorld;
namespace detail {
struct BodyRec;
struct PhysicsAccess;
}

enum class ForceMode {
  Force,           // newtons, spread over the next step
  Acceleration,    // m/s², over the next step, whatever the mass
  Impulse,         // N·s, at once
  VelocityChange,  // m/s, at once, whatever the mass
};

/// Axes a body may not move along or turn about (world axes).
enum class RigidbodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
/// True when every flag of `flags` is set in `c`.
constexpr bool HasAll(RigidbodyConstraints c, RigidbodyConstraints flags) { return (c & flags) == flags; }

class Rigidbody final : public Behaviour {
 public:
  ~Rigidbody() override;

  float mass = 1.0f;           // kg; values below 1e-4 count as 1e-4
  float drag = 0.0f;           // 1/s: speed decays as exp(-drag · t)
  float angularDrag = 0.05f;   // 1/s, for the turn rate
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  /// m/s, world space. Setting it wakes the body; ignored while kinematic.
  Vec3 velocity() const { return state_.velocity; }
  void SetVelocity(Vec3 metresPerSecond);
  /// rad/s, world space.
  Vec3 angularVelocity() const { return state_.angularVelocity; }
  void SetAngularVelocity(Vec3 radiansPerSecond);

  /// World space, in the unit `mode` names; applied at the next fixed step; kinematic bodies
  /// ignore forces.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// World space, N·m (Force, Acceleration) or N·m·s (Impulse, VelocityChange): for torque the
  /// two mass-free modes still go through the body's inertia.
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// A push away from `explosionPosition` that falls off linearly from full `explosionForce` at
  /// the centre to nothing at `explosionRadius` metres (a radius of 0 pushes at any distance at
  /// full strength). The direction is taken from a centre `upwardsModifier` metres lower, which
  /// lifts bodies. Measured to the body's position.
  void AddExplosionForce(float explosionForce, Vec3 explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  /// Moves the body to a world pose (metres; a rotation) during the next fixed step; a kinematic body moved this way
  /// carries its speed into what it pushes. The Transform follows at that step.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

  /// A dynamic body at rest for a while stops being simulated until something touches it.
  bool isSleeping() const { return state_.sleeping; }
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct detail::PhysicsAccess;
  // What game code asked for since the last step, and what the last step reported.
  struct State {
    Vec3 velocity{0, 0, 0};
    Vec3 angularVelocity{0, 0, 0};
    Vec3 force{0, 0, 0};  // N, for the next step
    Vec3 impulse{0, 0, 0};  // N·s
    Vec3 torque{0, 0, 0};  // N·m
    Vec3 torqueImpulse{0, 0, 0};
    Vec3 movePosition{0, 0, 0};
    Quat moveRotation{1, 0, 0, 0};
    bool velocitySet = false;
    bool angularVelocitySet = false;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    bool sleeping = false;
    int sleepRequest = 0;  // 1 wake, -1 sleep
  };
  State state_;
  PhysicsWorld* world_ = nullptr;
  detail::BodyRec* rec_ = nullptr;
};

}  // namespace eng
