#include "eng/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/physics/Collision.h"
#include "eng/physics/Physics2D.h"
#include "physics/PhysicsInternal.h"

namespace eng {

using detail::BodyRec;
using detail::ColliderRec;
using detail::JointRec;
using detail::PairState;
using detail::PhysicsAccess;
using detail::ToBt;
using detail::ToQuat;
using detail::ToVec;

namespace {

// A solid pair counts as touching from 1 cm apart, and stops when more than 2 cm apart: a
// resting contact hovers around zero and must not flicker in and out.
constexpr float kSolidEnter = 0.01f;
constexpr float kSolidExit = 0.02f;
constexpr int kMaxContactsPerPair = 4;
constexpr float kMinMass = 1e-4f;
constexpr float kMinExtent = 1e-3f;
// Bullet's default (0.8 m/s) would put a body steered at walking pace to sleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
constexpr float kLongRay = 1e4f;

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

btTransform BodyPose(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

btTransform ColliderPose(const Collider& c) {
  const Transform& t = c.transform();
  return btTransform(ToBt(t.rotation()), ToBt(t.TransformPoint(c.center)));
}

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

bool InWorld(const btCollisionObject* o) { return o && o->getBroadphaseHandle() != nullptr; }

// Trigger pairs are left to our own exact pass after the step: the solver never needs them.
// (Done here rather than in the dispatcher's needsCollision, which also decides whether a
// collision algorithm gets a manifold, and so would blind our own tests of compound bodies.)
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!a->hasContactResponse() || !b->hasContactResponse()) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

// Keeps pairs that can never send anything out of the pair cache: trigger with trigger, and the
// colliders of one body with each other.
struct PhysicsWorld::Impl::PairFilter final : btOverlapFilterCallback {
  static BodyRec* OwnerOf(const btCollisionObject* o) {
    if (o->getUserIndex() == detail::kObjectBody) return static_cast<BodyRec*>(o->getUserPointer());
    if (o->getUserIndex() == detail::kObjectCollider) return static_cast<ColliderRec*>(o->getUserPointer())->owner;
    return nullptr;
  }
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!a->hasContactResponse() && !b->hasContactResponse()) return false;
    BodyRec* oa = OwnerOf(a);
    return !oa || oa != OwnerOf(b);
  }
};

PhysicsWorld::Impl::Impl() {
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  dispatcher->setNearCallback(NearCallback);
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  filter = std::make_unique<PairFilter>();
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
  // Static objects sleep and are updated when pushed; the rest is refreshed each step.
  world->setForceUpdateAllAabbs(false);
  world->setGravity(ToBt(gravity));
}

PhysicsWorld::Impl::~Impl() {
  for (auto& j : joints) {
    DestroyConstraint(*j);
    PhysicsAccess::Rec(*j->joint) = nullptr;
    PhysicsAccess::World(*j->joint) = nullptr;
  }
  for (auto& b : bodies) {
    RemoveBodyFromWorld(*b);
    PhysicsAccess::Rec(*b->rb) = nullptr;
    PhysicsAccess::World(*b->rb) = nullptr;
  }
  for (auto& c : colliders) {
    if (InWorld(c->object.get())) world->removeCollisionObject(c->object.get());
    PhysicsAccess::Rec(*c->collider) = nullptr;
    PhysicsAccess::World(*c->collider) = nullptr;
  }
  // Bodies hold compound shapes that point at collider shapes: bodies go first.
  bodies.clear();
  colliders.clear();
  joints.clear();
  world.reset();
}

// --- Registration ---

void PhysicsWorld::Impl::AddCollider(Collider& c) {
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = &c;
  rec->transform = &c.transform();
  rec->id = c.InstanceId();
  PhysicsAccess::Rec(c) = rec.get();
  colliders.push_back(std::move(rec));
  resolvePending = true;
  stats.colliders = static_cast<int>(colliders.size());
}

void PhysicsWorld::Impl::RemoveCollider(Collider& c) {
  ColliderRec* r = PhysicsAccess::Rec(c);
  if (!r) return;
  DropPairs(r->id);
  Unhome(*r);
  PhysicsAccess::Rec(c) = nullptr;
  PhysicsAccess::World(c) = nullptr;
  auto it = std::find_if(colliders.begin(), colliders.end(), [r](const auto& p) { return p.get() == r; });
  if (it != colliders.end()) colliders.erase(it);
  stats.colliders = static_cast<int>(colliders.size());
}

