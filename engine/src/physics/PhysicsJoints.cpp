// Joints: a constraint between a body and its connected body (or the world), rebuilt when
// anything it was built from changes, and let go when either side leaves.
#include <algorithm>
#include <cmath>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "physics/PhysicsInternal.h"

namespace eng {

using detail::BodyRec;
using detail::JointRec;
using detail::PhysicsAccess;
using detail::BodyPose;
using detail::ToBt;

void PhysicsWorld::Impl::DestroyConstraint(JointRec& j) {
  if (!j.constraint) return;
  // What was held may be asleep: let it feel the change.
  for (BodyRec* b : {j.bodyA, j.bodyB})
    if (b && b->body && !b->kinematic) b->body->activate(true);
  world->removeConstraint(j.constraint.get());
  j.constraint.reset();
  j.bodyA = j.bodyB = nullptr;
}

namespace {

// An orthonormal basis whose column `first` is `axis`, column `second` as close to `hint` as it
// can be, and the third completing a right-handed frame.
btMatrix3x3 Basis(Vec3 axis, Vec3 hint, int first, int second) {
  Vec3 a = Normalized(axis);
  if (SqrMagnitude(a) < 1e-12f) a = kVec3Right;
  Vec3 h = hint - a * glm::dot(hint, a);
  if (SqrMagnitude(h) < 1e-8f) {
    Vec3 any = std::fabs(a.x) < 0.9f ? kVec3Right : kVec3Up;
    h = any - a * glm::dot(any, a);
  }
  h = Normalized(h);
  Vec3 cols[3];
  cols[first] = a;
  cols[second] = h;
  int third = 3 - first - second;
  // Right-handed: x = y × z, y = z × x, z = x × y.
  cols[third] = glm::cross(cols[(third + 1) % 3], cols[(third + 2) % 3]);
  return btMatrix3x3(cols[0].x, cols[1].x, cols[2].x, cols[0].y, cols[1].y, cols[2].y, cols[0].z, cols[1].z, cols[2].z);
}

}  // namespace

namespace {

// Everything the constraint is built from; a change rebuilds it.
detail::JointKey KeyOf(const Joint& joint, bool hinge) {
  detail::JointKey key{};
  size_t n = 0;
  auto put = [&](std::initializer_list<float> values) {
    for (float v : values) key[n++] = v;
  };
  put({joint.anchor.x, joint.anchor.y, joint.anchor.z, joint.axis.x, joint.axis.y, joint.axis.z,
       joint.autoConfigureConnectedAnchor ? 1.0f : 0.0f, joint.enableCollision ? 1.0f : 0.0f});
  if (!joint.autoConfigureConnectedAnchor) put({joint.connectedAnchor.x, joint.connectedAnchor.y, joint.connectedAnchor.z});
  if (hinge) {
    const auto& h = static_cast<const HingeJoint&>(joint);
    put({h.useLimits ? 1.0f : 0.0f, h.limits.min, h.limits.max});
  } else {
    const auto& cj = static_cast<const CharacterJoint&>(joint);
    put({cj.swingAxis.x, cj.swingAxis.y, cj.swingAxis.z, cj.lowTwistLimit, cj.highTwistLimit, cj.swing1Limit, cj.swing2Limit});
  }
  return key;
}

// The joint's frames on each side: this body's from its anchor and axes, the connected body's
// (or the world's) where that pivot is now. Fills in `connectedAnchor` when it is worked out.
std::pair<btTransform, btTransform> FramesOf(Joint& joint, bool hinge, const Rigidbody& rbA, const Rigidbody* rbB) {
  const Transform& tA = rbA.transform();
  btTransform poseA = BodyPose(tA);
  Vec3 worldPivot = tA.TransformPoint(joint.anchor);
  btTransform frameA(hinge ? Basis(joint.axis, kVec3Up, 2, 1)
                           : Basis(joint.axis, static_cast<const CharacterJoint&>(joint).swingAxis, 0, 2),
                     ToBt(joint.anchor * tA.lossyScale()));
  btTransform frameB;
  if (rbB) {
    const Transform& tB = rbB->transform();
    btTransform poseB = BodyPose(tB);
    frameB = poseB.inverse() * poseA * frameA;
    if (joint.autoConfigureConnectedAnchor) joint.connectedAnchor = tB.InverseTransformPoint(worldPivot);
    else frameB.setOrigin(ToBt(joint.connectedAnchor * tB.lossyScale()));
  } else {
    frameB = poseA * frameA;
    if (joint.autoConfigureConnectedAnchor) joint.connectedAnchor = worldPivot;
    else frameB.setOrigin(ToBt(joint.connectedAnchor));
  }

  return {frameA, frameB};
}

// The Bullet constraint between `a` and `other` for the joint's kind and limits.
std::unique_ptr<btTypedConstraint> MakeConstraint(const Joint& joint, bool hinge, btRigidBody& a, btRigidBody& other,
                                                  const btTransform& frameA, const btTransform& frameB) {
  std::unique_ptr<btTypedConstraint> constraint;
  if (hinge) {
    const auto& h = static_cast<const HingeJoint&>(joint);
    auto c = std::make_unique<btHingeConstraint>(a, other, frameA, frameB);
    // The last factor is how much the limit bounces back in Bullet's solver: not at all.
    if (h.useLimits) c->setLimit(h.limits.min * kDeg2Rad, h.limits.max * kDeg2Rad, 0.9f, 0.3f, 0.0f);
    constraint = std::move(c);
  } else {
    const auto& cj = static_cast<const CharacterJoint&>(joint);
    // Bullet's twist limit is symmetric about its frames and measures the connected side
    // against this one: turning this body's frame back by the middle of the range centres it.
    float low = std::min(cj.lowTwistLimit, cj.highTwistLimit), high = std::max(cj.lowTwistLimit, cj.highTwistLimit);
    float mid = 0.5f * (low + high) * kDeg2Rad;
    btTransform twisted = frameA * btTransform(btQuaternion(btVector3(1, 0, 0), -mid));
    auto c = std::make_unique<btConeTwistConstraint>(a, other, twisted, frameB);
    c->setLimit(std::fabs(cj.swing1Limit) * kDeg2Rad, std::fabs(cj.swing2Limit) * kDeg2Rad, 0.5f * (high - low) * kDeg2Rad);
    constraint = std::move(c);
  }
  return constraint;
}

}  // namespace

void PhysicsWorld::Impl::SyncJoint(JointRec& j) {
  Joint& joint = *j.joint;
  Rigidbody* rbA = joint.GetComponent<Rigidbody>();
  BodyRec* a = rbA ? PhysicsAccess::Rec(*rbA) : nullptr;
  Rigidbody* rbB = joint.connectedBody.Get();
  BodyRec* b = rbB ? PhysicsAccess::Rec(*rbB) : nullptr;
  bool hinge = PhysicsAccess::IsHinge(joint);
  const detail::JointKey key = KeyOf(joint, hinge);
  // A joint whose connected body was destroyed must not fall back to holding on to the world.
  if (j.builtConnected && !j.connectedAlive && !rbB) j.orphaned = true;
  if (rbB) j.orphaned = false;
  bool ready = !j.orphaned && a && a->inWorld && (!rbB || (b && b->inWorld));
  if (j.constraint && (!ready || key != j.key || j.builtConnected != rbB || j.bodyA != a || j.bodyB != b))
    DestroyConstraint(j);
  if (!rbA && !j.failedLogged) {
    Log::Warning("Joint on '", joint.gameObject().name, "': no Rigidbody on its object, so it holds nothing");
    j.failedLogged = true;
  }
  if (j.constraint || !ready) return;

  const auto [frameA, frameB] = FramesOf(joint, hinge, *rbA, rbB);

  // The world side is Bullet's fixed body, so both sides take frames the same way.
  btRigidBody& other = rbB ? *b->body : btTypedConstraint::getFixedBody();
  std::unique_ptr<btTypedConstraint> constraint = MakeConstraint(joint, hinge, *a->body, other, frameA, frameB);
  world->addConstraint(constraint.get(), !joint.enableCollision);
  j.constraint = std::move(constraint);
  j.bodyA = a;
  j.bodyB = b;
  j.builtConnected = rbB;
  j.connectedAlive = rbB;
  j.key = key;
}

}  // namespace eng
