// A write that returned survives the process being killed at any moment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "StoreFixture.h"
#include "eng/core/Log.h"

namespace {

using eng::Preferences;
using storage_test::RawDb;
using storage_test::Rows;

/// Child process: writes key i = i and "last" = i for ever, reporting each i once both returned.
[[noreturn]] void WriteUntilKilled(const std::string& path, int reportFd) {
  eng::Log::SetStderr(false);
  // Frequent checkpoints, so that some kills land in the middle of one.
  Preferences::Open(path, {.checkpointEveryWrites = 32, .checkpointIntervalMs = 2});
  for (int i = 0;; ++i) {
    Preferences::SetInt("key " + std::to_string(i), i);
    Preferences::SetInt("last", i);
    if (::write(reportFd, &i, sizeof i) != sizeof i) ::_exit(3);
  }
}

class CrashTest : public storage_test::StoreTest {
 protected:
  /// Starts a writer, kills it once it has reported `killAfter` writes (or, when `afterMicros`
  /// is set, that long after it started, whatever it is doing), then checks the save.
  void KillAndCheck(int killAfter, long afterMicros = -1) {
    TearDown();
    SetUp();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      WriteUntilKilled(path, fds[1]);
    }
    ::close(fds[1]);

    int reported = -1;
    int value = 0;
    if (afterMicros >= 0) {
      ::usleep(useconds_t(afterMicros));
    } else {
      while (reported + 1 < killAfter && ::read(fds[0], &value, sizeof value) == sizeof value) reported = value;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended by itself: " << status;
    // Reports already in the pipe were returned writes too.
    while (::read(fds[0], &value, sizeof value) == sizeof value) reported = value;
    ::close(fds[0]);
    if (afterMicros < 0) {
      ASSERT_GE(reported, killAfter - 1);
    }

    eng::LogCapture log;
    ASSERT_TRUE(Preferences::Open(path));
    EXPECT_EQ(log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error), 0)
        << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_GE(Preferences::GetInt("last", -1), reported);
    int missing = 0;
    for (int i = 0; i <= reported; ++i) missing += Preferences::GetInt("key " + std::to_string(i), -1) != i;
    EXPECT_EQ(missing, 0) << "of " << reported + 1 << " reported writes";
    RawDb raw(path, SQLITE_OPEN_READONLY);
    EXPECT_EQ(raw.Query("PRAGMA integrity_check"), (Rows{{"ok"}}));
  }
};

TEST_F(CrashTest, EveryReportedWriteSurvivesSigkill) {
  // Kill points: right after the first write, and deeper in, where checkpoints have run.
  for (int killAfter : {1, 700, 4000}) {
    SCOPED_TRACE("killed after " + std::to_string(killAfter) + " reported writes");
    KillAndCheck(killAfter);
  }
}

TEST_F(CrashTest, FiftyKillsAtRandomMomentsLoseNoReturnedWrite) {
  // Seeded, so a failure names a kill that can be made again. Half the kills come after a
  // number of returned writes, half after a time that may fall while the file is being made.
  std::mt19937 random(20270104);
  for (int kill = 0; kill < 50; ++kill) {
    if (kill % 2 == 0) {
      const int killAfter = std::uniform_int_distribution<int>(1, 3000)(random);
      SCOPED_TRACE("kill " + std::to_string(kill) + ": after " + std::to_string(killAfter) + " reported writes");
      KillAndCheck(killAfter);
    } else {
      const long micros = std::uniform_int_distribution<long>(0, 30000)(random);
      SCOPED_TRACE("kill " + std::to_string(kill) + ": " + std::to_string(micros) + " us after the start");
      KillAndCheck(0, micros);
    }
    if (HasFatalFailure()) return;
  }
}

}  // namespace
