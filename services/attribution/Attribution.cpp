/*
 * Sends in-app events and advert revenue to the sink in a process-wide slot, building a file sink
 * when the slot is empty. The file sink writes one JSON line per report, while the recorder keeps
 * copies in memory.
 */
#include "services/attribution/Attribution.h"

#include "services/analytics/JsonLineFile.h"

namespace services {

namespace {
std::shared_ptr<Attribution>& Slot() {
  static std::shared_ptr<Attribution> current;
  return current;
}
}  // namespace

Attribution& Attribution::Current() {
  auto& slot = Slot();
  if (!slot) slot = std::make_shared<AttributionFileSink>();
  return *slot;
}

std::shared_ptr<Attribution> Attribution::Install(std::shared_ptr<Attribution> sink) {
  auto previous = std::move(Slot());
  Slot() = std::move(sink);
  return previous;
}

struct AttributionFileSink::File {
  JsonLineFile lines{"attribution.jsonl"};
};

AttributionFileSink::AttributionFileSink() : file_(std::make_unique<File>()) {}
AttributionFileSink::~AttributionFileSink() = default;

// The values come from a std::map, so they are written in sorted key order, whatever order they
// were added in.
void AttributionFileSink::InAppEvent(std::string_view name, const AttributionValues& values) {
  auto params = nlohmann::ordered_json::object();
  for (const auto& [k, v] : values) params[k] = v;
  file_->lines.Append("event", name, params);
}

void AttributionFileSink::AdRevenue(const AdRevenueReport& report) {
  auto extras = nlohmann::ordered_json::object();
  // Extras keep their sending order, but a repeated key yields one entry with the last value.
  for (const auto& [k, v] : report.extras) extras[k] = v;
  nlohmann::ordered_json params;
  params["mediationNetwork"] = report.mediationNetwork;
  params["revenue"] = report.revenue;
  params["currency"] = report.currency;
  params["extras"] = extras;
  file_->lines.Append("ad_revenue", report.monetizationNetwork, params);
}

std::string AttributionFileSink::Path() const { return file_->lines.Path(); }

void AttributionRecorder::InAppEvent(std::string_view name, const AttributionValues& values) {
  entries_.push_back({std::string(name), values});
}

ScopedAttributionRecorder::ScopedAttributionRecorder()
    : recorder_(std::make_shared<AttributionRecorder>()), previous_(Attribution::Install(recorder_)) {}

// Nested scopes must end in reverse order, or an outer one is undone by an inner one.
ScopedAttributionRecorder::~ScopedAttributionRecorder() { Attribution::Install(std::move(previous_)); }

}  // namespace services
