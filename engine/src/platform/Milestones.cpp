/*
 * Records named startup points once each, with the milliseconds since a shared origin, and can
 * print them and per-frame times to stderr. Marks are remembered even when printing is off, so
 * Reached works either way. One mutex guards the origin and the set of names.
 */
#include "eng/platform/Milestones.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng::Milestones {

namespace {

struct State {
  std::mutex mutex;
  std::set<std::string, std::less<>> reached;
  // Negative means not fixed yet; the first SinceExecMs call sets it for good.
  double originNs = -1;
};

State& S() {
  static State s;
  return s;
}

double NowNs() {
  return double(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

long PeakRssKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The 6 skips the "VmHWM:" prefix and strtol skips the padding, so "VmHWM:   5120 kB" gives
  // 5120. Without such a line the result is -1.
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

}  // namespace

double SinceExecMs() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (s.originNs < 0) {
    const char* exec = std::getenv("GLOW_EXEC_NS");
    // The variable must hold system_clock nanoseconds since the epoch, as NowNs does. Without it,
    // time counts from this first call.
    s.originNs = exec && *exec ? std::strtod(exec, nullptr) : NowNs();
  }
  return (NowNs() - s.originNs) / 1e6;
}

void Mark(std::string_view name) {
  // Taken before the lock below, because SinceExecMs locks the same non-recursive mutex.
  const double ms = SinceExecMs();
  {
    State& s = S();
    std::lock_guard lock(s.mutex);
    auto [it, added] = s.reached.emplace(name);
    if (!added) return;
#ifdef __EMSCRIPTEN__
    // The page's own clock (from navigation) into window.glowMilestones. Asynchronous, so a
    // worker never waits for the page's thread; the set's string outlives the call.
    MAIN_THREAD_ASYNC_EM_ASM({ (globalThis.glowMilestones = globalThis.glowMilestones || {})[UTF8ToString($0)] = performance.now(); },
                             it->c_str());
#endif
  }
  const char* on = std::getenv("GLOW_MILESTONES");
  if (!on || !*on || std::string_view(on) == "0") return;
  std::fprintf(stderr, "milestone %.*s %.1f peak_rss_kb=%ld\n", int(name.size()), name.data(), ms, PeakRssKb());
  std::fflush(stderr);
}

void FramePresented() {
  // Starting at 0 makes the first frame's duration equal its time since the origin.
  static double previous = 0;
  const double now = SinceExecMs();
  const char* on = std::getenv("GLOW_MILESTONES");
  if (on && *on && std::string_view(on) != "0") std::fprintf(stderr, "frame %.1f %.1f\n", now - previous, now);
  previous = now;
}

bool Reached(std::string_view name) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.reached.find(name) != s.reached.end();
}

}  // namespace eng::Milestones
