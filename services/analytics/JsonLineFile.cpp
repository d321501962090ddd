/*
 * Turns each event into one JSON line and appends it under a mutex, so lines from several threads
 * do not mix. The first failure to open or write sets failed_, after which later events are
 * dropped without another warning.
 */
#include "services/analytics/JsonLineFile.h"

#include <chrono>

#include "eng/core/Log.h"
#include "eng/platform/Paths.h"

namespace services {

JsonLineFile::JsonLineFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::string JsonLineFile::Path() const {
  std::lock_guard lock(mutex_);
  return path_;
}

std::string JsonLineFile::Format(long long unixMs, std::string_view kind, std::string_view name,
                                 const nlohmann::ordered_json& params) {
  nlohmann::ordered_json line;
  line["time"] = unixMs;
  line["kind"] = kind;
  line["name"] = name;
  line["params"] = params.is_null() ? nlohmann::ordered_json::object() : params;
  // Replace bad UTF-8 rather than throw: an event name must never take the game down.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonLineFile::Append(std::string_view kind, std::string_view name, const nlohmann::ordered_json& params) {
  // Stamped before the lock is taken, so two threads can write lines slightly out of time order.
  auto now = std::chrono::system_clock::now().time_since_epoch();
  long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  std::string text = Format(ms, kind, name, params);

  std::lock_guard lock(mutex_);
  if (failed_) return;
  // Opened on first use, so a run without events creates no file.
  if (!out_.is_open()) {
    path_ = eng::Paths::DataDir() + "/" + fileName_;
    out_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
    if (!out_) {
      failed_ = true;
      eng::Log::Warning("cannot open ", path_, " for writing; its events are dropped");
      return;
    }
  }
  out_ << text << '\n';
  // Flushing now lets the check below catch a full disk for this very line.
  out_.flush();
  if (!out_) {
    failed_ = true;
    eng::Log::Warning("cannot write to ", path_, "; its events are dropped");
    return;
  }
  eng::Paths::FilesChanged();
}

}  // namespace services
