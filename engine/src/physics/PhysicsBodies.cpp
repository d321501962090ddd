// Colliders and bodies in the simulation: each collider's shape and home (static, part of its
// body's shape, or a trigger that follows its body), and each body built from its solids and
// kept in step with its component's settings and transform.
#include <algorithm>
#include <cmath>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "physics/PhysicsInternal.h"

namespace eng {

using detail::BodyRec;
using detail::ColliderRec;
using detail::PhysicsAccess;
using detail::ToBt;
using detail::ToVec;

namespace {

constexpr float kMinMass = 1e-4f;
// Bullet's default (0.8 m/s) would put a body steered at walking pace to sleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

detail::ShapeFields FieldsOf(const Collider& c) {
  detail::ShapeFields s;
  s.center = c.center;
  s.trigger = c.isTrigger;
  switch (c.shape()) {
    case Collider::Shape::Box: s.dims = static_cast<const BoxCollider&>(c).size; break;
    case Collider::Shape::Sphere: s.dims = {static_cast<const SphereCollider&>(c).radius, 0, 0}; break;
    case Collider::Shape::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      s.dims = {cap.radius, cap.height, static_cast<float>(cap.direction)};
      break;
    }
  }
  return s;
}

bool SamePose(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
         std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

bool IsIdentity(const btTransform& t) { return SamePose(t, btTransform::getIdentity()); }

using detail::BodyPose;
using detail::ColliderPose;
using detail::InWorld;
using detail::kMinExtent;

}  // namespace

// --- Shapes and homes ---

bool PhysicsWorld::Impl::BuildShape(ColliderRec& r) {
  const detail::ShapeFields& s = r.fields;
  Vec3 k = Abs(r.scale);
  std::unique_ptr<btCollisionShape> shape;
  switch (r.collider->shape()) {
    case Collider::Shape::Box: {
      Vec3 half = glm::max(0.5f * Abs(s.dims) * k, Vec3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // The default 4 cm margin would eat a thin box.
      box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
      shape = std::move(box);
      break;
    }
    case Collider::Shape::Sphere:
      shape = std::make_unique<btSphereShape>(std::max(std::fabs(s.dims.x) * std::max({k.x, k.y, k.z}), kMinExtent));
      break;
    case Collider::Shape::Capsule: {
      int axis = std::clamp(static_cast<int>(s.dims.z), 0, 2);
      float across = axis == 0 ? std::max(k.y, k.z) : axis == 1 ? std::max(k.x, k.z) : std::max(k.x, k.y);
      float radius = std::max(std::fabs(s.dims.x) * across, kMinExtent);
      float cylinder = std::max(std::fabs(s.dims.y) * k[axis] - 2.0f * radius, 0.0f);
      if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
      else if (axis == 2) shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      else shape = std::make_unique<btCapsuleShape>(radius, cylinder);
      break;
    }
  }
  r.shape = std::move(shape);
  return r.shape != nullptr;
}

void PhysicsWorld::Impl::Resolve(ColliderRec& r) {
  r.resolve = false;
  Rigidbody* rb = r.collider->GetComponentInParent<Rigidbody>();
  BodyRec* owner = rb ? PhysicsAccess::Rec(*rb) : nullptr;
  bool parked = rb && !owner;
  bool trigger = r.collider->isTrigger;
  using Home = ColliderRec::Home;
  Home want = parked ? Home::Parked : !owner ? Home::Static : trigger ? Home::Trigger : Home::Solid;
  if (r.home == want && r.owner == owner) return;
  Unhome(r);
  Place(r, rb, parked);
}

void PhysicsWorld::Impl::Place(ColliderRec& r, Rigidbody* ownerRb, bool parked) {
  using Home = ColliderRec::Home;
  Collider& c = *r.collider;
  if (parked) {
    r.home = Home::Parked;
    r.owner = nullptr;
    return;
  }
  r.fields = FieldsOf(c);
  r.scale = c.transform().lossyScale();
  r.version = c.transform().worldVersion();
  r.movedStep = step;
  const bool built = BuildShape(r);
  ENG_ASSERT(built, "every collider kind has a shape");
  BodyRec* owner = ownerRb ? PhysicsAccess::Rec(*ownerRb) : nullptr;
  r.owner = owner;
  if (!owner || r.fields.trigger) {
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(r.shape.get());
    obj->setUserPointer(&r);
    obj->setUserIndex(detail::kObjectCollider);
    obj->setWorldTransform(ColliderPose(c));
    int flags = r.fields.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    r.object = std::move(obj);
    if (!owner) {
      r.home = Home::Static;
      r.object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
      r.object->setActivationState(ISLAND_SLEEPING);
      world->addCollisionObject(r.object.get(), detail::kGroupStatic, detail::kMaskStatic);
    } else {
      r.home = Home::Trigger;
      r.object->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      r.object->forceActivationState(DISABLE_DEACTIVATION);
      owner->triggers.push_back(&r);
      if (owner->inWorld) AddFollower(r);
    }
    return;
  }
  r.home = Home::Solid;
  owner->solids.push_back(&r);
  owner->shapeDirty = true;
}

void PhysicsWorld::Impl::Unhome(ColliderRec& r) {
  using Home = ColliderRec::Home;
  if (InWorld(r.object.get())) {
    WakeAround(r.object.get());
    world->removeCollisionObject(r.object.get());
  }
  BodyRec* owner = r.owner;
  if (r.home == Home::Trigger && owner) std::erase(owner->triggers, &r);
  if (r.home == Home::Solid && owner) {
    std::erase(owner->solids, &r);
    // The body's shape still points at this collider's shape: rebuild it before letting go.
    auto keep = std::move(r.shape);
    BuildBody(*owner);
  }
  r.object.reset();
  r.owner = nullptr;
  r.home = Home::Pending;
}

void PhysicsWorld::Impl::AddFollower(ColliderRec& r) {
  BodyRec& b = *r.owner;
  r.object->setWorldTransform(ColliderPose(*r.collider));
  if (InWorld(r.object.get())) world->removeCollisionObject(r.object.get());
  world->addCollisionObject(r.object.get(), b.kinematic ? detail::kGroupKinematic : detail::kGroupDynamic,
                            detail::kMaskMoving);
}

// --- Bodies ---

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyRec& b) {
  if (b.inWorld && b.body) world->removeRigidBody(b.body.get());
  for (ColliderRec* t : b.triggers)
    if (InWorld(t->object.get())) world->removeCollisionObject(t->object.get());
  b.inWorld = false;
}

namespace {

using BodyState = detail::PhysicsAccess::BodyState;

// Each solid's pose in the body's frame.
void PlaceSolids(BodyRec& b, const btTransform& pose) {
  const Rigidbody& rb = *b.rb;
  btTransform inverse = pose.inverse();
  for (ColliderRec* s : b.solids) {
    const Collider& c = *s->collider;
    s->local = &c.gameObject() == &rb.gameObject()
                   ? btTransform(btQuaternion::getIdentity(), ToBt(s->fields.center * s->scale))
                   : inverse * ColliderPose(c);
  }
}

// The body's shape: a small placeholder without solids, the one solid's own shape where it sits
// at the body's origin, else a compound of them all (owned by the body's record).
btCollisionShape* ChooseShape(BodyRec& b) {
  b.compound = false;
  if (b.solids.empty()) {
    b.ownShape = std::make_unique<btSphereShape>(0.05f);
    return b.ownShape.get();
  }
  if (b.solids.size() == 1 && IsIdentity(b.solids[0]->local)) return b.solids[0]->shape.get();
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
  for (ColliderRec* s : b.solids) compound->addChildShape(s->local, s->shape.get());
  btCollisionShape* shape = compound.get();
  b.ownShape = std::move(compound);
  b.compound = true;
  return shape;
}

// Makes the Bullet body, or refits the one there is, with `shape`, its mass and its inertia.
void FitBody(BodyRec& b, btCollisionShape& shape, bool kinematic) {
  const float mass = std::max(b.rb->mass, kMinMass);
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    if (b.solids.empty()) inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a half-metre ball
    else shape.calculateLocalInertia(mass, inertia);
  }
  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0.0f : mass, nullptr, &shape, inertia);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(detail::kObjectBody);
  } else {
    b.body->setCollisionShape(&shape);
    b.body->setMassProps(kinematic ? 0.0f : mass, inertia);
  }
  btRigidBody& body = *b.body;
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
}

