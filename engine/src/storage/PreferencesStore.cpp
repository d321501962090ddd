#include "storage/PreferencesStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <climits>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

#include "eng/core/Log.h"
#include "storage/Checkpointer.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

// The writer waits this long for a lock held by someone else: another process writing the
// save, or the checkpointer starting the journal over (well under a millisecond).
constexpr auto kWriterPatience = std::chrono::milliseconds(250);
constexpr auto kWriterRetry = std::chrono::microseconds(50);
constexpr int kCheckpointBusyMs = 5;
// No journal_size_limit: cutting a large journal back happens inside a commit, under the
// writer's lock, and would stall the game's next write; Close empties it instead.
constexpr const char* kCheckpointPragmas = "PRAGMA synchronous = NORMAL";
// A journal this long (256 MiB of 4 KiB pages) means the game writes without ever pausing.
constexpr std::int64_t kJournalWarnPages = 65536;

/// SQLite's own busy timeout sleeps a whole millisecond at first; the locks the writer meets
/// are held for far less, so it retries in short steps.
int WriterBusy(void*, int attempts) {
  thread_local std::chrono::steady_clock::time_point waitingSince;
  auto now = std::chrono::steady_clock::now();
  if (attempts == 0) waitingSince = now;
  if (now - waitingSince >= kWriterPatience) return 0;
  std::this_thread::sleep_for(kWriterRetry);
  return 1;
}

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), "
    "value NOT NULL)";

constexpr const char* kStatementSql[] = {
    "SELECT type, value FROM prefs WHERE key = ?1",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
};

// SQLite has no NaN: binding one stores NULL, which the table refuses.
constexpr std::string_view kNaNText = "NaN";

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

enum class Verdict {
  Ok,
  Bad,          // the file itself is unusable: move it aside
  Unavailable,  // the file may be fine (locked, disk full, folder not writable): leave it alone
};

struct Attempt {
  Db db;
  Verdict verdict = Verdict::Ok;
  std::string why;
};

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

Verdict Classify(int rc, const std::string& path, bool existed) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return Verdict::Bad;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_READONLY:
      // Only the file's own permissions make it unusable; a read-only folder does not.
      return existed && ::access(path.c_str(), R_OK | W_OK) != 0 ? Verdict::Bad : Verdict::Unavailable;
    default:
      return Verdict::Unavailable;
  }
}

Attempt Fail(Attempt& a, Verdict verdict, std::string why) {
  a.db.reset();
  a.verdict = verdict;
  a.why = std::move(why);
  return std::move(a);
}

