#include "eng/platform/FramePacer.h"

namespace eng {

FramePacer::Clock::duration FramePacer::Wait(Clock::time_point now, double periodSeconds) {
  if (periodSeconds <= 0) {
    started_ = false;
    return Clock::duration::zero();
  }
  const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(periodSeconds));
  const Clock::time_point next = deadline_ + step;
  if (!started_ || next <= now) {
    // The first frame, or a late one: the next deadline counts from now.
    started_ = true;
    deadline_ = now;
    return Clock::duration::zero();
  }
  deadline_ = next;
  return next - now;
}

}  // namespace eng
