// Preferences latency per call as the frame thread sees it: WAL, synchronous=NORMAL, the
// background checkpointer running. Each call is timed on its own; the counters give the
// median, p99 and worst call in microseconds (goals: write p99 <= 100, max < 1000; read <= 5).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "eng/platform/Paths.h"
#include "eng/storage/Preferences.h"

namespace {

using eng::Preferences;
using Clock = std::chrono::steady_clock;

constexpr int kCalls = 20000;
constexpr int kPacedCalls = 1200;  // 300 frames at 60 Hz

/// A store of its own in a fresh folder (on the same disk as the system's temporary folder).
class BenchStore {
 public:
  BenchStore() : dir_(eng::Paths::MakeTempDir("glow-bench-prefs")) { Preferences::Open(dir_ + "/prefs.sqlite3"); }
  ~BenchStore() {
    Preferences::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::string dir_;
};

std::vector<std::string> Keys(int n) {
  std::vector<std::string> keys;
  keys.reserve(size_t(n));
  for (int i = 0; i < n; ++i) keys.push_back("Girl_" + std::to_string(i) + "_ItemLevel");
  return keys;
}

void Report(benchmark::State& state, std::vector<double>& us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
  state.counters["max_us"] = us.back();
  eng::PreferencesStats stats = Preferences::Stats();
  state.counters["checkpoints"] = double(stats.checkpoints);
  state.counters["restarts"] = double(stats.journalRestarts);
  state.counters["slowest_ckpt_ms"] = stats.longestCheckpointMs;
  state.counters["failed"] = double(stats.failedCalls);
}

/// Times `call(i)` once per iteration; `untimed(i)` runs just before, outside the clock.
template <class F, class G = void (*)(int)>
void TimeEach(benchmark::State& state, F&& call, G&& untimed = [](int) {}) {
  std::vector<double> us;
  us.reserve(kCalls);
  int i = 0;
  for (auto _ : state) {
    untimed(i);
    auto start = Clock::now();
    call(i++);
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  Report(state, us);
}

void BM_SetIntDistinctKeys(benchmark::State& state) {
  BenchStore store;
  const std::vector<std::string> keys = Keys(kCalls);
  TimeEach(state, [&](int i) { Preferences::SetInt(keys[size_t(i) % keys.size()], i); });
}

void BM_SetIntRepeatedKeys(benchmark::State& state) {
  BenchStore store;
  const std::vector<std::string> keys = Keys(64);
  TimeEach(state, [&](int i) { Preferences::SetInt(keys[size_t(i) % keys.size()], i); });
}

void BM_SetStringRepeatedKeys(benchmark::State& state) {
  BenchStore store;
  const std::vector<std::string> keys = Keys(64);
  // A new value each time: rewriting the same bytes does not touch the page at all.
  std::vector<std::string> values;
  for (int i = 0; i < 97; ++i) values.push_back(std::string(40, char('a' + i % 26)) + std::to_string(i));
  TimeEach(state, [&](int i) { Preferences::SetString(keys[size_t(i) % keys.size()], values[size_t(i) % values.size()]); });
}

/// A game's pattern: a few writes in a frame, then nothing until the next frame. Between the
/// bursts the background thread folds the journal back and starts it over. The first write of
/// a frame is the slow one: the file's modification time moves on, and the thread woke up.
void BM_SetIntBurstsPerFrame(benchmark::State& state) {
  BenchStore store;
  const std::vector<std::string> keys = Keys(256);
  constexpr int kPerFrame = 4;
  constexpr auto kFrame = std::chrono::microseconds(16667);
  auto nextFrame = Clock::now();
  TimeEach(
      state, [&](int i) { Preferences::SetInt(keys[size_t(i) % keys.size()], i); },
      [&](int i) {
        if (i % kPerFrame != 0) return;
        std::this_thread::sleep_until(nextFrame);
        nextFrame += kFrame;
      });
}

void BM_GetInt(benchmark::State& state) {
  BenchStore store;
  const std::vector<std::string> keys = Keys(1000);
  for (size_t i = 0; i < keys.size(); ++i) Preferences::SetInt(keys[i], int(i));
  int sum = 0;
  TimeEach(state, [&](int i) { sum += Preferences::GetInt(keys[size_t(i) % keys.size()]); });
  benchmark::DoNotOptimize(sum);
}

void BM_GetString(benchmark::State& state) {
  BenchStore store;
  const std::vector<std::string> keys = Keys(1000);
  for (const std::string& key : keys) Preferences::SetString(key, "a value of some thirty bytes");
  size_t total = 0;
  TimeEach(state, [&](int i) { total += Preferences::GetString(keys[size_t(i) % keys.size()]).size(); });
  benchmark::DoNotOptimize(total);
}

void BM_HasKeyMissing(benchmark::State& state) {
  BenchStore store;
  const std::vector<std::string> keys = Keys(1000);
  int found = 0;
  TimeEach(state, [&](int i) { found += Preferences::HasKey(keys[size_t(i) % keys.size()]); });
  benchmark::DoNotOptimize(found);
}

}  // namespace

BENCHMARK(BM_SetIntDistinctKeys)->Iterations(kCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetIntRepeatedKeys)->Iterations(kCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetStringRepeatedKeys)->Iterations(kCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetIntBurstsPerFrame)->Iterations(kPacedCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetInt)->Iterations(kCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetString)->Iterations(kCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HasKeyMissing)->Iterations(kCalls)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