std::string ErrorText(sqlite3* db, int rc) {
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

/// SQLite's reports may span lines; a log line may not.
std::string OneLine(std::string text) {
  for (size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, "; ");
  return text;
}

/// Runs `sql` and returns the first column of each row (empty when it has none).
int QueryColumn(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

/// Sets `problem` to what is wrong with the schema (left empty when it is ours) and `empty`
/// when the file has no tables yet. Returns an SQLite result code.
int CheckSchema(sqlite3* db, bool& empty, std::string& problem) {
  std::vector<std::string> tables;
  int rc = QueryColumn(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                       tables);
  if (rc != SQLITE_OK) return rc;
  empty = tables.empty();
  if (empty) return SQLITE_OK;
  bool hasPrefs = false;
  std::string list;
  for (const std::string& t : tables) {
    hasPrefs = hasPrefs || t == "prefs";
    list += (list.empty() ? "" : ", ") + t;
  }
  if (!hasPrefs) {
    problem = "wrong schema: no prefs table, it holds " + list;
    return SQLITE_OK;
  }

  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", -1, &stmt, nullptr);
  struct Column {
    std::string name, type;
    bool notNull;
    int pk;
  };
  std::vector<Column> columns;
  while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    auto text = [&](int i) {
      const unsigned char* t = sqlite3_column_text(stmt, i);
      return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    columns.push_back({text(0), text(1), sqlite3_column_int(stmt, 2) != 0, sqlite3_column_int(stmt, 3)});
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return rc;

  auto isText = [](const std::string& t) { return sqlite3_stricmp(t.c_str(), "TEXT") == 0; };
  bool ours = columns.size() == 3 && columns[0].name == "key" && isText(columns[0].type) && columns[0].pk == 1 &&
              columns[1].name == "type" && isText(columns[1].type) && columns[1].notNull && columns[1].pk == 0 &&
              columns[2].name == "value" && columns[2].notNull && columns[2].pk == 0;
  if (!ours) {
    std::string shape;
    for (const Column& c : columns) shape += (shape.empty() ? "" : ", ") + c.name + (c.type.empty() ? "" : " " + c.type);
    problem = "wrong schema: prefs(" + shape + ")";
  }
  return SQLITE_OK;
}

/// Opens `path` for writing and makes sure it is a sound database of ours (creating the table
/// in a new file), in WAL mode with the journal left to the checkpointer.
Attempt OpenChecked(const std::string& path) {
  Attempt a;
  bool existed = Exists(path);
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  a.db.reset(raw);
  if (rc != SQLITE_OK) return Fail(a, Classify(rc, path, existed), ErrorText(raw, rc));
  sqlite3* db = a.db.get();
  // Until the file is known to be ours, closing must not fold a journal into it or delete the
  // journal: a bad file is moved aside exactly as it was found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_handler(db, WriterBusy, nullptr);
  if (sqlite3_db_readonly(db, "main") == 1) return Fail(a, Classify(SQLITE_READONLY, path, existed), "the file is read-only");

  // The first statement reads the header, so a file that is not a database fails right here.
  std::vector<std::string> check;
  rc = QueryColumn(db, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return Fail(a, Classify(rc, path, existed), ErrorText(db, rc));
  if (check.empty() || check.front() != "ok") {
    return Fail(a, Verdict::Bad, "quick_check failed: " + (check.empty() ? std::string("no answer") : OneLine(check.front())));
  }

  bool empty = false;
  std::string problem;
  rc = CheckSchema(db, empty, problem);
  if (rc != SQLITE_OK) return Fail(a, Classify(rc, path, existed), ErrorText(db, rc));
  if (!problem.empty()) return Fail(a, Verdict::Bad, problem);
  if (empty && (rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return Fail(a, Classify(rc, path, existed), ErrorText(db, rc));
  }

  std::vector<std::string> mode;
  rc = QueryColumn(db, "PRAGMA journal_mode = WAL", mode);
  if (rc != SQLITE_OK) return Fail(a, Classify(rc, path, existed), ErrorText(db, rc));
  if (mode.empty() || mode.front() != "wal") {
    Log::Warning("Preferences: ", path, " stays in journal mode ", mode.empty() ? "?" : mode.front(),
                 " (WAL refused); writes are slower but still durable");
  }
  // The checkpointer folds the journal back, never a write. The type CHECK stays in the file
  // for people editing it by hand; this connection binds only the three allowed names, and
  // evaluating the IN list builds a temporary index (a 170 KB allocation) on every write.
  rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0; PRAGMA ignore_check_constraints = ON",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Fail(a, Classify(rc, path, existed), ErrorText(db, rc));
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return a;
}

/// Renames `path` and its journal files to "<path>.corrupt-<unix time>[...]". Returns the new
/// name of the database, or empty (with `why`) when it could not be moved.
std::string MoveAside(const std::string& path, std::string& why) {
  const std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string aside = base;
  for (int n = 2; Exists(aside) || Exists(aside + "-wal"); ++n) aside = base + "." + std::to_string(n);
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    why = ec.message();
    return {};
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::string from = path + suffix;
    if (!Exists(from)) continue;
    fs::rename(from, aside + suffix, ec);
    // A journal left behind would be replayed into the fresh file.
    if (ec && !fs::remove(from, ec)) {
      why = "cannot move or remove " + from + ": " + ec.message();
      return {};
    }
  }
  return aside;
}

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // An empty view may carry a null pointer, which SQLite would bind as NULL.
  return sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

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

}  // namespace

/// One use of a cached statement: resets it (and drops the borrowed bindings) on the way out,
/// so that no read transaction outlives the call and the checkpointer can finish.
class PreferencesStore::Use {
 public:
  Use(PreferencesStore& store, Statement which) : stmt(store.statements_[which]) {}
  ~Use() {
    if (!stmt) return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  sqlite3_stmt* stmt;
};

PreferencesStore::PreferencesStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

std::unique_ptr<PreferencesStore> PreferencesStore::OpenFile(const std::string& path, const PreferencesOptions& options) {
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);  // a failure shows up as the open's error

  const char* kInMemory = "; using a store in memory, nothing is saved this run";
  Attempt first = OpenChecked(path);
  const std::string badWhy = first.why;
  std::string aside;
  if (first.verdict == Verdict::Unavailable) {
    Log::Error("Preferences: cannot open ", path, " (", first.why, ")", kInMemory);
    return OpenMemory();
  }
  if (first.verdict == Verdict::Bad) {
    std::string why;
    aside = MoveAside(path, why);
    if (aside.empty()) {
      Log::Error("Preferences: ", path, " is unusable (", first.why, ") and cannot be moved aside (", why, ")", kInMemory);
      return OpenMemory();
    }
    first = OpenChecked(path);
    if (first.verdict != Verdict::Ok) {
      Log::Error("Preferences: ", path, " was unusable and is now ", aside, ", but a fresh file cannot be made (",
                 first.why, ")", kInMemory);
      return OpenMemory();
    }
  }

  // Start the journal afresh now, so that its header sync is paid at start-up, not by a write.
  sqlite3_wal_checkpoint_v2(first.db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  StartJournalOver(first.db.get());

  std::unique_ptr<PreferencesStore> store(new PreferencesStore(first.db.release(), path));
  if (!store->PrepareStatements()) {
    Log::Error("Preferences: cannot prepare statements on ", path, " (", sqlite3_errmsg(store->db_), ")", kInMemory);
    return OpenMemory();
  }
  if (!aside.empty()) {
    Log::Warning("Preferences: ", path, " was unusable (", badWhy, "); moved it to ", aside,
                 " and started with empty preferences");
  }
  store->StartCheckpointer(options);
  return store;
}

std::unique_ptr<PreferencesStore> PreferencesStore::OpenMemory() {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr);
  std::unique_ptr<PreferencesStore> store(new PreferencesStore(raw, {}));
  if (rc != SQLITE_OK || !store->PrepareStatements()) {
    // Every call now falls back to its default; the first one logs why.
    Log::Error("Preferences: cannot make a store in memory (", ErrorText(raw, rc), ")");
  }
  return store;
}

PreferencesStore::~PreferencesStore() {
  if (checkpointer_) {
    checkpointer_->Stop();
    if (checkpointer_->Errors() > 0) {
      Log::Warning("Preferences: ", checkpointer_->Errors(), " background checkpoints of ", path_,
                   " failed (last: ", checkpointer_->LastError(), "); the journal is folded back now");
    }
    checkpointer_.reset();
  }
  for (sqlite3_stmt*& stmt : statements_) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
  if (db_ && !InMemory()) {
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy means another process has the file open; its last close folds the rest.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
      Log::Warning("Preferences: final checkpoint of ", path_, " failed (", sqlite3_errmsg(db_),
                   "); the journal keeps the writes");
    }
  }
  sqlite3_close_v2(db_);
}

bool PreferencesStore::PrepareStatements() {
  for (int i = 0; i < kStatementCount; ++i) {
    if (sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i], nullptr) != SQLITE_OK) {
      return false;
    }
  }
  return true;
}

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
    Log::Warning("Preferences: no background checkpoint for ", path_, " (", ErrorText(raw, rc),
                 "); writes fold the journal back themselves");
    sqlite3_close_v2(raw);
    sqlite3_exec(db_, "PRAGMA wal_autocheckpoint = 1000", nullptr, nullptr, nullptr);
    return;
  }
  checkpointer_ = std::make_unique<Checkpointer>(raw, options.checkpointEveryWrites,
                                                 std::chrono::milliseconds(options.checkpointIntervalMs));
}

