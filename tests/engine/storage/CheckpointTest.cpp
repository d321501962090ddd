// The journal is folded back by the background thread, never inside a write.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "StoreFixture.h"

namespace {

using eng::Preferences;
using eng::PreferencesOptions;
using storage_test::RawDb;

constexpr PreferencesOptions kOnlyOnRequest{.checkpointEveryWrites = 1 << 30, .checkpointIntervalMs = 1 << 30};

/// Waits (bounded) until the background thread has run `n` checkpoints.
bool WaitForCheckpoints(std::uint64_t n) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (Preferences::Stats().checkpoints < n) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void WriteKeys(int n, int offset = 0) {
  for (int i = 0; i < n; ++i) Preferences::SetInt("key " + std::to_string(i), i + offset);
}

class CheckpointTest : public storage_test::StoreTest {};

TEST_F(CheckpointTest, WritesNeverCheckpointThemselves) {
  ASSERT_TRUE(Preferences::Open(path, kOnlyOnRequest));
  constexpr int kWrites = 1500;  // beyond SQLite's automatic threshold of 1000 pages
  WriteKeys(kWrites);
  // Each write appends at least one page; had a write folded the journal back, it would have
  // started over from its beginning and stayed near 1000 pages.
  RawDb raw(path, SQLITE_OPEN_READONLY);
  const auto pageSize = std::stoul(raw.Query("PRAGMA page_size").at(0).at(0));
  EXPECT_GE(std::filesystem::file_size(path + "-wal"), kWrites * pageSize);
  EXPECT_EQ(Preferences::Stats().checkpoints, 0u);
}

TEST_F(CheckpointTest, JournalIsReusedOnceTheBackgroundThreadFoldedItBack) {
  ASSERT_TRUE(Preferences::Open(path, kOnlyOnRequest));
  WriteKeys(300);
  const auto afterFirst = std::filesystem::file_size(path + "-wal");
  Preferences::Save();
  ASSERT_TRUE(WaitForCheckpoints(1));
  WriteKeys(300, 1000);
  const auto afterSecond = std::filesystem::file_size(path + "-wal");
  EXPECT_LT(afterSecond, afterFirst * 3 / 2) << "the journal kept growing: first " << afterFirst << ", then " << afterSecond;
  EXPECT_EQ(Preferences::GetInt("key 299"), 1299);
  EXPECT_EQ(Preferences::Stats().checkpointErrors, 0u);
}

/// The journal's header fields that change whenever it starts over (sequence and salts).
std::string JournalGeneration(const std::string& walPath) {
  std::string header = storage_test::ReadBytes(walPath).substr(0, 32);
  return header.size() == 32 ? header.substr(12, 12) : std::string("no header");
}

TEST_F(CheckpointTest, TheGameNeverWritesTheFirstPageOfAFreshJournal) {
  // Starting the journal over syncs its header to disk; the thread or Open pays for that.
  ASSERT_TRUE(Preferences::Open(path, kOnlyOnRequest));
  const std::string wal = path + "-wal";
  const std::string atOpen = JournalGeneration(wal);
  ASSERT_NE(atOpen, "no header");
  Preferences::SetInt("first", 1);
  EXPECT_EQ(JournalGeneration(wal), atOpen);

  WriteKeys(50);
  Preferences::Save();
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (Preferences::Stats().journalRestarts < 1 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_GE(Preferences::Stats().journalRestarts, 1u);
  const std::string restarted = JournalGeneration(wal);
  EXPECT_NE(restarted, atOpen);
  Preferences::SetInt("after", 2);
  EXPECT_EQ(JournalGeneration(wal), restarted) << "the write appended to the journal the thread started";
  EXPECT_EQ(Preferences::GetInt("key 49"), 49);
}

TEST_F(CheckpointTest, RunsAfterEnoughWritesOrAfterTheInterval) {
  struct Case {
    const char* name;
    PreferencesOptions options;
    int writes;
  };
  const Case cases[] = {
      {"write count", {.checkpointEveryWrites = 50, .checkpointIntervalMs = 1 << 30}, 60},
      {"interval", {.checkpointEveryWrites = 1 << 30, .checkpointIntervalMs = 20}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Preferences::Open(path, c.options));
    WriteKeys(c.writes);
    EXPECT_TRUE(WaitForCheckpoints(1));
    Preferences::Close();
  }
}

}  // namespace
