#pragma once
// The analytics service: named events with text or number parameters, and user properties.
// One sink is current for the whole process: the durable file sink unless another is installed
// (tests install an AnalyticsRecorder).
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace services {

/// A parameter value, typed as the game sends it.
using AnalyticsValue = std::variant<std::string, double>;
struct AnalyticsParam {
  std::string name;
  AnalyticsValue value;
};
/// Parameters in the order they are sent.
using AnalyticsParams = std::vector<AnalyticsParam>;

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void LogEvent(std::string_view name, const AnalyticsParams& params) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;

  /// The sink in use; valid until the next Install.
  static Analytics& Current();
  /// Makes `sink` current (null: the file sink again) and returns the one it replaces.
  static std::shared_ptr<Analytics> Install(std::shared_ptr<Analytics> sink);
};

/// Appends each event to analytics.jsonl in the data folder.
class AnalyticsFileSink final : public Analytics {
 public:
  AnalyticsFileSink();
  ~AnalyticsFileSink() override;
  void LogEvent(std::string_view name, const AnalyticsParams& params) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;
  std::string Path() const;

 private:
  struct File;
  std::unique_ptr<File> file_;
};

/// Keeps every event in memory, in order.
class AnalyticsRecorder final : public Analytics {
 public:
  struct Entry {
    std::string kind;  // "event" or "user_property"
    std::string name;
    AnalyticsParams params;  // a user property's value is one text parameter "value"
  };
  void LogEvent(std::string_view name, const AnalyticsParams& params) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;

  const std::vector<Entry>& entries() const { return entries_; }
  /// Events (not user properties) named `name`.
  std::vector<Entry> Events(std::string_view name) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

/// Installs a fresh recorder for its lifetime and puts the previous sink back after.
class ScopedAnalyticsRecorder {
 public:
  ScopedAnalyticsRecorder();
  ~ScopedAnalyticsRecorder();
  ScopedAnalyticsRecorder(const ScopedAnalyticsRecorder&) = delete;
  ScopedAnalyticsRecorder& operator=(const ScopedAnalyticsRecorder&) = delete;
  AnalyticsRecorder& operator*() const { return *recorder_; }
  AnalyticsRecorder* operator->() const { return recorder_.get(); }

 private:
  std::shared_ptr<AnalyticsRecorder> recorder_;
  std::shared_ptr<Analytics> previous_;
};

}  // namespace services
