#include "storage/OpenRules.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "eng/core/Log.h"

namespace eng::storage {

namespace {

namespace fs = std::filesystem;

constexpr auto kBusyStep = std::chrono::microseconds(50);
// Even the store's own checkpointer is not waited for longer than this.
constexpr auto kOwnHolderPatience = std::chrono::seconds(5);

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::string Folder(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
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
      if (!existed) return Verdict::Unavailable;
      // A file nobody may read is unusable; one that may only be read is played from.
      if (::access(path.c_str(), R_OK) != 0) return Verdict::Bad;
      if (::access(path.c_str(), W_OK) != 0 || ::access(Folder(path).c_str(), W_OK) != 0) return Verdict::ReadOnly;
      return Verdict::Unavailable;
    default:
      return Verdict::Unavailable;
  }
}

Attempt Fail(Attempt& a, Verdict verdict, std::string why, int rc = SQLITE_ERROR) {
  a.db.reset();
  a.verdict = verdict;
  a.why = std::move(why);
  a.rc = rc;
  return std::move(a);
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

/// quick_check, where a row that breaks the type rule is the row's problem, not the file's
/// (RepairRows deals with it). Sets `problem` to the first other finding.
int QuickCheck(sqlite3* db, std::string& problem) {
  std::vector<std::string> check;
  int rc = QueryColumn(db, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return rc;
  if (check.empty()) {
    problem = "quick_check failed: no answer";
    return SQLITE_OK;
  }
  for (const std::string& line : check) {
    if (line == "ok" || line.rfind("CHECK constraint failed in prefs", 0) == 0) continue;
    problem = "quick_check failed: " + OneLine(line);
    break;
  }
  return SQLITE_OK;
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

/// The type a row of unknown type is repaired to, or empty when it is dropped: a spelling of
/// one of ours whose value has the matching storage.
std::string RepairedType(std::string type, int storage) {
  for (char& c : type) c = char(std::tolower(static_cast<unsigned char>(c)));
  if ((type == "int" || type == "integer" || type == "bool" || type == "boolean") && storage == SQLITE_INTEGER) return "int";
  if ((type == "float" || type == "real" || type == "double") && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER))
    return "float";
  if ((type == "string" || type == "text") && storage == SQLITE_TEXT) return "string";
  return {};
}

/// A row whose type is not one of ours (a hand edit, another tool) is repaired or dropped on
/// its own, with one warning naming its key; the rest of the save is untouched.
int RepairRows(sqlite3* db, const std::string& path) {
  struct Row {
    std::string key, type;
    int storage;
  };
  std::vector<Row> rows;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs WHERE type NOT IN ('int', 'float', 'string')", -1,
                              &stmt, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(stmt, 0);
    const unsigned char* t = sqlite3_column_text(stmt, 1);
    rows.push_back({k ? reinterpret_cast<const char*>(k) : "", t ? reinterpret_cast<const char*>(t) : "",
                    sqlite3_column_type(stmt, 2)});
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return rc;
  if (rows.empty()) return SQLITE_OK;

  rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (const Row& row : rows) {
    if (rc != SQLITE_OK) break;
    const std::string to = RepairedType(row.type, row.storage);
    const char* sql = to.empty() ? "DELETE FROM prefs WHERE key = ?1" : "UPDATE prefs SET type = ?2 WHERE key = ?1";
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, row.key.c_str(), int(row.key.size()), SQLITE_TRANSIENT);
      if (!to.empty()) sqlite3_bind_text(stmt, 2, to.c_str(), -1, SQLITE_TRANSIENT);
      rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) break;
    if (to.empty())
      Log::Warning("Preferences: key \"", row.key, "\" in ", path, " has the unknown type '", row.type, "'; dropped it");
    else
      Log::Warning("Preferences: key \"", row.key, "\" in ", path, " has the unknown type '", row.type, "'; repaired it as '",
                   to, "'");
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
}

/// "file:" URI of `path` with the characters a URI reserves escaped.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  const char* hex = "0123456789ABCDEF";
  for (unsigned char c : fs::absolute(path).string()) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20) {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    } else {
      uri += char(c);
    }
  }
  return uri + "?immutable=1";
}

Attempt CheckReadOnly(const std::string& path, int flags, const std::string& name) {
  Attempt a;
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  a.db.reset(raw);
  if (rc != SQLITE_OK) return Fail(a, Verdict::Unavailable, ErrorText(raw, rc));
  sqlite3* db = a.db.get();
  std::string problem;
  if ((rc = QuickCheck(db, problem)) != SQLITE_OK) return Fail(a, Verdict::Unavailable, ErrorText(db, rc));
  if (!problem.empty()) return Fail(a, Verdict::Bad, problem);
  bool empty = false;
  if ((rc = CheckSchema(db, empty, problem)) != SQLITE_OK) return Fail(a, Verdict::Unavailable, ErrorText(db, rc));
  if (!problem.empty()) return Fail(a, Verdict::Bad, problem);
  if (empty) return Fail(a, Verdict::Unavailable, "it holds no table yet and cannot be written");
  (void)path;
  a.verdict = Verdict::ReadOnly;
  return a;
}

}  // namespace

void DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), "
    "value NOT NULL)";

int BusyHandler(void* patience, int attempts) {
  thread_local std::chrono::steady_clock::time_point waitingSince;
  auto now = std::chrono::steady_clock::now();
  if (attempts == 0) waitingSince = now;
  const auto* p = static_cast<const Patience*>(patience);
  if (now - waitingSince >= p->wait) {
    const bool own = p->ownHolder && p->ownHolder->load(std::memory_order_acquire);
    if (!own || now - waitingSince >= kOwnHolderPatience) return 0;
  }
  std::this_thread::sleep_for(kBusyStep);
  return 1;
}

std::string ErrorText(sqlite3* db, int rc) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc); }

Attempt OpenChecked(const std::string& path, const Patience* patience) {
  Attempt a;
  bool existed = Exists(path);
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  a.db.reset(raw);
  if (rc != SQLITE_OK) return Fail(a, Classify(rc, path, existed), ErrorText(raw, rc), rc);
  sqlite3* db = a.db.get();
  // Until the file is known to be ours, closing must not fold a journal into it or delete the
  // journal: a bad file is moved aside exactly as it was found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_handler(db, BusyHandler, const_cast<Patience*>(patience));
  if (sqlite3_db_readonly(db, "main") == 1) return Fail(a, Classify(SQLITE_READONLY, path, existed), "the file is read-only");

  // The first statement reads the header, so a file that is not a database fails right here.
  std::string problem;
  rc = QuickCheck(db, problem);
  if (rc != SQLITE_OK) return Fail(a, Classify(rc, path, existed), ErrorText(db, rc) + " while checking it", rc);
  if (!problem.empty()) return Fail(a, Verdict::Bad, problem);

  bool empty = false;
  rc = CheckSchema(db, empty, problem);
  if (rc != SQLITE_OK) return Fail(a, Classify(rc, path, existed), ErrorText(db, rc) + " while reading its schema", rc);
  if (!problem.empty()) return Fail(a, Verdict::Bad, problem);
  if (empty) {
    // Another process may be making the same fresh save right now: the table is made under
    // the write lock and only if it is still missing.
    rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return Fail(a, Classify(rc, path, existed), ErrorText(db, rc) + " while making its table", rc);
    }
  }

  // Turning a fresh file to WAL takes the file to itself for a moment, and SQLite answers
  // "busy" at once rather than waiting when another copy of the game holds it too.
  std::vector<std::string> mode;
  const auto giveUp = std::chrono::steady_clock::now() + patience->wait;
  while ((rc = QueryColumn(db, "PRAGMA journal_mode = WAL", mode)) == SQLITE_BUSY &&
         std::chrono::steady_clock::now() < giveUp) {
    mode.clear();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (rc != SQLITE_OK) return Fail(a, Classify(rc, path, existed), ErrorText(db, rc) + " while turning on its journal", rc);
  if (mode.empty() || mode.front() != "wal") {
    Log::Warning("Preferences: ", path, " stays in journal mode ", mode.empty() ? "?" : mode.front(),
                 " (WAL refused); writes are slower but still durable");
  }
  rc = RepairRows(db, path);
  if (rc != SQLITE_OK) return Fail(a, Classify(rc, path, existed), ErrorText(db, rc) + " while repairing rows", rc);
  // The checkpointer folds the journal back, never a write. The type CHECK stays in the file
  // for people editing it by hand; this connection binds only the three allowed names, and
  // evaluating the IN list builds a temporary index (a 170 KB allocation) on every write.
  rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0; PRAGMA ignore_check_constraints = ON",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Fail(a, Classify(rc, path, existed), ErrorText(db, rc) + " while setting it up", rc);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return a;
}

Attempt OpenReadOnly(const std::string& path) {
  Attempt a = CheckReadOnly(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, path);
  if (a.verdict != Verdict::Unavailable) return a;
  // A journal-mode save in a folder nobody may write: SQLite cannot make its lock files there.
  // Read it as it is, which is exact as long as no journal is waiting beside it.
  std::error_code ec;
  if (Exists(path + "-wal") && fs::file_size(path + "-wal", ec) > 0) return a;
  Attempt immutable =
      CheckReadOnly(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, ImmutableUri(path));
  if (immutable.verdict == Verdict::Unavailable) return a;
  return immutable;
}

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

}  // namespace eng::storage
