// The save under real faults: a full disk, a save the player may only read, stray rows, and
// two copies of the game making a fresh save at the same moment.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "eng/core/Log.h"

namespace {

namespace fs = std::filesystem;
using eng::LogLevel;
using eng::Preferences;
using storage_test::RawDb;
using storage_test::Rows;

// Adds nothing to the shared fixture; it only groups these tests under a name of their own.
class FaultTest : public storage_test::StoreTest {};

/// Fills the file system holding `path` until a write fails for lack of space.
void FillDisk(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  const std::string chunk(4096, 'f');
  // The flush pushes each chunk out of the stdio buffer, so lack of space shows up here as a short
  // write or a failed flush. The file is left in place and holds the space until a test removes
  // it.
  while (std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size() && std::fflush(f) == 0) {
  }
  std::fclose(f);
}

/// A real 1 MB disk (a tmpfs) for one test; `why` says why there is none.
struct SmallDisk {
  // An empty `why` means the disk is mounted. A constructor cannot skip a test, so the caller has
  // to look at `why` first and skip with it as the reason.
  explicit SmallDisk(const std::string& at) : path(at) {
    if (::geteuid() != 0) {
      why = "a real full disk needs root to mount a 1 MB tmpfs";
      return;
    }
    fs::create_directories(path);
    if (::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=1m") != 0)
      why = std::string("mounting a 1 MB tmpfs is not permitted here (") + std::strerror(errno) + ")";
  }
  ~SmallDisk() {
    // Unmounts only what the constructor mounted. MNT_DETACH takes the mount out of the tree at
    // once even if a file on it is still open, as the save may be when a test stops early.
    if (why.empty()) ::umount2(path.c_str(), MNT_DETACH);
  }
  // A copy would unmount the same path a second time.
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  const std::string path;
  std::string why;
};

TEST_F(FaultTest, WinsMadeOnAFullDiskAreSeenKeptAndReachTheFileOnceThereIsRoom) {
  SmallDisk small(dir + "/disk");
  if (!small.why.empty()) GTEST_SKIP() << small.why;
  const std::string disk = small.path;
  const std::string save = disk + "/prefs.sqlite3";
  // With no pause between retries, the first read after the filler is removed can already write
  // what waits.
  ASSERT_TRUE(Preferences::Open(save, {.retryIntervalMs = 0}));
  Preferences::SetInt("LEVEL", 0);
  std::vector<std::string> told;
  // The listener gets a text when saving starts to fail and an empty one when it works again. It
  // holds `told` by reference, so it is taken off before the test returns.
  Preferences::SetSaveProblemListener([&told](const std::string& text) { told.push_back(text); });
  eng::LogCapture log;
  FillDisk(disk + "/filler");

  constexpr int kWins = 40;
  for (int level = 1; level <= kWins; ++level) {
    Preferences::SetInt("LEVEL", level);
    Preferences::SetInt("COIN", level * 150);
    // Each win adds a new key with 1500 characters, 60,000 over the 40 wins. The data keeps
    // growing, so it cannot be stored by just overwriting old values.
    Preferences::SetString("win " + std::to_string(level), std::string(1500, char('a' + level % 26)));
    ASSERT_EQ(Preferences::GetInt("LEVEL"), level) << "the next level is played, not the same one again";
  }
  EXPECT_GT(Preferences::Stats().unsaved, 0u) << "the disk was not full after all";
  EXPECT_EQ(Preferences::GetInt("COIN"), kWins * 150);
  ASSERT_EQ(told.size(), 1u) << "the player is told once";
  EXPECT_NE(told[0].find("disk is full"), std::string::npos) << told[0];
  EXPECT_EQ(log.Count(LogLevel::Error, "cannot be written to " + save), 1);

  fs::remove(disk + "/filler");
  EXPECT_EQ(Preferences::GetInt("LEVEL"), kWins);  // a read retries what waits
  EXPECT_EQ(Preferences::Stats().unsaved, 0u);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[1], "");
  Preferences::SetSaveProblemListener({});
  Preferences::Close();

