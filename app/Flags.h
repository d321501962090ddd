#pragma once
// Command-line flags of glowrun: one plain struct with defaults, and one table of flags that
// yields the parser, the --help text and the README's flag table.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Flags {
  std::string demo;            // --demo NAME: run a demo scene instead of the game
  std::string screenshot;      // --screenshot FILE: write a PNG of frame atFrame, then exit
  long atFrame = 1;            // --at-frame N
  bool fullscreen = false;     // --fullscreen
  int windowWidth = 540, windowHeight = 960;  // --window WxH: the window's size in points
  bool headless = false;       // --headless: no window, no GL, fixed time step
  long frames = -1;            // --frames N: stop after N frames (-1: window until closed, headless 600)
  std::optional<std::uint32_t> seed;  // --seed S
  bool offline = false;        // --offline: report no internet
  std::string dataDir;         // --data-dir DIR
  std::string data;            // --data DIR: the authored data tree
  bool vsync = true;           // --vsync on|off
  std::optional<int> msaa;     // --msaa N: multisample anti-aliasing samples (0: none; absent: as the GL suits)
  std::optional<int> fps;      // --fps N: target frame rate (0: as fast as possible)
  bool measure = false;        // --measure: frame times of the run, then of a bare GL loop
  bool mute = false;           // --mute: no sound (the mix still runs)
  bool fastStart = false;      // --fast-start: a one-second loading bar
  int level = 1;               // --level N: the level a level demo shows (as the player counts, from 1)
  std::optional<int> startLevel;  // --start-level N: store level N (from 1) before the game starts
  bool bot = false;            // --bot: a scripted player plays the game
  int levels = 7;              // --levels N: level runs the bot plays
  std::string botStyle = "play";  // --bot-style play|crash|idle
  float levelTimeout = 300;    // --level-timeout S: game seconds before a level counts as stuck
  std::string record;          // --record FILE: keep the session in a replay file
  std::string replay;          // --replay FILE: play a replay file back
  bool help = false;           // --help
  bool version = false;        // --version
};

/// Exit statuses of glowrun, as --help lists them.
enum class ExitStatus : int {
  Ok = 0,                // the run finished, the window was closed, or SIGINT/SIGTERM ended it
  ScreenshotFailed = 1,  // the screenshot was not written (the reason is on stderr)
  BadCommandLine = 2,    // a flag was not understood (the reason and the usage are on stderr)
  NoWindow = 3,          // a screenshot was asked for and no window could be opened
  BotFault = 4,          // a level got stuck under the bot
  BadReplay = 5,         // the replay file could not be read, played or written (the reason is on stderr)
};

/// The last level --start-level takes: far past any player's reach, and far enough from the
/// 32-bit edge that the level counters and their labels never come near it.
constexpr int kLastStartLevel = 1'000'000;

/// One flag: its name, the value it takes ("" for a switch), one line of help, and what it does
/// to Flags (an error message when the value is refused, empty when it is taken).
struct FlagRow {
  std::string name;
  std::string value;
  std::string help;
  std::function<std::string(Flags&, std::string_view value)> apply;
};

/// Every flag, in the order --help and the README list them.
const std::vector<FlagRow>& FlagTable();

struct FlagsResult {
  Flags flags;
  std::string error;  // empty when the command line was understood
};

/// Reads argv[1..argc). Unknown flags, missing values, bad numbers and flags that contradict
/// each other give an error message.
FlagsResult ParseFlags(int argc, const char* const* argv);
/// The flags ParseFlagsOrExit returned last (the defaults before it ran); demos read it.
const Flags& CurrentFlags();
/// The usage text printed by --help and after a bad command line.
std::string FlagsUsage();
/// The README's flag table (markdown), made from the same rows as the usage text.
std::string FlagsMarkdown();
/// ParseFlags, printing the error and the usage and exiting with BadCommandLine when it fails,
/// and printing the usage (--help) or the version (--version) and exiting with Ok.
Flags ParseFlagsOrExit(int argc, const char* const* argv);
