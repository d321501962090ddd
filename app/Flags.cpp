/*
 * Turns the command line into a Flags struct, and prints the same flags as usage text and as a
 * markdown table, all from one list of rows. ParseFlags matches an argument to its row and lets
 * the row's own function check and store the value. A row function answers with an error message,
 * or an empty string when the value was taken; the first message ends the reading, and the checks
 * between flags run only if there was none. ParseFlagsOrExit prints and exits on an error, --help
 * or --version, and otherwise stores the result that CurrentFlags hands out.
 */
#include "Flags.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <type_traits>

#include "demos/Demos.h"
#include "eng/platform/Application.h"

namespace {

// Row makers: each gives a flag its parsing and its error message, so a row reads as one line.

FlagRow Switch(std::string name, std::string help, bool Flags::*member) {
  // The empty value word marks a switch: ParseFlags then takes no argument for it, and both help
  // texts print the name alone. The lambda holds a member pointer, not a Flags object, so the one
  // shared table can fill whichever Flags it is given.
  return {std::move(name), "", std::move(help), [member](Flags& f, std::string_view) {
            f.*member = true;
            return std::string();
          }};
}

FlagRow Text(std::string name, std::string value, std::string help, std::string Flags::*member) {
  // `name` and `value` are copied, not moved, because the lambda needs its own copies for the
  // error message.
  return {name, value, std::move(help), [name, value, member](Flags& f, std::string_view v) {
            // An empty name would read as "not given" further on (an empty screenshot path
            // opened a window that never closed).
            if (v.empty()) return name + " needs a " + value + ", not an empty value";
            f.*member = std::string(v);
            return std::string();
          }};
}

// The separator is left out while `out` is still empty, so one word gives just itself and an empty
// list gives an empty string.
std::string Joined(const std::vector<std::string>& words, const char* separator) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : separator) + w;
  return out;
}

// The value must equal one of the choices exactly, case included. Without a value word the choices
// serve as one, so play, crash and idle show as play|crash|idle; --demo passes NAME instead, and
// the help texts list its names after the description.
FlagRow Choice(std::string name, std::vector<std::string> choices, std::string help, std::string Flags::*member,
                std::string value = "") {
  if (value.empty()) value = Joined(choices, "|");
  return {name, value, std::move(help), [name, choices, member](Flags& f, std::string_view v) {
            for (const std::string& c : choices)
              if (v == c) {
                f.*member = c;
                return std::string();
              }
            return name + " takes " + Joined(choices, ", ") + ", not '" + std::string(v) + "'";
          }};
}

// The range as an error message words it: a minimum of 1 with the type's own maximum reads "from 1
// up", 0 and 16 read "from 0 to 16".
template <class T> std::string RangeText(T min, T max) {
  auto text = [](T x) {
    if constexpr (std::is_floating_point_v<T>) {
      char buf[32];
      // %g drops trailing zeros: 0.1 stays "0.1", where std::to_string would give "0.100000".
      std::snprintf(buf, sizeof buf, "%g", double(x));
      return std::string(buf);
    } else {
      return std::to_string(x);
    }
  };
  if (max == std::numeric_limits<T>::max()) return "from " + text(min) + " up";
  return "from " + text(min) + " to " + text(max);
}

// A number from the whole text, within [min, max]; floating-point values must be finite too
// (from_chars takes "inf" and "nan").
template <class T> std::string ReadNumber(const std::string& name, std::string_view v, T min, T max, T& out) {
  // from_chars takes no leading space or plus sign, and no minus sign for an unsigned type, so
  // --seed -1 is refused instead of wrapping round to a huge seed.
  T n{};
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // Both tests are needed: `ec` catches text without a number and numbers too large for T, while
  // the end check catches "12x", where from_chars stops after 12 and reports success.
  bool ok = ec == std::errc() && end == v.data() + v.size();
  // NaN compares false with both limits, so the range test below would let it through.
  if constexpr (std::is_floating_point_v<T>) ok = ok && std::isfinite(n);
  if (!ok || n < min || n > max)
    return name + " takes a " + (std::is_floating_point_v<T> ? "number " : "whole number ") + RangeText(min, max) +
           ", not '" + std::string(v) + "'";
  // Written only on success: a refused value leaves the field as it was.
  out = n;
  return {};
}

