// A bad save is moved aside with one warning and replaced; a good one that merely cannot be
// used right now is left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "eng/core/Log.h"

namespace {

namespace fs = std::filesystem;
using eng::LogLevel;
using eng::Preferences;
using storage_test::RawDb;
using storage_test::ReadBytes;
using storage_test::Rows;
using storage_test::WriteBytes;

/// A real save of a few pages, closed so that everything is in the main file.
void MakeGoodSave(const std::string& path) {
  // The 400 values alone take 16,000 bytes, and their keys and the page overhead push the file
  // past the four 4096-byte pages that the scribbled-page case needs. A failed ASSERT here returns
  // from this helper only, so the calling test carries on.
  ASSERT_TRUE(Preferences::Open(path));
  for (int i = 0; i < 400; ++i) Preferences::SetString("key " + std::to_string(i), std::string(40, char('a' + i % 26)));
  Preferences::Close();
}

// Steps a linear congruential generator once per byte and keeps bits 16 to 23. The same seed gives
// the same bytes on each run, and the unsigned overflow wraps by definition.
std::string Garbage(size_t n, unsigned seed) {
  std::string bytes(n, '\0');
  for (char& c : bytes) c = char((seed = seed * 1103515245u + 12345u) >> 16);
  return bytes;
}

// Finds moved saves by the prefix of their file name. The -wal and -shm companions are skipped so
// that one moved save counts once, even when its sidecars moved with it. Directory order is
// unspecified, so callers must not rely on which path comes first.
std::vector<std::string> AsideFiles(const std::string& dir) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("prefs.sqlite3.corrupt-", 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm")) {
      found.push_back(entry.path().string());
    }
  }
  return found;
}

class RecoveryTest : public storage_test::StoreTest {};

TEST_F(RecoveryTest, BadFileIsMovedAsideWithOneWarningAndAFreshStoreIsUsed) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* reason;  // part of the warning
    bool sidecars;       // leave -wal and -shm files beside it
  };
  const Case cases[] = {
      {"garbage bytes", [](const std::string& p) { WriteBytes(p, Garbage(10000, 7)); }, "not a database", true},
      {"another program's database",
       [](const std::string& p) {
         // The connection closes when the lambda returns, before the test reads the original
         // bytes. The coins row is there so that the later HasKey check shows nothing was carried
         // over from the foreign file.
         RawDb raw(p);
         raw.Exec("CREATE TABLE settings(name TEXT, val); INSERT INTO settings VALUES('coins', 3)");
       },
       "no prefs table, it holds settings", false},
      {"prefs table of another shape",
       [](const std::string& p) {
         // The table name matches but its columns do not, so a check for the name alone would
         // accept this file.
         RawDb raw(p);
         raw.Exec("CREATE TABLE prefs(k TEXT, v); INSERT INTO prefs VALUES('coins', 3)");
       },
       "wrong schema: prefs(k TEXT, v)", false},
      {"truncated save",
       [](const std::string& p) {
         MakeGoodSave(p);
         // Half the size plus 100 bytes cuts inside a page: 24,576 bytes would become 12,388,
         // which is three 4096-byte pages and 100 bytes. The header survives, so the file still
         // looks like a database.
         fs::resize_file(p, fs::file_size(p) / 2 + 100);
       },
       "malformed", false},
      {"scribbled page",
       [](const std::string& p) {
         MakeGoodSave(p);
         std::string bytes = ReadBytes(p);
         ASSERT_GT(bytes.size(), 4u * 4096);
         // SQLite numbers pages from 1, so offset 8192 is the start of page 3, the page named in
         // the expected reason. Page 1 with the file header is left intact.
         bytes.replace(2 * 4096, 4096, Garbage(4096, 3));
         WriteBytes(p, bytes);
       },
       "quick_check failed: *** in database main ***; Page 3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture hooks are run by hand to give each case its own folder. Without this, files
    // moved aside by an earlier case would break the count of exactly one below.
    TearDown();
    SetUp();
    c.make(path);
    if (c.sidecars) {
      WriteBytes(path + "-wal", Garbage(5000, 11));
      WriteBytes(path + "-shm", Garbage(32768, 13));
    }
    // The copies have to be taken before Open, which moves these files away.
    const std::string original = ReadBytes(path);
    const std::string originalWal = c.sidecars ? ReadBytes(path + "-wal") : "";

    // Capturing starts after the bad file is made, so the Open inside MakeGoodSave adds nothing to
    // the counts.
    eng::LogCapture log;
    EXPECT_TRUE(Preferences::Open(path));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    std::vector<std::string> aside = AsideFiles(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, path + " was unusable"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, aside[0]), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, c.reason), 1) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the old file is kept as it was";
    if (c.sidecars) {
      EXPECT_TRUE(ReadBytes(aside[0] + "-wal") == originalWal) << "its journal goes with it, untouched";
    }

    EXPECT_FALSE(Preferences::HasKey("coins"));
    Preferences::SetInt("coins", 5);
    Preferences::Close();
    // Without the create flag a missing file fails to open instead of appearing as a new empty
    // one, and the queries then yield an error row.
    RawDb fresh(path, SQLITE_OPEN_READONLY);
    EXPECT_EQ(fresh.Query("PRAGMA integrity_check"), (Rows{{"ok"}}));
    EXPECT_EQ(fresh.Query("SELECT type, value FROM prefs"), (Rows{{"int", "5"}}));
  }
}

