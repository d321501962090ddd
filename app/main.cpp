// Glow Run: start-up, the frame loop and shut-down, torn down in the reverse of the start-up.
#include <cstdio>

#include "Flags.h"
#include "Launch.h"
#include "eng/core/World.h"
#include "eng/storage/Preferences.h"

int main(int argc, char** argv) {
  // Setup: the flags, a window when there is a display, the process-wide settings, then the
  // world with the game (or a demo) in it.
  const Flags flags = ParseFlagsOrExit(argc, argv);
#ifdef __EMSCRIPTEN__
  return RunInBrowser(flags);  // the page owns the loop, so the session outlives main
#endif
  Launch launch = PlanLaunch(flags);
  if (!launch.window && !flags.screenshot.empty()) {
    std::fprintf(stderr, "glowrun: cannot take a screenshot without a window (%s)\n", launch.why.c_str());
    return int(ExitStatus::NoWindow);
  }
  ScratchDataDir scratch(launch.botRun && flags.dataDir.empty());
  ApplyProcessSettings(flags, flags.dataDir.empty() ? scratch.path() : flags.dataDir);
  ExitStatus status = ExitStatus::Ok;
  {
    eng::World world;
    StartContent(world, flags, launch);

    // Loop: frames until the window closes, the frames or the bot's levels run out, or SIGINT or
    // SIGTERM asks (the frame under way finishes first).
    status = RunSession(world, flags, launch, scratch);
  }

  // Shutdown: the world and its renderer went above, before the window; the save is folded back
  // before its folder may go; the window last.
  eng::Preferences::Close();
  launch.window.reset();
  return int(status);
}
