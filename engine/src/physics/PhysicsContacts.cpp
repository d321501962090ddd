// Contacts and their messages: after each step the pairs that overlap (triggers) or touch
// (solids) are diffed against the last step's, and the enter and exit messages go out.
#include <algorithm>
#include <cmath>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/physics/Collision.h"
#include "physics/Messages.h"
#include "physics/PhysicsInternal.h"

namespace eng {

using detail::BodyRec;
using detail::ColliderRec;
using detail::PairState;
using detail::ToVec;

namespace {

// A solid pair counts as touching from 1 cm apart, and stops when more than 2 cm apart: a
// resting contact hovers around zero and must not flicker in and out.
constexpr float kSolidEnter = 0.01f;
constexpr float kSolidExit = 0.02f;
constexpr int kMaxContactsPerPair = 4;

}  // namespace

// For a compound body the child index that Bullet reports picks the entry in solids, so solids
// must keep the same order as the compound's children. With a single shape the index is ignored.
// The result is null for an object with neither user index, a body without solids, or an index out
// of range.
ColliderRec* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* obj, int child) const {
  if (obj->getUserIndex() == detail::kObjectCollider) return static_cast<ColliderRec*>(obj->getUserPointer());
  if (obj->getUserIndex() != detail::kObjectBody) return nullptr;
  auto* b = static_cast<BodyRec*>(obj->getUserPointer());
  if (b->solids.empty()) return nullptr;
  if (!b->compound) return b->solids[0];
  return child >= 0 && child < static_cast<int>(b->solids.size()) ? b->solids[static_cast<size_t>(child)] : nullptr;
}

// Being moved during the current step counts as awake even if Bullet has the object asleep;
// movedStep is compared with the step counter, so the mark lapses by itself at the next step. A
// collider without an owner body is awake only in a step that moved it.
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

// Binary search, so v must be sorted by (lo, hi). The pointer leads into v and is good only until
// v changes.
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
    // A body without solids yields no collider here, so contacts on its placeholder shape are
    // dropped.
    if (!c0 || !c1 || c0 == c1) return 0;
    // Bullet's normal points from the second object toward the first; keep it from b toward a.
    Vec3 normal = ToVec(cp.m_normalWorldOnB);
    // Bullet may report a pair in either order. Putting the lower id first gives it one key from
    // step to step: ids 9 and 4 become a = 4, b = 9, with the normal negated to match.
    if (c0->id > c1->id) {
      std::swap(c0, c1);
      normal = -normal;
    }
    PairState* p = nullptr;
    // Compound bodies can report several collider pairs in one test, hence the search. It is
    // repeated for each point because push_back may move the entries.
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
        // Separation is negative when the shapes overlap, so the largest value is the shallowest
        // point. With -0.03, -0.02, -0.01 and 0.005 held, a new -0.015 replaces the 0.005, while a
        // new 0.008 is dropped.
        auto shallowest = std::max_element(p->contacts.begin(), p->contacts.end(),
                                           [](const ContactPoint& x, const ContactPoint& y) { return x.separation < y.separation; });
        if (d < shallowest->separation) *shallowest = point;
      }
    }
    return 0;
  }
};

}  // namespace

