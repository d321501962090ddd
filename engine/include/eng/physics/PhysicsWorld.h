#pragma once
// The 3D physics of one World: rigid bodies, colliders and joints simulated by a fixed step,
// ray and overlap queries, and the trigger and contact messages sent after each step.
//
// Each fixed step, after FixedUpdate: transforms changed since the last step are pushed to the
// simulation, the simulation advances, dynamic bodies write their poses back to their
// transforms, overlapping pairs are compared with the previous step, and then the messages go
// out:
// - a pair counts when at least one of its colliders belongs to a Rigidbody and not both are
//   triggers;
// - with a trigger in it: OnTriggerEnter on the step the shapes start to overlap, OnTriggerExit
//   on the step they stop;
// - two solids: OnCollisionEnter when they first come within 1 cm (no exit message; they must
//   part by more than 2 cm before they can meet again);
// - each side's message goes to the enabled behaviours of its collider's object and of its
//   Rigidbody's object, once per object;
// - a collider disabled, destroyed or deactivated, or whose body is disabled, drops its pairs
//   without an exit;
// - messages describe the step that ran: what a handler changes counts from the next step.
// Only colliders that exist are reported: a handler that destroys at once (DestroyImmediate)
// removes the messages about that collider still to come.
#include <limits>
#include <memory>
#include <vector>

#include "eng/core/Math.h"
#include "eng/core/World.h"

namespace eng {

class Collider;
class Rigidbody;
class Joint;
namespace detail {
struct PhysicsAccess;
}

/// Every layer bit set: the default mask of the queries.
inline constexpr int kAllLayers = -1;

struct RaycastHit {
  Vec3 point{0, 0, 0};   // world space, metres
  Vec3 normal{0, 0, 0};  // surface normal at the hit, unit length
  float distance = 0.0f; // metres from the ray's origin
  Collider* collider = nullptr;    // valid until that collider is disabled or destroyed
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to; null when static
};

class PhysicsWorld final : public WorldModule {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  /// One simulation step of `dt` seconds of game time, then the step's messages.
  void FixedStep(float dt) override;

  /// m/s²; (0, -9.81, 0) until changed. Bodies with useGravity off ignore it.
  Vec3 gravity() const;
  void SetGravity(Vec3 metresPerSecondSquared);

  /// Closest collider hit by the ray from `origin` (metres) along `direction` (any length; zero
  /// hits nothing) within `maxDistance`
  /// metres, among objects whose layer bit is in `layerMask`. Triggers are skipped unless
  /// `hitTriggers`. Fills `hit` and returns true on a hit.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers,
               bool hitTriggers = false);
  /// Colliders that overlap the sphere (centre and radius in metres). Pointers are valid
  /// until the colliders are disabled or destroyed.
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask = kAllLayers,
                                       bool hitTriggers = false);
  /// Pushes colliders and transforms changed since the last step to the simulation now.
  /// Queries do this themselves; steps too.
  void SyncTransforms();

  struct Stats {
    long steps = 0;          // fixed steps run since the world began
    int bodies = 0;          // rigid bodies in the simulation
    int colliders = 0;       // enabled colliders
    int pairsTested = 0;     // exact overlap tests in the last step
    int touchingPairs = 0;   // collider pairs overlapping or touching after the last step
    int messagesSent = 0;    // hook calls in the last step
  };
  const Stats& stats() const;

  struct Impl;

 private:
  friend struct detail::PhysicsAccess;
  std::unique_ptr<Impl> impl_;
};

/// The current world's physics, for game code.
namespace Physics {
/// See PhysicsWorld::Raycast.
bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
             float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers,
             bool hitTriggers = false);
/// True when something is hit; for ground checks.
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
             int layerMask = kAllLayers);
std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask = kAllLayers,
                                     bool hitTriggers = false);
}  // namespace Physics

}  // namespace eng
