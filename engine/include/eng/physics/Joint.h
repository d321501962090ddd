#pragma once
// Joints hold the Rigidbody on their own object to another body (or to the world when
// `connectedBody` is null). A ragdoll is ordinary bodies joined by CharacterJoints and
// HingeJoints. Fields are read when the joint is built, at the first fixed step after it is
// enabled, and again whenever one of them changes.
#include "eng/core/Component.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct JointRec;
struct PhysicsAccess;
}  // namespace detail

class Joint : public Behaviour {
 public:
  ~Joint() override;

  /// The body held; null holds this body to a fixed point in the world.
  Ref<Rigidbody> connectedBody;
  /// The pivot, in this object's local space.
  Vec3 anchor{0, 0, 0};
  /// The main axis in this object's local space: the hinge axis, or a character joint's twist.
  Vec3 axis{1, 0, 0};
  /// When set, `connectedAnchor` is worked out from where the pivot is when the joint is built
  /// (and written back); otherwise it is used as given, in the connected body's local space.
  bool autoConfigureConnectedAnchor = true;
  Vec3 connectedAnchor{0, 0, 0};
  /// Whether the two joined bodies collide with each other.
  bool enableCollision = false;

  /// Whether the joint currently holds in the simulation.
  bool isBuilt() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  enum class Kind { Hinge, Character };
  explicit Joint(Kind kind) : kind_(kind) {}

 private:
  friend struct detail::PhysicsAccess;
  Kind kind_;
  detail::JointRec* rec_ = nullptr;
  PhysicsWorld* world_ = nullptr;
};

struct JointLimits {
  float min = 0.0f;  // degrees
  float max = 0.0f;  // degrees
};

/// One axis of rotation, optionally limited.
class HingeJoint final : public Joint {
 public:
  HingeJoint() : Joint(Kind::Hinge) {}
  bool useLimits = false;
  JointLimits limits;
};

/// A ball joint with a twist about `axis` and an elliptic swing cone: swing1 about
/// `swingAxis`, swing2 about the axis perpendicular to both. Limits in degrees.
class CharacterJoint final : public Joint {
 public:
  CharacterJoint() : Joint(Kind::Character) {}
  /// Local axis the two swing limits are measured about (with `axis`, the twist axis).
  Vec3 swingAxis{0, 1, 0};
  /// Limits in degrees: the twist about `axis` between low and high, the swings either way.
  float lowTwistLimit = -20.0f;
  float highTwistLimit = 70.0f;
  float swing1Limit = 40.0f;
  float swing2Limit = 40.0f;
};

}  // namespace eng
