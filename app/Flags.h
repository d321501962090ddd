#pragma once
// Command-line flags of glowrun: one plain struct with defaults, filled by ParseFlags.
#include <cstdint>
#include <optional>
#include <string>

struct Flags {
  std::string demo;            // --demo NAME: run a demo scene instead of the game
  std::string screenshot;      // --screenshot FILE: write a PNG of frame atFrame, then exit
  long atFrame = 1;            // --at-frame N
  bool fullscreen = false;     // --fullscreen
  bool headless = false;       // --headless: no window, no GL, fixed time step
  long frames = -1;            // --frames N: stop after N frames (-1: window until closed, headless 600)
  std::optional<std::uint32_t> seed;  // --seed S
  bool offline = false;        // --offline: report no internet
  std::string dataDir;         // --data-dir DIR
  bool vsync = true;           // --vsync on|off
  std::optional<int> fps;      // --fps N: target frame rate (0: as fast as possible)
  bool measure = false;        // --measure: frame times of the run, then of a bare GL loop
  bool mute = false;           // --mute: no sound (the mix still runs)
  int level = 1;               // --level N: the level a level demo shows (as the player counts, from 1)
  std::optional<int> startLevel;  // --start-level N: store level N (from 1) before the game starts
  bool bot = false;            // --bot: a scripted player plays the game
  int levels = 7;              // --levels N: level runs the bot plays
  std::string botStyle = "play";  // --bot-style play|crash|idle
  float levelTimeout = 300;    // --level-timeout S: game seconds before a level counts as stuck
  bool help = false;           // --help
};

struct FlagsResult {
  Flags flags;
  std::string error;  // empty when the command line was understood
};

/// Reads argv[1..argc). Unknown flags, missing values and bad numbers give an error message.
FlagsResult ParseFlags(int argc, const char* const* argv);
/// The flags ParseFlagsOrExit returned last (the defaults before it ran); demos read it.
const Flags& CurrentFlags();
/// The usage text printed by --help and after a bad command line.
std::string FlagsUsage();
/// ParseFlags, printing the error and the usage and exiting with status 2 when it fails (and
/// the usage with status 0 for --help).
Flags ParseFlagsOrExit(int argc, const char* const* argv);
