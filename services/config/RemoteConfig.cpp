/*
 * Downloads a JSON configuration and answers key lookups from it. A download fills fetched_,
 * activation copies that over active_, and GetValue looks in active_ before defaults_. Slow steps
 * go through RunOnWorker, normally to one thread that takes them in order; completions meant for
 * the game are queued by PostToMain and run by DrainMain. The non-recursive mutex_ guards the
 * state both threads touch, so callbacks and the transfer run with it released. Configure has to
 * come before the first fetch, because it supplies the URL.
 */
#include "services/config/RemoteConfig.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "eng/core/Log.h"
#include "eng/platform/Paths.h"

namespace services {

namespace {

using Clock = ConfigInfo::Clock;

// Set while a session is recorded or replayed (PinForReplay).
std::function<Clock::time_point()>& ReplayClock() {
  static std::function<Clock::time_point()> clock;
  return clock;
}

// Whole milliseconds only, so a stored time loses its finer part. The epoch becomes 0 and
// FromMs(0) gives the epoch back, which keeps the "none yet" marker intact across runs.
long long ToMs(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}
Clock::time_point FromMs(long long ms) { return Clock::time_point(std::chrono::milliseconds(ms)); }

#ifdef __EMSCRIPTEN__
bool CurlReady() { return true; }
#else
bool CurlReady() {
  // The static makes the global initialisation run once per process, whichever thread asks first;
  // a failure is remembered too and not retried.
  static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ok;
}
#endif

// Only a file, or a server on this machine: the configuration never leaves the device's loopback.
bool AllowedUrl(const std::string& url) {
  if (url.rfind("file://", 0) == 0) return true;
  for (const char* prefix : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/",
                             "http://[::1]:", "http://[::1]/"})
    if (url.rfind(prefix, 0) == 0) return true;
  return false;
}

#ifndef __EMSCRIPTEN__
// libcurl may call this many times per transfer, so each piece is appended. Returning anything but
// the byte count it was given would make libcurl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}
#endif

struct Fetched {
  bool ok = false;
  bool cancelled = false;  // the service went away before the answer
  long status = 0;
  std::string body, error;
};

#ifdef __EMSCRIPTEN__
// The browser build has no libcurl: a file:// document (the page's preloaded data) is read
// directly; http:// is refused with a reason, so the offline defaults hold.
Fetched Get(const std::string& url, double, const std::atomic<bool>&) {
  Fetched f;
  if (url.rfind("file://", 0) != 0) {
    f.error = "the browser build fetches only file:// documents";
    return f;
  }
  std::ifstream in(url.substr(7), std::ios::binary);
  if (!in) {
    f.error = "cannot read " + url.substr(7);
    return f;
  }
  f.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  f.ok = true;
  return f;
}
#else
// The transfer runs in short waits so that `closing` ends it within a few milliseconds: a server
// that never answers must not hold the game's exit for the whole timeout.
Fetched Get(const std::string& url, double timeoutSeconds, const std::atomic<bool>& closing) {
  Fetched f;
  CURL* curl = curl_easy_init();
  CURLM* multi = curl ? curl_multi_init() : nullptr;
  if (!curl || !multi) {
    if (curl) curl_easy_cleanup(curl);
    f.error = "libcurl could not start";
    return f;
  }
  // Zeroed so that an empty first character later means libcurl wrote no detail and the generic
  // text for the code is used. The buffer has to outlive the handle that points to it.
  char message[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "file,http");
  // Redirects stay off because AllowedUrl has checked only the first address; a 3xx answer then
  // ends as an error status.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // The transfer runs on a worker thread, where libcurl's signal-based timeouts must not be used.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // The floor matters because libcurl takes 0 as "no timeout": 0 seconds becomes 100 ms, 5 becomes
  // 5000.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0.1, timeoutSeconds) * 1000));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &f.body);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
  curl_multi_add_handle(multi, curl);
  CURLcode code = CURLE_OK;
  for (int running = 1; running > 0;) {
    if (closing.load()) {
      f.cancelled = true;
      break;
    }
    if (curl_multi_perform(multi, &running) != CURLM_OK) break;
    if (running > 0) curl_multi_poll(multi, nullptr, 0, 20, nullptr);
  }
  int left = 0;
  // The transfer's own result arrives as a message, apart from the return value of
  // curl_multi_perform. It has to be read before the handle is removed, which discards the
  // message.
  while (CURLMsg* m = curl_multi_info_read(multi, &left))
    if (m->msg == CURLMSG_DONE) code = m->data.result;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &f.status);
  curl_multi_remove_handle(multi, curl);
  curl_easy_cleanup(curl);
  curl_multi_cleanup(multi);
  if (f.cancelled) {
    f.error = "the game closed during the fetch";
    return f;
  }
  if (code != CURLE_OK) {
    f.error = message[0] ? message : curl_easy_strerror(code);
    return f;
  }
  if (url.rfind("http", 0) == 0 && (f.status < 200 || f.status >= 300)) {
    f.error = "the server answered " + std::to_string(f.status);
    return f;
  }
  f.ok = true;
  return f;
}
#endif

}  // namespace