  RawDb raw(save, SQLITE_OPEN_READONLY);
  EXPECT_EQ(raw.Query("SELECT count(*) FROM prefs WHERE key LIKE 'win %'"), (Rows{{std::to_string(kWins)}}));
  // Sorted by key, so COIN comes before LEVEL: 40 * 150 = 6000 coins and level 40, the last values
  // set while the disk was full.
  EXPECT_EQ(raw.Query("SELECT key, value FROM prefs WHERE key IN ('COIN', 'LEVEL') ORDER BY key"),
            (Rows{{"COIN", std::to_string(kWins * 150)}, {"LEVEL", std::to_string(kWins)}}));
}

TEST_F(FaultTest, AGameStartedOnAFullDiskPlaysFromItsSaveAndWritesOnceThereIsRoom) {
  SmallDisk small(dir + "/disk");
  if (!small.why.empty()) GTEST_SKIP() << small.why;
  const std::string save = small.path + "/prefs.sqlite3";
  // The save is made and closed while there is still room; the disk is filled only afterwards, so
  // the next Open finds a good file that it cannot write to.
  ASSERT_TRUE(Preferences::Open(save));
  Preferences::SetInt("LEVEL", 7);
  Preferences::SetInt("COIN", 900);
  Preferences::Close();
  FillDisk(small.path + "/filler");

  // Capturing starts before Open, so the single error expected below covers the opening and both
  // writes that fail after it.
  eng::LogCapture log;
  EXPECT_TRUE(Preferences::Open(save, {.retryIntervalMs = 0}));
  EXPECT_FALSE(Preferences::Stats().inMemory) << "not a fresh start at level 1";
  EXPECT_EQ(Preferences::GetInt("LEVEL"), 7);
  EXPECT_EQ(Preferences::GetInt("COIN"), 900);
  EXPECT_NE(Preferences::SaveProblem(), "");
  Preferences::SetInt("LEVEL", 8);
  Preferences::SetInt("COIN", 1080);
  EXPECT_EQ(Preferences::GetInt("LEVEL"), 8);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);

  fs::remove(small.path + "/filler");
  EXPECT_EQ(Preferences::GetInt("COIN"), 1080);  // a read tries again, and now it can write
  EXPECT_EQ(Preferences::Stats().unsaved, 0u);
  EXPECT_FALSE(Preferences::Stats().readOnly);
  EXPECT_EQ(Preferences::SaveProblem(), "");
  Preferences::SetInt("LEVEL", 9);
  Preferences::Close();
  RawDb raw(save, SQLITE_OPEN_READONLY);
  // LEVEL is 9, written after the disk had room again. COIN is 1080, which was set while it was
  // full and reached the file through the later retry.
  EXPECT_EQ(raw.Query("SELECT key, value FROM prefs ORDER BY key"), (Rows{{"COIN", "1080"}, {"LEVEL", "9"}}));
}

// What a player who may not write the save sees. Run in a process of its own when the test
// runs as root (root may write anything), else in this one.
constexpr const char* kChildSave = "GLOW_TEST_READONLY_SAVE";

