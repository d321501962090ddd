#pragma once
// The pieces main puts together: the window (or the reason there is none), the process-wide
// settings, what the run shows, and the frame loop with what it prints at the end.
#include <memory>
#include <string>
#include <vector>

#include "Flags.h"
#include "eng/platform/SdlPlatform.h"

namespace eng {
class World;
}
class SessionTape;

// A save of its own for a bot run that was given none, removed at the end unless a level got
// stuck (then it is kept, with its log, for a look).
class ScratchDataDir {
 public:
  explicit ScratchDataDir(bool wanted);
  ~ScratchDataDir();
  ScratchDataDir(const ScratchDataDir&) = delete;
  ScratchDataDir& operator=(const ScratchDataDir&) = delete;
  const std::string& path() const { return path_; }
  void Keep() { keep_ = true; }

 private:
  std::string path_;
  bool keep_ = false;
};

/// What the flags and the machine make of a run.
struct Launch {
  std::unique_ptr<eng::SdlPlatform> window;  // null without a display or with --headless
  std::string why;                           // why there is no window
  bool botRun = false;                       // --bot, or no display to play in
  long frames = -1;                          // frames to run, -1 until the end
  std::vector<long> unmeasured;              // frames a demo's driver left out of --measure
  double measuredTriangles = 0;              // summed over the frames --measure counts
};

/// --replay: reads the file (a fresh --data-dir only) and takes from it how the session starts:
/// the seed, the bot, the fast start. --record: draws a seed when none is given. BadReplay, with
/// the reason on stderr, when the file cannot be played.
ExitStatus ReadTape(Flags& flags, std::unique_ptr<SessionTape>& tape);
/// Starts opening the game's save on a worker while the window is made, when its folder is
/// already known (not for demos, nor for a bot that will play on a scratch folder).
void OpenSaveEarly(const Flags& flags);
/// Opens the window when there may be one; without a display says in one line how to get a
/// window and that the bot (or the headless loop) runs instead. A replay decides the bot and
/// the frames.
Launch PlanLaunch(const Flags& flags, const SessionTape* tape);
/// After the process settings: opens the recording (BadReplay when it cannot be written) and
/// pins what the session must not take from the machine.
ExitStatus StartTape(const Flags& flags, const Launch& launch, std::unique_ptr<SessionTape>& tape);
/// Data folder, log file, seed, reachability, frame rate, version, the start level, and quitting
/// on SIGINT/SIGTERM.
void ApplyProcessSettings(const Flags& flags, const std::string& dataDir);
/// Gives the world its renderer and its sound output, and loads the game or the demo.
void StartContent(eng::World& world, const Flags& flags, Launch& launch);
/// Runs frames until the window closes, the frames or the bot's levels run out, or a signal asks;
/// prints the run's result line(s) and says why a screenshot was not written.
ExitStatus RunSession(eng::World& world, const Flags& flags, Launch& launch, ScratchDataDir& scratch,
                      SessionTape* tape);
#ifdef __EMSCRIPTEN__
/// The browser's main: the same start-up, then the page runs the frames; returns at once.
int RunInBrowser(const Flags& flags);
#endif
