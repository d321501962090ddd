#pragma once
// Colliders: the shapes that touch. A collider belongs to the nearest Rigidbody on its own
// object or above it and moves with it; with no Rigidbody there it is static. A disabled
// Rigidbody takes its colliders out of the simulation with it.
//
// Shape fields are in the object's local units and scale with the Transform's lossy scale; they
// are read at the start of each fixed step, so setting them right after AddComponent is fine.
// Disabling or destroying a collider (or deactivating its object) drops its contacts without
// any exit message.
#include "eng/core/Component.h"
#include "eng/core/Math.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderRec;
struct PhysicsAccess;
}  // namespace detail

class Collider : public Behaviour {
 public:
  enum class Shape { Box, Sphere, Capsule };

  ~Collider() override;

  /// A trigger reports overlaps (OnTriggerEnter/Exit) and never blocks anything.
  bool isTrigger = false;
  /// Centre of the shape in the object's local space.
  Vec3 center{0, 0, 0};

  Shape shape() const { return shape_; }
  /// The body this collider moves with; null when static or not yet simulated.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit Collider(Shape shape) : shape_(shape) {}

 private:
  friend struct detail::PhysicsAccess;
  Shape shape_;
  PhysicsWorld* world_ = nullptr;
  detail::ColliderRec* rec_ = nullptr;
};

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) {}
  /// Full edge lengths in local units.
  Vec3 size{1, 1, 1};
};

class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(Shape::Sphere) {}
  /// Local units; the largest axis of the scale applies.
  float radius = 0.5f;
};

class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() : Collider(Shape::Capsule) {}
  /// Local units, as the sphere's.
  float radius = 0.5f;
  /// End to end, caps included; never less than twice the radius.
  float height = 2.0f;
  /// Local axis the capsule runs along: 0 = x, 1 = y, 2 = z.
  int direction = 1;
};

}  // namespace eng
