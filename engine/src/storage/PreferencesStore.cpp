/*
 * Keeps typed preferences in an SQLite table and keeps the game playable when the file cannot take
 * them. A set or delete is committed at once; if that fails, or the save is read-only, it waits in
 * pending_, where reads look before they ask the file. Waiting writes go to the file together in
 * one transaction, tried again by later writes, by Save, on closing, and by reads once the retry
 * interval has passed. Two flags steer this: readOnly_ holds writes back from the current
 * connection, and reopen_ allows that connection to be swapped for a writable one. A second
 * connection folds the journal back in the background, and closing stops it before the last
 * checkpoint.
 */
#include "storage/PreferencesStore.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <system_error>

#include "eng/core/Log.h"
#include "storage/Checkpointer.h"

namespace eng {

namespace {

namespace fs = std::filesystem;
using storage::Attempt;
using storage::PendingValue;
using storage::Verdict;
using Kind = PendingValue::Kind;

// The writer waits this long for a lock held by someone else: another process writing the
// save; the store's own checkpointer starting the journal over is waited out (see Patience).
constexpr auto kWriterPatience = std::chrono::milliseconds(250);
// A retry of waiting writes must not stall a frame behind someone else's lock.
constexpr auto kRetryPatience = std::chrono::milliseconds(2);
// Opening waits longer: another copy of the game may be making the same fresh save.
constinit const storage::Patience kOpenPatience{std::chrono::milliseconds(1500)};
// Trying again for writing, during play: a lock ends the attempt, the next one comes soon.
constinit const storage::Patience kRetryOpenPatience{std::chrono::milliseconds(2)};
// Given to sqlite3_busy_timeout on the checkpointer's own connection, which does not use a
// Patience.
constexpr int kCheckpointBusyMs = 5;
// No journal_size_limit: cutting a large journal back happens inside a commit, under the
// writer's lock, and would stall the game's next write; Close empties it instead.
constexpr const char* kCheckpointPragmas = "PRAGMA synchronous = NORMAL";
// A journal this long (256 MiB of 4 KiB pages) means the game writes without ever pausing.
constexpr std::int64_t kJournalWarnPages = 65536;

// Indexed by Statement, side by side with statements_, so the order here must match that enum.
constexpr const char* kStatementSql[] = {
    "SELECT type, value FROM prefs WHERE key = ?1",
    "SELECT type FROM prefs WHERE key = ?1",
    ("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"),
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
};

// SQLite has no NaN: binding one stores NULL, which the table refuses.
constexpr std::string_view kNaNText = "NaN";

// Appended right after a closing bracket in the log lines, hence the leading semicolon.
constexpr const char* kInMemory = "; using a store in memory, nothing is saved this run";
// The kTell texts go into problem_ and on to the listener, so they carry no path or SQLite
// wording; those details go to the log.
constexpr const char* kTellReadOnly = "This save is read-only: you can play on, but progress will not be kept.";
constexpr const char* kTellNoFile = "Progress can't be saved this time: the save can't be opened.";

// SQLite's extended codes keep the primary code in the low byte, so the mask catches every
// variant. SQLITE_FULL is 13 and gets the disk text; SQLITE_IOERR_WRITE is 778, and 778 & 0xff is
// 10, so it gets the general one.
std::string TellCannotSave(int rc) {
  if ((rc & 0xff) == SQLITE_FULL)
    return "Progress can't be saved right now: the disk is full. It is kept while you play and saved as soon as "
           "there is room.";
  return "Progress can't be saved right now. It is kept while you play and saved as soon as the save can be "
         "written.";
}

// SQLITE_STATIC means SQLite borrows the bytes without copying them: `text` must stay alive until
// the statement's bindings are cleared, which Use does at the end of its scope.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // An empty view may carry a null pointer, which SQLite would bind as NULL.
  return sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The view points into the statement's current row and dies with the next step or reset, so copy
// it to keep it. The text is fetched before its length because sqlite3_column_bytes then counts
// the UTF-8 form just made. A NULL column gives an empty view.
std::string_view ColumnText(sqlite3_stmt* stmt, int index) {
  const unsigned char* text = sqlite3_column_text(stmt, index);
  return text ? std::string_view(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(stmt, index)))
              : std::string_view();
}

std::string_view StorageName(int storage) {
  switch (storage) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "a blob";
    default: return "null";
  }
}

