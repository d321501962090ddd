/*
 * Reports when 2D colliders start to overlap, where at least one of the two is a trigger and at
 * least one has an active body; it moves nothing itself. Colliders register with the world's
 * module when enabled and leave it when disabled. Step measures each enabled collider's rectangle,
 * tests the pairs, compares the overlaps with those kept from the pass before and queues messages
 * for the new ones. Messages go out last, after the new overlaps are stored, so a handler that
 * disables a collider edits the current list.
 */
#include "eng/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "eng/core/GameObject.h"
#include "physics/Messages.h"

namespace eng {

struct PhysicsWorld2D::Impl {
  std::vector<Collider2D*> colliders;
  // Pairs overlapping after the last pass, as (lower id, higher id).
  std::vector<std::pair<std::uint64_t, std::uint64_t>> overlapping;
};

namespace {

// Null without a current world or while it is being torn down; a collider enabled then stays
// unregistered and takes no part in Step.
PhysicsWorld2D* CurrentPhysics2D() {
  World* w = World::TryCurrent();
  if (!w || w->isTearingDown()) return nullptr;
  return &w->Module<PhysicsWorld2D>();
}

}  // namespace

// --- Components ---

Rigidbody2D::~Rigidbody2D() = default;

Collider2D::~Collider2D() {
  if (world_) std::erase(world_->impl_->colliders, this);
}

void Collider2D::OnEnable() {
  if (world_) return;
  if (PhysicsWorld2D* pw = CurrentPhysics2D()) {
    world_ = pw;
    pw->impl_->colliders.push_back(this);
  }
}

void Collider2D::OnDisable() {
  if (!world_) return;
  // Its overlaps are forgotten without a message: enabled again inside a zone, it enters anew.
  auto& impl = *world_->impl_;
  std::erase(impl.colliders, this);
  std::uint64_t id = InstanceId();
  std::erase_if(impl.overlapping, [id](const auto& p) { return p.first == id || p.second == id; });
  world_ = nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  Rigidbody2D* rb = GetComponentInParent<Rigidbody2D>();
  return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

// The offset takes the signed scale, so mirroring carries the centre across, while the extents
// take its absolute value. Size (2, 1), offset (1, 0) and scale (-3, 1) at the origin give centre
// (-3, 0), half (3, 0.5) and a rectangle from (-6, -0.5) to (0, 0.5).
Rect2D BoxCollider2D::worldRect() const {
  const Transform& t = transform();
  Vec3 s = t.lossyScale();
  Vec2 scale{std::fabs(s.x), std::fabs(s.y)};
  Vec3 p = t.position();
  Vec2 centre = Vec2(p.x, p.y) + offset * Vec2(s.x, s.y);
  Vec2 half = 0.5f * glm::abs(size) * scale;
  return {centre - half, centre + half};
}

// --- The pass ---

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_unique<Impl>()) {}

// Colliders that outlive the world must lose the pointer, or their destructor and OnDisable would
// reach into a freed Impl.
PhysicsWorld2D::~PhysicsWorld2D() {
  for (Collider2D* c : impl_->colliders) c->world_ = nullptr;
}

void PhysicsWorld2D::AfterUpdate() { Step(); }

void PhysicsWorld2D::Step() {
  struct Entry {
    Collider2D* collider;
    Rigidbody2D* body;
    Rect2D rect;
  };
  std::vector<Entry> entries;
  entries.reserve(impl_->colliders.size());
  for (Collider2D* c : impl_->colliders)
    if (c->isActiveAndEnabled()) entries.push_back({c, c->attachedRigidbody(), c->worldRect()});

  std::vector<std::pair<std::uint64_t, std::uint64_t>> now;
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entered;
  for (size_t i = 0; i < entries.size(); ++i)
    for (size_t j = i + 1; j < entries.size(); ++j) {
      const Entry& a = entries[i];
      const Entry& b = entries[j];
      if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
      if (!a.body && !b.body) continue;  // nothing here moves
      if (a.body && a.body == b.body) continue;
      if (!a.rect.Overlaps(b.rect)) continue;
      std::uint64_t x = a.collider->InstanceId(), y = b.collider->InstanceId();
      auto key = std::minmax(x, y);
      now.emplace_back(key.first, key.second);
      // Searches the previous pass's list, which must be sorted, so it is replaced only after the
      // loops and sorted before it is stored.
      if (!std::binary_search(impl_->overlapping.begin(), impl_->overlapping.end(), std::pair(key.first, key.second)))
        entered.emplace_back(a.collider, b.collider);
    }
  std::sort(now.begin(), now.end());
  impl_->overlapping = std::move(now);

  // Each side hears about the other on its own object and on its body's object.
  struct Message {
    Ref<GameObject> receiver;
    Ref<Collider2D> self;
    Ref<Collider2D> other;
  };
  std::vector<Message> messages;
  auto side = [&messages](Collider2D* self, Collider2D* other) {
    Rigidbody2D* rb = self->attachedRigidbody();
    detail::AddReceivers(messages, &self->gameObject(), rb ? &rb->gameObject() : nullptr,
                         Message{{}, Ref<Collider2D>(self), Ref<Collider2D>(other)});
  };
  for (auto& [a, b] : entered) {
    side(a.Get(), b.Get());
    side(b.Get(), a.Get());
  }
  detail::Deliver(messages, [](Behaviour& b, const Message& m) { b.OnTriggerEnter2D(*m.other); });
}

}  // namespace eng
