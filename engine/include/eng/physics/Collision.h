#pragma once
// What OnCollisionEnter receives: the other side of a new contact.
#include <utility>
#include <vector>

#include "eng/core/Math.h"

namespace eng {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  Vec3 point{0, 0, 0};   // world space, between the two surfaces
  Vec3 normal{0, 0, 0};  // unit, pointing from the other collider toward this one
  float separation = 0;  // metres; negative when the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// Valid for the duration of the OnCollisionEnter call.
class Collision {
 public:
  Collision(Collider& other, Rigidbody* otherBody, Vec3 relativeVelocity, std::vector<ContactPoint> contacts)
      : collider_(&other), rigidbody_(otherBody), relativeVelocity_(relativeVelocity), contacts_(std::move(contacts)) {}

  /// The collider that was touched.
  Collider& collider() const { return *collider_; }
  /// The body of the collider that was touched; null when it is static.
  Rigidbody* rigidbody() const { return rigidbody_; }
  GameObject& gameObject() const;
  Transform& transform() const;
  /// m/s: the other side's velocity minus this side's, just before they met.
  Vec3 relativeVelocity() const { return relativeVelocity_; }
  int contactCount() const { return static_cast<int>(contacts_.size()); }
  const ContactPoint& GetContact(int index) const { return contacts_.at(static_cast<size_t>(index)); }
  const std::vector<ContactPoint>& contacts() const { return contacts_; }

 private:
  Collider* collider_;
  Rigidbody* rigidbody_;
  Vec3 relativeVelocity_;
  std::vector<ContactPoint> contacts_;
};

}  // namespace eng