// These names must equal the type texts that Step binds: Entries mixes them with types read from
// the file and compares both against the same words.
std::string_view KindName(Kind kind) {
  switch (kind) {
    case Kind::Int: return "int";
    case Kind::Float: return "float";
    case Kind::String: return "string";
    default: return "deleted";
  }
}

}  // namespace

/// One use of a cached statement: resets it (and drops the borrowed bindings) on the way out,
/// so that no read transaction outlives the call and the checkpointer can finish.
class PreferencesStore::Use {
 public:
  // The statement is null when preparing it failed, so callers check `stmt` before using it. Two
  // live Uses of the same Statement would share one cursor.
  Use(PreferencesStore& store, Statement which) : stmt(store.statements_[which]) {}
  ~Use() {
    if (!stmt) return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  // A copy would reset the shared statement while the other still reads its row.
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  sqlite3_stmt* stmt;
};

// Takes ownership of `db`, which may be null; the destructor closes it. A negative retry interval
// becomes 0, which lets every read retry.
PreferencesStore::PreferencesStore(sqlite3* db, std::string path, const PreferencesOptions& options)
    : db_(db),
      path_(std::move(path)),
      options_(options),
      patience_{kWriterPatience},
      retryInterval_(std::max(0, options.retryIntervalMs)) {
  // SQLite keeps one busy handler per connection, so this replaces the one set while opening. It
  // holds the address of patience_, so the store must stay where it is in memory while the
  // connection is open.
  if (db_) sqlite3_busy_handler(db_, storage::BusyHandler, &patience_);
}

// Returns a store in every case, falling back to one in memory. A sound but unwritable save is
// played read-only, one that cannot be opened for writing just now is read and reopened later, and
// an unusable one is moved aside and replaced by an empty file. What went wrong is left in
// problem_, since no listener is attached yet.
std::unique_ptr<PreferencesStore> PreferencesStore::OpenFile(const std::string& path, const PreferencesOptions& options) {
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);  // a failure shows up as the open's error

  // OpenMemory knows nothing of the caller's options, so the retry interval is carried over here.
  auto fallBack = [&options] {
    std::unique_ptr<PreferencesStore> store = OpenMemory();
    store->retryInterval_ = std::chrono::milliseconds(std::max(0, options.retryIntervalMs));
    store->problem_ = kTellNoFile;
    return store;
  };
  Attempt first = storage::OpenChecked(path, &kOpenPatience);
  // Copied now because `first` is overwritten when a fresh file is opened, while the warning at
  // the end still needs the first reason.
  const std::string badWhy = first.why;
  std::string aside;
  // From OpenReadOnly, the verdict ReadOnly is the success case. Any other verdict replaces the
  // first one and is handled further down, so a file found to be bad here is still moved aside.
  if (first.verdict == Verdict::ReadOnly) {
    Attempt ro = storage::OpenReadOnly(path);
    if (ro.verdict == Verdict::ReadOnly) {
      Log::Warning("Preferences: ", path, " cannot be written (", badWhy,
                   "); playing from it read-only, so progress made in this run will not be kept");
      std::unique_ptr<PreferencesStore> store(new PreferencesStore(ro.db.release(), path, options));
      // With reopen_ left false, Writable refuses for the whole run: writes stay in pending_,
      // where reads still see them.
      store->readOnly_ = true;
      store->problem_ = kTellReadOnly;
      if (!store->PrepareStatements()) {
        Log::Error("Preferences: cannot prepare statements on ", path, " (", sqlite3_errmsg(store->db_), ")", kInMemory);
        return fallBack();
      }
      return store;
    }
    first.verdict = ro.verdict;
    if (ro.verdict == Verdict::Unavailable) first.why = badWhy + "; read-only: " + ro.why;
  }
  // Masked so that extended codes count as locks too: SQLITE_BUSY_RECOVERY is 261, and 261 & 0xff
  // is 5, SQLITE_BUSY. A locked file skips the read-only attempt and ends in the memory store.
  const int lockCode = first.rc & 0xff;
  if (first.verdict == Verdict::Unavailable && fs::exists(path, ec) && lockCode != SQLITE_BUSY && lockCode != SQLITE_LOCKED) {
    // A sound save that cannot be opened for writing right now (a full disk cannot even make
    // its journal): play from it, and open it for writing as soon as that works.
    Attempt ro = storage::OpenReadOnly(path);
    if (ro.verdict == Verdict::ReadOnly) {
      Log::Error("Preferences: cannot open ", path, " for writing (", first.why,
                 "); playing from it, keeping progress in memory and trying again as play goes on");
      std::unique_ptr<PreferencesStore> store(new PreferencesStore(ro.db.release(), path, options));
      // Both flags together mean that writes wait for now while Writable keeps trying to reopen
      // the file.
      store->readOnly_ = store->reopen_ = true;
      store->problem_ = TellCannotSave(first.rc);
      if (store->PrepareStatements()) return store;
      Log::Error("Preferences: cannot prepare statements on ", path, " (", sqlite3_errmsg(store->db_), ")", kInMemory);
      return fallBack();
    }
  }
  if (first.verdict == Verdict::Unavailable || first.verdict == Verdict::ReadOnly) {
    Log::Error("Preferences: cannot open ", path, " (", first.why, ")", kInMemory);
    return fallBack();
  }
  if (first.verdict == Verdict::Bad) {
    std::string why;
    aside = storage::MoveAside(path, why);
    if (aside.empty()) {
      Log::Error("Preferences: ", path, " is unusable (", first.why, ") and cannot be moved aside (", why, ")", kInMemory);
      return fallBack();
    }
    // The bad file no longer has this name, so this opens and creates a new one. A second failure
    // of whatever kind ends in memory; nothing is moved twice.
    first = storage::OpenChecked(path, &kOpenPatience);
    if (first.verdict != Verdict::Ok) {
      Log::Error("Preferences: ", path, " was unusable and is now ", aside, ", but a fresh file cannot be made (",
                 first.why, ")", kInMemory);
      return fallBack();
    }
  }

