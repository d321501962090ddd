#pragma once
// One open preferences database: the writer connection with its cached statements, the
// background checkpointer, the writes the file has not taken yet, and the opening rules
// (check, repair, read-only, move a bad file aside, fall back).
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "eng/storage/Preferences.h"
#include "storage/OpenRules.h"
#include "storage/PendingWrites.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class Checkpointer;

class PreferencesStore {
 public:
  /// Never fails: a bad file is moved aside and replaced, a sound one that may not be written
  /// is read read-only, and when no file can be used at all the store lives in memory (one log
  /// line says which happened).
  static std::unique_ptr<PreferencesStore> OpenFile(const std::string& path, const PreferencesOptions& options);
  static std::unique_ptr<PreferencesStore> OpenMemory();
  /// Writes what is still waiting, stops the checkpointer, folds the journal into the file.
  ~PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  bool InMemory() const { return path_.empty(); }
  const std::string& Path() const { return path_; }

  void SetInt(std::string_view key, int value);
  int GetInt(std::string_view key, int defaultValue);
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float defaultValue);
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view defaultValue);
  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  std::vector<PreferenceEntry> Entries();
  void Save();
  PreferencesStats Stats() const;

  /// Plain words for the player, empty when all is saved.
  const std::string& Problem() const { return problem_; }
  /// Told whenever Problem() changes.
  std::function<void(const std::string&)> onProblem;

 private:
  enum Statement { kGet, kHas, kUpsert, kDelete, kDeleteAll, kStatementCount };
  class Use;
  using Pending = storage::PendingValue;

  PreferencesStore(sqlite3* db, std::string path, const PreferencesOptions& options);
  bool PrepareStatements();
  void StartCheckpointer(const PreferencesOptions& options);

  /// Binds `key` as parameter 1; false (and logged as `op`) when that cannot be done.
  bool Bind(Use& use, std::string_view key, std::string_view op);
  /// Steps a SELECT: true with a row, false when there is none or the call failed.
  bool Lookup(Use& use, std::string_view key, std::string_view op);
  /// Writes one value (or a deletion) into the file; an SQLite result code.
  int Step(std::string_view key, const Pending& value);
  /// A write: straight into the file when nothing waits, else behind what waits.
  void Write(std::string_view key, Pending value, std::string_view op);
  /// Writes everything that waits in one transaction. `patient` waits on locks as long as a
  /// plain write does; otherwise a lock ends the attempt at once. True when nothing waits.
  bool Flush(bool patient);
  /// Reads retry what waits, now and then.
  void RetryFromRead();
  /// True when the file may be written now. A store that could only be opened for reading (a
  /// full disk cannot even make the journal) tries again for writing now and then.
  bool Writable();
  /// Opens the file for writing in place of the read-only connection; false when it still cannot.
  bool Reopen();
  /// The value waiting for `key`, or a sentinel when the file (or a pending DeleteAll) decides.
  const Pending* Waiting(std::string_view key, bool& hidden) const;
  void NoteWritten(std::uint64_t count, std::string_view key);

  void CannotSave(std::string_view op, std::string_view key, int rc);
  void SetProblem(std::string text);
  void ReadFailed(std::string_view op, std::string_view key, int rc);
  void BadValue(std::string_view key, std::string_view type, int storage);
  void WrongType(std::string_view key, std::string_view stored, std::string_view asked);

  sqlite3* db_ = nullptr;
  std::string path_;  // empty in memory
  bool readOnly_ = false;
  bool reopen_ = false;  // read-only for now only: try for writing again
  std::chrono::steady_clock::time_point nextReopen_{};
  PreferencesOptions options_;
  sqlite3_stmt* statements_[kStatementCount] = {};
  std::unique_ptr<Checkpointer> checkpointer_;
  storage::Patience patience_;  // the busy handler's, changed while retrying

  storage::PendingWrites pending_;
  std::chrono::milliseconds retryInterval_;
  std::chrono::steady_clock::time_point nextRetry_{};
  std::string problem_;
  int lastFailure_ = 0;

  // One line per run of failures: a full disk must not print a line every frame.
  bool readsQuiet_ = false;
  bool warnedNoPause_ = false;
  std::unordered_set<std::string> warnedKeys_;

  std::uint64_t writes_ = 0;
  std::uint64_t failedCalls_ = 0;
};

}  // namespace eng
