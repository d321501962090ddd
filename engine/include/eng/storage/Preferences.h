#pragma once
// The key-value preferences store: 32-bit ints, 32-bit floats and text, per-read defaults.
// One SQLite file (prefs.sqlite3 in the data folder), WAL journal, one transaction per write,
// so a crash or kill loses nothing that was written. A read of a key stored with another type
// gives the default. A corrupt or unreadable file is moved aside with one warning.
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class PreferencesStore;

class Preferences {
 public:
  /// Opens (or creates) the store at `path`. Until called, the first use opens
  /// Paths::DataDir() + "/prefs.sqlite3".
  static bool Open(const std::string& path);
  /// A store that lives in memory only (tools that must not touch the player's save).
  static void OpenInMemory();
  /// Closes the store (checkpointing the journal); the next use opens the default file again.
  static void Close();
  static std::string Path();

  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Writes are already durable; this only folds the journal back into the file.
  static void Save();
};

}  // namespace eng