  // Start the journal afresh now, so that its header sync is paid at start-up, not by a write.
  sqlite3_wal_checkpoint_v2(first.db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  // SQLite can start a journal over only once all its pages have been copied into the database,
  // hence the checkpoint just before.
  StartJournalOver(first.db.get());

  std::unique_ptr<PreferencesStore> store(new PreferencesStore(first.db.release(), path, options));
  if (!store->PrepareStatements()) {
    Log::Error("Preferences: cannot prepare statements on ", path, " (", sqlite3_errmsg(store->db_), ")", kInMemory);
    return fallBack();
  }
  if (!aside.empty()) {
    Log::Warning("Preferences: ", path, " was unusable (", badWhy, "); moved it to ", aside,
                 " and started with empty preferences");
  }
  // Comes last, when the store owns its connection and its statements are ready, because it also
  // points patience_ at the checkpointer's flag.
  store->StartCheckpointer(options);
  return store;
}

// The store is returned even when the database could not be made. Its missing statements then make
// each write fail and queue, and each read of the database give its default.
std::unique_ptr<PreferencesStore> PreferencesStore::OpenMemory() {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(raw, storage::kCreateTable, nullptr, nullptr, nullptr);
  std::unique_ptr<PreferencesStore> store(new PreferencesStore(raw, {}, {}));
  if (rc != SQLITE_OK || !store->PrepareStatements()) {
    // Every write now waits in memory and every read sees it; the first failure logs why.
    Log::Error("Preferences: cannot make a store in memory (", storage::ErrorText(raw, rc), ")");
  }
  return store;
}

// The order matters: waiting values are written first, then the checkpointer is stopped, the
// statements are finalized, the journal is folded back and the connection is closed. Members are
// destroyed only after this body, so patience_ outlives the connection that points to it.
PreferencesStore::~PreferencesStore() {
  if (!pending_.Empty()) {
    const std::size_t waiting = pending_.Size();
    // One last attempt, without regard to nextReopen_. When it succeeds readOnly_ is false, so
    // control moves past the next branch to the flush.
    if (reopen_ && !Reopen()) {
      Log::Error("Preferences: ", waiting, " values could not be written to ", path_,
                 " before closing (it still cannot be opened for writing) and are lost");
    } else if (readOnly_) {
      Log::Info("Preferences: ", waiting, " values of this run were not kept (", path_, " is read-only)");
    } else if (!Flush(/*patient=*/true)) {
      Log::Error("Preferences: ", waiting, " values could not be written to ",
                 InMemory() ? std::string("the store in memory") : path_, " before closing (",
                 sqlite3_errstr(lastFailure_), ") and are lost");
    }
  }
  if (checkpointer_) {
    checkpointer_->Stop();
    if (checkpointer_->Errors() > 0) {
      Log::Warning("Preferences: ", checkpointer_->Errors(), " background checkpoints of ", path_,
                   " failed (last: ", checkpointer_->LastError(), "); the journal is folded back now");
    }
    // The pointer leads to the checkpointer's own flag and must go before the checkpointer does:
    // the final checkpoint below can still call the busy handler, which is given patience_.
    patience_.ownHolder = nullptr;
    checkpointer_.reset();
  }
  for (sqlite3_stmt*& stmt : statements_) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
  // A read-only connection cannot fold the journal, and a store in memory has none. TRUNCATE
  // copies every page into the database and then cuts the journal to zero bytes.
  if (db_ && !InMemory() && !readOnly_) {
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy means another process has the file open; its last close folds the rest.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
      Log::Warning("Preferences: final checkpoint of ", path_, " failed (", sqlite3_errmsg(db_),
                   "); the journal keeps the writes");
    }
  }
  sqlite3_close_v2(db_);
}

