/*
 * Gives storage tests a private preferences file and ways to look at it from outside the store.
 * The fixture makes a temporary folder and names a path in it but opens nothing, so a test can
 * first place its own bytes there. Preferences is used through static calls and so is shared
 * between tests, which is why it is closed both before setup and before the folder is removed. The
 * raw connection and the byte helpers then work on the same path.
 */
#pragma once
// A preferences file in a fresh temporary folder, and a plain sqlite3 connection to look at it
// the way a support engineer would.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "eng/platform/Paths.h"
#include "eng/storage/Preferences.h"

namespace storage_test {

using Rows = std::vector<std::vector<std::string>>;

class RawDb {
 public:
  explicit RawDb(const std::string& path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
    rc_ = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    sqlite3_busy_timeout(db_, 2000);
  }
  // SQLite normally hands back a handle even when opening fails, and that handle must be closed
  // too; closing null does nothing.
  ~RawDb() { sqlite3_close_v2(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  bool ok() const { return rc_ == SQLITE_OK; }
  sqlite3* get() const { return db_; }

  /// Every row of `sql` as text (NULL reads "NULL"); an error yields one row {"error: ..."}.
  Rows Query(const std::string& sql) {
    Rows rows;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const unsigned char* t = sqlite3_column_text(stmt, i);
        // The text pointer is valid only until the next step, so it is copied here.
        row.emplace_back(t ? reinterpret_cast<const char*>(t) : "NULL");
      }
      rows.push_back(std::move(row));
      rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    // Anything but SQLITE_DONE means the query stopped early, and rows gathered so far are
    // discarded.
    if (rc != SQLITE_DONE) rows = {{std::string("error: ") + sqlite3_errmsg(db_)}};
    return rows;
  }
  int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
  int rc_ = SQLITE_ERROR;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Preferences::Close();
    dir = eng::Paths::MakeTempDir("glow-prefs");
    path = dir + "/prefs.sqlite3";
  }
  void TearDown() override {
    eng::Preferences::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Reopen() {
    eng::Preferences::Close();
    ASSERT_TRUE(eng::Preferences::Open(path));
  }

  std::string dir;
  std::string path;
};

}  // namespace storage_test
