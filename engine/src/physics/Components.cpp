// The physics components' own side: registration with the world's PhysicsWorld while enabled,
// and the requests a Rigidbody queues for the next step.
#include <cmath>

#include "eng/core/GameObject.h"
#include "eng/core/World.h"
#include "physics/PhysicsInternal.h"

namespace eng {

using detail::PhysicsAccess;

namespace {

// The module of the world being built or run; null while the world tears down.
PhysicsWorld* CurrentPhysics() {
  World* w = World::TryCurrent();
  if (!w || w->isTearingDown()) return nullptr;
  return &w->Module<PhysicsWorld>();
}

}  // namespace

// --- Collider ---

Collider::~Collider() {
  if (world_) PhysicsAccess::Of(*world_).RemoveCollider(*this);
}

void Collider::OnEnable() {
  if (world_) return;
  if (PhysicsWorld* pw = CurrentPhysics()) {
    world_ = pw;
    PhysicsAccess::Of(*pw).AddCollider(*this);
  }
}

void Collider::OnDisable() {
  if (world_) PhysicsAccess::Of(*world_).RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (rec_ && rec_->owner) return rec_->owner->rb;
  if (rec_ && rec_->home != detail::ColliderRec::Home::Pending) return nullptr;
  // Not simulated yet: the body it will belong to.
  Rigidbody* rb = GetComponentInParent<Rigidbody>();
  return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

// --- Rigidbody ---

Rigidbody::~Rigidbody() {
  if (world_) PhysicsAccess::Of(*world_).RemoveBody(*this);
}

void Rigidbody::OnEnable() {
  if (world_) return;
  if (PhysicsWorld* pw = CurrentPhysics()) {
    world_ = pw;
    PhysicsAccess::Of(*pw).AddBody(*this);
  }
}

void Rigidbody::OnDisable() {
  if (world_) PhysicsAccess::Of(*world_).RemoveBody(*this);
}

void Rigidbody::SetVelocity(Vec3 v) {
  state_.velocity = v;
  state_.velocitySet = true;
  state_.sleeping = false;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  state_.angularVelocity = w;
  state_.angularVelocitySet = true;
  state_.sleeping = false;
}

void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
  if (isKinematic) return;
  float m = std::max(mass, 1e-4f);
  switch (mode) {
    case ForceMode::Force: state_.force += f; break;
    case ForceMode::Acceleration: state_.force += f * m; break;
    case ForceMode::Impulse: state_.impulse += f; break;
    case ForceMode::VelocityChange: state_.impulse += f * m; break;
  }
}

void Rigidbody::AddTorque(Vec3 t, ForceMode mode) {
  if (isKinematic) return;
  // Torques stay in N·m: the rotational inertia is the simulation's to apply.
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: state_.torque += t; break;
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: state_.torqueImpulse += t; break;
  }
}

void Rigidbody::AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
  Vec3 to = transform().position() - centre;
  float distance = Magnitude(to);
  if (radius > 0 && distance > radius) return;
  float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  // The lifted direction comes from a centre lowered by the modifier.
  Vec3 dir = to + Vec3(0, upwardsModifier, 0);
  if (SqrMagnitude(dir) < 1e-12f) dir = kVec3Up;
  AddForce(Normalized(dir) * (force * falloff), mode);
}

void Rigidbody::MovePosition(Vec3 p) {
  state_.movePosition = p;
  state_.hasMovePosition = true;
}

void Rigidbody::MoveRotation(Quat q) {
  state_.moveRotation = glm::normalize(q);
  state_.hasMoveRotation = true;
}

void Rigidbody::WakeUp() {
  state_.sleepRequest = 1;
  state_.sleeping = false;
}

void Rigidbody::Sleep() {
  if (isKinematic) return;
  state_.sleepRequest = -1;
}

// --- Joint ---

Joint::~Joint() {
  if (world_) PhysicsAccess::Of(*world_).RemoveJoint(*this);
}

void Joint::OnEnable() {
  if (world_) return;
  if (PhysicsWorld* pw = CurrentPhysics()) {
    world_ = pw;
    PhysicsAccess::Of(*pw).AddJoint(*this);
  }
}

void Joint::OnDisable() {
  if (world_) PhysicsAccess::Of(*world_).RemoveJoint(*this);
}

bool Joint::isBuilt() const { return rec_ && rec_->constraint; }

}  // namespace eng
