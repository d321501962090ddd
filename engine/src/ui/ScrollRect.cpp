/*
 * Moves a content rectangle behind a view in response to drags, glides and leftover speed. The
 * pointer handlers record where a drag began and place the content relative to that, while
 * LateUpdate runs the glide, the elastic pull-back and the inertia when no drag is active.
 * CalculateOffset gives the correction that brings the content's edges back to the view.
 * dragging_, gliding_ and velocity_ decide which motion runs, so a new drag or StopMovement
 * cancels a glide.
 */
#include "eng/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "eng/core/GameObject.h"
#include "eng/core/Time.h"

namespace eng::ui {

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// How far content pulled `overStretch` past its edge shows: less and less as it goes.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // Levels off towards viewSize: in a view of 200, a pull of 100 shows about 43 and a pull of 1000
  // about 147.
  return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * Sign(overStretch);
}
}  // namespace

RectTransform& ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.Get()) return *v;
  return RequireRect(gameObject());
}

Rect ScrollRect::ViewBounds() const { return viewRect().rect(); }

Rect ScrollRect::ContentBounds() const {
  RectTransform* c = content.Get();
  if (!c) return ViewBounds();
  // The corners go through world space into the view's local space, so the content's scale and
  // rotation count; the result is the upright box around them.
  const Mat4 toView = glm::inverse(viewRect().transform().localToWorldMatrix()) * c->transform().localToWorldMatrix();
  Rect r = c->rect();
  const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}};
  Vec2 lo(kInfinity), hi(-kInfinity);
  for (const Vec2& k : corners) {
    Vec2 p(toView * Vec4(k, 0, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Content smaller than the view is treated as view-sized around its pivot, so a short list
  // rests at its top (or wherever its pivot says) instead of anywhere.
  const Rect view = ViewBounds();
  const Vec2 pivot = c->pivot();
  for (int ax = 0; ax < 2; ++ax) {
    // Content 100 high in a view of 300 leaves an excess of 200; with a pivot y of 1 all of it is
    // added below, so the top edge stays put.
    float excess = view.size()[ax] - (hi[ax] - lo[ax]);
    if (excess > 0) {
      lo[ax] -= excess * pivot[ax];
      hi[ax] += excess * (1.0f - pivot[ax]);
    }
  }
  return Rect::MinMax(lo, hi);
}

// Returns how far the content, once shifted by delta, must still move so that no gap shows in the
// view. Content from 0 to 250 in a view from 0 to 100, shifted by 30, gives -30. ContentBounds is
// at least view-sized, so one axis has a gap on one side at most.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 off(0, 0);
  if (movementType == MovementType::Unrestricted || !content) return off;
  const Rect v = ViewBounds();
  Rect c = ContentBounds();
  c.x += delta.x;
  c.y += delta.y;
  if (horizontal) {
    if (c.x > v.x) off.x = v.x - c.x;
    else if (c.x + c.width < v.x + v.width) off.x = v.x + v.width - (c.x + c.width);
  }
  if (vertical) {
    if (c.y + c.height < v.y + v.height) off.y = v.y + v.height - (c.y + c.height);
    else if (c.y > v.y) off.y = v.y - c.y;
  }
  return off;
}

// A locked axis keeps its current position, and an unchanged position raises no event.
void ScrollRect::SetContentPosition(Vec2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vec2 cur = c->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p == cur) return;
  c->SetAnchoredPosition(p);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::StopMovement() {
  velocity_ = {0, 0};
  gliding_ = false;
}

Vec2 ScrollRect::normalizedPosition() const {
  const Rect v = ViewBounds(), c = ContentBounds();
  Vec2 out;
  for (int ax = 0; ax < 2; ++ax) {
    // 0 means the lower edges meet and 1 the upper ones: with 200 hidden and the content starting
    // 50 before the view, the result is 0.25. With almost nothing hidden the division is avoided
    // and the result is 0 or 1.
    float hidden = c.size()[ax] - v.size()[ax];
    if (hidden <= 1e-3f) out[ax] = v.min()[ax] > c.min()[ax] + 1e-3f ? 1.0f : 0.0f;
    else out[ax] = (v.min()[ax] - c.min()[ax]) / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetHorizontalNormalizedPosition(p.x);
  SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Rect v = ViewBounds(), b = ContentBounds();
  float hidden = b.width - v.width;
  // Solves normalizedPosition for the content's left edge. The value is not clamped, so one
  // outside 0 to 1 puts the content past its edge.
  float delta = (v.x - value * hidden) - b.x;
  if (std::fabs(delta) > 1e-4f) {
    Vec2 p = c->anchoredPosition();
    p.x += delta;
    c->SetAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
  }
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Rect v = ViewBounds(), b = ContentBounds();
  float hidden = b.height - v.height;
  float delta = (v.y - value * hidden) - b.y;
  if (std::fabs(delta) > 1e-4f) {
    Vec2 p = c->anchoredPosition();
    p.y += delta;
    c->SetAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
  }
}

// Only sets the glide up; LateUpdate carries it out. The target is an anchored position of the
// content.
void ScrollRect::ScrollTo(Vec2 target, float smoothTime) {
  gliding_ = true;
  glideTarget_ = target;
  glideVelocity_ = {0, 0};
  glideTime_ = std::max(smoothTime, 1e-3f);
  velocity_ = {0, 0};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { StopMovement(); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  // The first pointer owns the drag until OnEndDrag arrives with the same id.
  if (!content || dragging_) return;
  dragging_ = true;
  dragPointer_ = e.pointerId;
  gliding_ = false;
  pointerStartLocal_ = viewRect().ScreenToLocalPoint(e.position);
  contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!c || !dragging_ || e.pointerId != dragPointer_) return;
  Vec2 local = viewRect().ScreenToLocalPoint(e.position);
  // Measured from the start of the drag, not from the last event, so the rubber-band damping does
  // not compound.
  Vec2 pos = contentStart_ + (local - pointerStartLocal_);
  Vec2 offset = CalculateOffset(pos - c->anchoredPosition());
  pos += offset;
  if (movementType == MovementType::Elastic) {
    const Vec2 view = ViewBounds().size();
    // pos now rests on the edge; taking off the damped offset gives part of the pull back. An
    // offset of -100 in a view of 200 leaves the content about 43 past the edge.
    for (int ax = 0; ax < 2; ++ax)
      if (offset[ax] != 0) pos[ax] -= RubberDelta(offset[ax], view[ax]);
  }
  SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.pointerId != dragPointer_) return;
  dragging_ = false;
  dragPointer_ = -1;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  const float dt = Time::unscaledDeltaTime();
  Vec2 pos = c->anchoredPosition();
  if (!dragging_ && dt > 0) {
    if (gliding_) {
      for (int ax = 0; ax < 2; ++ax)
        if (Active(ax)) pos[ax] = SmoothDamp(pos[ax], glideTarget_[ax], glideVelocity_[ax], glideTime_, kInfinity, dt);
      Vec2 left = glideTarget_ - pos;
      // Each enabled axis must be within half a unit; the content then lands exactly on the target
      // and the glide ends.
      if ((!horizontal || std::fabs(left.x) < 0.5f) && (!vertical || std::fabs(left.y) < 0.5f)) {
        pos = glideTarget_;
        gliding_ = false;
      }
      velocity_ = {0, 0};
      SetContentPosition(pos);
    } else {
      Vec2 offset = CalculateOffset({0, 0});
      if (offset != Vec2(0, 0) || velocity_ != Vec2(0, 0)) {
        for (int ax = 0; ax < 2; ++ax) {
          if (!Active(ax)) {
            velocity_[ax] = 0;
            continue;
          }
          if (movementType == MovementType::Elastic && offset[ax] != 0) {
            float v = velocity_[ax];
            // The current velocity feeds the spring, so content flicked past an edge carries on a
            // little before it returns.
            pos[ax] = SmoothDamp(pos[ax], pos[ax] + offset[ax], v, elasticity, kInfinity, dt);
            if (std::fabs(v) < 1) v = 0;
            velocity_[ax] = v;
          } else if (inertia) {
            // The power of dt makes the decay independent of frame rate: a rate of 0.5 halves the
            // speed every second.
            velocity_[ax] *= std::pow(decelerationRate, dt);
            if (std::fabs(velocity_[ax]) < 1) velocity_[ax] = 0;
            pos[ax] += velocity_[ax] * dt;
          } else {
            velocity_[ax] = 0;
          }
        }
        // The content has not moved yet, so the planned displacement is passed in to test the new
        // place.
        if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
        SetContentPosition(pos);
      }
    }
  }
  // velocity_ follows the measured drag speed gradually, a fifth of the way at a dt of 0.02, so
  // one uneven frame counts for less at release.
  if (dragging_ && inertia && dt > 0 && hasPrev_) {
    Vec2 measured = (c->anchoredPosition() - prevPosition_) / dt;
    velocity_ = Lerp(velocity_, measured, dt * 10.0f);
  }
  // Recorded outside drags too, so a drag's first measurement does not reach back to the previous
  // drag.
  prevPosition_ = c->anchoredPosition();
  hasPrev_ = true;
}

}  // namespace eng::ui
