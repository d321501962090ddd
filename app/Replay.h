#pragma once
// Recorded sessions: a replay file is JSON lines, a header (the build's version, the seed, the
// frame step, what the session started from), then every input event with the frame whose step 1
// took it, and an end line. Played back, the same events at the same frames give the same
// levels, coins and save. What the game would otherwise take from the machine (the wall clock,
// the network, the remote configuration's thread, the window's focus, the time zone) is pinned
// while recording and replaying, and what it depends on is kept in the header.
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eng/input/Input.h"
#include "eng/platform/Platform.h"
#include "eng/storage/Preferences.h"

/// The format's number; a file of another one is refused.
inline constexpr int kReplayFormat = 1;
/// Seconds of game time per frame while recording (the window keeps 60 frames a second).
inline constexpr double kReplayStep = 1.0 / 60.0;

struct ReplayBot {
  std::string style = "play";
  int levels = 7;
  float levelTimeout = 300;
};

struct ReplayHeader {
  std::string version;
  std::uint32_t seed = 0;
  double step = kReplayStep;       // seconds per frame
  bool online = true;              // what the network reachability was pinned to
  long long clockMs = 0;           // the wall clock at the start, Unix milliseconds
  int screenWidth = 540, screenHeight = 960;  // drawable pixels at the start
  float dpi = 160;
  bool fastStart = false;
  std::optional<ReplayBot> bot;    // the bot played (it watches during the replay)
  std::vector<eng::PreferenceEntry> save;   // the save the session started from
  std::optional<std::string> userSettings;  // the player's settings file, as text
  /// Files of the data folder the game reads back (kReplayDataFiles), by name, as text.
  std::map<std::string, std::string> dataFiles;
};

/// The data folder's files besides the save that decide how a session goes on; a replay file may
/// name no other (it must not write where it likes).
inline const std::vector<std::string> kReplayDataFiles = {"consent.json"};

struct ReplayEvent {
  enum Kind { Input, SetInt, Screen } kind = Input;
  long frame = 0;
  eng::InputEvent input;  // Input
  std::string key;        // SetInt
  int value = 0;          // SetInt
  int width = 0, height = 0;  // Screen
  float dpi = 0;              // Screen
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayEvent> events;  // ordered by frame
  long endFrame = -1;               // -1: the recording stopped without its end line
};

/// Reads `path`. Returns the reason it cannot be played (one line naming the file and line),
/// empty when `out` holds the session.
std::string ReadReplay(const std::string& path, Replay& out);

/// One JSON line of each kind, as the file holds them.
std::string HeaderLine(const ReplayHeader& h);
std::string EventLine(const ReplayEvent& e);

/// A session being recorded or replayed: pins what the game would take from the machine, stands
/// between the loop and the platform's events, and says at the end what the session reached.
class SessionTape {
 public:
  /// Recording into `path` with `header` (the caller fills it); false, with `error`, when the
  /// file cannot be written.
  static std::unique_ptr<SessionTape> Record(const std::string& path, ReplayHeader header, std::string& error);
  static std::unique_ptr<SessionTape> Play(std::string path, Replay replay);
  ~SessionTape();

  bool replaying() const { return !writer_; }
  const ReplayHeader& header() const { return header_; }
  /// Frames the replay runs (-1 while recording).
  long frames() const;

  /// Seed, reachability, wall clock, time zone, remote configuration and the player's settings;
  /// in a replay also the save it starts from and, without a window, the screen size. After the
  /// data folder is set, before the world is made.
  void Pin(bool window);
  /// The platform the loop runs on: `inner`, with this session's events in place of its own
  /// when replaying, and each frame's events kept when recording.
  eng::Platform& Wrap(eng::Platform& inner);
  /// After each frame: a replay makes the writes a recording kept at that frame.
  void AfterFrame(long frame);
  /// The bot's own write to the save (recorded, or left to the replay's events).
  void BotWrite(const std::string& key, int value);
  /// The end line (recording), and one line with what the session reached.
  void Finish(long frames);

 private:
  class Platform;
  SessionTape() = default;
  void Write(const std::string& line);

  std::string path_;
  ReplayHeader header_;
  std::FILE* writer_ = nullptr;
  bool writeFailed_ = false;
  Replay replay_;
  std::size_t next_ = 0;       // the first replay event not yet given
  std::size_t nextWrite_ = 0;  // the first SetInt event not yet made
  std::unique_ptr<Platform> platform_;
};