void PhysicsWorld::Impl::AddBody(Rigidbody& rb) {
  auto rec = std::make_unique<BodyRec>();
  rec->rb = &rb;
  rec->id = rb.InstanceId();
  for (const Transform* t = rb.transform().parent(); t; t = t->parent()) ++rec->depth;
  PhysicsAccess::Rec(rb) = rec.get();
  bodies.push_back(std::move(rec));
  bodiesUnsorted = true;
  // Colliders at and below the body now belong to it (or to a nearer body below).
  for (Collider* c : rb.GetComponentsInChildren<Collider>())
    if (ColliderRec* r = PhysicsAccess::Rec(*c)) r->resolve = true;
  resolvePending = true;
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& rb) {
  BodyRec* b = PhysicsAccess::Rec(rb);
  if (!b) return;
  for (auto& j : joints)
    if (j->bodyA == b || j->bodyB == b) DestroyConstraint(*j);
  if (b->body && b->inWorld) WakeAround(b->body.get());
  RemoveBodyFromWorld(*b);
  b->body.reset();
  b->ownShape.reset();
  // Its colliders leave the simulation with it; they find their new place at the next sync.
  auto release = [this](ColliderRec* r) {
    DropPairs(r->id);
    r->object.reset();
    r->home = ColliderRec::Home::Pending;
    r->owner = nullptr;
    r->resolve = true;
  };
  for (ColliderRec* r : b->solids) release(r);
  for (ColliderRec* r : b->triggers) release(r);
  resolvePending = true;
  PhysicsAccess::Rec(rb) = nullptr;
  PhysicsAccess::World(rb) = nullptr;
  auto it = std::find_if(bodies.begin(), bodies.end(), [b](const auto& p) { return p.get() == b; });
  if (it != bodies.end()) bodies.erase(it);
}

void PhysicsWorld::Impl::AddJoint(Joint& j) {
  auto rec = std::make_unique<JointRec>();
  rec->joint = &j;
  PhysicsAccess::Rec(j) = rec.get();
  joints.push_back(std::move(rec));
}

void PhysicsWorld::Impl::RemoveJoint(Joint& j) {
  JointRec* r = PhysicsAccess::Rec(j);
  if (!r) return;
  DestroyConstraint(*r);
  PhysicsAccess::Rec(j) = nullptr;
  PhysicsAccess::World(j) = nullptr;
  auto it = std::find_if(joints.begin(), joints.end(), [r](const auto& p) { return p.get() == r; });
  if (it != joints.end()) joints.erase(it);
}

void PhysicsWorld::Impl::DropPairs(std::uint64_t id) {
  std::erase_if(touching, [id](const PairState& p) { return p.lo == id || p.hi == id; });
}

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
  BuildShape(r);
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

