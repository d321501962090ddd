#include "ui/SwipeMenu.h"

#include <algorithm>
#include <cmath>

#include "eng/core/Math.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/tween/Tween.h"
#include "eng/ui/LayoutGroup.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/ScrollRect.h"

namespace {
constexpr float kScaleSeconds = 0.3f;
}

void SwipeMenu::FixedUpdate() {
  if (!_ScrollRect || !contentPanel || !sampleListItem) return;
  const float pitch = sampleListItem->rect().width + (HLG ? HLG->spacing : 0.0f);
  if (pitch <= 0) return;
  const float x = contentPanel->anchoredPosition().x;
  const int index = eng::RoundToInt(-x / pitch);
  const float speed = std::abs(_ScrollRect->velocity().x);

  // A finger on the row moves it: pull only once it lets go, whatever the speed of the drag.
  if (_ScrollRect->isDragging()) {
    isSnapped = false;
    SnappedSpeed = 0;
    return;
  }
  if (speed < kFlickSpeed && !isSnapped) {
    _ScrollRect->StopMovement();
    SnappedSpeed += SnappedForce * eng::Time::fixedDeltaTime();
    const float goal = -pitch * float(index);
    const float next = eng::MoveTowards(x, goal, SnappedSpeed);
    contentPanel->SetAnchoredPosition({next, contentPanel->anchoredPosition().y});
    if (next == goal) {
      isSnapped = true;
      // The item in front is child index - 1; at the row's start (index 0) that would be
      // nothing, so the first child is enlarged there.
      eng::Transform& content = contentPanel->transform();
      const int child = std::clamp(index - 1, 0, std::max(content.childCount() - 1, 0));
      eng::Transform* next = content.childCount() > 0 ? content.GetChild(child) : nullptr;
      if (CurrentItem && CurrentItem.Get() != next) {
        eng::Tweens::Kill(CurrentItem.Get());
        eng::Tweens::Scale(*CurrentItem, 1.0f, kScaleSeconds).SetUpdate(true);
      }
      CurrentItem = next;
      if (next) {
        eng::Tweens::Kill(next);
        eng::Tweens::Scale(*next, kEnlarged, kScaleSeconds).SetUpdate(true);
      }
    }
  }
  if (speed > kFlickSpeed) {
    SnappedSpeed = 0;
    isSnapped = false;
  }
}