void PlayFromReadOnlySave(const std::string& save) {
  eng::LogCapture log;
  EXPECT_TRUE(Preferences::Open(save));
  EXPECT_TRUE(Preferences::Stats().readOnly);
  EXPECT_EQ(Preferences::GetInt("LEVEL"), 7) << "play goes on from the stored level";
  EXPECT_EQ(Preferences::GetInt("COIN"), 900);
  Preferences::SetInt("LEVEL", 8);
  EXPECT_EQ(Preferences::GetInt("LEVEL"), 8) << "this run's progress is seen while it lasts";
  EXPECT_NE(Preferences::SaveProblem().find("read-only"), std::string::npos) << Preferences::SaveProblem();
  EXPECT_EQ(log.Count(LogLevel::Warning, "read-only"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  Preferences::Close();
}

// A plain TEST without the fixture: the save and its folder belong to the parent process, and this
// one only gets the path through the environment. In an ordinary run the variable is unset and the
// test skips itself.
TEST(ReadOnlyChild, PlaysFromTheSave) {
  const char* save = std::getenv(kChildSave);
  if (!save) GTEST_SKIP() << "run by FaultTest.AReadOnlySaveIsPlayedFromAndLeftAsItWas";
  PlayFromReadOnlySave(save);
}

TEST_F(FaultTest, AReadOnlySaveIsPlayedFromAndLeftAsItWas) {
  struct Case {
    const char* name;
    // For the child started by root, which runs as user 65534, the last octal digit decides. 0444
    // lets it read the file but not write it; 0755 lets it enter the folder but not create files
    // there, such as SQLite's journal.
    mode_t folder, file;
  };
  const Case cases[] = {
      {"the file is read-only", 0777, 0444},
      {"the folder is read-only", 0755, 0666},
  };
  const bool root = ::geteuid() == 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_TRUE(Preferences::Open(path));
    Preferences::SetInt("LEVEL", 7);
    Preferences::SetInt("COIN", 900);
    Preferences::Close();
    // The rights are taken away only after Close, because making and closing the save needs to
    // write both the file and its folder.
    ASSERT_EQ(::chmod(path.c_str(), c.file), 0);
    ASSERT_EQ(::chmod(dir.c_str(), c.folder), 0);
    const auto before = storage_test::ReadBytes(path);

    if (!root) {
      PlayFromReadOnlySave(path);
    } else {
      // The child is this same test program, run as an unprivileged user and limited to the one
      // test above. The path uses this process's number because /proc/self would mean whichever
      // program in the command looks it up.
      const std::string command = "env " + std::string(kChildSave) + "='" + path +
                                  "' setpriv --reuid=65534 --regid=65534 --clear-groups /proc/" +
                                  std::to_string(::getpid()) + "/exe --gtest_filter=ReadOnlyChild.* 2>&1";
      FILE* child = ::popen(command.c_str(), "r");
      ASSERT_NE(child, nullptr);
      std::string output;
      char buffer[4096];
      // Reads until the child closes its output, then pclose collects its status. The text is kept
      // so that a failure in the child can be shown here.
      for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, child)) > 0;) output.append(buffer, n);
      int status = ::pclose(child);
      // 127 is the usual status for a command that could not be found, so a machine without
      // setpriv skips the test instead of failing it.
      if (WIFEXITED(status) && WEXITSTATUS(status) == 127) GTEST_SKIP() << "setpriv cannot run here: " << output;
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
      // Exit status 0 is not enough: a skipped test also ends with 0. The summary line proves that
      // the child really ran its one test.
      EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    }
    ::chmod(dir.c_str(), 0700);
    // Compared inside EXPECT_TRUE, so a failure prints the message and not two whole database
    // files.
    EXPECT_TRUE(storage_test::ReadBytes(path) == before) << "the save is left exactly as it was";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    for (const std::string& name : names) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
  }
}

