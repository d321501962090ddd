#pragma once
// FramePacer: holds a loop to a target rate by waiting after each present for the frame's
// deadline. A frame that ends early waits for its deadline, so the cadence stays steady; a frame
// that ends late does not wait at all, and the cadence starts afresh from it (a machine that
// cannot hold the rate runs as fast as it can, with no sleep on top of its work).
#include <chrono>

namespace eng {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  /// How long to wait after a frame presented at `now` (real time) in a loop of one frame every
  /// `periodSeconds` (real seconds); zero for a late frame or a period of 0 or less.
  Clock::duration Wait(Clock::time_point now, double periodSeconds);

 private:
  Clock::time_point deadline_{};
  bool started_ = false;
};

}  // namespace eng
