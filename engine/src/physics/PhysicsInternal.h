#pragma once
// The simulation side of the physics components: one record per enabled collider, body and
// joint, owned by PhysicsWorld::Impl. Components hold a pointer to their record while enabled.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "eng/core/Transform.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Collision.h"
#include "eng/physics/Joint.h"
#include "eng/physics/PhysicsWorld.h"
#include "eng/physics/Rigidbody.h"

namespace eng::detail {

// Broadphase groups. Static objects never pair with each other; queries see everything.
enum : int {
  kGroupDynamic = 1 << 0,
  kGroupStatic = 1 << 1,
  kGroupKinematic = 1 << 2,
  kGroupQuery = 1 << 6,
  kMaskStatic = kGroupDynamic | kGroupKinematic | kGroupQuery,
  kMaskMoving = kGroupDynamic | kGroupKinematic | kGroupStatic | kGroupQuery,
};

// btCollisionObject user index: what its user pointer is.
enum : int { kObjectCollider = 1, kObjectBody = 2 };

struct BodyRec;

// The authored fields a shape was built from; a change rebuilds it.
struct ShapeFields {
  Vec3 center{0, 0, 0};
  Vec3 dims{0, 0, 0};  // box: size; sphere: (radius); capsule: (radius, height, direction)
  bool trigger = false;
  bool operator==(const ShapeFields&) const = default;
};

struct ColliderRec {
  enum class Home {
    Pending,  // owner not worked out yet
    Static,   // own object, never moves by physics
    Solid,    // part of its owner body's shape
    Trigger,  // own object that follows its owner body
    Parked,   // its body is disabled: out of the simulation
  };
  // The first line holds what every step looks at for every collider.
  Collider* collider = nullptr;
  const Transform* transform = nullptr;  // the collider's
  std::uint64_t version = 0;  // Transform::worldVersion when last pushed
  ShapeFields fields;
  Home home = Home::Pending;
  std::uint64_t id = 0;
  BodyRec* owner = nullptr;
  Vec3 scale{1, 1, 1};  // lossy scale the shape was built with
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // Static and Trigger homes
  btTransform local = btTransform::getIdentity();  // Solid: pose in the owner's frame
  long movedStep = -1;
  bool resolve = true;
};

struct BodyRec {
  Rigidbody* rb = nullptr;
  std::uint64_t id = 0;
  int depth = 0;  // in the hierarchy: parents are written back before children
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCollisionShape> ownShape;  // compound, or the placeholder of a body without solids
  std::vector<ColliderRec*> solids;
  std::vector<ColliderRec*> triggers;
  bool compound = false;
  bool inWorld = false;
  bool shapeDirty = true;
  // Settings as applied to the simulation.
  bool kinematic = false;
  float mass = -1.0f;
  float drag = -1.0f;
  float angularDrag = -1.0f;
  bool gravity = true;
  unsigned constraints = ~0u;
  std::uint64_t version = 0;
  bool moveRequested = false;
  bool wasActive = false;
  long movedStep = -1;
  Vec3 preVelocity{0, 0, 0};
};

using JointKey = std::array<float, 18>;

struct JointRec {
  Joint* joint = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyRec* bodyA = nullptr;
  BodyRec* bodyB = nullptr;
  // Fields the constraint was built from.
  Rigidbody* builtConnected = nullptr;
  Ref<Rigidbody> connectedAlive;  // reads null once the connected body is destroyed
  bool orphaned = false;          // its connected body was destroyed: holds nothing until given another
  JointKey key{};
  bool failedLogged = false;
};

// A collider pair that overlapped (trigger) or touched (solid) after a step.
struct PairState {
  std::uint64_t lo = 0, hi = 0;  // collider ids, lo < hi
  ColliderRec* a = nullptr;      // the collider with id lo
  ColliderRec* b = nullptr;
  bool trigger = false;
  float distance = 0;
  std::vector<ContactPoint> contacts;  // solid pairs: normals point from b toward a
};

}  // namespace eng::detail

namespace eng {

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  // Registration, from the components' enable hooks.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void AddJoint(Joint& j);
  void RemoveJoint(Joint& j);

  void Step(float dt);
  void Sync();

  // Members are public to the translation units of this module only.
  struct PairFilter;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::unique_ptr<btOverlapFilterCallback> filter;

  std::vector<std::unique_ptr<detail::ColliderRec>> colliders;
  std::vector<std::unique_ptr<detail::BodyRec>> bodies;
  std::vector<std::unique_ptr<detail::JointRec>> joints;
  bool resolvePending = false;
  bool bodiesUnsorted = false;
  std::vector<detail::PairState> touching;  // sorted by (lo, hi)
  Vec3 gravity{0, -9.81f, 0};
  PhysicsWorld::Stats stats;
  long step = 0;
  bool stepping = false;

  // Internals of the step, in PhysicsWorld.cpp.
  void Resolve(detail::ColliderRec& r);
  void Place(detail::ColliderRec& r, Rigidbody* owner, bool parked);
  void Unhome(detail::ColliderRec& r);
  void DropPairs(std::uint64_t colliderId);
  void SyncCollider(detail::ColliderRec& r);
  void Reshape(detail::ColliderRec& r);
  void MoveSolid(detail::ColliderRec& r);
  void MoveOwnObject(detail::ColliderRec& r);
  void SyncBody(detail::BodyRec& b);
  void BuildBody(detail::BodyRec& b);
  void RemoveBodyFromWorld(detail::BodyRec& b);
  void AddFollower(detail::ColliderRec& r);
  void SyncJoint(detail::JointRec& j);
  void DestroyConstraint(detail::JointRec& j);
  void WakeAround(const btCollisionObject* obj);
  void Pull();
  void Detect();
  void Dispatch(std::vector<detail::PairState>& next);
  bool BuildShape(detail::ColliderRec& r);
  detail::ColliderRec* ColliderOf(const btCollisionObject* obj, int childIndex) const;
  bool IsAwake(const btCollisionObject* obj) const;
};

}  // namespace eng

namespace eng::detail {

// The one door from the physics module into the components' private state.
struct PhysicsAccess {
  using BodyState = Rigidbody::State;
  static PhysicsWorld::Impl& Of(PhysicsWorld& w) { return *w.impl_; }
  static ColliderRec*& Rec(Collider& c) { return c.rec_; }
  static PhysicsWorld*& World(Collider& c) { return c.world_; }
  static BodyRec*& Rec(Rigidbody& r) { return r.rec_; }
  static PhysicsWorld*& World(Rigidbody& r) { return r.world_; }
  static Rigidbody::State& State(Rigidbody& r) { return r.state_; }
  static JointRec*& Rec(Joint& j) { return j.rec_; }
  static PhysicsWorld*& World(Joint& j) { return j.world_; }
  static bool IsHinge(const Joint& j) { return j.kind_ == Joint::Kind::Hinge; }
};

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Shapes are never thinner than a millimetre, however they are scaled.
constexpr float kMinExtent = 1e-3f;

inline btTransform BodyPose(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

inline btTransform ColliderPose(const Collider& c) {
  const Transform& t = c.transform();
  return btTransform(ToBt(t.rotation()), ToBt(t.TransformPoint(c.center)));
}

inline bool InWorld(const btCollisionObject* o) { return o && o->getBroadphaseHandle() != nullptr; }

}  // namespace eng::detail
