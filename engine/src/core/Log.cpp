/*
 * Sends log lines to stderr, an optional file and any registered sinks, from one process-wide
 * state. Write filters by level and does its own output under the mutex, then calls copies of the
 * sinks after releasing it. LogCapture is such a sink: it stores lines under its own mutex so that
 * they can be counted later.
 */
#include "eng/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <atomic>
#include <mutex>

namespace eng {

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

namespace {

struct LogState {
  std::mutex mutex;
  // Atomic because SetMinLevel and MinLevel use it without the mutex; the other fields are used
  // under the lock.
  std::atomic<LogLevel> minLevel{LogLevel::Info};
  bool toStderr = true;
  std::ofstream file;
  int nextSinkId = 1;
  std::vector<std::pair<int, Log::Sink>> sinks;

  LogState() {
    // Sets the starting level; an unset or unknown value leaves it at Info.
    if (const char* env = std::getenv("GLOW_LOG_LEVEL")) {
      std::string_view v(env);
      if (v == "debug") minLevel = LogLevel::Debug;
      else if (v == "warning") minLevel = LogLevel::Warning;
      else if (v == "error") minLevel = LogLevel::Error;
    }
  }
};

// Built on first use, so logging works even from other static initialisers.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  // Sinks may log themselves only at their own risk; copy them out so a sink can remove itself.
  std::vector<Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (level < s.minLevel) return;
    std::string_view name = LogLevelName(level);
    if (s.toStderr) {
      // A string_view need not end in a zero byte, so the lengths are passed as precisions.
      std::fprintf(stderr, "[%.*s] %.*s\n", int(name.size()), name.data(), int(text.size()), text.data());
    }
    if (s.file.is_open()) {
      s.file << '[' << name << "] " << text << '\n';
      // Flushed per line so that the last messages are in the file if the process crashes.
      s.file.flush();
    }
    sinks.reserve(s.sinks.size());
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  // Called without the lock, since a sink that logs or removes itself would otherwise lock the
  // same mutex twice.
  for (auto& sink : sinks) sink(level, text);
}

void SetMinLevel(LogLevel level) { State().minLevel = level; }

LogLevel MinLevel() { return State().minLevel; }

// Switches to a new file, appending to what it holds; an empty path just closes the current one. A
// failure goes straight to stderr, because Write would need the mutex held here.
void SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return;
  s.file.open(path, std::ios::app);
  if (!s.file) std::fprintf(stderr, "[warning] cannot open log file %s\n", path.c_str());
}

void SetStderr(bool on) {
  std::lock_guard lock(State().mutex);
  State().toStderr = on;
}

int AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Ids count up and aren't reused, so removing an old id can't hit a newer sink.
  int id = s.nextSinkId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

}  // namespace Log

// The sink captures this, so the destructor has to remove it and the object must stay at one
// address.
LogCapture::LogCapture() {
  // Sinks run on the logging thread; a capture is read on the test's thread once work is done.
  id_ = Log::AddSink([this](LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

// Counts matching lines, not matches: a line with the text twice adds one. An empty needle counts
// all lines.
int LogCapture::Count(std::string_view needle) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const Line& l : lines_) n += l.text.find(needle) != std::string::npos;
  return n;
}

int LogCapture::Count(LogLevel level, std::string_view needle) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const Line& l : lines_) n += l.level == level && l.text.find(needle) != std::string::npos;
  return n;
}

}  // namespace eng