const char* DependencyStatusName(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "?";
}

// --- The service -------------------------------------------------------------------------------

RemoteConfig& RemoteConfig::DefaultInstance() { return eng::World::Current().Module<RemoteConfig>(); }

RemoteConfig::RemoteConfig() = default;

// closing_ comes first so that a transfer under way gives up, and stopping_ is set under the mutex
// so that the worker cannot miss it between testing and waiting. The join must finish before the
// members the worker uses are destroyed. Jobs still queued are dropped.
RemoteConfig::~RemoteConfig() {
  closing_.store(true);
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void RemoteConfig::Configure(const RemoteConfigSettings& settings) {
  {
    std::lock_guard lock(mutex_);
    settings_ = settings;
  }
  // Outside the block above, because LoadStore takes the same mutex.
  LoadStore();
}

std::string RemoteConfig::StorePath() const {
  // An empty path tells both LoadStore and SaveStore to do nothing. This reads settings_ without
  // locking, so the caller holds the mutex.
  return settings_.storeFile.empty() || ReplayClock() ? "" : eng::Paths::DataDir() + "/" + settings_.storeFile;
}

void RemoteConfig::LoadStore() {
  std::lock_guard lock(mutex_);
  // Read once per run: after that the values in memory are newer than the file.
  if (storeLoaded_) return;
  // Set before the file is tried, so a missing or unreadable one is not tried again by a later
  // Configure.
  storeLoaded_ = true;
  const std::string path = StorePath();
  if (path.empty() || !std::filesystem::exists(path)) return;
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::optional<StoredConfig> stored = ReadStoredConfig(text);
  if (!stored) {
    eng::Log::Warning(path, ": not a JSON object; the stored configuration is ignored");
    return;
  }
  // Absent fields leave the members as they are. hasFetched_ is not restored, so the first fetch
  // of a run cannot be answered from the cache, yet the stored lastAttempt_ can still throttle it.
  if (stored->active) active_ = *stored->active;
  if (stored->fetchTimeMs) info_.fetchTime = FromMs(*stored->fetchTimeMs);
  if (stored->lastAttemptMs) lastAttempt_ = FromMs(*stored->lastAttemptMs);
}

// Called with the mutex held.
void RemoteConfig::SaveStore() {
  const std::string path = StorePath();
  if (path.empty()) return;
  nlohmann::json doc{{"fetchTimeMs", ToMs(info_.fetchTime)}, {"lastAttemptMs", ToMs(lastAttempt_)}, {"active", active_}};
  // Written beside and renamed, so a crash leaves the old file or the new one, never half.
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << doc.dump(1) << '\n';
    if (!out) {
      eng::Log::Warning("cannot write ", tmp, "; the fetched configuration lasts only for this run");
      return;
    }
  }
  // With an error code a failed rename ends in a warning; the throwing overload would let an
  // exception escape the worker thread and end the process.
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) eng::Log::Warning("cannot replace ", path, ": ", ec.message());
}

