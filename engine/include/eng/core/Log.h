#pragma once
// Plain log lines ("[info] text") to stderr and to a log file, plus sinks that tests attach.
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

std::string_view LogLevelName(LogLevel level);

namespace Log {

using Sink = std::function<void(LogLevel, std::string_view)>;

/// Writes one line at `level`. Lines below the minimum level are dropped.
void Write(LogLevel level, std::string_view text);
/// Lines below `level` are dropped (default Info; `GLOW_LOG_LEVEL=debug` lowers it).
void SetMinLevel(LogLevel level);
LogLevel MinLevel();
/// Also append every line to `path` (created if missing). An empty path closes the file.
void SetFile(const std::string& path);
/// Turns the stderr copy on or off (tests keep it on; benches turn it off).
void SetStderr(bool on);
/// Adds a sink that receives every line that passes the level filter; returns its id.
int AddSink(Sink sink);
void RemoveSink(int id);

namespace detail {
template <class... A>
std::string Concat(const A&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}
}  // namespace detail

template <class... A> void Debug(const A&... parts) {
  if (MinLevel() <= LogLevel::Debug) Write(LogLevel::Debug, detail::Concat(parts...));
}
template <class... A> void Info(const A&... parts) { Write(LogLevel::Info, detail::Concat(parts...)); }
template <class... A> void Warning(const A&... parts) { Write(LogLevel::Warning, detail::Concat(parts...)); }
template <class... A> void Error(const A&... parts) { Write(LogLevel::Error, detail::Concat(parts...)); }

}  // namespace Log

/// Collects log lines while alive; tests use it to check that one clear line was written.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  /// Number of lines at `level` (or any level) whose text contains `needle`.
  int Count(std::string_view needle) const;
  int Count(LogLevel level, std::string_view needle = {}) const;
  void Clear() { lines_.clear(); }

 private:
  int id_ = -1;
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace eng

#define ENG_ASSERT(cond, why)                                                   \
  do {                                                                          \
    if (!(cond)) ::eng::Log::Error("assertion failed: ", #cond, " (", why, ") at ", __FILE__, ":", __LINE__); \
  } while (0)
