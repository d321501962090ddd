/*
 * Moves a kinematic box along a row of static boxes in a plain Bullet world and counts penetrating
 * contact points. The constructor fills the world held in Impl; each Step moves the box on from
 * where the last one left it, steps the world, then queries it. The destructor empties the world
 * before its objects are freed.
 */
#include "support/BulletBaseline.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace eng::detail {

// Members are destroyed in reverse order: the runner and zones before their shapes, and the world
// before the solver, broadphase and dispatcher it uses.
struct BulletBaseline::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape zoneShape{btVector3(2, 1, 0.5f)};
  btBoxShape runnerShape{btVector3(0.5f, 0.5f, 0.5f)};
  std::vector<std::unique_ptr<btCollisionObject>> zones;
  std::unique_ptr<btRigidBody> runner;
  float z = 0;
  float end = 0;
};

namespace {
struct Count final : btCollisionWorld::ContactResultCallback {
  int overlaps = 0;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*, int,
                           int) override {
    if (cp.getDistance() < 0) ++overlaps;
    return 0;
  }
};
}  // namespace

BulletBaseline::BulletBaseline(int triggers) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  // Steps then refresh the bounds of active objects only. The sleeping zones keep the bounds
  // computed when they are added, so their transform must be set before that.
  m.world.setForceUpdateAllAabbs(false);
  for (int i = 0; i < triggers; ++i) {
    auto zone = std::make_unique<btCollisionObject>();
    zone->setCollisionShape(&m.zoneShape);
    zone->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 5.0f + 2.0f * static_cast<float>(i))));
    zone->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    zone->setActivationState(ISLAND_SLEEPING);
    m.world.addCollisionObject(zone.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    m.zones.push_back(std::move(zone));
  }
  m.end = 6.0f + 2.0f * static_cast<float>(triggers);
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &m.runnerShape);
  m.runner = std::make_unique<btRigidBody>(info);
  m.runner->setCollisionFlags(m.runner->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  // The runner must stay active, or its bounds would stop following it.
  m.runner->setActivationState(DISABLE_DEACTIVATION);
  // Explicit filters: a kinematic body added with the defaults never meets static objects.
  m.world.addRigidBody(m.runner.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
}

// The world keeps raw pointers and its destructor visits objects still in it; by then Impl has
// already freed the runner and zones.
BulletBaseline::~BulletBaseline() {
  Impl& m = *impl_;
  m.world.removeRigidBody(m.runner.get());
  for (auto& z : m.zones) m.world.removeCollisionObject(z.get());
}

int BulletBaseline::Step(float metres) {
  Impl& m = *impl_;
  m.z += metres;
  if (m.z > m.end) m.z = 0;
  m.runner->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0, m.z)));
  // With zero substeps Bullet takes one step of exactly 0.02 s instead of slices of its default
  // 1/60 s.
  m.world.stepSimulation(0.02f, 0);
  Count count;
  m.world.contactTest(m.runner.get(), count);
  return count.overlaps;
}

}  // namespace eng::detail
