/*
 * Clears a readiness flag, checks that the services can run, sets local defaults and fetches the
 * remote values, then tells listeners the attempt is over. Control leaves Start for the
 * configuration's worker thread and comes back to the main thread in FetchComplete, which writes
 * the preference and raises the event. A Ref to the component travels through these callbacks and
 * is tested before use, because the component may be gone by then. GetAdsInforConfigData stands
 * apart and reads whatever value the configuration holds when it is called.
 */
#include "ads/FireBaseRemoteConfig.h"

#include <ctime>
#include <fstream>
#include <sstream>

#include "eng/core/Log.h"
#include "eng/platform/Paths.h"
#include "eng/storage/Preferences.h"

namespace {

std::string LocalTime(services::ConfigInfo::Clock::time_point t) {
  const std::time_t c = services::ConfigInfo::Clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&c, &tm);
  char text[64];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &tm);
  return text;
}

}  // namespace

void FireBaseRemoteConfig::Start() {
  Ins = this;
  // Reset before the asynchronous work begins, so a 1 left by an earlier run is not taken for this
  // run's fetch.
  eng::Preferences::SetInt("Data_Ready", 0);
  services::RemoteConfig& config = services::RemoteConfig::DefaultInstance();
  eng::Ref<FireBaseRemoteConfig> self(this);
  // The check's continuation runs on the configuration's worker thread, and so do the defaults
  // and the start of the fetch; only the fetch's completion comes back to the main thread.
  config.CheckAndFixDependenciesAsync([self, &config](services::DependencyStatus status) {
    // The status is written on the main thread, where other components run; until this arrives,
    // dependency() reports UnavailableOther.
    config.PostToMain([self, status] {
      if (self) self->dependencyStatus = status;
    });
    if (status == services::DependencyStatus::Available) {
      config.SetDefaultsAsync({{"config_test_string", "default local string"},
                               {"config_test_int", 1},
                               {"config_test_float", 1.0},
                               {"config_test_bool", false}});
      eng::Log::Info("Remote config ready!");
      eng::Log::Info("Fetching data...");
      FetchOnWorker(config, self);
    } else {
      eng::Log::Error("Could not resolve all Firebase dependencies: ", services::DependencyStatusName(status));
    }
  });
}

// Repeats the fetch without the dependency check or the defaults. Data_Ready keeps its value
// unless this fetch succeeds, when it becomes 1.
void FireBaseRemoteConfig::FetchDataAsync() {
  eng::Log::Info("Fetching data...");
  FetchOnWorker(services::RemoteConfig::DefaultInstance(), eng::Ref<FireBaseRemoteConfig>(this));
}

void FireBaseRemoteConfig::FetchOnWorker(services::RemoteConfig& config, eng::Ref<FireBaseRemoteConfig> self) {
  // A cache lifetime of zero: always fetch afresh. The reference is only read back on the main
  // thread, where the completion runs.
  config.FetchAsync(0, [self](services::TaskEnd end) {
    if (self) self->FetchComplete(end);
  });
}

// The outcome is judged twice: fetchTask decides Data_Ready, while the status kept by the
// configuration decides whether the fetched values are activated.
void FireBaseRemoteConfig::FetchComplete(services::TaskEnd fetchTask) {
  if (fetchTask == services::TaskEnd::Canceled) {
    eng::Log::Info("Fetch canceled.");
  } else if (fetchTask == services::TaskEnd::Faulted) {
    eng::Log::Info("Fetch encountered an error.");
  } else {
    eng::Log::Info("Fetch completed successfully!");
    eng::Preferences::SetInt("Data_Ready", 1);
  }
  services::RemoteConfig& config = services::RemoteConfig::DefaultInstance();
  const services::ConfigInfo info = config.Info();
  switch (info.lastFetchStatus) {
    case services::LastFetchStatus::Pending:
      eng::Log::Info("Latest Fetch call still pending.");
      break;
    case services::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == services::FetchFailureReason::Throttled)
        eng::Log::Info("Fetch throttled until ", LocalTime(info.throttledEndTime));
      else
        eng::Log::Info("Fetch failed for unknown reason");
      if (!info.lastError.empty()) eng::Log::Info("remote configuration: ", info.lastError);
      break;
    case services::LastFetchStatus::Success:
      config.ActivateAsync();
      eng::Log::Info("Remote data loaded and ready (last fetch time ", LocalTime(info.fetchTime), ").");
      break;
  }
  // Raised after success, failure and cancellation alike, so a listener cannot take the event
  // itself as proof of fresh values.
  onFireBaseRemoteConfigLoad.Invoke();
}

std::string FireBaseRemoteConfig::GetAdsInforConfigData() {
  std::string text = services::RemoteConfig::DefaultInstance().GetValue("AdsInfor").StringValue();
  eng::Log::Info(text);
  if (!text.empty()) return text;
  // Reached only when the remote value is empty. If the file cannot be opened nothing is streamed,
  // and the caller gets an empty string.
  std::ifstream in(eng::Paths::DataFile("AdsInfor.txt"));
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}
