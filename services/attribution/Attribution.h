#pragma once
// The attribution service: named in-app events with text values. One sink is current for the
// whole process: the durable file sink unless another is installed (tests install a recorder).
#include <map>
#include <utility>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace services {

using AttributionValues = std::map<std::string, std::string>;
/// Extra values of a revenue report, in the order they are sent.
using AttributionExtras = std::vector<std::pair<std::string, std::string>>;

/// One advert's revenue as reported to attribution.
struct AdRevenueReport {
  std::string monetizationNetwork;
  std::string mediationNetwork;
  double revenue = 0;
  std::string currency;
  AttributionExtras extras;
};

class Attribution {
 public:
  virtual ~Attribution() = default;
  virtual void InAppEvent(std::string_view name, const AttributionValues& values) = 0;
  virtual void AdRevenue(const AdRevenueReport& report) = 0;

  /// The sink in use; valid until the next Install.
  static Attribution& Current();
  /// Makes `sink` current (null: the file sink again) and returns the one it replaces.
  static std::shared_ptr<Attribution> Install(std::shared_ptr<Attribution> sink);
};

/// Appends each event to attribution.jsonl in the data folder.
class AttributionFileSink final : public Attribution {
 public:
  AttributionFileSink();
  ~AttributionFileSink() override;
  void InAppEvent(std::string_view name, const AttributionValues& values) override;
  /// One line of kind "ad_revenue" named after the monetization network.
  void AdRevenue(const AdRevenueReport& report) override;
  std::string Path() const;

 private:
  struct File;
  std::unique_ptr<File> file_;
};

/// Keeps every event in memory, in order.
class AttributionRecorder final : public Attribution {
 public:
  struct Entry {
    std::string name;
    AttributionValues values;
  };
  void InAppEvent(std::string_view name, const AttributionValues& values) override;
  void AdRevenue(const AdRevenueReport& report) override { revenues_.push_back(report); }
  const std::vector<Entry>& entries() const { return entries_; }
  const std::vector<AdRevenueReport>& revenues() const { return revenues_; }
  void Clear() {
    entries_.clear();
    revenues_.clear();
  }

 private:
  std::vector<Entry> entries_;
  std::vector<AdRevenueReport> revenues_;
};

/// Installs a fresh recorder for its lifetime and puts the previous sink back after.
class ScopedAttributionRecorder {
 public:
  ScopedAttributionRecorder();
  ~ScopedAttributionRecorder();
  ScopedAttributionRecorder(const ScopedAttributionRecorder&) = delete;
  ScopedAttributionRecorder& operator=(const ScopedAttributionRecorder&) = delete;
  AttributionRecorder& operator*() const { return *recorder_; }
  AttributionRecorder* operator->() const { return recorder_.get(); }

 private:
  std::shared_ptr<AttributionRecorder> recorder_;
  std::shared_ptr<Attribution> previous_;
};

}  // namespace services