void RemoteConfig::PinForReplay(std::function<ConfigInfo::Clock::time_point()> clock) { ReplayClock() = std::move(clock); }

void RemoteConfig::RunOnWorker(std::function<void()> fn) {
  if (ReplayClock()) {
    fn();  // the worker's timing would decide the frame a completion lands on
    return;
  }
#ifdef __EMSCRIPTEN__
  // In the browser a worker's file access waits for the page's thread, and the page's thread
  // may be waiting for this object's lock: the work runs here instead. Its completion still
  // reaches the game through DrainMain, a frame later, as on the desktop.
  fn();
  return;
#endif
  std::lock_guard lock(mutex_);
  work_.push_back(std::move(fn));
  // Started on first use. Testing under the lock keeps two callers from each starting a thread,
  // and the new thread waits for the mutex until this function returns.
  if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
  wake_.notify_one();
}

void RemoteConfig::WorkerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
    if (stopping_) return;
    auto fn = std::move(work_.front());
    work_.pop_front();
    // Raised before the lock is released, so Idle never sees an empty queue while the job taken
    // from it is still running.
    ++running_;
    lock.unlock();
    fn();
    lock.lock();
    --running_;
  }
}

void RemoteConfig::PostToMain(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  main_.push_back(std::move(fn));
}

void RemoteConfig::DrainMain() {
  // The whole queue is taken at once and run unlocked, so a callback may call the service again;
  // whatever it posts waits for the next drain. Empty functions are skipped because
  // SetDefaultsAsync forwards its optional callback unchecked.
  std::deque<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    due.swap(main_);
  }
  for (auto& fn : due)
    if (fn) fn();
}

bool RemoteConfig::Idle() const {
  std::lock_guard lock(mutex_);
  return work_.empty() && running_ == 0 && main_.empty();
}

// Looks only at libcurl and the form of the URL, without contacting the server, so Available does
// not promise that a fetch will succeed.
void RemoteConfig::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  RunOnWorker([this, continuation = std::move(continuation)] {
    std::string url;
    {
      std::lock_guard lock(mutex_);
      url = settings_.url;
    }
    DependencyStatus status = DependencyStatus::Available;
    if (!CurlReady())
      status = DependencyStatus::UnavailableOther;
    else if (url.empty())
      status = DependencyStatus::UnavailableMissing;
    else if (!AllowedUrl(url))
      status = DependencyStatus::UnavailableInvalid;
    if (status == DependencyStatus::UnavailableInvalid)
      eng::Log::Warning("remote configuration: '", url, "' is neither a file:// URL nor http:// on this machine");
    if (continuation) continuation(status);
  });
}

void RemoteConfig::SetDefaultsAsync(std::map<std::string, nlohmann::json> defaults, std::function<void()> onMain) {
  RunOnWorker([this, defaults = std::move(defaults), onMain = std::move(onMain)] {
    {
      std::lock_guard lock(mutex_);
      // Merges key by key: a later call replaces the keys it names and leaves the others.
      for (const auto& [k, v] : defaults) defaults_[k] = v;
    }
    PostToMain(onMain);
  });
}

void RemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void(TaskEnd)> onMain) {
  {
    std::lock_guard lock(mutex_);
    // Set before the job is queued, so Info shows Pending as soon as the call returns unless the
    // job has already finished.
    info_.lastFetchStatus = LastFetchStatus::Pending;
  }
  RunOnWorker([this, cacheExpirationSeconds, onMain = std::move(onMain)] {
    const TaskEnd end = FetchNow(cacheExpirationSeconds);
    PostToMain([onMain, end] {
      if (onMain) onMain(end);
    });
  });
}