// Stops at the first failure and leaves that slot null. Callers either give the store up or, as
// Reopen does, keep it and let its writes queue. The persistent flag tells SQLite that the
// statements will be kept and reused for long.
bool PreferencesStore::PrepareStatements() {
  for (int i = 0; i < kStatementCount; ++i) {
    if (sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i], nullptr) != SQLITE_OK) {
      return false;
    }
  }
  return true;
}

// Gives the checkpointer a connection of its own, opened without SQLite's mutex, so it must not be
// shared between threads running at once. Without a checkpointer the store still works, only with
// slower commits now and then.
void PreferencesStore::StartCheckpointer(const PreferencesOptions& options) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(raw, kCheckpointBusyMs);
    rc = sqlite3_exec(raw, kCheckpointPragmas, nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) {
    // A first read attaches the connection to the journal, which a checkpoint needs.
    rc = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    Log::Warning("Preferences: no background checkpoint for ", path_, " (", storage::ErrorText(raw, rc),
                 "); writes fold the journal back themselves");
    sqlite3_close_v2(raw);
    // Turns SQLite's own checkpointing on for the writer: a commit that leaves 1000 or more pages
    // in the journal, about 4 MB at 4 KiB each, then folds it back itself.
    sqlite3_exec(db_, "PRAGMA wal_autocheckpoint = 1000", nullptr, nullptr, nullptr);
    return;
  }
  checkpointer_ = std::make_unique<Checkpointer>(raw, options.checkpointEveryWrites,
                                                 std::chrono::milliseconds(options.checkpointIntervalMs));
  // From here on, the writer's busy handler can tell the checkpointer's lock from another
  // process's.
  patience_.ownHolder = &checkpointer_->Restarting();
}

// --- Problems --------------------------------------------------------------------------------

void PreferencesStore::SetProblem(std::string text) {
  // An unchanged text does not reach the listener again. An empty text means the problem is over.
  // problem_ is set before the call, so a listener that asks for the problem gets the new one.
  if (text == problem_) return;
  problem_ = std::move(text);
  if (onProblem) onProblem(problem_);
}

// Called once the failed write is already in pending_. Every failure is counted, but a problem
// still standing, even one set on opening, keeps the log quiet.
void PreferencesStore::CannotSave(std::string_view op, std::string_view key, int rc) {
  ++failedCalls_;
  lastFailure_ = rc;
  if (!problem_.empty()) return;  // one line per run of failures: a full disk must not print every frame
  std::string subject(op);
  if (op != "DeleteAll") subject += "(\"" + std::string(key) + "\")";
  Log::Error("Preferences: ", subject, " cannot be written to ", InMemory() ? std::string("the store in memory") : path_,
             " (", db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc),
             "); progress is kept in memory and written as soon as the file takes it");
  SetProblem(TellCannotSave(rc));
}

