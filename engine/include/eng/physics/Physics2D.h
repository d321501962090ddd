#pragma once
// 2D triggers for UI-space rectangles (a pointer sliding over tagged zones, an icon scrolled into
// a selection area). Not a simulation: once per frame, after Update, tweens and animation and
// before LateUpdate, every pair of enabled 2D colliders in which at least one is a trigger and
// at least one belongs to a Rigidbody2D is tested for overlap. A pair that starts overlapping
// sends OnTriggerEnter2D(other) to each side's object and to its Rigidbody2D's object (once per
// object). Running per frame rather than per fixed step sees every position that is drawn, and
// still works while the time scale is 0. A collider disabled or deactivated forgets its
// overlaps, so it enters again when it comes back inside.
#include <memory>

#include "eng/core/Component.h"
#include "eng/core/Math.h"
#include "eng/core/World.h"

namespace eng {

class PhysicsWorld2D;

/// Marks the colliders on its object and below it as moving ones.
class Rigidbody2D final : public Behaviour {
 public:
  ~Rigidbody2D() override;
  /// Always moved by its Transform; the flag is kept for scene data.
  bool isKinematic = true;
};

/// Axis-aligned, in the space of the Transforms' world x and y.
struct Rect2D {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  bool Overlaps(const Rect2D& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
};

class Collider2D : public Behaviour {
 public:
  ~Collider2D() override;
  bool isTrigger = false;
  /// From the object's position, in its local units (scaled by the lossy scale's x and y).
  Vec2 offset{0, 0};

  /// The nearest Rigidbody2D on this object or above it, if any.
  Rigidbody2D* attachedRigidbody() const;
  /// The area covered, in the same space as the Transform's world x and y; rotation is ignored.
  virtual Rect2D worldRect() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider2D() = default;

 private:
  friend class PhysicsWorld2D;
  PhysicsWorld2D* world_ = nullptr;
};

class BoxCollider2D final : public Collider2D {
 public:
  /// Width and height in local units.
  Vec2 size{1, 1};
  Rect2D worldRect() const override;
};

class PhysicsWorld2D final : public WorldModule {
 public:
  PhysicsWorld2D();
  ~PhysicsWorld2D() override;
  /// The overlap pass and its messages.
  void AfterUpdate() override;
  /// Runs the pass now (tests, and callers that moved rectangles after the frame's pass).
  void Step();

  struct Impl;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
