#pragma once
// An append-only file of JSON lines, one per reported event:
//   {"time": <unix ms>, "kind": "...", "name": "...", "params": {...}}
// Each line is flushed when written, so a crash loses at most the line being written.
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace services {

class JsonLineFile {
 public:
  /// `fileName` inside eng::Paths::DataDir(), resolved at the first write.
  explicit JsonLineFile(std::string fileName);
  /// Appends one line. A file that cannot be opened is reported once and its lines are dropped.
  void Append(std::string_view kind, std::string_view name, const nlohmann::ordered_json& params);
  /// The file written to (empty before the first write).
  std::string Path() const;

  /// The line as written, without the newline (for tests of the format).
  static std::string Format(long long unixMs, std::string_view kind, std::string_view name,
                            const nlohmann::ordered_json& params);

 private:
  mutable std::mutex mutex_;
  std::string fileName_;
  std::string path_;
  std::ofstream out_;
  bool failed_ = false;
};

}  // namespace services
