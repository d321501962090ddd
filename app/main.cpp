// Glow Run: start-up, the frame loop and shut-down, torn down in the reverse of the start-up.
#include <cstdio>

#include "Flags.h"
#include "Launch.h"
#include "Replay.h"
#include "eng/core/World.h"
#include "eng/storage/Preferences.h"

int main(int argc, char** argv) {
  // Setup: the flags, a window when there is a display, the process-wide settings, then the
  // world with the game (or a demo) in it.
  Flags flags = ParseFlagsOrExit(argc, argv);
#ifdef __EMSCRIPTEN__
  return RunInBrowser(flags);  // the page owns the loop, so the session outlives main
#endif
  std::unique_ptr<SessionTape> tape;
  if (ExitStatus s = ReadTape(flags, tape); s != ExitStatus::Ok) return int(s);
  OpenSaveEarly(flags);
  Launch launch = PlanLaunch(flags, tape.get());
  if (!launch.window && !flags.screenshot.empty()) {
    std::fprintf(stderr, "glowrun: cannot take a screenshot without a window (%s)\n", launch.why.c_str());
    return int(ExitStatus::NoWindow);
  }
  // A replay plays into a save of its own unless it is given a fresh folder.
  ScratchDataDir scratch((launch.botRun || !flags.replay.empty()) && flags.dataDir.empty());
  ApplyProcessSettings(flags, flags.dataDir.empty() ? scratch.path() : flags.dataDir);
  if (ExitStatus s = StartTape(flags, launch, tape); s != ExitStatus::Ok) return int(s);
  ExitStatus status = ExitStatus::Ok;
  {
    eng::World world;
    StartContent(world, flags, launch);

    // Loop: frames until the window closes, the frames or the bot's levels run out, or SIGINT or
    // SIGTERM asks (the frame under way finishes first).
    status = RunSession(world, flags, launch, scratch, tape.get());
  }

  // Shutdown: the world and its renderer went above, before the window; the save is folded back
  // before its folder may go; the recording is closed; the window last.
  eng::Preferences::Close();
  tape.reset();
  launch.window.reset();
  return int(status);
}
