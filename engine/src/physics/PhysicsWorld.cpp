// The physics world: Bullet's set-up and tear-down, the components' registration, and the
// fixed step (push the scene's changes, simulate, pull the bodies back, then the contacts and
// their messages). Bodies, joints, contacts and queries each have a file of their own.
#include "eng/physics/PhysicsWorld.h"

#include <algorithm>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/physics/Collision.h"
#include "eng/physics/Physics2D.h"
#include "physics/PhysicsInternal.h"

namespace eng {

using detail::BodyRec;
using detail::ColliderPose;
using detail::InWorld;
using detail::JointRec;
using detail::ColliderRec;
using detail::PairState;
using detail::PhysicsAccess;
using detail::ToBt;
using detail::ToQuat;
using detail::ToVec;

namespace {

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
  ENG_ASSERT(it != colliders.end(), "a component with a record is in the world's list");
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
  ENG_ASSERT(it != bodies.end(), "a component with a record is in the world's list");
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
  ENG_ASSERT(it != joints.end(), "a component with a record is in the world's list");
  if (it != joints.end()) joints.erase(it);
}

void PhysicsWorld::Impl::DropPairs(std::uint64_t id) {
  std::erase_if(touching, [id](const PairState& p) { return p.lo == id || p.hi == id; });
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
  ENG_ASSERT(!bodiesUnsorted, "Sync orders the bodies so that parents are written back before children");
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

// --- Collision ---

GameObject& Collision::gameObject() const { return collider_->gameObject(); }
Transform& Collision::transform() const { return collider_->transform(); }

}  // namespace eng