// T is deduced from the member and the limits alike, so a limit must have the field's exact type:
// the long fields take 1L, and a plain 1 would not compile.
template <class T>
FlagRow Number(std::string name, std::string value, std::string help, T Flags::*member, T min,
                T max = std::numeric_limits<T>::max()) {
  return {name, std::move(value), std::move(help),
          [name, member, min, max](Flags& f, std::string_view v) { return ReadNumber(name, v, min, max, f.*member); }};
}

// For fields where "not given" must differ from every number: --fps 0 asks for the fastest rate,
// an empty fps pins none. ReadNumber needs a plain T to write to, so the number passes through a
// local, and the optional is filled only when there was no error.
template <class T>
FlagRow Number(std::string name, std::string value, std::string help, std::optional<T> Flags::*member, T min,
                T max = std::numeric_limits<T>::max()) {
  return {name, std::move(value), std::move(help), [name, member, min, max](Flags& f, std::string_view v) {
            T n{};
            std::string error = ReadNumber(name, v, min, max, n);
            if (error.empty()) f.*member = n;
            return error;
          }};
}

// Read from the demo registry, so a newly registered demo is accepted by --demo and listed in both
// help texts without a change here.
std::vector<std::string> DemoNames() {
  std::vector<std::string> names;
  for (const auto& [name, build] : demos::Registry()) names.push_back(name);
  return names;
}