void PhysicsWorld::Impl::BuildBody(BodyRec& b) {
  Rigidbody& rb = *b.rb;
  auto& st = PhysicsAccess::State(rb);
  RemoveBodyFromWorld(b);
  const Transform& bt = rb.transform();
  btTransform pose = BodyPose(bt);
  btTransform inverse = pose.inverse();
  for (ColliderRec* s : b.solids) {
    const Collider& c = *s->collider;
    s->local = &c.gameObject() == &rb.gameObject()
                   ? btTransform(btQuaternion::getIdentity(), ToBt(s->fields.center * s->scale))
                   : inverse * ColliderPose(c);
  }

  auto previous = std::move(b.ownShape);  // still referenced by the body until replaced below
  btCollisionShape* shape = nullptr;
  b.compound = false;
  if (b.solids.empty()) {
    b.ownShape = std::make_unique<btSphereShape>(0.05f);
    shape = b.ownShape.get();
  } else if (b.solids.size() == 1 && IsIdentity(b.solids[0]->local)) {
    shape = b.solids[0]->shape.get();
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    for (ColliderRec* s : b.solids) compound->addChildShape(s->local, s->shape.get());
    shape = compound.get();
    b.ownShape = std::move(compound);
    b.compound = true;
  }

  const bool kinematic = rb.isKinematic;
  const float mass = std::max(rb.mass, kMinMass);
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    if (b.solids.empty()) inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a half-metre ball
    else shape->calculateLocalInertia(mass, inertia);
  }
  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0.0f : mass, nullptr, shape, inertia);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(detail::kObjectBody);
  } else {
    b.body->setCollisionShape(shape);
    b.body->setMassProps(kinematic ? 0.0f : mass, inertia);
  }
  btRigidBody& body = *b.body;
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
  {
    // Rest is judged by how fast the surface moves: a small limb turning slowly is at rest.
    btVector3 centre;
    btScalar reach = 0;
    shape->getBoundingSphere(centre, reach);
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

  int group = b.solids.empty() ? 0 : kinematic ? detail::kGroupKinematic : detail::kGroupDynamic;
  int mask = b.solids.empty() ? 0 : detail::kMaskMoving;
  world->addRigidBody(&body, group, mask);
  body.setGravity(rb.useGravity && !kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
  b.inWorld = true;
  b.kinematic = kinematic;
  b.mass = rb.mass;
  b.drag = rb.drag;
  b.angularDrag = rb.angularDrag;
  b.gravity = rb.useGravity;
  b.constraints = c;
  b.version = bt.worldVersion();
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
  if (!moved && !reshape) return;  // a new centre moves the shape too
  r.version = v;
  if (r.home == Home::Solid) {
    BodyRec& b = *r.owner;
    if (&c.gameObject() == &b.rb->gameObject()) return;  // moves with the body: nothing changes inside
    btTransform local = BodyPose(b.rb->transform()).inverse() * ColliderPose(c);
    if (SamePose(local, r.local)) return;
    r.local = local;
    if (b.compound) {
      auto* compound = static_cast<btCompoundShape*>(b.ownShape.get());
      auto it = std::find(b.solids.begin(), b.solids.end(), &r);
      compound->updateChildTransform(static_cast<int>(it - b.solids.begin()), local, true);
      if (b.inWorld) world->updateSingleAabb(b.body.get());
    } else {
      b.shapeDirty = true;
    }
    return;
  }
  if (r.object) {
    if (r.home == Home::Static) WakeAround(r.object.get());
    r.object->setWorldTransform(ColliderPose(c));
    if (InWorld(r.object.get())) {
      world->updateSingleAabb(r.object.get());
      if (r.home == Home::Static) WakeAround(r.object.get());
    }
    r.movedStep = step;
  }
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

// --- Joints ---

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

void PhysicsWorld::Impl::SyncJoint(JointRec& j) {
  Joint& joint = *j.joint;
  Rigidbody* rbA = joint.GetComponent<Rigidbody>();
  BodyRec* a = rbA ? PhysicsAccess::Rec(*rbA) : nullptr;
  Rigidbody* rbB = joint.connectedBody.Get();
  BodyRec* b = rbB ? PhysicsAccess::Rec(*rbB) : nullptr;
  bool hinge = PhysicsAccess::IsHinge(joint);
  // Everything the constraint is built from; a change rebuilds it.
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

  const Transform& tA = rbA->transform();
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

  // The world side is Bullet's fixed body, so both sides take frames the same way.
  btRigidBody& other = rbB ? *b->body : btTypedConstraint::getFixedBody();
  std::unique_ptr<btTypedConstraint> constraint;
  if (hinge) {
    const auto& h = static_cast<const HingeJoint&>(joint);
    auto c = std::make_unique<btHingeConstraint>(*a->body, other, frameA, frameB);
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
    auto c = std::make_unique<btConeTwistConstraint>(*a->body, other, twisted, frameB);
    c->setLimit(std::fabs(cj.swing1Limit) * kDeg2Rad, std::fabs(cj.swing2Limit) * kDeg2Rad, 0.5f * (high - low) * kDeg2Rad);
    constraint = std::move(c);
  }
  world->addConstraint(constraint.get(), !joint.enableCollision);
  j.constraint = std::move(constraint);
  j.bodyA = a;
  j.bodyB = b;
  j.builtConnected = rbB;
  j.connectedAlive = rbB;
  j.key = key;
}

// --- The step ---

void PhysicsWorld::Impl::Sync() {
  using Home = ColliderRec::Home;
  // Moves asked for by MovePosition land on the Transform first, so followers see them.
  for (auto& b : bodies) {
    auto& st = PhysicsAccess::State(*b->rb);
    if (!st.hasMovePosition && !st.hasMoveRotation) continue;
    Transform& t = b->rb->transform();
    if (st.hasMovePosition) t.SetPosition(st.movePosition);
    if (st.hasMoveRotation) t.SetRotation(st.moveRotation);
    st.hasMovePosition = st.hasMoveRotation = false;
    b->moveRequested = true;
  }
  if (resolvePending) {
    resolvePending = false;
    // Homing may rebuild bodies; index loop because nothing here adds colliders.
    for (size_t i = 0; i < colliders.size(); ++i)
      if (colliders[i]->resolve) Resolve(*colliders[i]);
  }
  if (bodiesUnsorted) {
    std::stable_sort(bodies.begin(), bodies.end(), [](const auto& x, const auto& y) { return x->depth < y->depth; });
    bodiesUnsorted = false;
  }
  for (auto& r : colliders)
    if (r->home == Home::Static || r->home == Home::Solid || r->home == Home::Trigger) SyncCollider(*r);
  for (auto& b : bodies) SyncBody(*b);
  for (auto& j : joints) SyncJoint(*j);
  stats.bodies = static_cast<int>(bodies.size());
}

void PhysicsWorld::Impl::Pull() {
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    if (!b.inWorld || b.kinematic) continue;
    btRigidBody& body = *b.body;
    Rigidbody& rb = *b.rb;
    auto& st = PhysicsAccess::State(rb);
    bool active = body.isActive();
    st.velocity = ToVec(body.getLinearVelocity());
    st.angularVelocity = ToVec(body.getAngularVelocity());
    st.sleeping = !active;
    if (!b.wasActive && !active) continue;
    const btTransform& w = body.getWorldTransform();
    Transform& t = rb.transform();
    t.SetPositionAndRotation(ToVec(w.getOrigin()), ToQuat(w.getRotation()));
    b.version = t.worldVersion();
    // The step's box was swept over the predicted motion; the pairs below want the real one.
    world->updateSingleAabb(&body);
    for (ColliderRec* f : b.triggers) {
      f->object->setWorldTransform(ColliderPose(*f->collider));
      if (InWorld(f->object.get())) world->updateSingleAabb(f->object.get());
      f->version = f->collider->transform().worldVersion();
    }
  }
}

ColliderRec* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* obj, int child) const {
  if (obj->getUserIndex() == detail::kObjectCollider) return static_cast<ColliderRec*>(obj->getUserPointer());
  if (obj->getUserIndex() != detail::kObjectBody) return nullptr;
  auto* b = static_cast<BodyRec*>(obj->getUserPointer());
  if (b->solids.empty()) return nullptr;
  if (!b->compound) return b->solids[0];
  return child >= 0 && child < static_cast<int>(b->solids.size()) ? b->solids[static_cast<size_t>(child)] : nullptr;
}

