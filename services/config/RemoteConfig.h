#pragma once
// The remote configuration stand-in: fetches a flat JSON document (key → text, number or bool)
// from a URL with libcurl on a worker thread, keeps the fetched and the active values, throttles
// fetches closer together than a minimum interval, and hands every completion to the main thread
// (drained from the frame loop). Active values and the last fetch time are kept in the data
// folder, so a throttled start still reads the values it activated before.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "eng/core/World.h"
#include "services/config/ConfigDocument.h"

namespace services {

enum class DependencyStatus { Available, UnavailableMissing, UnavailableInvalid, UnavailableOther };
const char* DependencyStatusName(DependencyStatus s);

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };
/// How an asynchronous task ended.
enum class TaskEnd { Completed, Faulted, Canceled };

struct ConfigInfo {
  using Clock = std::chrono::system_clock;
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  Clock::time_point throttledEndTime{};
  Clock::time_point fetchTime{};  // the last successful fetch; the epoch when there was none
  std::string lastError;          // why the last fetch failed, for the log
};

struct RemoteConfigSettings {
  std::string url;                         // file:// or http:// on the loopback interface
  double minimumFetchIntervalSeconds = 0;  // fetches closer together than this are throttled
  double timeoutSeconds = 5;
  std::string storeFile = "remote_config.json";  // in the data folder; empty keeps nothing
};

class RemoteConfig final : public eng::WorldModule {
 public:
  /// The current world's instance.
  static RemoteConfig& DefaultInstance();
  RemoteConfig();
  ~RemoteConfig() override;

  void AfterUpdate() override { DrainMain(); }

  /// Takes effect for the next fetch; the first call also reads the values stored by earlier runs.
  void Configure(const RemoteConfigSettings& settings);

  /// Checks on the worker thread that fetching can work; `continuation` runs there too.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
  /// Registers in-app defaults; `onMain` runs on the main thread once they are in.
  void SetDefaultsAsync(std::map<std::string, nlohmann::json> defaults, std::function<void()> onMain = {});
  /// Fetches (a cache lifetime of 0 always asks the server, subject to throttling); `onMain`
  /// runs on the main thread with how the task ended.
  void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskEnd)> onMain);
  /// Makes the fetched values active at once; `onMain` later gets whether anything changed.
  void ActivateAsync(std::function<void(bool)> onMain = {});

  ConfigValue GetValue(const std::string& key) const;
  ConfigInfo Info() const;
  /// Whether no work is queued or running on the worker and nothing waits for the main thread.
  bool Idle() const;

  /// Posts `fn` to run on the main thread from the frame loop.
  void PostToMain(std::function<void()> fn);

  /// From now on every instance does its work on the calling thread (completions still reach
  /// the game through the frame loop), takes the time from `clock` and keeps no file, so a
  /// recorded session replays alike. Process-wide; an empty clock ends the pin.
  static void PinForReplay(std::function<ConfigInfo::Clock::time_point()> clock);

 private:
  void RunOnWorker(std::function<void()> fn);
  void WorkerLoop();
  void DrainMain();
  TaskEnd FetchNow(double cacheExpirationSeconds);
  void LoadStore();
  void SaveStore();
  std::string StorePath() const;

  mutable std::mutex mutex_;
  RemoteConfigSettings settings_;
  nlohmann::json defaults_ = nlohmann::json::object();
  nlohmann::json fetched_ = nlohmann::json::object();
  nlohmann::json active_ = nlohmann::json::object();
  bool hasFetched_ = false;
  bool storeLoaded_ = false;
  ConfigInfo info_;
  ConfigInfo::Clock::time_point lastAttempt_{};

  std::condition_variable wake_;
  std::deque<std::function<void()>> work_;
  std::deque<std::function<void()>> main_;
  int running_ = 0;
  bool stopping_ = false;
  std::atomic<bool> closing_{false};  // read by a fetch under way, which then gives up
  std::thread worker_;
};

}  // namespace services
