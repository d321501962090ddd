#pragma once
// Folds the WAL back into the database file on a thread of its own, so that no write on the
// frame thread ever pays for a checkpoint (SQLite's automatic one stalls a write for 10+ ms).
//
// It also starts the journal over itself once everything is folded back: the first write into
// a fresh journal syncs the journal's header to disk (about a millisecond here), and that write
// should not be the game's.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace eng {

/// Commits a transaction that changes nothing a reader can see (it rewrites user_version with
/// its own value). When the journal is fully folded back this starts it over, paying for the
/// header sync on the caller's thread. Returns an SQLite result code.
int StartJournalOver(sqlite3* db);

class Checkpointer {
 public:
  /// Takes ownership of `db`, a connection used by no other thread; starts the thread at once.
  Checkpointer(sqlite3* db, int everyWrites, std::chrono::milliseconds interval);
  ~Checkpointer();
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

  /// Frame thread: one write has committed. Cheap; wakes the thread every `everyWrites`.
  void NoteWrite();
  /// Frame thread: run a checkpoint soon even when the write count is not reached.
  void Request();
  /// Stops and joins the thread, then closes its connection. Safe to call twice.
  void Stop();

  std::uint64_t Checkpoints() const { return checkpoints_.load(std::memory_order_relaxed); }
  std::uint64_t Restarts() const { return restarts_.load(std::memory_order_relaxed); }
  /// True while this thread starts the journal over under the write lock.
  const std::atomic<bool>& Restarting() const { return restarting_; }
  /// Pages in the journal when it was last looked at.
  std::int64_t JournalPages() const { return journalPages_.load(std::memory_order_relaxed); }
  std::uint64_t Errors() const { return errors_.load(std::memory_order_relaxed); }
  double LongestMs() const { return double(longestUs_.load(std::memory_order_relaxed)) / 1000.0; }
  /// The last error's text; call after Stop() (it is written by the thread).
  const std::string& LastError() const { return lastError_; }

 private:
  void Run();
  /// Passive passes until the journal is folded back or writes keep outrunning them, then a
  /// restart of the journal.
  void Fold();
  /// Starts the journal over once the game has not written for a moment; false if it could not.
  bool Restart();
  /// True once the game has not written for a moment; false after `patience` or on Stop.
  bool WaitForQuiet(std::chrono::milliseconds patience);
  void NoteError(int rc);

  sqlite3* db_;
  const std::uint64_t everyWrites_;
  const std::chrono::milliseconds interval_;

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool requested_ = false;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> restarting_{false};

  std::atomic<std::uint64_t> writes_{0};
  std::atomic<std::int64_t> lastWriteNs_{0};  // steady clock
  std::uint64_t nextWakeAt_;  // frame thread only
  std::uint64_t doneAt_ = 0;  // checkpoint thread only

  std::atomic<std::uint64_t> checkpoints_{0};
  std::atomic<std::uint64_t> restarts_{0};
  std::atomic<std::int64_t> journalPages_{0};
  std::atomic<std::uint64_t> errors_{0};
  std::atomic<std::int64_t> longestUs_{0};
  std::string lastError_;

  std::thread thread_;  // last: starts after every member above exists
};

}  // namespace eng