bool PhysicsWorld::Impl::IsAwake(const btCollisionObject* obj) const {
  if (obj->getUserIndex() == detail::kObjectBody) {
    auto* b = static_cast<const BodyRec*>(obj->getUserPointer());
    return b->body->isActive() || b->movedStep == step;
  }
  auto* r = static_cast<const ColliderRec*>(obj->getUserPointer());
  if (r->movedStep == step) return true;
  return r->owner && r->owner->body && (r->owner->body->isActive() || r->owner->movedStep == step);
}

namespace {

bool KeyLess(const PairState& p, std::uint64_t lo, std::uint64_t hi) { return p.lo < lo || (p.lo == lo && p.hi < hi); }

const PairState* Find(const std::vector<PairState>& v, std::uint64_t lo, std::uint64_t hi) {
  auto it = std::lower_bound(v.begin(), v.end(), std::pair{lo, hi},
                             [](const PairState& p, const std::pair<std::uint64_t, std::uint64_t>& k) {
                               return KeyLess(p, k.first, k.second);
                             });
  return it != v.end() && it->lo == lo && it->hi == hi ? &*it : nullptr;
}

// Gathers, per collider pair, the closest distance and the deepest few contact points.
struct PairCollector final : btCollisionWorld::ContactResultCallback {
  const PhysicsWorld::Impl& impl;
  std::vector<PairState> found;
  explicit PairCollector(const PhysicsWorld::Impl& i) : impl(i) {}

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    ColliderRec* c0 = impl.ColliderOf(w0->getCollisionObject(), index0);
    ColliderRec* c1 = impl.ColliderOf(w1->getCollisionObject(), index1);
    if (!c0 || !c1 || c0 == c1) return 0;
    // Bullet's normal points from the second object toward the first; keep it from b toward a.
    Vec3 normal = ToVec(cp.m_normalWorldOnB);
    if (c0->id > c1->id) {
      std::swap(c0, c1);
      normal = -normal;
    }
    PairState* p = nullptr;
    for (auto& f : found)
      if (f.a == c0 && f.b == c1) p = &f;
    if (!p) {
      PairState fresh;
      fresh.lo = c0->id;
      fresh.hi = c1->id;
      fresh.a = c0;
      fresh.b = c1;
      fresh.trigger = c0->fields.trigger || c1->fields.trigger;
      fresh.distance = cp.getDistance();
      found.push_back(std::move(fresh));
      p = &found.back();
    }
    float d = cp.getDistance();
    p->distance = std::min(p->distance, d);
    if (!p->trigger) {
      ContactPoint point{.point = ToVec(0.5f * (cp.m_positionWorldOnA + cp.m_positionWorldOnB)),
                         .normal = normal,
                         .separation = d,
                         .thisCollider = p->a->collider,
                         .otherCollider = p->b->collider};
      if (static_cast<int>(p->contacts.size()) < kMaxContactsPerPair) {
        p->contacts.push_back(point);
      } else {
        auto shallowest = std::max_element(p->contacts.begin(), p->contacts.end(),
                                           [](const ContactPoint& x, const ContactPoint& y) { return x.separation < y.separation; });
        if (d < shallowest->separation) *shallowest = point;
      }
    }
    return 0;
  }
};

}  // namespace