// Both files go bad within moments of each other, so names that differ only by time could collide.
// The contents come from different seeds and are compared with each other, which works in
// whichever order the folder lists them.
TEST_F(RecoveryTest, SecondBadFileInTheSameSecondDoesNotReplaceTheFirst) {
  WriteBytes(path, Garbage(3000, 1));
  ASSERT_TRUE(Preferences::Open(path));
  Preferences::Close();
  WriteBytes(path, Garbage(3000, 2));
  ASSERT_TRUE(Preferences::Open(path));

  std::vector<std::string> kept;
  for (const std::string& f : AsideFiles(dir)) kept.push_back(ReadBytes(f));
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_NE(kept[0], kept[1]);
}

TEST_F(RecoveryTest, EmptyFileIsANewStoreNotAnError) {
  WriteBytes(path, "");
  eng::LogCapture log;
  ASSERT_TRUE(Preferences::Open(path));
  EXPECT_TRUE(log.Lines().empty());
  Preferences::SetInt("a", 1);
  EXPECT_EQ(Preferences::GetInt("a"), 1);
  EXPECT_TRUE(AsideFiles(dir).empty());
}

TEST_F(RecoveryTest, LockedSaveIsLeftAloneAndTheRunUsesMemory) {
  ASSERT_TRUE(Preferences::Open(path));
  Preferences::SetInt("coins", 7);
  Preferences::Close();
  {
    RawDb other(path);  // another instance of the game holds the file exclusively
    // BEGIN EXCLUSIVE takes the lock at once, while a plain BEGIN would wait for the first read or
    // write and leave the file open to others.
    ASSERT_EQ(other.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE"), SQLITE_OK);
    eng::LogCapture log;
    EXPECT_FALSE(Preferences::Open(path));
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot open " + path), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(Preferences::Stats().inMemory);
    Preferences::SetInt("coins", 8);
    EXPECT_EQ(Preferences::GetInt("coins"), 8);
    // The memory store is closed while the other connection still holds its lock. The 8 is dropped
    // here, and after the block ends and frees the file, the saved 7 is read back.
    Preferences::Close();
    EXPECT_TRUE(AsideFiles(dir).empty());
  }
  ASSERT_TRUE(Preferences::Open(path));
  EXPECT_EQ(Preferences::GetInt("coins"), 7);
}

TEST_F(RecoveryTest, FolderThatCannotBeMadeFallsBackToMemoryWithOneError) {
  // A regular file stands where the folder should be, so creating the path fails whatever
  // permissions the test runs with.
  WriteBytes(dir + "/file", "not a folder");
  const std::string inside = dir + "/file/prefs.sqlite3";
  eng::LogCapture log;
  EXPECT_FALSE(Preferences::Open(inside));
  EXPECT_EQ(log.Count(LogLevel::Error, inside), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
  Preferences::SetString("name", "Ann");
  EXPECT_EQ(Preferences::GetString("name"), "Ann");
}

}  // namespace
