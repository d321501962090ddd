#include "storage/Checkpointer.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>

#if defined(__linux__)
#include <pthread.h>
#endif

namespace eng {

namespace {

using Clock = std::chrono::steady_clock;

// Writes that keep outrunning the passes (hundreds a second) make the journal grow until they
// pause; then the next round catches up.
constexpr int kMaxPasses = 8;
// The game writes in bursts within a frame; this long without a write means the burst is over.
constexpr auto kQuiet = std::chrono::milliseconds(2);
constexpr auto kQuietGiveUp = std::chrono::milliseconds(100);

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

}  // namespace

int StartJournalOver(sqlite3* db) {
  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return rc;
  sqlite3_stmt* stmt = nullptr;
  int version = 0;
  rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr);
  if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    version = sqlite3_column_int(stmt, 0);
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  if (rc == SQLITE_OK) {
    const std::string same = "PRAGMA user_version = " + std::to_string(version);
    rc = sqlite3_exec(db, same.c_str(), nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
}

Checkpointer::Checkpointer(sqlite3* db, int everyWrites, std::chrono::milliseconds interval)
    : db_(db),
      everyWrites_(std::uint64_t(std::max(1, everyWrites))),
      interval_(std::max(interval, std::chrono::milliseconds(1))),
      nextWakeAt_(everyWrites_),
      thread_([this] { Run(); }) {}

Checkpointer::~Checkpointer() { Stop(); }

void Checkpointer::NoteWrite() {
  lastWriteNs_.store(NowNs(), std::memory_order_relaxed);
  std::uint64_t n = writes_.fetch_add(1, std::memory_order_release) + 1;
  if (n < nextWakeAt_) return;
  nextWakeAt_ = n + everyWrites_;
  Request();
}

void Checkpointer::Request() {
  {
    std::lock_guard lock(mutex_);
    requested_ = true;
  }
  wake_.notify_one();
}

void Checkpointer::Stop() {
  stopping_.store(true);
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  if (db_) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

void Checkpointer::Run() {
#if defined(__linux__)
  pthread_setname_np(pthread_self(), "prefs-ckpt");
#endif
  std::unique_lock lock(mutex_);
  while (!stop_) {
    wake_.wait_for(lock, interval_, [this] { return stop_ || requested_; });
    if (stop_) break;
    bool forced = requested_;
    requested_ = false;
    std::uint64_t seen = writes_.load(std::memory_order_acquire);
    if (!forced && seen == doneAt_) continue;
    doneAt_ = seen;
    // The frame thread must be able to post a request while the checkpoint runs.
    lock.unlock();
    Fold();
    lock.lock();
  }
}

void Checkpointer::Fold() {
  // A pass cannot finish while writes keep coming, and its syncs slow those writes down: let a
  // burst of writes end first (but not for longer than one interval).
  WaitForQuiet(interval_);
  int logFrames = 0;
  int doneFrames = 0;
  for (int pass = 0; pass < kMaxPasses && !stopping_.load(); ++pass) {
    auto start = Clock::now();
    // PASSIVE never waits for the writer and never takes its lock, so writes carry on meanwhile.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &doneFrames);
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    checkpoints_.fetch_add(1, std::memory_order_relaxed);
    std::int64_t longest = longestUs_.load(std::memory_order_relaxed);
    while (us > longest && !longestUs_.compare_exchange_weak(longest, us, std::memory_order_relaxed)) {
    }
    if (rc != SQLITE_OK) {
      NoteError(rc);
      return;
    }
    if (doneFrames >= logFrames) break;
  }
  journalPages_.store(logFrames, std::memory_order_relaxed);
  // Writes that never pause keep the journal from starting over, and it grows until they do;
  // forcing it would hold a write up for as long as emptying a large journal takes.
  if (logFrames > 0 && doneFrames >= logFrames && !stopping_.load()) Restart();
}

bool Checkpointer::Restart() {
  if (!WaitForQuiet(kQuietGiveUp)) return false;
  // A write may have landed while waiting: fold it too, or the restart would not happen.
  int logFrames = 0;
  int doneFrames = 0;
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &doneFrames);
  if (rc == SQLITE_OK && doneFrames >= logFrames) {
    restarting_.store(true, std::memory_order_release);
    rc = StartJournalOver(db_);
    restarting_.store(false, std::memory_order_release);
  }
  else if (rc == SQLITE_OK) return false;
  if (rc != SQLITE_OK) {
    NoteError(rc);
    return false;
  }
  restarts_.fetch_add(1, std::memory_order_relaxed);
  return true;
}

bool Checkpointer::WaitForQuiet(std::chrono::milliseconds patience) {
  const auto giveUp = Clock::now() + patience;
  for (;;) {
    if (stopping_.load()) return false;
    auto since = std::chrono::nanoseconds(NowNs() - lastWriteNs_.load(std::memory_order_relaxed));
    if (since >= kQuiet) return true;
    if (Clock::now() > giveUp) return false;
    std::this_thread::sleep_for(kQuiet - since);
  }
}

void Checkpointer::NoteError(int rc) {
  // Busy only means another checkpoint, a recovery or a writer was under way: the next round
  // catches up.
  if (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) return;
  errors_.fetch_add(1, std::memory_order_relaxed);
  lastError_ = sqlite3_errmsg(db_);
}

}  // namespace eng
