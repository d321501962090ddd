#pragma once
// Start-up milestones: wall time from the process's exec to named points of a run, for the
// start-up benchmark. Silent unless the environment asks (GLOW_MILESTONES=1).
#include <string_view>

namespace eng::Milestones {

/// Milliseconds of wall time since exec: measured from GLOW_EXEC_NS (nanoseconds of the real-time
/// clock, set by a launcher just before exec) when given, else from the first call.
double SinceExecMs();
/// Notes `name` the first time it is reached; with GLOW_MILESTONES set, prints one line
/// "milestone NAME MS peak_rss_kb=KB" to stderr. Any thread.
void Mark(std::string_view name);
/// Notes that a frame was presented; with GLOW_MILESTONES set, prints "frame MS AT" to stderr:
/// the wall milliseconds since the previous frame (since exec for the first) and since exec.
/// Main thread.
void FramePresented();
/// Whether `name` was reached in this process.
bool Reached(std::string_view name);

}  // namespace eng::Milestones