void PhysicsWorld::Impl::Detect() {
  std::vector<PairState> next;
  stats.pairsTested = 0;
  btBroadphasePairArray& pairs = broadphase->getOverlappingPairCache()->getOverlappingPairArray();
  auto collidersOf = [this](const btCollisionObject* o, ColliderRec* one[1]) -> std::pair<ColliderRec* const*, size_t> {
    if (o->getUserIndex() == detail::kObjectBody) {
      auto* b = static_cast<BodyRec*>(o->getUserPointer());
      return {b->solids.data(), b->solids.size()};
    }
    one[0] = static_cast<ColliderRec*>(o->getUserPointer());
    return {one, 1};
  };
  for (int i = 0; i < pairs.size(); ++i) {
    auto* o0 = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    if (!o0->checkCollideWith(o1)) continue;  // bodies joined by a joint that keeps them apart
    if (!IsAwake(o0) && !IsAwake(o1)) {
      // Nothing moved on either side: whatever they were doing, they still do.
      ColliderRec* one0[1];
      ColliderRec* one1[1];
      auto [l0, n0] = collidersOf(o0, one0);
      auto [l1, n1] = collidersOf(o1, one1);
      for (size_t x = 0; x < n0; ++x)
        for (size_t y = 0; y < n1; ++y) {
          std::uint64_t lo = std::min(l0[x]->id, l1[y]->id), hi = std::max(l0[x]->id, l1[y]->id);
          if (const PairState* p = Find(touching, lo, hi)) next.push_back(*p);
        }
      continue;
    }
    PairCollector collector(*this);
    world->contactPairTest(o0, o1, collector);
    ++stats.pairsTested;
    for (PairState& p : collector.found) {
      bool was = !p.trigger && Find(touching, p.lo, p.hi) != nullptr;
      bool now = p.trigger ? p.distance < 0.0f : p.distance < (was ? kSolidExit : kSolidEnter);
      if (now) next.push_back(std::move(p));
    }
  }
  std::sort(next.begin(), next.end(), [](const PairState& x, const PairState& y) { return KeyLess(x, y.lo, y.hi); });
  // One body pair can show up twice while the broadphase holds a stale copy; keep one.
  next.erase(std::unique(next.begin(), next.end(), [](const PairState& x, const PairState& y) { return x.lo == y.lo && x.hi == y.hi; }),
             next.end());
  Dispatch(next);
}

