#pragma once
// The built glowrun program run as a script runs it, and a temporary folder that goes with
// the test.
#include <string>

struct ProcessResult {
  int status = -1;     // the exit status, -1 when a signal ended it
  std::string output;  // stdout, with stderr joined when asked
};

/// Runs build/app/glowrun with `args` under `env` (an `env` argument list such as
/// "-u DISPLAY SDL_VIDEODRIVER=offscreen"; empty for none).
ProcessResult RunGlowrun(const std::string& env, const std::string& args, bool withStderr = true);

/// The program's path in the build tree.
std::string GlowrunPath();

/// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "glow-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string path;
};
