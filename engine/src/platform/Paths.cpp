/*
 * Works out where the game keeps its writable data and settings, and where it reads its shipped
 * data and fonts. Overrides set by the program come first, then environment variables or the
 * installed folders, then fixed fallbacks. Folder lookups of the installation are made once and
 * cached, while the overrides are checked on every call.
 */
#include "eng/platform/Paths.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "eng/core/Log.h"

namespace eng::Paths {

#ifndef GLOW_SOURCE_DATA_DIR
#define GLOW_SOURCE_DATA_DIR "data"
#endif

namespace {
std::string gDataOverride;
std::string gDataRootOverride;

// Where an install puts what the game reads: <prefix>/bin/glowrun and <prefix>/share/glowrun/<part>.
std::string Installed(const char* part) {
  // Two parents up from the executable is the prefix: /opt/x/bin/glowrun with "data" gives
  // /opt/x/share/glowrun/data. The result is empty when the link cannot be read or the folder does
  // not exist.
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  std::filesystem::path dir = exe.parent_path().parent_path() / "share" / "glowrun" / part;
  return std::filesystem::is_directory(dir, ec) ? dir.string() : std::string();
}

// An empty variable counts as unset. The direct one is used as it stands, the xdg one gets
// "/glowrun" appended, and the fallback must bring its own leading slash and folder name.
std::string FromEnv(const char* direct, const char* xdg, const char* fallback) {
  if (const char* d = std::getenv(direct); d && *d) return d;
  if (const char* x = std::getenv(xdg); x && *x) return std::string(x) + "/glowrun";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + fallback;
}
}  // namespace

std::string DataDir() {
  std::string dir = gDataOverride.empty() ? FromEnv("GLOW_DATA_DIR", "XDG_DATA_HOME", "/.local/share/glowrun")
                                          : gDataOverride;
  std::error_code ec;
  // A failure is only logged, so callers can get a path that does not exist.
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Warning("Paths: cannot create data folder ", dir, ": ", ec.message());
  return dir;
}

std::string ConfigDir() { return FromEnv("GLOW_CONFIG_DIR", "XDG_CONFIG_HOME", "/.config/glowrun"); }

void SetDataDir(const std::string& dir) { gDataOverride = dir; }

std::string DataRoot() {
  if (!gDataRootOverride.empty()) return gDataRootOverride;
#ifdef __EMSCRIPTEN__
  return "/glowrun/data";  // where the page's preloaded files are mounted
#endif
  static const std::string installed = Installed("data");
  return installed.empty() ? std::string(GLOW_SOURCE_DATA_DIR) : installed;
}

void SetDataRoot(const std::string& dir) { gDataRootOverride = dir; }

void FilesChanged() {
#ifdef __EMSCRIPTEN__
  // The page debounces the copy to IndexedDB (see tools/web/shell.js).
  MAIN_THREAD_ASYNC_EM_ASM({
    if (Module.glowFilesChanged) Module.glowFilesChanged();
  });
#endif
}

std::string DataFile(std::string_view name) { return DataRoot() + "/" + std::string(name); }

// An installed font wins if it is a regular file; the system path is returned without checking
// that the font is there.
std::string FontFile(std::string_view name) {
  static const std::string installed = Installed("fonts");
  std::error_code ec;
  if (!installed.empty() && std::filesystem::is_regular_file(installed + "/" + std::string(name), ec))
    return installed + "/" + std::string(name);
  return "/usr/share/fonts/truetype/dejavu/" + std::string(name);
}

std::string MakeTempDir(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the six X's in the pattern's own buffer. On failure the result is the shared
  // temporary folder itself, not a new one.
  if (char* made = ::mkdtemp(pattern.data())) return made;
  Log::Error("Paths: cannot make a temporary folder from ", pattern);
  return std::filesystem::temp_directory_path().string();
}

}  // namespace eng::Paths
