#pragma once
// RunnerFeedback: where the run tells the screen what just happened to her (a weight change at
// food, a gate, dye machine or stand passed, the finish), so that the scene can pop a number,
// sparkle or throw confetti. The runner only calls the static hooks; the scene's look derives
// from this class and fills in the reactions. Without one in the scene nothing shows.
#include "core/ComponentCore.h"
#include "eng/core/Ref.h"

namespace eng {
class Transform;
}

enum class FeedbackSpot { SkinGate, CurveGate, DyeMachine, Stand };

class RunnerFeedback : public ComponentCore {
 public:
  static inline eng::Ref<RunnerFeedback> ins;  // the scene's, the one created last

  /// `delta`: kilograms gained (negative: lost) at a food; `girl`: her root.
  static void WeightChanged(float delta, const eng::Transform& girl);
  static void Passed(FeedbackSpot spot, const eng::Transform& girl);
  static void Finished(const eng::Transform& girl);

 protected:
  void Awake() override { ins = this; }
  virtual void OnWeightChanged(float /*delta*/, const eng::Transform& /*girl*/) {}
  virtual void OnPassed(FeedbackSpot /*spot*/, const eng::Transform& /*girl*/) {}
  virtual void OnFinished(const eng::Transform& /*girl*/) {}
};