void PreferencesStore::Failed(bool write, std::string_view op, std::string_view key, int rc) {
  ++failedCalls_;
  bool& quiet = write ? writesQuiet_ : readsQuiet_;
  if (quiet) return;
  quiet = true;
  std::string subject(op);
  if (op != "DeleteAll") subject += "(\"" + std::string(key) + "\")";
  Log::Error("Preferences: ", subject, " failed in ", InMemory() ? std::string("the store in memory") : path_, " (",
             db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc), "); further ", write ? "writes" : "reads",
             " that fail stay quiet until one succeeds");
}

void PreferencesStore::BadValue(std::string_view key, std::string_view type, int storage) {
  if (!warnedKeys_.emplace(key).second) return;
  Log::Warning("Preferences: key \"", key, "\" in ", path_, " has type '", type, "' but holds ", StorageName(storage),
               " that does not fit; reads give the default");
}

bool PreferencesStore::Bind(Use& use, std::string_view key, bool write, std::string_view op) {
  if (!use.stmt) {
    Failed(write, op, key, SQLITE_MISUSE);
    return false;
  }
  int rc = BindText(use.stmt, 1, key);
  if (rc != SQLITE_OK) {
    Failed(write, op, key, rc);
    return false;
  }
  return true;
}

bool PreferencesStore::Lookup(Use& use, std::string_view key, std::string_view op) {
  if (!Bind(use, key, false, op)) return false;
  int rc = sqlite3_step(use.stmt);
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
    Succeeded(false);
    return rc == SQLITE_ROW;
  }
  Failed(false, op, key, rc);
  return false;
}