// Lookup clears readsQuiet_ at the next read that works, so a later run of failures is logged
// again.
void PreferencesStore::ReadFailed(std::string_view op, std::string_view key, int rc) {
  ++failedCalls_;
  if (readsQuiet_) return;
  readsQuiet_ = true;
  Log::Error("Preferences: ", op, "(\"", key, "\") failed in ", InMemory() ? std::string("the store in memory") : path_,
             " (", db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc), "); further reads that fail stay quiet until one succeeds");
}

// The insertion fails for a key already warned about, so a game reading it every frame logs one
// line. WrongType shares the set: a key gets one warning from the two together.
void PreferencesStore::BadValue(std::string_view key, std::string_view type, int storage) {
  if (!warnedKeys_.emplace(key).second) return;
  Log::Warning("Preferences: key \"", key, "\" in ", path_, " has type '", type, "' but holds ", StorageName(storage),
               " that does not fit; reads give the default");
}

void PreferencesStore::WrongType(std::string_view key, std::string_view stored, std::string_view asked) {
  if (!warnedKeys_.emplace(key).second) return;
  Log::Warning("Preferences: key \"", key, "\" in ", InMemory() ? std::string("the store in memory") : path_,
               " is stored as ", stored, " but read as ", asked, "; reads give the default");
}

// --- Writing ---------------------------------------------------------------------------------

