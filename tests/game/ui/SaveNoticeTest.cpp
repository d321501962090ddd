// The banner that tells the player progress cannot be saved: shown once when the store's
// writes start failing, gone after a few seconds, gone at once when saving works again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "content/scenes/SaveNoticeContent.h"
#include "eng/core/GameObject.h"
#include "eng/core/World.h"
#include "eng/storage/Preferences.h"
#include "eng/ui/Text.h"
#include "support/FreshStore.h"
#include "ui/SaveNotice.h"

namespace {

/// Another process holding the save's write lock, so that the game's writes fail.
class WriteLock {
 public:
  explicit WriteLock(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  }
  ~WriteLock() {
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

 private:
  sqlite3* db_ = nullptr;
};

TEST(SaveNotice, TellsOnceGoesAfterAWhileAndGoesAtOnceWhenSavingWorksAgain) {
  FreshStore store;
  eng::World world;
  SaveNotice* notice = content::BuildSaveNotice();
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.1f);
  };
  frames(1);
  EXPECT_FALSE(notice->Banner->activeSelf());

  {
    WriteLock other(store.dir + "/prefs.sqlite3");
    eng::Preferences::SetInt("COIN", 150);
    frames(1);
    ASSERT_TRUE(notice->Banner->activeSelf());
    EXPECT_NE(notice->Message->text().find("can't be saved"), std::string::npos) << notice->Message->text();
    frames(int(notice->showSeconds / 0.1f) + 2);
    EXPECT_FALSE(notice->Banner->activeSelf()) << "it does not stay for ever";
    eng::Preferences::SetInt("COIN", 300);
    frames(1);
    EXPECT_FALSE(notice->Banner->activeSelf()) << "nor come back at every failing write";
  }
  eng::Preferences::SetInt("COIN", 450);  // saves, and catches up
  EXPECT_EQ(eng::Preferences::SaveProblem(), "");

  {
    WriteLock other(store.dir + "/prefs.sqlite3");
    eng::Preferences::SetInt("COIN", 600);
    frames(1);
    EXPECT_TRUE(notice->Banner->activeSelf()) << "a new run of failures tells again";
  }
  eng::Preferences::SetInt("COIN", 750);
  frames(1);
  EXPECT_FALSE(notice->Banner->activeSelf()) << "saving works again: the banner goes at once";
}

}  // namespace
