// The remote configuration stand-in against a real HTTP server on the loopback interface: a
// fetch that works, one throttled by the minimum interval, a server that is down, a document
// that is not JSON, a key it does not hold, one that never answers while the game closes; and the
// URLs it refuses.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "eng/core/World.h"
#include "eng/platform/Paths.h"
#include "services/config/RemoteConfig.h"

namespace {

using services::FetchFailureReason;
using services::LastFetchStatus;
using services::TaskEnd;

// Each test gets its own temporary data directory and its own server, so values stored by one test
// are not found by another. The members are built before the constructor body runs, so the
// directory and the world already exist when the body uses them.
class RemoteConfigTest : public ::testing::Test {
 protected:
  RemoteConfigTest() {
    eng::Paths::SetDataDir(dir);
    server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"ads_interval": 25, "hien_qc": true, "swipe_speed": "35.7", "name": "spring"})", "application/json");
    });
    // The document stops after a comma with no closing brace, so it arrives with a normal status
    // and fails only when parsed.
    server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"ads_interval": 25,)", "application/json");
    });
    // 429 is the HTTP status for too many requests, which must be reported as throttling and not
    // as a plain error.
    server.Get("/busy", [](const httplib::Request&, httplib::Response& res) { res.status = 429; });
    // The system picks a free port, so test runs side by side do not collide. The port is bound
    // before the thread starts, and the constructor waits until the server runs, so the first
    // fetch cannot come too early.
    port = server.bind_to_any_port("127.0.0.1");
    listener = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~RemoteConfigTest() override {
    // Stopping makes the listening call return; without it the join would wait forever. A test may
    // already have joined the thread, hence the check. Removing the directory reports through an
    // error code because a destructor must not throw.
    server.stop();
    if (listener.joinable()) listener.join();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  // The instance is looked up on every call instead of being kept, so it also works after a test
  // has rebuilt the world.
  services::RemoteConfig& config() { return services::RemoteConfig::DefaultInstance(); }
  // The interval defaults to zero so that a test can fetch twice in a row; only the throttling
  // test asks for a longer one.
  void Configure(const std::string& url, double minimumInterval = 0) {
    services::RemoteConfigSettings s;
    s.url = url;
    s.minimumFetchIntervalSeconds = minimumInterval;
    s.timeoutSeconds = 2;
    config().Configure(s);
  }
  // Fetches, runs frames until the completion came back to the main thread, then activates.
  TaskEnd Fetch() {
    std::optional<TaskEnd> end;
    const std::thread::id main = std::this_thread::get_id();
    bool onMain = false;
    config().FetchAsync(0, [&](TaskEnd e) {
      end = e;
      onMain = std::this_thread::get_id() == main;
    });
    // Frames bring the completion to the main thread, and the sleep gives the worker real time to
    // finish. 5000 rounds last at least five seconds, well over the two-second timeout, so a
    // timed-out fetch is still seen as a failure.
    for (int i = 0; i < 5000 && !end; ++i) {
      world->Frame(0.02f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(end.has_value()) << "the fetch never completed";
    EXPECT_TRUE(onMain) << "the completion runs on the main thread";
    // Only a completed fetch is activated, so a failed one leaves the values in use as they were.
    // If nothing came back, Canceled is returned, which no caller expects.
    if (end == TaskEnd::Completed) config().ActivateAsync();
    return end.value_or(TaskEnd::Canceled);
  }

  const std::string dir = eng::Paths::MakeTempDir("glow-remote");
  // Held as an optional so that a test can destroy the world and build another, as a restart of
  // the app would.
  std::optional<eng::World> world{std::in_place};
  httplib::Server server;
  int port = 0;
  std::thread listener;
};

TEST_F(RemoteConfigTest, ASuccessfulFetchIsActivatedAndReadByType) {
  Configure(Url("/config"));
  EXPECT_EQ(Fetch(), TaskEnd::Completed);
  const services::ConfigInfo info = config().Info();
  EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
  EXPECT_GT(info.fetchTime.time_since_epoch().count(), 0);
  EXPECT_EQ(config().GetValue("ads_interval").DoubleValue(), 25.0);
  EXPECT_EQ(config().GetValue("ads_interval").LongValue(), 25);
  EXPECT_TRUE(config().GetValue("hien_qc").BooleanValue());
  EXPECT_EQ(config().GetValue("swipe_speed").DoubleValue(), 35.7) << "a number sent as text still reads as one";
  EXPECT_EQ(config().GetValue("name").StringValue(), "spring");
  // Text that is no number gives no value at all, not zero, so a caller can tell it from a real 0.
  EXPECT_EQ(config().GetValue("name").DoubleValue(), std::nullopt);
}

TEST_F(RemoteConfigTest, AKeyTheDocumentDoesNotHoldHasNoNumberAndReadsFalse) {
  Configure(Url("/config"));
  ASSERT_EQ(Fetch(), TaskEnd::Completed);
  // False and empty text are also values a document could hold, so for those two types only
  // present() tells that the key is missing.
  const services::ConfigValue v = config().GetValue("ads_afk");
  EXPECT_FALSE(v.present());
  EXPECT_EQ(v.DoubleValue(), std::nullopt);
  EXPECT_EQ(v.LongValue(), std::nullopt);
  EXPECT_FALSE(v.BooleanValue());
  EXPECT_EQ(v.StringValue(), "");
  config().SetDefaultsAsync({{"ads_afk", 20}});
  // Defaults are set in the background, so frames run until the configuration is idle. No new
  // fetch or activation is needed before the default can be read.
  for (int i = 0; i < 2000 && !config().Idle(); ++i) {
    world->Frame(0.02f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(config().GetValue("ads_afk").DoubleValue(), 20.0) << "an in-app default fills the gap";
  EXPECT_EQ(config().GetValue("ads_afk").source(), services::ValueSource::Default);
}

struct FailureCase {
  const char* name;
  const char* path;  // empty: the server is stopped first
  FetchFailureReason reason;
};

class RemoteConfigFailure : public RemoteConfigTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RemoteConfigFailure, FailsWithItsReasonAndKeepsTheActiveValues) {
  const FailureCase& c = GetParam();
  Configure(Url("/config"));
  // A good fetch comes first so that there is an active value, 25, for the failed one to leave
  // untouched.
  ASSERT_EQ(Fetch(), TaskEnd::Completed);
  if (!*c.path) {
    server.stop();
    // Joining here leaves the thread no longer joinable, and the fixture's destructor then skips
    // its own join.
    listener.join();
  }
  // With the server down the same working path is asked for again, so the lost connection is the
  // only difference. The "/missing" path has no handler, so the server answers it with 404.
  Configure(Url(*c.path ? c.path : "/config"));
  EXPECT_EQ(Fetch(), TaskEnd::Faulted);
  const services::ConfigInfo info = config().Info();
  EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(info.lastFetchFailureReason, c.reason);
  EXPECT_FALSE(info.lastError.empty());
  EXPECT_EQ(config().GetValue("ads_interval").DoubleValue(), 25.0);
}

INSTANTIATE_TEST_SUITE_P(Fetches, RemoteConfigFailure,
                         ::testing::Values(FailureCase{"ServerDown", "", FetchFailureReason::Error},
                                           FailureCase{"MalformedJson", "/broken", FetchFailureReason::Error},
                                           FailureCase{"NotFound", "/missing", FetchFailureReason::Error},
                                           FailureCase{"ServerThrottles", "/busy", FetchFailureReason::Throttled}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, FetchesCloserThanTheMinimumIntervalAreThrottledAcrossRuns) {
  Configure(Url("/config"), 3600);
  ASSERT_EQ(Fetch(), TaskEnd::Completed);
  const auto first = config().Info().fetchTime;
  EXPECT_EQ(Fetch(), TaskEnd::Faulted);
  services::ConfigInfo info = config().Info();
  EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
  // The throttle is counted from the time of the successful fetch; the refused second one must not
  // push the end further out.
  EXPECT_NEAR(std::chrono::duration<double>(info.throttledEndTime - first).count(), 3600, 1);

  // The next start of the app reads the stored values and the stored time of the last fetch.
  world.reset();
  world.emplace();
  Configure(Url("/config"), 3600);
  // Read before any fetch in the new world, so 25 can only come from what the first run stored.
  // The data directory is unchanged, and the stored fetch time makes the next fetch fail as well.
  EXPECT_EQ(config().GetValue("ads_interval").DoubleValue(), 25.0);
  EXPECT_EQ(Fetch(), TaskEnd::Faulted);
  EXPECT_EQ(config().Info().lastFetchFailureReason, FetchFailureReason::Throttled);
}

TEST_F(RemoteConfigTest, ClosingDuringAFetchToAServerThatNeverAnswersEndsItAndRecordsNothing) {
  // The server takes the request and holds it until the test lets go; the fetch's timeout is far
  // longer than the test may run, so the service must give up on its own when it goes away.
  std::mutex m;
  std::condition_variable cv;
  bool asked = false, release = false;
  server.Get("/hang", [&](const httplib::Request&, httplib::Response& res) {
    std::unique_lock lock(m);
    asked = true;
    cv.notify_all();
    cv.wait(lock, [&] { return release; });
    res.set_content("{}", "application/json");
  });
  services::RemoteConfigSettings s;
  s.url = Url("/hang");
  s.minimumFetchIntervalSeconds = 3600;
  s.timeoutSeconds = 120;
  config().Configure(s);
  config().FetchAsync(0, nullptr);
  {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return asked; });
  }
  world.reset();  // the game closes: this returns once the fetch gave up
  {
    std::lock_guard lock(m);
    release = true;
  }
  cv.notify_all();

  // The next run is not throttled by the fetch that never finished.
  world.emplace();
  Configure(Url("/config"), 3600);
  EXPECT_EQ(Fetch(), TaskEnd::Completed);
}

TEST_F(RemoteConfigTest, OnlyFileAndLoopbackUrlsAreFetched) {
  struct Case {
    std::string url;
    services::DependencyStatus status;
  };
  // No URL counts as missing, a refused one as invalid. One host merely begins with the loopback
  // address, so the whole host has to be compared, not its start; the ftp case shows that the
  // scheme counts even with a loopback host. The test never writes the file that the last URL
  // names, so only the URL is judged, not what it leads to.
  for (const Case& c : {Case{"", services::DependencyStatus::UnavailableMissing},
                        Case{"http://example.com/config", services::DependencyStatus::UnavailableInvalid},
                        Case{"ftp://127.0.0.1/config", services::DependencyStatus::UnavailableInvalid},
                        Case{"http://127.0.0.1.example.com/x", services::DependencyStatus::UnavailableInvalid},
                        Case{Url("/config"), services::DependencyStatus::Available},
                        Case{"file://" + dir + "/remote.json", services::DependencyStatus::Available}}) {
    Configure(c.url);
    std::optional<services::DependencyStatus> got;
    services::RemoteConfig& cfg = config();
    // The continuation runs on the worker thread: it only hands the verdict back.
    cfg.CheckAndFixDependenciesAsync([&cfg, &got](services::DependencyStatus s) { cfg.PostToMain([&got, s] { got = s; }); });
    // The verdict is written during a frame on this thread, so the loop can read it without a
    // lock; without frames it would never arrive.
    for (int i = 0; i < 2000 && !got; ++i) {
      world->Frame(0.02f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(got, c.status) << c.url;
  }
}

}  // namespace
