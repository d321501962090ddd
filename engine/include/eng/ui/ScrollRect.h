#pragma once
// A scroll view: drag the content inside the viewport, let it coast (inertia with deceleration)
// and spring back when pulled past its edges. The content must be a direct child of the viewport.
// Motion runs on real time, so it works while the game clock is stopped.
#include "eng/core/Event.h"
#include "eng/core/Component.h"
#include "eng/core/Ref.h"
#include "eng/ui/PointerEvents.h"
#include "eng/ui/RectTransform.h"

namespace eng::ui {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:
  Ref<RectTransform> content;
  /// Null: this object's own box.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// Seconds of real time the spring takes to bring over-pulled content back.
  float elasticity = 0.1f;
  bool inertia = true;
  /// Fraction of the speed kept after one second of coasting (real time, like all its motion).
  float decelerationRate = 0.135f;
  /// Called with the normalized position whenever the content moved.
  Event<Vec2> onValueChanged;

  /// Canvas units per second of real time, viewport space.
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  /// Stops coasting and any ScrollTo.
  void StopMovement();
  bool isDragging() const { return dragging_; }

  /// 0..1 per axis: x 0 shows the content's left edge, y 0 its bottom edge.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);

  /// Glides the content's anchored position to `target` (smooth damp, `smoothTime` seconds of real time),
  /// replacing inertia until a new drag or StopMovement.
  void ScrollTo(Vec2 contentAnchoredPosition, float smoothTime = 0.15f);
  bool isGliding() const { return gliding_; }

  /// The content's box and the viewport's, both in viewport space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;
  /// The viewport box (this object's own without a viewport).
  RectTransform& viewRect() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;

 private:
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 p);
  bool Active(int axis) const { return axis == 0 ? horizontal : vertical; }

  Vec2 velocity_{0, 0};
  bool dragging_ = false;
  int dragPointer_ = -1;
  Vec2 pointerStartLocal_{0, 0};
  Vec2 contentStart_{0, 0};
  Vec2 prevPosition_{0, 0};
  bool hasPrev_ = false;
  bool gliding_ = false;
  Vec2 glideTarget_{0, 0};
  Vec2 glideVelocity_{0, 0};
  float glideTime_ = 0.15f;
};

}  // namespace eng::ui