// Must run after Pull, which refreshes the boxes the broadphase works from. A pair that is no
// longer among the broadphase pairs never reaches next, which is how Dispatch sees it end.
void PhysicsWorld::Impl::Detect() {
  std::vector<PairState> next;
  stats.pairsTested = 0;
  btBroadphasePairArray& pairs = broadphase->getOverlappingPairCache()->getOverlappingPairArray();
  // For a lone collider the returned pointer leads into the caller's array, which therefore has to
  // outlive the result.
  auto collidersOf = [](const btCollisionObject* o, ColliderRec* one[1]) -> std::pair<ColliderRec* const*, size_t> {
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
          // Copied, not moved: touching must stay whole for the diff in Dispatch, where a pair
          // found in both lists sends nothing.
          if (const PairState* p = Find(touching, lo, hi)) next.push_back(*p);
        }
      continue;
    }
    PairCollector collector(*this);
    world->contactPairTest(o0, o1, collector);
    ++stats.pairsTested;
    for (PairState& p : collector.found) {
      // Only solids get the wider exit distance. At 0.015 apart a new pair does not start
      // touching, but one that touched last step carries on; a trigger pair needs real overlap,
      // below zero.
      bool was = !p.trigger && Find(touching, p.lo, p.hi) != nullptr;
      bool now = p.trigger ? p.distance < 0.0f : p.distance < (was ? kSolidExit : kSolidEnter);
      if (now) next.push_back(std::move(p));
    }
  }
  // Sorting comes first because unique removes only neighbours, and both Dispatch and the next
  // step's Find rely on this order.
  std::sort(next.begin(), next.end(), [](const PairState& x, const PairState& y) { return KeyLess(x, y.lo, y.hi); });
  // One body pair can show up twice while the broadphase holds a stale copy; keep one.
  next.erase(std::unique(next.begin(), next.end(), [](const PairState& x, const PairState& y) { return x.lo == y.lo && x.hi == y.hi; }),
             next.end());
  Dispatch(next);
}

void PhysicsWorld::Impl::Dispatch(std::vector<PairState>& next) {
  // The diff below walks both lists in step: each must be sorted by (lo, hi).
  auto byKey = [](const PairState& x, const PairState& y) { return KeyLess(x, y.lo, y.hi); };
  ENG_ASSERT(std::is_sorted(touching.begin(), touching.end(), byKey), "last step's pairs are sorted");
  ENG_ASSERT(std::is_sorted(next.begin(), next.end(), byKey), "this step's pairs are sorted");
  enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
  struct Message {
    Kind kind;
    Ref<GameObject> receiver;
    Ref<Collider> self;
    Ref<Collider> other;
    // An index, not a pointer, since collisions may reallocate as it grows; -1 for trigger
    // messages.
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
    detail::AddReceivers(messages, &self.collider->gameObject(), self.owner ? &self.owner->rb->gameObject() : nullptr,
                         Message{kind, {}, Ref<Collider>(self.collider), Ref<Collider>(other.collider), collision});
  };
  auto entered = [&](PairState& p) {
    if (p.trigger) {
      side(Kind::TriggerEnter, *p.a, *p.b, -1);
      side(Kind::TriggerEnter, *p.b, *p.a, -1);
      return;
    }
    // Each side is given the other's velocity minus its own: with va = (3,0,0) and vb = (1,0,0), a
    // receives (-2,0,0) and b receives (2,0,0).
    Vec3 va = velocityOf(*p.a), vb = velocityOf(*p.b);
    // Flipped on a copy, because p.contacts is kept in next for later steps. Each receiver thus
    // sees normals pointing toward itself and its own collider as thisCollider.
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
  // The smaller key advances first. With (1,5), (2,3) before and (1,5), (2,7) now, (1,5) is in
  // both and stays silent, (2,3) has ended, and (2,7) is entered.
  while (i < touching.size() || j < next.size()) {
    if (j == next.size() || (i < touching.size() && KeyLess(touching[i], next[j].lo, next[j].hi))) {
      // Solid pairs end without a message.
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
  // Done before any handler runs: a handler that disables a collider reaches DropPairs, which
  // erases from touching and must find this step's list there.
  touching = std::move(next);
  stats.touchingPairs = static_cast<int>(touching.size());
  stats.messagesSent = detail::Deliver(messages, [&collisions](Behaviour& b, const Message& m) {
    switch (m.kind) {
      case Kind::TriggerEnter: b.OnTriggerEnter(*m.other); break;
      case Kind::TriggerExit: b.OnTriggerExit(*m.other); break;
      case Kind::CollisionEnter: b.OnCollisionEnter(collisions[static_cast<size_t>(m.collision)]); break;
    }
  });
}

}  // namespace eng