// The order of the rows is the order of both help texts; parsing does not depend on it. The rows
// written out in full need a check that no row maker offers: an existing folder, two numbers in
// one value, a word turned into a bool.
std::vector<FlagRow> MakeTable() {
  std::vector<FlagRow> t = {
      Switch("--headless", "no window, no GL, no sound device; frames advance by a fixed step", &Flags::headless),
      Number("--frames", "N", "stop after N frames (headless default 600)", &Flags::frames, 1L),
      Number("--seed", "S", "seed the random generator (reproducible runs)", &Flags::seed, std::uint32_t{0}),
      Text("--data-dir", "DIR", "keep the save (`prefs.sqlite3`), logs and event logs in DIR", &Flags::dataDir),
      {"--data", "DIR", "read the game's data files (`game.json`, `levels.json`, `settings.json`, ...) from DIR",
       [](Flags& f, std::string_view v) {
         // With an error_code, is_directory answers false for a path it cannot examine instead of
         // throwing.
         std::error_code ec;
         if (v.empty() || !std::filesystem::is_directory(std::string(v), ec))
           return "--data takes a folder of data files, not '" + std::string(v) + "'";
         f.data = std::string(v);
         return std::string();
       }},
      Switch("--fullscreen", "fill the screen instead of the 540×960 window", &Flags::fullscreen),
      {"--window", "WxH", "the window's size in points (default 540x960)",
       [](Flags& f, std::string_view v) {
         int w = 0, h = 0;
         // Catches anything after the height: "540x960" converts two items and passes, "540x960p"
         // converts three and "540" only one, so both are refused.
         char extra = 0;
         if (std::sscanf(std::string(v).c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 120 || h < 120 || w > 8192 ||
             h > 8192)
           return "--window takes WIDTHxHEIGHT, each from 120 to 8192, not '" + std::string(v) + "'";
         f.windowWidth = w, f.windowHeight = h;
         return std::string();
       }},
      {"--vsync", "on|off", "wait for the display refresh (default on)",
       [](Flags& f, std::string_view v) {
         if (v != "on" && v != "off") return "--vsync takes on or off, not '" + std::string(v) + "'";
         f.vsync = v == "on";
         return std::string();
       }},
      Number("--fps", "N", "target frame rate (0: as fast as possible)", &Flags::fps,
             0, 1000),
      Switch("--offline", "report no internet connection", &Flags::offline),
      Switch("--mute", "no sound", &Flags::mute),
      Text("--screenshot", "FILE",
           "write a PNG of frame `--at-frame` and exit (works with `SDL_VIDEODRIVER=offscreen`, no X server needed)",
           &Flags::screenshot),
      Number("--at-frame", "N", "the frame `--screenshot` writes (default 1)", &Flags::atFrame, 1L),
      Choice("--demo", DemoNames(), "a demo scene instead of the game", &Flags::demo, "NAME"),
      Number("--level", "N", "the level a level demo builds (1 is the first; 8 and up are drawn)", &Flags::level, 1,
             kLastStartLevel),
      Switch("--measure", "frame times of the run, then of a bare GL loop drawing the same triangles",
             &Flags::measure),
      Number("--start-level", "N", "start the game at level N (from 1), written into the save", &Flags::startLevel, 1,
             kLastStartLevel),
      Switch("--bot",
             "a scripted finger plays (in the window, or headless with `--headless`): one JSON line per level run "
             "(level, plan, result, time, weight, coins), then a summary with the win rate; exit status 4 if a level "
             "got stuck; a fresh save unless `--data-dir` is given",
             &Flags::bot),
      Number("--levels", "N", "level runs the bot plays (default 7; the retry of a lost level counts)", &Flags::levels,
             1),
      Choice("--bot-style", {"play", "crash", "idle"},
             "`play` (default), `crash` (into the first hazard) or `idle` (never touches)", &Flags::botStyle),
      Number("--level-timeout", "S", "game seconds a level may take before the bot calls it stuck (default 300)",
             &Flags::levelTimeout, 0.1f, 86400.0f),
      // New flags go here, one row each: the row is the flag's parsing, its --help line and its
      // README row (the flag test says when the README's table needs the new row).
      Switch("--fast-start", "for development and tests: a one-second loading bar instead of 10 s (first launch) and 15 s",
             &Flags::fastStart),
      Number("--msaa", "N", "multisample anti-aliasing samples of the window (0: none; default 4 where the display offers it, none on a software renderer such as llvmpipe, where they would halve the frame rate)",
             &Flags::msaa, 0, 16),
      Text("--record", "FILE",
           "keep the session in FILE as JSON lines: the version, the seed, the save it started from and every input "
           "event with its frame (a bug report); frames count 1/60 s, the clock, network and focus are pinned",
           &Flags::record),
      Text("--replay", "FILE",
           "play FILE back, headless or in the window, frame for frame into a fresh save (`--data-dir` must hold "
           "none); a bot session prints its level lines again; exit status 5 if FILE cannot be played",
           &Flags::replay),
      Switch("--version", "print the game's version and exit", &Flags::version),
      Switch("--help", "print this list of flags and the exit statuses, and exit", &Flags::help),
  };
  return t;
}

// Checks between flags, once every flag is read.
std::string CheckTogether(const Flags& f) {
  // ReadTape later overwrites seed, fastStart and bot with what the file holds, so without these
  // checks such a flag would be dropped without a word.
  if (!f.replay.empty()) {
    if (!f.record.empty()) return "--record and --replay cannot go together";
    // The file decides how the session starts.
    if (f.seed) return "--replay takes the seed from the file, not --seed";
    if (f.bot) return "--replay plays the bot's session when the file holds one, without --bot";
    if (f.startLevel) return "--replay starts from the save in the file, not --start-level";
    if (f.fastStart) return "--replay takes --fast-start from the file";
    if (f.offline) return "--replay takes the network's state from the file, not --offline";
  }
  if (!f.demo.empty() && (!f.record.empty() || !f.replay.empty())) return "--record and --replay play the game, not a demo";
#ifdef __EMSCRIPTEN__
  if (!f.record.empty() || !f.replay.empty()) return "--record and --replay are for the desktop build";
#endif
  // Without --frames the count is -1 and the test is skipped. --frames 5 allows --at-frame 5 but
  // not 6; the default frame 1 passes with any count, as --frames starts at 1.
  if (f.frames > 0 && f.atFrame > f.frames)
    return "--at-frame " + std::to_string(f.atFrame) + " is never drawn: --frames " + std::to_string(f.frames) +
           " stops the run first";
  return {};
}

// Usage text wraps at this column; descriptions start at kHelpColumn.
constexpr size_t kHelpWidth = 100;
constexpr size_t kHelpColumn = 24;

void AppendWrapped(std::string& out, std::string head, std::string_view text) {
  // At least one space must stay between the flag and its text. "  --headless" has 12 characters
  // and is padded to 24; "  --bot-style play|crash|idle" has 29, so it gets a line of its own and
  // the text starts on the next one.
  if (head.size() + 1 > kHelpColumn) {
    out += head + "\n";
    head.clear();
  }
  head.resize(kHelpColumn, ' ');
  std::string line = head;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(start, end - start);
    // A line is broken only once it holds a word, so a word wider than the column is still
    // printed, on a line of its own.
    if (line.size() > kHelpColumn && line.size() + 1 + word.size() > kHelpWidth) {
      out += line + "\n";
      line = std::string(kHelpColumn, ' ');
    }
    if (line.size() > kHelpColumn) line += ' ';
    line += word;
    start = end + 1;
  }
  out += line + "\n";
}