void PreferencesStore::Commit(Use& use, std::string_view key, std::string_view op) {
  int rc = sqlite3_step(use.stmt);
  if (rc != SQLITE_DONE) {
    Failed(true, op, key, rc);
    return;
  }
  Succeeded(true);
  ++writes_;
  if (!checkpointer_) return;
  checkpointer_->NoteWrite();
  if (!warnedNoPause_ && checkpointer_->JournalPages() >= kJournalWarnPages) {
    warnedNoPause_ = true;
    Log::Warning("Preferences: writes to ", path_, " come without a pause (last: \"", key, "\"), so its journal has grown to ",
                 checkpointer_->JournalPages(), " pages; it is folded back once they pause");
  }
}

void PreferencesStore::SetInt(std::string_view key, int value) {
  Use use(*this, kUpsert);
  if (!Bind(use, key, true, "SetInt")) return;
  sqlite3_bind_text(use.stmt, 2, "int", -1, SQLITE_STATIC);
  sqlite3_bind_int64(use.stmt, 3, value);
  Commit(use, key, "SetInt");
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
  Use use(*this, kUpsert);
  if (!Bind(use, key, true, "SetFloat")) return;
  sqlite3_bind_text(use.stmt, 2, "float", -1, SQLITE_STATIC);
  if (std::isnan(value)) BindText(use.stmt, 3, kNaNText);
  else sqlite3_bind_double(use.stmt, 3, double(value));  // exact: a float widens without rounding
  Commit(use, key, "SetFloat");
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
  Use use(*this, kUpsert);
  if (!Bind(use, key, true, "SetString")) return;
  sqlite3_bind_text(use.stmt, 2, "string", -1, SQLITE_STATIC);
  BindText(use.stmt, 3, value);
  Commit(use, key, "SetString");
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) {
  Use use(*this, kGet);
  if (!Lookup(use, key, "GetInt") || ColumnText(use.stmt, 0) != "int") return defaultValue;
  int storage = sqlite3_column_type(use.stmt, 1);
  sqlite3_int64 v = sqlite3_column_int64(use.stmt, 1);
  if (storage != SQLITE_INTEGER || v < INT_MIN || v > INT_MAX) {
    BadValue(key, "int", storage);
    return defaultValue;
  }
  return int(v);
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) {
  Use use(*this, kGet);
  if (!Lookup(use, key, "GetFloat") || ColumnText(use.stmt, 0) != "float") return defaultValue;
  int storage = sqlite3_column_type(use.stmt, 1);
  if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) return float(sqlite3_column_double(use.stmt, 1));
  if (storage == SQLITE_TEXT && ColumnText(use.stmt, 1) == kNaNText) return std::numeric_limits<float>::quiet_NaN();
  BadValue(key, "float", storage);
  return defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) {
  Use use(*this, kGet);
  if (!Lookup(use, key, "GetString") || ColumnText(use.stmt, 0) != "string") return std::string(defaultValue);
  int storage = sqlite3_column_type(use.stmt, 1);
  if (storage != SQLITE_TEXT) {
    BadValue(key, "string", storage);
    return std::string(defaultValue);
  }
  return std::string(ColumnText(use.stmt, 1));
}

bool PreferencesStore::HasKey(std::string_view key) {
  Use use(*this, kHas);
  return Lookup(use, key, "HasKey");
}

void PreferencesStore::DeleteKey(std::string_view key) {
  Use use(*this, kDelete);
  if (!Bind(use, key, true, "DeleteKey")) return;
  Commit(use, key, "DeleteKey");
}

void PreferencesStore::DeleteAll() {
  Use use(*this, kDeleteAll);
  if (!use.stmt) {
    Failed(true, "DeleteAll", {}, SQLITE_MISUSE);
    return;
  }
  Commit(use, {}, "DeleteAll");
}

void PreferencesStore::Save() {
  if (checkpointer_) checkpointer_->Request();
}

PreferencesStats PreferencesStore::Stats() const {
  PreferencesStats s;
  s.inMemory = InMemory();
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
