/*
 * Runs the built program through the shell, gathering its output and exit status, and provides a
 * self-deleting temporary folder.
 */
#include "support/Glowrun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "eng/platform/Paths.h"

std::string GlowrunPath() { return std::string(GLOW_BINARY_DIR) + "/app/glowrun"; }

ProcessResult RunGlowrun(const std::string& env, const std::string& args, bool withStderr) {
  // env and args go in unquoted so that the shell splits them into words; a value containing
  // spaces needs its own quotes.
  const std::string cmd =
      "env " + env + " '" + GlowrunPath() + "' " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
  ProcessResult r;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), int(buf.size()), pipe)) r.output += buf.data();
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

TempDir::TempDir(const std::string& prefix) : path(eng::Paths::MakeTempDir(prefix)) {}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}