// The help texts carry backticks for the markdown table; the terminal gets them without.
std::string Unquoted(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '`') out += c;
  return out;
}

Flags& LastFlags() {
  // Made on the first call, so CurrentFlags can answer with the defaults before anything was
  // parsed.
  static Flags flags;
  return flags;
}

}  // namespace

const std::vector<FlagRow>& FlagTable() {
  // Built on first use and const from then on, so the row pointers ParseFlags takes stay valid.
  static const std::vector<FlagRow> table = MakeTable();
  return table;
}

std::string FlagsUsage() {
  std::string out = "usage: glowrun [flags]\n";
  for (const FlagRow& f : FlagTable()) {
    std::string help = Unquoted(f.help);
    if (f.name == "--demo") help += ": " + Joined(DemoNames(), ", ");
    AppendWrapped(out, "  " + f.name + (f.value.empty() ? "" : " " + f.value), help);
  }
  // Written by hand, unlike the flag lines: a change to ExitStatus in Flags.h has to be repeated
  // here.
  out +=
      "exit status:\n"
      "  0  the run finished, the window was closed, or SIGINT/SIGTERM ended it after its frame\n"
      "  1  the screenshot was not written (the reason is on stderr)\n"
      "  2  a flag was not understood\n"
      "  3  a screenshot was asked for and no window could be opened\n"
      "  4  a level got stuck under the bot\n"
      "  5  the replay file could not be read, played or written\n";
  return out;
}

std::string FlagsMarkdown() {
  std::string out = "| flag | meaning |\n|---|---|\n";
  for (const FlagRow& f : FlagTable()) {
    std::string value;
    // A bare pipe would end the table cell, so play|crash|idle is written with a backslash before
    // each pipe.
    for (char c : f.value) value += c == '|' ? std::string("\\|") : std::string(1, c);
    std::string help = f.help;
    if (f.name == "--demo") {
      help += ": ";
      // Only before the first name does the text end in a space, from the ": " above; later it
      // ends in a backtick, and a comma is put in.
      for (const std::string& name : DemoNames()) help += (help.back() == ' ' ? "`" : ", `") + name + "`";
    }
    out += "| `" + f.name + (value.empty() ? "" : " " + value) + "` | " + help + " |\n";
  }
  return out;
}

// Flags read before an error keep their new values in the result, so a caller has to look at
// `error` first. A flag given twice keeps the last value.
FlagsResult ParseFlags(int argc, const char* const* argv) {
  FlagsResult r;
  for (int i = 1; i < argc && r.error.empty(); ++i) {
    const std::string_view arg = argv[i];
    const FlagRow* row = nullptr;
    for (const FlagRow& f : FlagTable())
      if (arg == f.name || (arg == "-h" && f.name == "--help")) row = &f;
    if (!row) {
      r.error = "unknown flag '" + std::string(arg) + "'";
    } else if (!row->value.empty() && i + 1 >= argc) {
      r.error = row->name + " needs a value (" + row->value + ")";
    } else {
      // The next word is the value whatever it looks like: in "--frames --mute" the number reader
      // refuses '--mute'. The ++i also keeps the loop from reading the value as a flag.
      r.error = row->apply(r.flags, row->value.empty() ? std::string_view() : std::string_view(argv[++i]));
    }
  }
  if (r.error.empty()) r.error = CheckTogether(r.flags);
  return r;
}

const Flags& CurrentFlags() { return LastFlags(); }

Flags ParseFlagsOrExit(int argc, const char* const* argv) {
  FlagsResult r = ParseFlags(argc, argv);
  // Errors come before --help and --version, so "--help" together with an unknown flag ends with
  // status 2.
  if (!r.error.empty()) {
    std::fprintf(stderr, "glowrun: %s\n%s", r.error.c_str(), FlagsUsage().c_str());
    std::exit(int(ExitStatus::BadCommandLine));
  }
  if (r.flags.help) {
    std::fputs(FlagsUsage().c_str(), stdout);
    std::exit(int(ExitStatus::Ok));
  }
  if (r.flags.version) {
    std::printf("glowrun %s (engine %s)\n", GLOW_VERSION, eng::Application::engineVersion().c_str());
    std::exit(int(ExitStatus::Ok));
  }
  // CurrentFlags keeps its own copy: changes a caller makes to the returned struct, as ReadTape
  // does to the one it is given, do not show there.
  LastFlags() = r.flags;
  return r.flags;
}