void PhysicsWorld::Impl::Dispatch(std::vector<PairState>& next) {
  enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
  struct Message {
    Kind kind;
    Ref<GameObject> receiver;
    Ref<Collider> self;
    Ref<Collider> other;
    int collision = -1;
  };
  std::vector<Message> messages;
  std::vector<Collision> collisions;

  auto velocityOf = [](const ColliderRec& r) {
    if (!r.owner || !r.owner->body) return Vec3(0);
    // Dynamic bodies: before the contact changed it; kinematic ones: as moved this step.
    return r.owner->kinematic ? ToVec(r.owner->body->getLinearVelocity()) : r.owner->preVelocity;
  };
  auto side = [&](Kind kind, ColliderRec& self, ColliderRec& other, int collision) {
    GameObject* first = &self.collider->gameObject();
    messages.push_back({kind, Ref<GameObject>(first), Ref<Collider>(self.collider), Ref<Collider>(other.collider), collision});
    if (self.owner) {
      GameObject* bodyObject = &self.owner->rb->gameObject();
      if (bodyObject != first)
        messages.push_back({kind, Ref<GameObject>(bodyObject), Ref<Collider>(self.collider), Ref<Collider>(other.collider), collision});
    }
  };
  auto entered = [&](PairState& p) {
    if (p.trigger) {
      side(Kind::TriggerEnter, *p.a, *p.b, -1);
      side(Kind::TriggerEnter, *p.b, *p.a, -1);
      return;
    }
    Vec3 va = velocityOf(*p.a), vb = velocityOf(*p.b);
    std::vector<ContactPoint> flipped = p.contacts;
    for (ContactPoint& c : flipped) {
      c.normal = -c.normal;
      std::swap(c.thisCollider, c.otherCollider);
    }
    collisions.emplace_back(*p.b->collider, p.b->owner ? p.b->owner->rb : nullptr, vb - va, p.contacts);
    side(Kind::CollisionEnter, *p.a, *p.b, static_cast<int>(collisions.size()) - 1);
    collisions.emplace_back(*p.a->collider, p.a->owner ? p.a->owner->rb : nullptr, va - vb, std::move(flipped));
    side(Kind::CollisionEnter, *p.b, *p.a, static_cast<int>(collisions.size()) - 1);
  };

  size_t i = 0, j = 0;
  while (i < touching.size() || j < next.size()) {
    if (j == next.size() || (i < touching.size() && KeyLess(touching[i], next[j].lo, next[j].hi))) {
      if (touching[i].trigger) {
        side(Kind::TriggerExit, *touching[i].a, *touching[i].b, -1);
        side(Kind::TriggerExit, *touching[i].b, *touching[i].a, -1);
      }
      ++i;
    } else if (i == touching.size() || KeyLess(next[j], touching[i].lo, touching[i].hi)) {
      entered(next[j]);
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  touching = std::move(next);
  stats.touchingPairs = static_cast<int>(touching.size());
  stats.messagesSent = 0;

  // Handlers may destroy, disable or move anything. The messages describe the step that just
  // ran: a handler's changes to colliders count from the next step, so which pair comes first
  // decides nothing, except that a receiver an earlier handler switched off (inactive object,
  // disabled behaviour) hears no more. Everything goes through Refs, so a collider or receiver
  // destroyed outright is skipped.
  std::vector<Ref<Behaviour>> targets;
  for (Message& m : messages) {
    GameObject* go = m.receiver.Get();
    if (!go || !go->activeInHierarchy() || !m.self || !m.other) continue;
    targets.clear();
    for (const auto& c : go->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.emplace_back(b);
    for (auto& ref : targets) {
      Behaviour* b = ref.Get();
      if (!b || !b->isActiveAndEnabled()) continue;
      if (!m.self || !m.other || !go->activeInHierarchy()) break;
      ++stats.messagesSent;
      switch (m.kind) {
        case Kind::TriggerEnter: b->OnTriggerEnter(*m.other); break;
        case Kind::TriggerExit: b->OnTriggerExit(*m.other); break;
        case Kind::CollisionEnter: b->OnCollisionEnter(collisions[static_cast<size_t>(m.collision)]); break;
      }
    }
  }
}

void PhysicsWorld::Impl::Step(float dt) {
  ++step;
  ++stats.steps;
  stepping = true;
  Sync();
  world->stepSimulation(dt, 0);
  Pull();
  Detect();
  stepping = false;
}

// --- PhysicsWorld ---

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  // The 2D pass comes along now, while scenes are built, rather than being made later from
  // inside a handler that enables the first UI trigger while the world walks its modules.
  if (World* w = World::TryCurrent(); w && !w->isTearingDown()) w->Module<PhysicsWorld2D>();
}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) {
  if (dt > 0) impl_->Step(dt);
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(Vec3 g) {
  impl_->gravity = g;
  impl_->world->setGravity(ToBt(g));
  for (auto& b : impl_->bodies)
    if (b->body && !b->kinematic && b->gravity) {
      b->body->setGravity(ToBt(g));
      b->body->activate(true);
    }
}

const PhysicsWorld::Stats& PhysicsWorld::stats() const { return impl_->stats; }

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

namespace {

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
  const PhysicsWorld::Impl& impl;
  int layerMask;
  bool hitTriggers;
  ColliderRec* hit = nullptr;
  RayCallback(const PhysicsWorld::Impl& i, const btVector3& from, const btVector3& to, int mask, bool triggers)
      : ClosestRayResultCallback(from, to), impl(i), layerMask(mask), hitTriggers(triggers) {
    m_collisionFilterGroup = detail::kGroupQuery;
    m_collisionFilterMask = detail::kMaskMoving;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRec* c = impl.ColliderOf(r.m_collisionObject, child);
    if (!c || (!hitTriggers && c->fields.trigger)) return m_closestHitFraction;
    int layer = c->collider->gameObject().layer;
    if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) return m_closestHitFraction;
    hit = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  const PhysicsWorld::Impl& impl;
  const btCollisionObject* probe;
  std::vector<ColliderRec*> found;
  OverlapCallback(const PhysicsWorld::Impl& i, const btCollisionObject* p) : impl(i), probe(p) {
    m_collisionFilterGroup = detail::kGroupQuery;
    m_collisionFilterMask = detail::kMaskMoving;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() >= 0) return 0;
    bool firstIsProbe = w0->getCollisionObject() == probe;
    ColliderRec* c = firstIsProbe ? impl.ColliderOf(w1->getCollisionObject(), index1)
                                  : impl.ColliderOf(w0->getCollisionObject(), index0);
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
  float length = Magnitude(direction);
  if (length < 1e-12f || !(maxDistance > 0)) return false;
  impl_->Sync();
  Vec3 d = direction / length;
  float reach = std::isfinite(maxDistance) ? maxDistance : kLongRay;
  btVector3 from = ToBt(origin), to = ToBt(origin + d * reach);
  RayCallback cb(*impl_, from, to, layerMask, hitTriggers);
  impl_->world->rayTest(from, to, cb);
  if (!cb.hasHit() || !cb.hit) return false;
  hit.point = ToVec(cb.m_hitPointWorld);
  hit.normal = Normalized(ToVec(cb.m_hitNormalWorld));
  hit.distance = cb.m_closestHitFraction * reach;
  hit.collider = cb.hit->collider;
  hit.rigidbody = cb.hit->owner ? cb.hit->owner->rb : nullptr;
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, int layerMask, bool hitTriggers) {
  impl_->Sync();
  btSphereShape sphere(std::max(radius, kMinExtent));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCallback cb(*impl_, &probe);
  impl_->world->contactTest(&probe, cb);
  std::vector<Collider*> out;
  for (ColliderRec* c : cb.found) {
    if (!hitTriggers && c->fields.trigger) continue;
    int layer = c->collider->gameObject().layer;
    if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) continue;
    out.push_back(c->collider);
  }
  return out;
}

namespace Physics {
bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
  return World::Current().Module<PhysicsWorld>().Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) {
  RaycastHit hit;
  return World::Current().Module<PhysicsWorld>().Raycast(origin, direction, hit, maxDistance, layerMask, false);
}
std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask, bool hitTriggers) {
  return World::Current().Module<PhysicsWorld>().OverlapSphere(center, radius, layerMask, hitTriggers);
}
}  // namespace Physics

// --- Collision ---

GameObject& Collision::gameObject() const { return collider_->gameObject(); }
Transform& Collision::transform() const { return collider_->transform(); }

}  // namespace eng
