/*
 * Moves each bubble up by its speed and sets its x from a sine on one shared clock.
 */
#include "ui/FloatingBubbles.h"

#include <cmath>

#include "eng/core/Time.h"
#include "eng/ui/RectTransform.h"

void FloatingBubbles::Update() {
  const float dt = eng::Time::unscaledDeltaTime();
  clock_ += dt;
  for (Bubble& b : bubbles) {
    if (!b.rect) continue;
    eng::Vec2 p = b.rect->anchoredPosition();
    p.y += b.speed * dt;
    // The overshoot is kept: with the default bounds, 1103 becomes -1097.
    if (p.y > top) p.y = bottom + (p.y - top);
    const float turn = b.period > 0 ? clock_ / b.period + b.phase : b.phase;
    p.x = b.baseX + b.sway * std::sin(6.2831853f * turn);
    b.rect->SetAnchoredPosition(p);
  }
}
