/*
 * Each static hook forwards to the virtual reaction of the instance in ins, and drops the event,
 * without queueing it, while that instance is disabled or inactive.
 */
#include "runner/RunnerFeedback.h"

void RunnerFeedback::WeightChanged(float delta, const eng::Transform& girl) {
  if (RunnerFeedback* f = ins.Get(); f && f->isActiveAndEnabled()) f->OnWeightChanged(delta, girl);
}

void RunnerFeedback::Passed(FeedbackSpot spot, const eng::Transform& girl) {
  if (RunnerFeedback* f = ins.Get(); f && f->isActiveAndEnabled()) f->OnPassed(spot, girl);
}

void RunnerFeedback::Finished(const eng::Transform& girl) {
  if (RunnerFeedback* f = ins.Get(); f && f->isActiveAndEnabled()) f->OnFinished(girl);
}
