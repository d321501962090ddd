/*
 * Wraps one LocalMove tween of its own transform. Play resumes it when it exists, and Rewind kills
 * it, then restores the position saved before the first one was made, which later plays do not
 * overwrite.
 */
#include "eng/tween/TweenAnimation.h"

#include "eng/core/Transform.h"

namespace eng {

void TweenAnimation::Play() {
  if (tween_) {
    tween_.Play();
    return;
  }
  if (!started_) {
    start_ = transform().localPosition();
    started_ = true;
  }
  tween_ = Tweens::LocalMove(transform(), endValue, duration)
               .SetEase(ease)
               .SetLoops(loops, loopType)
               .SetUpdate(independentOfTimeScale);
}

void TweenAnimation::Pause() {
  if (tween_) tween_.Pause();
}

void TweenAnimation::Rewind() {
  if (tween_) tween_.Kill(false);
  tween_ = {};
  if (started_) transform().SetLocalPosition(start_);
}

void TweenAnimation::OnEnable() {
  if (autoPlay) Play();
}

void TweenAnimation::OnDestroy() {
  if (tween_) tween_.Kill(false);
}

}  // namespace eng
