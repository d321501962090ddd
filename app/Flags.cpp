#include "Flags.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

template <class T> bool ParseNumber(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string FlagsUsage() {
  return "usage: glowrun [flags]\n"
         "  --demo NAME         run a demo scene (render, dialogue, level, level-top)\n"
         "  --screenshot FILE   write a PNG of frame --at-frame N (default 1), then exit;\n"
         "                      exit status 3 when no window can be opened\n"
         "  --at-frame N\n"
         "  --fullscreen        fill the screen instead of a 540x960 window\n"
         "  --headless          no window, no GL, no sound; frames advance by a fixed step\n"
         "  --frames N          stop after N frames (headless default 600)\n"
         "  --seed S            seed the random generator (reproducible runs)\n"
         "  --offline           report no internet connection\n"
         "  --data-dir DIR      keep the save, logs and event logs in DIR\n"
         "  --vsync on|off      wait for the display refresh (default on)\n"
         "  --fps N             target frame rate; 0 draws as fast as possible\n"
         "  --measure           print frame times of the run, then of a bare GL loop of its last frame\n"
         "  --mute              no sound\n"
         "  --level N           the level the level demos show (from 1; 8 and up are drawn)\n"
         "  --start-level N     start the game at level N (from 1), written into the save\n"
         "  --bot               a scripted player plays (headless with --headless, else in the window);\n"
         "                      one JSON line per level run, a summary line, exit status 4 if a level\n"
         "                      got stuck; a fresh save unless --data-dir is given\n"
         "  --levels N          level runs the bot plays (default 7; a retry counts as a run)\n"
         "  --bot-style S       play (default), crash (into the first hazard) or idle (never touches)\n"
         "  --level-timeout S   game seconds a level may take before it counts as stuck (default 300)\n"
         "  --help\n";
}

FlagsResult ParseFlags(int argc, const char* const* argv) {
  FlagsResult r;
  Flags& f = r.flags;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        r.error = std::string(a) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    auto number = [&](auto& out) {
      std::string_view v;
      if (!value(v)) return false;
      if (!ParseNumber(v, out)) {
        r.error = std::string(a) + ": '" + std::string(v) + "' is not a valid number";
        return false;
      }
      return true;
    };
    std::string_view v;
    bool ok = true;
    if (a == "--demo") ok = value(v) && (f.demo = v, true);
    else if (a == "--screenshot") ok = value(v) && (f.screenshot = v, true);
    else if (a == "--at-frame") ok = number(f.atFrame);
    else if (a == "--fullscreen") f.fullscreen = true;
    else if (a == "--headless") f.headless = true;
    else if (a == "--frames") ok = number(f.frames);
    else if (a == "--seed") {
      std::uint32_t s = 0;
      ok = number(s);
      if (ok) f.seed = s;
    } else if (a == "--offline") f.offline = true;
    else if (a == "--data-dir") ok = value(v) && (f.dataDir = v, true);
    else if (a == "--vsync") {
      ok = value(v);
      if (ok && (v == "on" || v == "off")) f.vsync = v == "on";
      else if (ok) {
        r.error = "--vsync takes on or off, not '" + std::string(v) + "'";
        ok = false;
      }
    } else if (a == "--fps") {
      int n = 0;
      ok = number(n);
      if (ok) f.fps = n;
    } else if (a == "--measure") f.measure = true;
    else if (a == "--mute") f.mute = true;
    else if (a == "--level") ok = number(f.level);
    else if (a == "--start-level") {
      int n = 0;
      ok = number(n);
      if (ok) f.startLevel = n;
    }
    else if (a == "--bot") f.bot = true;
    else if (a == "--levels") ok = number(f.levels);
    else if (a == "--bot-style") {
      ok = value(v);
      if (ok && (v == "play" || v == "crash" || v == "idle")) f.botStyle = v;
      else if (ok) {
        r.error = "--bot-style takes play, crash or idle, not '" + std::string(v) + "'";
        ok = false;
      }
    } else if (a == "--level-timeout") ok = number(f.levelTimeout);
    else if (a == "--help" || a == "-h") f.help = true;
    else {
      r.error = "unknown flag '" + std::string(a) + "'";
      ok = false;
    }
    if (!ok) return r;
  }
  if (f.atFrame < 1) r.error = "--at-frame must be 1 or more";
  else if (f.level < 1) r.error = "--level must be 1 or more";
  else if (f.fps && *f.fps < 0) r.error = "--fps must be 0 or more";
  else if (f.startLevel && *f.startLevel < 1) r.error = "--start-level must be 1 or more";
  else if (f.levels < 1) r.error = "--levels must be 1 or more";
  else if (!(f.levelTimeout > 0)) r.error = "--level-timeout must be more than 0";
  return r;
}

namespace {
Flags& LastFlags() {
  static Flags flags;
  return flags;
}
}  // namespace

const Flags& CurrentFlags() { return LastFlags(); }

Flags ParseFlagsOrExit(int argc, const char* const* argv) {
  FlagsResult r = ParseFlags(argc, argv);
  if (!r.error.empty()) {
    std::fprintf(stderr, "glowrun: %s\n%s", r.error.c_str(), FlagsUsage().c_str());
    std::exit(2);
  }
  if (r.flags.help) {
    std::fputs(FlagsUsage().c_str(), stdout);
    std::exit(0);
  }
  LastFlags() = r.flags;
  return r.flags;
}
