/*
 * Routes events to one process-wide sink held in a function-local slot. An empty slot makes the
 * next Current() build a file sink, which opens its file only when the first line is logged. The
 * file sink and the recorder tag entries with the same two kinds, so a test sees what the file
 * would hold.
 */
#include "services/analytics/Analytics.h"

#include "services/analytics/JsonLineFile.h"

namespace services {

namespace {
std::shared_ptr<Analytics>& Slot() {
  static std::shared_ptr<Analytics> current;
  return current;
}

// Ordered, so the line keeps the sending order. A repeated name keeps its first place but takes
// the last value: a=1, b=2, a=3 gives a=3, b=2.
nlohmann::ordered_json ToJson(const AnalyticsParams& params) {
  auto out = nlohmann::ordered_json::object();
  for (const auto& p : params) {
    if (const auto* text = std::get_if<std::string>(&p.value))
      out[p.name] = *text;
    else
      out[p.name] = std::get<double>(p.value);
  }
  return out;
}
}  // namespace

Analytics& Analytics::Current() {
  auto& slot = Slot();
  if (!slot) slot = std::make_shared<AnalyticsFileSink>();
  return *slot;
}

std::shared_ptr<Analytics> Analytics::Install(std::shared_ptr<Analytics> sink) {
  auto previous = std::move(Slot());
  Slot() = std::move(sink);
  return previous;
}

struct AnalyticsFileSink::File {
  JsonLineFile lines{"analytics.jsonl"};
};

AnalyticsFileSink::AnalyticsFileSink() : file_(std::make_unique<File>()) {}
// Defined here, where File is complete, because unique_ptr needs that to delete it.
AnalyticsFileSink::~AnalyticsFileSink() = default;

void AnalyticsFileSink::LogEvent(std::string_view name, const AnalyticsParams& params) {
  file_->lines.Append("event", name, ToJson(params));
}

void AnalyticsFileSink::SetUserProperty(std::string_view name, std::string_view value) {
  auto params = nlohmann::ordered_json::object();
  params["value"] = value;
  file_->lines.Append("user_property", name, params);
}

std::string AnalyticsFileSink::Path() const { return file_->lines.Path(); }

void AnalyticsRecorder::LogEvent(std::string_view name, const AnalyticsParams& params) {
  entries_.push_back({"event", std::string(name), params});
}

void AnalyticsRecorder::SetUserProperty(std::string_view name, std::string_view value) {
  entries_.push_back({"user_property", std::string(name), {{"value", std::string(value)}}});
}

std::vector<AnalyticsRecorder::Entry> AnalyticsRecorder::Events(std::string_view name) const {
  std::vector<Entry> out;
  for (const auto& e : entries_)
    if (e.kind == "event" && e.name == name) out.push_back(e);
  return out;
}

// previous_ is null when the slot was empty, and handing that null back restores the lazy file
// sink.
ScopedAnalyticsRecorder::ScopedAnalyticsRecorder()
    : recorder_(std::make_shared<AnalyticsRecorder>()), previous_(Analytics::Install(recorder_)) {}

ScopedAnalyticsRecorder::~ScopedAnalyticsRecorder() { Analytics::Install(std::move(previous_)); }

}  // namespace services
