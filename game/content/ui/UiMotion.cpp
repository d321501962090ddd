/*
 * Animates a UI object's scale and rotation in unscaled time: a pop when enabled, then an optional
 * spin and pulse each frame.
 */
#include "content/ui/UiMotion.h"

#include <cmath>

#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/tween/Tween.h"

namespace content::ui {

void UiMotion::OnEnable() {
  since_ = 0;
  if (popIn > 0) {
    transform().SetLocalScale({0.8f, 0.8f, 1});
    eng::Tweens::Scale(transform(), 1.0f, popIn).SetEase(eng::Ease::OutBack).SetUpdate(true);
  }
}

void UiMotion::Update() {
  const float dt = eng::Time::unscaledDeltaTime();
  since_ += dt;
  if (spinDegreesPerSecond != 0) {
    eng::Vec3 e = transform().localEulerAngles();
    transform().SetLocalEulerAngles({e.x, e.y, e.z - spinDegreesPerSecond * dt});
  }
  if (pulse != 0 && pulsePeriod > 0) {
    // With pulse 0.1 and pulsePeriod 1, s peaks at 1.1 after 0.25 s and dips to 0.9 at 0.75 s.
    const float s = 1 + pulse * std::sin(since_ * 2 * eng::kPi / pulsePeriod);
    transform().SetLocalScale({s, s, 1});
  }
}

}  // namespace content::ui