TEST_F(FaultTest, ARowOfUnknownTypeIsRepairedOrDroppedAloneWithOneWarningNamingIt) {
  ASSERT_TRUE(Preferences::Open(path));
  Preferences::SetInt("LEVEL", 5);
  Preferences::SetString("name", "Ann");
  Preferences::Close();
  {
    RawDb raw(path);
    // The table's own check refuses these type names, so it is switched off for this connection to
    // get the rows in. The braces close the connection before the game opens the file.
    ASSERT_EQ(raw.Exec("PRAGMA ignore_check_constraints = ON; INSERT INTO prefs VALUES ('Sound', 'bool', 0), "
                       "('COIN', 'INT', 300), ('odd', 'colour', 'red'), ('half', 'int?', 2)"),
              SQLITE_OK);
  }
  eng::LogCapture log;
  ASSERT_TRUE(Preferences::Open(path));
  EXPECT_EQ(Preferences::GetInt("LEVEL"), 5) << "the rest of the save stays";
  EXPECT_EQ(Preferences::GetString("name"), "Ann");
  // The default is 1, so a 0 can only come from the stored row. 'bool' and 'INT' are read as int,
  // while 'colour' and 'int?' are dropped.
  EXPECT_EQ(Preferences::GetInt("Sound", 1), 0);
  EXPECT_EQ(Preferences::GetInt("COIN"), 300);
  EXPECT_FALSE(Preferences::HasKey("odd"));
  EXPECT_FALSE(Preferences::HasKey("half"));
  for (const char* key : {"\"Sound\"", "\"COIN\"", "\"odd\"", "\"half\""}) EXPECT_EQ(log.Count(LogLevel::Warning, key), 1) << key;
  // One for each of the four odd rows, and none for LEVEL or name.
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
  for (const auto& entry : fs::directory_iterator(dir)) EXPECT_EQ(entry.path().string().find("corrupt"), std::string::npos);

  Preferences::Close();
  RawDb raw(path, SQLITE_OPEN_READONLY);
  // SQLite's quick_check also reports rows that break a CHECK, so "ok" shows that the odd rows
  // were put right in the file and not just in memory.
  EXPECT_EQ(raw.Query("PRAGMA quick_check"), (Rows{{"ok"}}));
}

TEST_F(FaultTest, AValueStoredWithAnotherTypeIsOneWarningNamingTheKey) {
  ASSERT_TRUE(Preferences::Open(path));
  Preferences::SetString("LEVEL", "12");
  Preferences::SetFloat("COIN", 3.0f);
  Preferences::Close();
  eng::LogCapture log;
  ASSERT_TRUE(Preferences::Open(path));
  // The second pass repeats the same bad reads; the counts below stay at one per key.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(Preferences::GetInt("LEVEL", 0), 0);
    EXPECT_EQ(Preferences::GetInt("COIN", 0), 0);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning, "\"LEVEL\""), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "\"COIN\""), 1);
  // Only LEVEL matches this wording, since COIN was stored as a float.
  EXPECT_EQ(log.Count(LogLevel::Warning, "stored as string but read as int"), 1);
}

TEST_F(FaultTest, CopiesOfTheGameMakingAFreshSaveAtOnceAllKeepTheirWrites) {
  constexpr int kCopies = 6;
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TearDown();
    SetUp();
    // A starting gate. Nothing is written to the pipe, so a child's read returns only once all
    // write ends are closed. Each child closes its own copy and the parent closes the last one
    // after the final fork; a write end left open in a child would hold them all back.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> copies;
    for (int i = 0; i < kCopies; ++i) {
      pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      // The child reports through its exit status (1: not on the file, 2: write lost, 0: kept) and
      // leaves with _exit, so it does not run on into the parent's half of the test or
      // GoogleTest's own ending.
      if (pid == 0) {
        ::close(go[1]);
        char byte;
        (void)::read(go[0], &byte, 1);  // every copy starts when the pipe closes
        bool onFile = Preferences::Open(path);
        const std::string key = "copy " + std::to_string(i);
        Preferences::SetInt(key, i);
        bool kept = Preferences::GetInt(key, -1) == i && Preferences::Stats().unsaved == 0;
        Preferences::Close();
        ::_exit(!onFile ? 1 : !kept ? 2 : 0);
      }
      copies.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (pid_t pid : copies) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "a copy " << (WEXITSTATUS(status) == 1 ? "played in memory" : "lost its write");
    }
    RawDb raw(path, SQLITE_OPEN_READONLY);
    // One row for each copy. A copy that replaced the file another had just made would leave fewer
    // than six.
    EXPECT_EQ(raw.Query("SELECT count(*) FROM prefs WHERE key LIKE 'copy %'"), (Rows{{std::to_string(kCopies)}}));
  }
}

}  // namespace
