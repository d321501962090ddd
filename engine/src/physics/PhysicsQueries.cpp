// Queries of the physics world: the nearest hit along a ray and the colliders overlapping a
// sphere, both seeing the scene as it is now (pending changes are pushed first).
#include <algorithm>
#include <cmath>

#include "eng/core/GameObject.h"
#include "eng/core/World.h"
#include "physics/PhysicsInternal.h"

namespace eng {

using detail::ColliderRec;
using detail::ToBt;
using detail::ToVec;

namespace {

constexpr float kLongRay = 1e4f;
using detail::kMinExtent;

// Narrows Bullet's closest-hit search to the caller's layers and trigger choice, and remembers
// which collider the closest accepted hit belongs to.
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
    // A compound body reports the child that was hit through the local shape info; a plain shape
    // has none, so -1 is passed and ColliderOf must go by the object alone.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRec* c = impl.ColliderOf(r.m_collisionObject, child);
    // Returning the unchanged fraction discards this hit without shortening the ray, so a collider
    // behind a skipped one can still be found.
    if (!c || (!hitTriggers && c->fields.trigger)) return m_closestHitFraction;
    int layer = c->collider->gameObject().layer;
    // The range test comes first because shifting by a negative or too large layer is undefined.
    // Layer 3 passes when the mask has bit value 8 set.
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
    // Negative distance means penetration, so shapes that merely touch don't count.
    if (cp.getDistance() >= 0) return 0;
    // The probe may be on either side of the pair; the collider is looked up from the other side,
    // with that side's own child index.
    bool firstIsProbe = w0->getCollisionObject() == probe;
    ColliderRec* c = firstIsProbe ? impl.ColliderOf(w1->getCollisionObject(), index1)
                                  : impl.ColliderOf(w0->getCollisionObject(), index0);
    // One collider can give several contact points but is listed once.
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
  float length = Magnitude(direction);
  // The direction needn't be unit length, but a zero one has no ray to cast. The negated
  // comparison also turns away a NaN distance. `hit` is left untouched on every false return.
  if (length < 1e-12f || !(maxDistance > 0)) return false;
  // Sync also lands pending MovePosition and MoveRotation requests on their Transforms, so even a
  // query can move objects in the scene.
  impl_->Sync();
  Vec3 d = direction / length;
  // An infinite distance would give an unusable end point, so it's cut to kLongRay.
  float reach = std::isfinite(maxDistance) ? maxDistance : kLongRay;
  btVector3 from = ToBt(origin), to = ToBt(origin + d * reach);
  RayCallback cb(*impl_, from, to, layerMask, hitTriggers);
  impl_->world->rayTest(from, to, cb);
  if (!cb.hasHit() || !cb.hit) return false;
  hit.point = ToVec(cb.m_hitPointWorld);
  hit.normal = Normalized(ToVec(cb.m_hitNormalWorld));
  // The fraction runs along the cast segment: 0.25 of a reach of 20 is a distance of 5.
  hit.distance = cb.m_closestHitFraction * reach;
  hit.collider = cb.hit->collider;
  hit.rigidbody = cb.hit->owner ? cb.hit->owner->rb : nullptr;
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, int layerMask, bool hitTriggers) {
  impl_->Sync();
  // A zero or negative radius becomes kMinExtent, so the query then acts as a near-point test.
  btSphereShape sphere(std::max(radius, kMinExtent));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCallback cb(*impl_, &probe);
  impl_->world->contactTest(&probe, cb);
  std::vector<Collider*> out;
  for (ColliderRec* c : cb.found) {
    // Filtering can wait until here because the contact test gathers every overlap, whereas the
    // ray must filter as it narrows to one hit.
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
  // The hit details are dropped, and triggers never count in this overload.
  RaycastHit hit;
  return World::Current().Module<PhysicsWorld>().Raycast(origin, direction, hit, maxDistance, layerMask, false);
}
std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask, bool hitTriggers) {
  return World::Current().Module<PhysicsWorld>().OverlapSphere(center, radius, layerMask, hitTriggers);
}
}  // namespace Physics

}  // namespace eng
