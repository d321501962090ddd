#pragma once
// The key-value preferences store: 32-bit ints, 32-bit floats and text, per-read defaults.
// One SQLite file (prefs.sqlite3 in the data folder), WAL journal, one transaction per write,
// so a crash or kill loses nothing that was written. A read of a key stored with another type
// gives the default, with one warning naming the key. A corrupt file is moved aside with one
// warning; a sound one that may not be written is played from read-only.
//
// A write the file refuses (a full disk, a read-only save, a lock held too long) is kept in
// memory, seen by every read, and retried until the file takes it; the player is told once
// (SaveProblem and its listener), and again only after saving has worked in between.
//
// Main thread only: every function below must be called from the thread that runs the frame.
// The journal is folded back into the file by a background thread with its own connection, so
// a write never waits for a checkpoint.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PreferencesStore;

/// One stored value, as Preferences::Entries lists it.
struct PreferenceEntry {
  enum class Type { Int, Float, String };
  std::string key;
  Type type = Type::Int;
  int i = 0;
  float f = 0.0f;
  std::string s;
  bool operator==(const PreferenceEntry&) const = default;
};

/// Tuning of the background checkpoint; the defaults suit the game.
struct PreferencesOptions {
  /// Writes after which the background thread folds the journal back into the file.
  int checkpointEveryWrites = 256;
  /// Milliseconds after which it does so anyway when anything was written.
  int checkpointIntervalMs = 1000;
  /// While writes wait in memory, reads retry them at most this often (milliseconds); every
  /// write retries them at once.
  int retryIntervalMs = 500;
};

/// What the store has done since it was opened (benchmarks and tests read it).
struct PreferencesStats {
  bool inMemory = false;
  bool readOnly = false;              // played from a save that may not be written
  std::uint64_t unsaved = 0;          // values kept in memory that the file has not taken yet
  std::uint64_t writes = 0;           // writes that returned successfully
  std::uint64_t failedCalls = 0;      // SQLite calls that failed and fell back
  std::uint64_t checkpoints = 0;      // background checkpoint passes run
  double longestCheckpointMs = 0.0;   // wall-clock milliseconds of the slowest pass
  std::uint64_t checkpointErrors = 0; // background checkpoints that failed
  std::uint64_t journalRestarts = 0;  // times the background thread started the journal over
};

class Preferences {
 public:
  /// Opens (or creates) the store at `path`. Until called, the first use opens
  /// Paths::DataDir() + "/prefs.sqlite3".
  /// Returns false only when the file could not be used at all and the store fell back to memory.
  static bool Open(const std::string& path);
  /// As Open(path), with explicit checkpoint tuning.
  static bool Open(const std::string& path, const PreferencesOptions& options);
  /// As Open(path), on a worker thread, so that creating and checking the file overlaps other
  /// start-up work; the first use waits for it (a Close or Open first drops it).
  static void OpenInBackground(const std::string& path);
  /// A store that lives in memory only (tools that must not touch the player's save).
  static void OpenInMemory();
  /// Closes the store (checkpointing the journal); the next use opens the default file again.
  static void Close();
  /// The file in use (opening the default one if nothing is open yet); empty when in memory.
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
  /// Every stored value (writes still waiting included), ordered by key.
  static std::vector<PreferenceEntry> Entries();
  /// Writes are already durable; this only folds the journal back into the file.
  /// It asks the background thread to do so and returns at once.
  static void Save();

  /// Counters since the current store was opened (all zero when none is open).
  static PreferencesStats Stats();

  /// What the player should be told about saving right now, in plain words; empty when every
  /// write has reached the file.
  static std::string SaveProblem();
  /// Called on the frame thread each time SaveProblem() changes (with the new text; empty once
  /// saving works again), and at once when a problem is already there. One listener; an empty
  /// function removes it. It outlives Close and Open.
  static void SetSaveProblemListener(std::function<void(const std::string&)> listener);
};

}  // namespace eng