// Rest thresholds, damping, frozen axes and world gravity from the component's settings.
void ApplySettings(btRigidBody& body, const Rigidbody& rb, const btCollisionShape& shape) {
  {
    // Rest is judged by how fast the surface moves: a small limb turning slowly is at rest.
    btVector3 centre;
    btScalar reach = 0;
    shape.getBoundingSphere(centre, reach);
    body.setSleepingThresholds(kSleepLinear, std::max(kSleepAngular, kSleepLinear / std::max(reach, 0.01f)));
  }
  body.setDamping(1.0f - std::exp(-std::max(rb.drag, 0.0f)), 1.0f - std::exp(-std::max(rb.angularDrag, 0.0f)));
  unsigned c = static_cast<unsigned>(rb.constraints);
  auto factor = [c](RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return btVector3(c & static_cast<unsigned>(x) ? 0.0f : 1.0f, c & static_cast<unsigned>(y) ? 0.0f : 1.0f,
                     c & static_cast<unsigned>(z) ? 0.0f : 1.0f);
  };
  body.setLinearFactor(factor(RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                              RigidbodyConstraints::FreezePositionZ));
  body.setAngularFactor(factor(RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                               RigidbodyConstraints::FreezeRotationZ));
  body.setFlags(rb.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

// The pose, and the motion the body starts from: none when kinematic; the motion asked for,
// or kept from before, when dynamic.
void StartMotion(BodyRec& b, BodyState& st, const btTransform& pose, bool kinematic) {
  btRigidBody& body = *b.body;
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  if (kinematic) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // A body that was kinematic starts from rest unless it was given a velocity.
    bool keep = !b.kinematic || st.velocitySet;
    body.setLinearVelocity(keep ? ToBt(st.velocity) : btVector3(0, 0, 0));
    body.setAngularVelocity(keep || st.angularVelocitySet ? ToBt(st.angularVelocity) : btVector3(0, 0, 0));
    if (!keep) st.velocity = st.angularVelocity = Vec3(0);
    body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  body.setInterpolationLinearVelocity(body.getLinearVelocity());
  body.setInterpolationAngularVelocity(body.getAngularVelocity());
}

}  // namespace

void PhysicsWorld::Impl::BuildBody(BodyRec& b) {
  Rigidbody& rb = *b.rb;
  BodyState& st = PhysicsAccess::State(rb);
  RemoveBodyFromWorld(b);
  const btTransform pose = BodyPose(rb.transform());
  const bool kinematic = rb.isKinematic;
  PlaceSolids(b, pose);
  auto previous = std::move(b.ownShape);  // still referenced by the body until FitBody replaces it
  btCollisionShape& shape = *ChooseShape(b);
  FitBody(b, shape, kinematic);
  btRigidBody& body = *b.body;
  ApplySettings(body, rb, shape);
  StartMotion(b, st, pose, kinematic);

  // Into the world: a body without solids collides with nothing.
  int group = b.solids.empty() ? 0 : kinematic ? detail::kGroupKinematic : detail::kGroupDynamic;
  int mask = b.solids.empty() ? 0 : detail::kMaskMoving;
  world->addRigidBody(&body, group, mask);
  body.setGravity(rb.useGravity && !kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
  b.inWorld = true;
  // What the simulation now holds of the component's settings, so that a change shows.
  b.kinematic = kinematic;
  b.mass = rb.mass;
  b.drag = rb.drag;
  b.angularDrag = rb.angularDrag;
  b.gravity = rb.useGravity;
  b.constraints = static_cast<unsigned>(rb.constraints);
  b.version = rb.transform().worldVersion();
  b.movedStep = step;
  b.shapeDirty = false;
  st.sleeping = false;
  for (ColliderRec* t : b.triggers) AddFollower(*t);
}

void PhysicsWorld::Impl::SyncBody(BodyRec& b) {
  Rigidbody& rb = *b.rb;
  auto& st = PhysicsAccess::State(rb);
  if (!b.body || b.shapeDirty || rb.isKinematic != b.kinematic) {
    BuildBody(b);
  } else {
    btRigidBody& body = *b.body;
    if (rb.mass != b.mass || rb.drag != b.drag || rb.angularDrag != b.angularDrag || rb.useGravity != b.gravity ||
        static_cast<unsigned>(rb.constraints) != b.constraints) {
      // Settings that change how the body sits in the world: rebuild, keeping its motion.
      if (!b.kinematic) {
        st.velocity = ToVec(body.getLinearVelocity());
        st.angularVelocity = ToVec(body.getAngularVelocity());
      }
      BuildBody(b);
    } else {
      std::uint64_t v = rb.transform().worldVersion();
      if (v != b.version) {
        btTransform pose = BodyPose(rb.transform());
        body.setWorldTransform(pose);
        // A MovePosition keeps the old pose as the start of the motion, so a kinematic body
        // carries its speed; a plain transform change is a teleport.
        if (!b.moveRequested) body.setInterpolationWorldTransform(pose);
        if (!b.kinematic) body.activate(true);
        world->updateSingleAabb(&body);
        b.version = v;
        b.movedStep = step;
      }
    }
  }
  btRigidBody& body = *b.body;
  b.moveRequested = false;
  if (!b.kinematic) {
    if (st.velocitySet) body.setLinearVelocity(ToBt(st.velocity));
    if (st.angularVelocitySet) body.setAngularVelocity(ToBt(st.angularVelocity));
    bool push = st.velocitySet || st.angularVelocitySet || st.force != Vec3(0) || st.impulse != Vec3(0) ||
                st.torque != Vec3(0) || st.torqueImpulse != Vec3(0);
    if (push || st.sleepRequest > 0) body.activate(true);
    if (st.force != Vec3(0)) body.applyCentralForce(ToBt(st.force));
    if (st.impulse != Vec3(0)) body.applyCentralImpulse(ToBt(st.impulse));
    if (st.torque != Vec3(0)) body.applyTorque(ToBt(st.torque));
    if (st.torqueImpulse != Vec3(0)) body.applyTorqueImpulse(ToBt(st.torqueImpulse));
    if (st.sleepRequest < 0 && !push) {
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      body.setActivationState(ISLAND_SLEEPING);
    }
    st.sleeping = !body.isActive();
  }
  st.force = st.impulse = st.torque = st.torqueImpulse = Vec3(0);
  st.velocitySet = st.angularVelocitySet = false;
  st.sleepRequest = 0;
  b.preVelocity = ToVec(body.getLinearVelocity());
  b.wasActive = body.isActive();
}

void PhysicsWorld::Impl::SyncCollider(ColliderRec& r) {
  using Home = ColliderRec::Home;
  Collider& c = *r.collider;
  const Transform& t = *r.transform;
  std::uint64_t v = t.worldVersion();
  detail::ShapeFields now = FieldsOf(c);
  if (v == r.version && now == r.fields) return;  // the usual case, for every collider every step
  if (now.trigger != r.fields.trigger) {
    // Trigger or solid decides where the collider lives; its pairs change kind, so they restart.
    DropPairs(r.id);
    Unhome(r);
    Resolve(r);
    return;
  }
  bool moved = v != r.version;
  bool reshape = now != r.fields;
  if (moved) {
    Vec3 scale = t.lossyScale();
    if (scale != r.scale) {
      r.scale = scale;
      reshape = true;
    }
  }
  if (reshape) {
    r.fields = now;
    Reshape(r);
  }
  if (!moved && !reshape) return;  // a new centre moves the shape too
  r.version = v;
  if (r.home == Home::Solid) MoveSolid(r);
  else if (r.object) MoveOwnObject(r);
}

// A new shape from the collider's fields and scale: the owner body is rebuilt around a solid;
// a collider object of its own takes it in place, keeping its broadphase groups.
void PhysicsWorld::Impl::Reshape(ColliderRec& r) {
  using Home = ColliderRec::Home;
  auto old = std::move(r.shape);  // kept alive until nothing points at it
  BuildShape(r);
  if (r.home == Home::Solid) {
    BuildBody(*r.owner);
  } else if (r.object) {
    bool was = InWorld(r.object.get());
    int group = was ? r.object->getBroadphaseHandle()->m_collisionFilterGroup : 0;
    int mask = was ? r.object->getBroadphaseHandle()->m_collisionFilterMask : 0;
    if (was) world->removeCollisionObject(r.object.get());
    r.object->setCollisionShape(r.shape.get());
    if (was) world->addCollisionObject(r.object.get(), group, mask);
  }
  r.movedStep = step;
}

// A solid moved within its body: its child pose in the compound changes (a lone solid off the
// body's origin needs the body rebuilt at the next sync).
void PhysicsWorld::Impl::MoveSolid(ColliderRec& r) {
  const Collider& c = *r.collider;
  BodyRec& b = *r.owner;
  if (&c.gameObject() == &b.rb->gameObject()) return;  // moves with the body: nothing changes inside
  btTransform local = BodyPose(b.rb->transform()).inverse() * ColliderPose(c);
  if (SamePose(local, r.local)) return;
  r.local = local;
  if (b.compound) {
    auto* compound = static_cast<btCompoundShape*>(b.ownShape.get());
    auto it = std::find(b.solids.begin(), b.solids.end(), &r);
    ENG_ASSERT(it != b.solids.end(), "a solid is one of its body's solids");
    compound->updateChildTransform(static_cast<int>(it - b.solids.begin()), local, true);
    if (b.inWorld) world->updateSingleAabb(b.body.get());
  } else {
    b.shapeDirty = true;
  }
}

// A static or trigger collider's own object follows its Transform; whatever slept against a
// static one is woken where it was and where it is now.
void PhysicsWorld::Impl::MoveOwnObject(ColliderRec& r) {
  using Home = ColliderRec::Home;
  if (r.home == Home::Static) WakeAround(r.object.get());
  r.object->setWorldTransform(ColliderPose(*r.collider));
  if (InWorld(r.object.get())) {
    world->updateSingleAabb(r.object.get());
    if (r.home == Home::Static) WakeAround(r.object.get());
  }
  r.movedStep = step;
}

namespace {
struct WakeCallback final : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
    if (body && !body->isStaticOrKinematicObject()) body->activate(true);
    return true;
  }
};
}  // namespace

// Bodies asleep on or against something that leaves or moves would otherwise hang in the air.
void PhysicsWorld::Impl::WakeAround(const btCollisionObject* obj) {
  if (!InWorld(obj) || !obj->hasContactResponse()) return;
  const btBroadphaseProxy* p = obj->getBroadphaseHandle();
  btVector3 margin(0.05f, 0.05f, 0.05f);
  WakeCallback wake;
  broadphase->aabbTest(p->m_aabbMin - margin, p->m_aabbMax + margin, wake);
}

}  // namespace eng
