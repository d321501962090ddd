#pragma once
// One open preferences database: the writer connection with its cached statements, the
// background checkpointer, and the opening rules (check, move a bad file aside, fall back).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "eng/storage/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class Checkpointer;

class PreferencesStore {
 public:
  /// Never fails: a bad file is moved aside and replaced, and when no file can be used at all
  /// the store lives in memory (one log line says which happened).
  static std::unique_ptr<PreferencesStore> OpenFile(const std::string& path, const PreferencesOptions& options);
  static std::unique_ptr<PreferencesStore> OpenMemory();
  /// Stops the checkpointer, folds the journal into the file and closes it.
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
  void Save();
  PreferencesStats Stats() const;

 private:
  enum Statement { kGet, kHas, kUpsert, kDelete, kDeleteAll, kStatementCount };
  class Use;

  PreferencesStore(sqlite3* db, std::string path);
  bool PrepareStatements();
  void StartCheckpointer(const PreferencesOptions& options);

  /// Binds `key` as parameter 1; false (and logged as `op`) when that cannot be done.
  bool Bind(Use& use, std::string_view key, bool write, std::string_view op);
  /// Steps a SELECT: true with a row, false when there is none or the call failed.
  bool Lookup(Use& use, std::string_view key, std::string_view op);
  /// Steps a bound write, which commits on its own.
  void Commit(Use& use, std::string_view key, std::string_view op);
  void Failed(bool write, std::string_view what, std::string_view key, int rc);
  void Succeeded(bool write) { (write ? writesQuiet_ : readsQuiet_) = false; }
  void BadValue(std::string_view key, std::string_view type, int storage);

  sqlite3* db_ = nullptr;
  std::string path_;  // empty in memory
  sqlite3_stmt* statements_[kStatementCount] = {};
  std::unique_ptr<Checkpointer> checkpointer_;

  // One line per run of failures: a full disk must not print a line every frame.
  bool writesQuiet_ = false;
  bool readsQuiet_ = false;
  bool warnedNoPause_ = false;
  std::unordered_set<std::string> warnedKeys_;

  std::uint64_t writes_ = 0;
  std::uint64_t failedCalls_ = 0;
};

}  // namespace eng
