#pragma once
// TweenAnimation: a tween authored on a scene object (a pointer sweeping a bar, a hand bobbing):
// its own Transform's local position from where it stands to `endValue`, with loops, started by
// Play and held by Pause. Seconds of game time unless `independentOfTimeScale`.
#include "eng/core/Component.h"
#include "eng/core/Math.h"
#include "eng/tween/Tween.h"

namespace eng {

class TweenAnimation final : public Behaviour {
 public:
  Vec3 endValue{0, 0, 0};  // local position, in the parent's units
  float duration = 1;      // seconds of one pass
  Ease ease = Ease::Linear;
  int loops = -1;          // -1 forever
  LoopType loopType = LoopType::Yoyo;
  bool independentOfTimeScale = false;
  bool autoPlay = false;  // Play each time the object becomes active

  /// Starts the tween the first time, resumes it after Pause. Nothing while it plays.
  void Play();
  /// Holds it where it is; Play resumes from there.
  void Pause();
  /// Stops it and puts the object back where the first Play found it.
  void Rewind();
  bool IsPlaying() const { return tween_.IsPlaying(); }
  const Tween& tween() const { return tween_; }

  void OnEnable() override;
  void OnDestroy() override;

 private:
  Tween tween_;
  Vec3 start_{0, 0, 0};
  bool started_ = false;
};

}  // namespace eng
