#include "storage/Checkpointer.h"

#include <sqlite3.h>

#include <algorithm>

#if defined(__linux__)
#include <pthread.h>
#endif

namespace eng {

Checkpointer::Checkpointer(sqlite3* db, int everyWrites, std::chrono::milliseconds interval)
    : db_(db),
      everyWrites_(std::uint64_t(std::max(1, everyWrites))),
      interval_(std::max(interval, std::chrono::milliseconds(1))),
      nextWakeAt_(everyWrites_),
      thread_([this] { Run(); }) {}

Checkpointer::~Checkpointer() { Stop(); }

void Checkpointer::NoteWrite() {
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
    CheckpointOnce();
    lock.lock();
  }
}

void Checkpointer::CheckpointOnce() {
  auto start = std::chrono::steady_clock::now();
  int logFrames = 0;
  int doneFrames = 0;
  // PASSIVE never waits for the writer and never takes its lock, so writes carry on meanwhile.
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &doneFrames);
  auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
  checkpoints_.fetch_add(1, std::memory_order_relaxed);
  std::int64_t longest = longestUs_.load(std::memory_order_relaxed);
  while (us > longest && !longestUs_.compare_exchange_weak(longest, us, std::memory_order_relaxed)) {
  }
  // Busy only means another checkpoint or a recovery was under way: the next round catches up.
  if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED) {
    errors_.fetch_add(1, std::memory_order_relaxed);
    lastError_ = sqlite3_errmsg(db_);
  }
}

}  // namespace eng