// Tries the cache, the throttle, the URL check, the download and the parse in that order, and the
// first that settles the matter returns. It works on copies so that the mutex is free during the
// transfer.
TaskEnd RemoteConfig::FetchNow(double cacheExpirationSeconds) {
  RemoteConfigSettings settings;
  Clock::time_point lastAttempt, lastFetch;
  bool hasFetched = false;
  {
    std::lock_guard lock(mutex_);
    settings = settings_;
    hasFetched = hasFetched_;
    lastAttempt = lastAttempt_;
    lastFetch = info_.fetchTime;
  }
  const auto now = ReplayClock() ? ReplayClock()() : Clock::now();
  auto seconds = [](double s) { return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s)); };

  // Takes the mutex itself, so it must be called without it.
  auto fail = [&](FetchFailureReason reason, std::string why, Clock::time_point throttleEnd = {}) {
    std::lock_guard lock(mutex_);
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = reason;
    info_.throttledEndTime = throttleEnd;
    info_.lastError = std::move(why);
    // A throttled call does not count as an attempt; otherwise repeated calls would keep pushing
    // the end of the interval away.
    if (reason != FetchFailureReason::Throttled) lastAttempt_ = now;
    SaveStore();
    return TaskEnd::Faulted;
  };

  // Values fetched within the cache lifetime are used again without asking the server.
  if (cacheExpirationSeconds > 0 && lastFetch.time_since_epoch().count() != 0 && now - lastFetch < seconds(cacheExpirationSeconds) &&
      hasFetched) {
    std::lock_guard lock(mutex_);
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.lastFetchFailureReason = FetchFailureReason::None;
    return TaskEnd::Completed;
  }
  // With a minimum of 60 s and an attempt at 100 s, a call at 130 s is refused with an end time of
  // 160 s, and a call at 160 s goes through.
  if (settings.minimumFetchIntervalSeconds > 0 && lastAttempt.time_since_epoch().count() != 0 &&
      now - lastAttempt < seconds(settings.minimumFetchIntervalSeconds))
    return fail(FetchFailureReason::Throttled, "throttled", lastAttempt + seconds(settings.minimumFetchIntervalSeconds));

  // Checked again here because a fetch can be asked for without the dependency check.
  if (!AllowedUrl(settings.url)) return fail(FetchFailureReason::Error, "the URL is not allowed: " + settings.url);
  Fetched got = Get(settings.url, settings.timeoutSeconds, closing_);
  // Nothing is recorded: the next run asks again as if this one never had.
  if (got.cancelled) return TaskEnd::Canceled;
  if (got.status == 429) return fail(FetchFailureReason::Throttled, "the server throttled the fetch", now + seconds(60));
  if (!got.ok) return fail(FetchFailureReason::Error, got.error);
  std::string why;
  std::optional<nlohmann::json> doc = ParseConfigDocument(got.body, &why);
  if (!doc) return fail(FetchFailureReason::Error, why);

  // Reached only with a parsed document, so a failed fetch leaves the earlier fetched_ untouched.
  // active_ does not change until ActivateAsync.
  std::lock_guard lock(mutex_);
  fetched_ = std::move(*doc);
  hasFetched_ = true;
  lastAttempt_ = now;
  info_.lastFetchStatus = LastFetchStatus::Success;
  info_.lastFetchFailureReason = FetchFailureReason::None;
  info_.throttledEndTime = {};
  info_.fetchTime = now;
  info_.lastError.clear();
  SaveStore();
  return TaskEnd::Completed;
}

void RemoteConfig::ActivateAsync(std::function<void(bool)> onMain) {
  // The swap itself is immediate, so whoever reads right after asking sees the fetched values;
  // only the completion (and the write to disk) waits for the worker.
  bool changed = false;
  {
    std::lock_guard lock(mutex_);
    // Without a fetch in this run fetched_ is still the empty object, and copying it would wipe
    // the values loaded from the store.
    if (hasFetched_) {
      changed = active_ != fetched_;
      active_ = fetched_;
    }
  }
  RunOnWorker([this, onMain = std::move(onMain), changed] {
    {
      std::lock_guard lock(mutex_);
      SaveStore();
    }
    PostToMain([onMain, changed] {
      if (onMain) onMain(changed);
    });
  });
}

// A key found in neither layer yields a default-constructed ConfigValue.
ConfigValue RemoteConfig::GetValue(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (auto it = active_.find(key); it != active_.end()) return {*it, ValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {*it, ValueSource::Default};
  return {};
}

ConfigInfo RemoteConfig::Info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

}  // namespace services
