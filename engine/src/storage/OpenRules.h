#pragma once
// How a preferences file is opened: checked, its schema made (idempotently, so two processes
// may create a fresh save at once), stray rows repaired, and what to do when it cannot be
// written (read it read-only) or is unusable (move it aside).
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

struct sqlite3;

namespace eng::storage {

struct DbCloser {
  void operator()(sqlite3* db) const;
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

enum class Verdict {
  Ok,
  ReadOnly,     // sound, but this process may not write it: play from it read-only
  Bad,          // the file itself is unusable: move it aside
  Unavailable,  // the file may be fine (locked, disk full, folder missing): leave it alone
};

struct Attempt {
  Db db;
  Verdict verdict = Verdict::Ok;
  std::string why;
  int rc = 0;  // the SQLite result code of the failure
};

extern const char* const kCreateTable;

/// How long a connection waits for another's lock. Passed to the busy handler; must outlive
/// the connection it is given to.
struct Patience {
  std::chrono::milliseconds wait;
  // Set while the store's own checkpointer holds the write lock (one small write and the sync of
  // the journal's header, which a loaded disk can stretch past `wait`): that is waited out.
  const std::atomic<bool>* ownHolder = nullptr;
};
/// Waits in short steps (SQLite's own timeout first sleeps a whole millisecond).
int BusyHandler(void* patience, int attempts);

/// Opens `path` for writing and makes sure it is a sound database of ours, creating the table
/// in a new file and repairing rows of an unknown type, in WAL mode with the journal left to
/// the checkpointer. Waits on locks for `patience` (static storage).
Attempt OpenChecked(const std::string& path, const Patience* patience);
/// Opens a sound save that cannot be written, for reading only.
Attempt OpenReadOnly(const std::string& path);

/// Renames `path` and its journal files to "<path>.corrupt-<unix time>[...]". Returns the new
/// name of the database, or empty (with `why`) when it could not be moved.
std::string MoveAside(const std::string& path, std::string& why);

std::string ErrorText(sqlite3* db, int rc);

}  // namespace eng::storage