int PreferencesStore::Step(std::string_view key, const Pending& value) {
  // Writes or deletes one row. Outside a transaction the step commits by itself; inside Flush it
  // joins the open one. `key` and `value` are only borrowed, and Use drops the bindings before
  // they can go away.
  const bool del = value.kind == Kind::Deleted;
  Use use(*this, del ? kDelete : kUpsert);
  // The statement could not be prepared. Reporting this as a failure makes Write queue the value.
  if (!use.stmt) return SQLITE_MISUSE;
  int rc = BindText(use.stmt, 1, key);
  if (rc != SQLITE_OK) return rc;
  switch (value.kind) {
    case Kind::Int:
      sqlite3_bind_text(use.stmt, 2, "int", -1, SQLITE_STATIC);
      sqlite3_bind_int64(use.stmt, 3, value.i);
      break;
    case Kind::Float:
      sqlite3_bind_text(use.stmt, 2, "float", -1, SQLITE_STATIC);
      if (std::isnan(value.f)) BindText(use.stmt, 3, kNaNText);
      else sqlite3_bind_double(use.stmt, 3, double(value.f));  // exact: a float widens without rounding
      break;
    case Kind::String:
      sqlite3_bind_text(use.stmt, 2, "string", -1, SQLITE_STATIC);
      BindText(use.stmt, 3, value.s);
      break;
    case Kind::Deleted:
      break;
  }
  // These statements return no rows, so success is SQLITE_DONE; it is turned into SQLITE_OK to let
  // callers test one code.
  rc = sqlite3_step(use.stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A flush of a DeleteAll and three values adds 4 to writes_, yet notifies the checkpointer once,
// as it was one commit. The journal warning is given once per store.
void PreferencesStore::NoteWritten(std::uint64_t count, std::string_view key) {
  writes_ += count;
  if (!checkpointer_) return;
  checkpointer_->NoteWrite();
  if (!warnedNoPause_ && checkpointer_->JournalPages() >= kJournalWarnPages) {
    warnedNoPause_ = true;
    Log::Warning("Preferences: writes to ", path_, " come without a pause (last: \"", key, "\"), so its journal has grown to ",
                 checkpointer_->JournalPages(), " pages; it is folded back once they pause");
  }
}

// Commits directly when nothing waits and the file is writable. Otherwise the value joins the
// queue, replacing an older one of the same key, and the whole queue is tried at once: nextRetry_
// holds back reads, not writes.
void PreferencesStore::Write(std::string_view key, Pending value, std::string_view op) {
  if (!pending_.Empty() || readOnly_) {
    // Behind what already waits, so the file never sees a newer value overtaken by an older one.
    pending_.Put(key, std::move(value));
    if (Writable()) Flush(/*patient=*/false);
    return;
  }
  int rc = Step(key, value);
  if (rc == SQLITE_OK) {
    NoteWritten(1, key);
    return;
  }
  // Queued, and the retry time set, before CannotSave: that may call the listener, and a
  // preference read from there must find the new value.
  pending_.Put(key, std::move(value));
  nextRetry_ = std::chrono::steady_clock::now() + retryInterval_;
  CannotSave(op, key, rc);
}

// Writes the whole queue or nothing, and keeps it on failure. The pending DeleteAll runs first
// because the queued values are newer: after "lives" is set, all is deleted and "level" is set,
// the file ends with "level" alone. An empty queue counts as success.
bool PreferencesStore::Flush(bool patient) {
  if (pending_.Empty()) return true;
  if (readOnly_ || !statements_[kUpsert]) return false;
  nextRetry_ = std::chrono::steady_clock::now() + retryInterval_;
  patience_.wait = patient ? kWriterPatience : kRetryPatience;
  // IMMEDIATE takes the write lock now, so waiting for another writer happens here, before a
  // single row has changed.
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && pending_.DeletesAll()) {
    Use use(*this, kDeleteAll);
    rc = sqlite3_step(use.stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
  }
  std::string_view last;
  for (const auto& [key, value] : pending_.Values()) {
    if (rc != SQLITE_OK) break;
    rc = Step(key, value);
    last = key;
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  // Direct writes use the same busy handler and count on the longer wait.
  patience_.wait = kWriterPatience;
  if (rc != SQLITE_OK) {
    // Has nothing to undo when BEGIN itself failed or SQLite already rolled back; its own error is
    // ignored, and rc keeps the real cause.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    ++failedCalls_;
    lastFailure_ = rc;
    return false;
  }
  const std::size_t caught = pending_.Size();
  // `last` views a key inside pending_, so it is copied before Clear frees it.
  const std::string lastKey(last);
  pending_.Clear();
  NoteWritten(caught, lastKey);
  if (!problem_.empty()) {
    Log::Info("Preferences: progress is saved again in ", InMemory() ? std::string("the store in memory") : path_, " (",
              caught, " values caught up)");
    SetProblem({});
  }
  return true;
}

// Lets a game that only reads catch up too, at most once per retry interval. Readers call this
// before they make a Use: it may reopen the file, which finalizes the cached statements.
void PreferencesStore::RetryFromRead() {
  if (pending_.Empty() || std::chrono::steady_clock::now() < nextRetry_) return;
  if (Writable()) Flush(/*patient=*/false);
}

// More than a question: for a store with reopen_ set it may replace db_ and every statement. The
// next attempt is timed before this one starts, so failures are spaced out as well.
bool PreferencesStore::Writable() {
  if (!readOnly_) return true;
  if (!reopen_) return false;
  const auto now = std::chrono::steady_clock::now();
  if (now < nextReopen_) return false;
  nextReopen_ = now + retryInterval_;
  return Reopen();
}

// The new connection is opened before the old one is given up, so a failed attempt leaves the
// store reading as before. The statements belong to the old connection and are finalized before it
// closes.
bool PreferencesStore::Reopen() {
  Attempt a = storage::OpenChecked(path_, &kRetryOpenPatience);
  if (a.verdict != Verdict::Ok) return false;
  for (sqlite3_stmt*& stmt : statements_) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = a.db.release();
  // Replaces the static patience of the opening with the store's own, which Flush adjusts and
  // StartCheckpointer extends.
  sqlite3_busy_handler(db_, storage::BusyHandler, &patience_);
  readOnly_ = reopen_ = false;
  if (!PrepareStatements()) {
    Log::Error("Preferences: cannot prepare statements on ", path_, " (", sqlite3_errmsg(db_), ")");
    return true;  // the writes keep waiting, and fail again with this line's reason
  }
  StartJournalOver(db_);
  StartCheckpointer(options_);
  Log::Info("Preferences: ", path_, " can be written again");
  // With values still waiting the problem stands; the Flush that follows clears it once they are
  // committed.
  if (pending_.Empty()) SetProblem({});
  return true;
}

void PreferencesStore::SetInt(std::string_view key, int value) {
  Write(key, {.kind = Kind::Int, .i = value}, "SetInt");
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
  Write(key, {.kind = Kind::Float, .f = value}, "SetFloat");
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
  Write(key, {.kind = Kind::String, .s = std::string(value)}, "SetString");
}

// A deletion that has to wait is queued like a value, so reads take the key as absent although its
// row is still in the file.
void PreferencesStore::DeleteKey(std::string_view key) { Write(key, {.kind = Kind::Deleted}, "DeleteKey"); }

void PreferencesStore::DeleteAll() {
  if (pending_.Empty() && !readOnly_) {
    Use use(*this, kDeleteAll);
    int rc = use.stmt ? sqlite3_step(use.stmt) : SQLITE_MISUSE;
    if (rc == SQLITE_DONE) {
      NoteWritten(1, {});
      return;
    }
    pending_.DeleteAll();
    nextRetry_ = std::chrono::steady_clock::now() + retryInterval_;
    CannotSave("DeleteAll", {}, rc);
    return;
  }
  // Drops the values waiting so far, as the deletion is newer than they are; later ones queue
  // behind it.
  pending_.DeleteAll();
  if (Writable()) Flush(/*patient=*/false);
}

// --- Reading ---------------------------------------------------------------------------------

const PreferencesStore::Pending* PreferencesStore::Waiting(std::string_view key, bool& hidden) const {
  // Three outcomes: a pointer is the newest value or a deletion; null with `hidden` set means a
  // waiting DeleteAll covers the key; null without it means the file decides.
  const Pending* p = pending_.Find(key);
  hidden = !p && pending_.DeletesAll();
  return p;
}

bool PreferencesStore::Bind(Use& use, std::string_view key, std::string_view op) {
  int rc = use.stmt ? BindText(use.stmt, 1, key) : SQLITE_MISUSE;
  if (rc != SQLITE_OK) {
    ReadFailed(op, key, rc);
    return false;
  }
  return true;
}

// False means either no such row or a failure, which is logged; callers give the default for both.
// After true, the statement stands on the row until its Use ends.
bool PreferencesStore::Lookup(Use& use, std::string_view key, std::string_view op) {
  if (!Bind(use, key, op)) return false;
  int rc = sqlite3_step(use.stmt);
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
    readsQuiet_ = false;
    return rc == SQLITE_ROW;
  }
  ReadFailed(op, key, rc);
  return false;
}

// The other getters follow the same path: retry, look among the waiting writes, then ask the file.
// A value of another type is not converted; it gives the default and a warning.
int PreferencesStore::GetInt(std::string_view key, int defaultValue) {
  RetryFromRead();
  bool hidden = false;
  if (const Pending* p = Waiting(key, hidden)) {
    if (p->kind == Kind::Int) return int(p->i);
    if (p->kind != Kind::Deleted) WrongType(key, KindName(p->kind), "int");
    return defaultValue;
  }
  if (hidden) return defaultValue;
  Use use(*this, kGet);
  if (!Lookup(use, key, "GetInt")) return defaultValue;
  if (std::string_view type = ColumnText(use.stmt, 0); type != "int") {
    WrongType(key, type, "int");
    return defaultValue;
  }
  // Asked before the value is read, because SQLite leaves the reported type undefined after a
  // conversion.
  int storage = sqlite3_column_type(use.stmt, 1);
  sqlite3_int64 v = sqlite3_column_int64(use.stmt, 1);
  // The row can hold 64 bits. 2147483648, one more than INT_MAX, gives the default instead of
  // wrapping to a negative number.
  if (storage != SQLITE_INTEGER || v < INT_MIN || v > INT_MAX) {
    BadValue(key, "int", storage);
    return defaultValue;
  }
  return int(v);
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) {
  RetryFromRead();
  bool hidden = false;
  if (const Pending* p = Waiting(key, hidden)) {
    if (p->kind == Kind::Float) return p->f;
    if (p->kind != Kind::Deleted) WrongType(key, KindName(p->kind), "float");
    return defaultValue;
  }
  if (hidden) return defaultValue;
  Use use(*this, kGet);
  if (!Lookup(use, key, "GetFloat")) return defaultValue;
  if (std::string_view type = ColumnText(use.stmt, 0); type != "float") {
    WrongType(key, type, "float");
    return defaultValue;
  }
  int storage = sqlite3_column_type(use.stmt, 1);
  // A whole number stored as an integer is accepted too: 3 reads as 3.0f.
  if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) return float(sqlite3_column_double(use.stmt, 1));
  // The text that Step stores in place of a NaN.
  if (storage == SQLITE_TEXT && ColumnText(use.stmt, 1) == kNaNText) return std::numeric_limits<float>::quiet_NaN();
  BadValue(key, "float", storage);
  return defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) {
  RetryFromRead();
  bool hidden = false;
  if (const Pending* p = Waiting(key, hidden)) {
    if (p->kind == Kind::String) return p->s;
    if (p->kind != Kind::Deleted) WrongType(key, KindName(p->kind), "string");
    return std::string(defaultValue);
  }
  if (hidden) return std::string(defaultValue);
  Use use(*this, kGet);
  if (!Lookup(use, key, "GetString")) return std::string(defaultValue);
  if (std::string_view type = ColumnText(use.stmt, 0); type != "string") {
    WrongType(key, type, "string");
    return std::string(defaultValue);
  }
  int storage = sqlite3_column_type(use.stmt, 1);
  if (storage != SQLITE_TEXT) {
    BadValue(key, "string", storage);
    return std::string(defaultValue);
  }
  // Copied while `use` is alive, since its reset invalidates the view.
  return std::string(ColumnText(use.stmt, 1));
}

// Looks only for the row, so a key whose value does not fit its type still counts as present.
bool PreferencesStore::HasKey(std::string_view key) {
  RetryFromRead();
  bool hidden = false;
  if (const Pending* p = Waiting(key, hidden)) return p->kind != Kind::Deleted;
  if (hidden) return false;
  Use use(*this, kHas);
  return Lookup(use, key, "HasKey");
}

std::vector<PreferenceEntry> PreferencesStore::Entries() {
  RetryFromRead();
  std::map<std::string, std::string> types;  // key -> type, the file's rows under the waiting writes
  sqlite3_stmt* stmt = nullptr;
  if (db_ && !pending_.DeletesAll() && sqlite3_prepare_v2(db_, "SELECT key, type FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) types[std::string(ColumnText(stmt, 0))] = std::string(ColumnText(stmt, 1));
    if (rc != SQLITE_DONE) ReadFailed("Entries", "", rc);
  }
  sqlite3_finalize(stmt);
  // The queue is newer than the file, so its deletions remove rows and its values override the
  // types read above.
  for (const auto& [key, value] : pending_.Values()) {
    if (value.kind == Kind::Deleted) types.erase(key);
    else types[key] = std::string(KindName(value.kind));
  }
  std::vector<PreferenceEntry> out;
  // The getters may flush the queue or reopen the file, so this loop runs over the copied `types`,
  // after the walk over pending_ and after `stmt` is finalized. The map's order makes the entries
  // sorted by key. A type other than int or float is listed as String.
  for (const auto& [key, type] : types) {
    PreferenceEntry e{.key = key};
    if (type == "int") e.type = PreferenceEntry::Type::Int, e.i = GetInt(key, 0);
    else if (type == "float") e.type = PreferenceEntry::Type::Float, e.f = GetFloat(key, 0.0f);
    else e.type = PreferenceEntry::Type::String, e.s = GetString(key, "");
    out.push_back(std::move(e));
  }
  return out;
}

// Direct writes are already committed, so only waiting ones are tried, whatever nextRetry_ says.
// What still fails stays queued, and a read-only save is not reopened from here.
void PreferencesStore::Save() {
  Flush(/*patient=*/false);
  if (checkpointer_) checkpointer_->Request();
}

// Only reports, without retrying anything. `unsaved` counts a waiting DeleteAll as one, and
// without a checkpointer its figures keep their defaults.
PreferencesStats PreferencesStore::Stats() const {
  PreferencesStats s;
  s.inMemory = InMemory();
  s.readOnly = readOnly_;
  s.unsaved = pending_.Size();
  s.writes = writes_;
  s.failedCalls = failedCalls_;
  if (checkpointer_) {
    s.checkpoints = checkpointer_->Checkpoints();
    s.checkpointErrors = checkpointer_->Errors();
    s.journalRestarts = checkpointer_->Restarts();
    s.longestCheckpointMs = checkpointer_->LongestMs();
  }
  return s;
}

}  // namespace eng
