#pragma once
// The remote configuration's documents as text: the fetched one (a flat JSON object of key →
// text, number or bool), the stored one kept between runs, and one value read by key. Pure
// functions, so that they can be fuzzed alone (tests/fuzz/remote_config_fuzz.cpp).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace services {

enum class ValueSource { Static, Default, Remote };

/// One value by key. An absent key reads as "" / false, and has no number.
class ConfigValue {
 public:
  ConfigValue() = default;
  ConfigValue(nlohmann::json value, ValueSource source) : value_(std::move(value)), source_(source) {}
  ValueSource source() const { return source_; }
  bool present() const { return source_ != ValueSource::Static; }
  std::string StringValue() const;
  bool BooleanValue() const;
  /// None when absent or not a finite number.
  std::optional<double> DoubleValue() const;
  /// None when absent or not a whole number that fits 64 bits.
  std::optional<std::int64_t> LongValue() const;

 private:
  nlohmann::json value_;
  ValueSource source_ = ValueSource::Static;
};

/// The fetched document: its object, or nothing with `why` set.
std::optional<nlohmann::json> ParseConfigDocument(std::string_view body, std::string* why = nullptr);

/// What a run keeps for the next: the active values and two times in milliseconds since the epoch.
struct StoredConfig {
  std::optional<nlohmann::json> active;                    // an object; none: absent or not one
  std::optional<std::int64_t> fetchTimeMs, lastAttemptMs;  // none: absent or out of range
};
/// The stored document; nothing when it is not a JSON object. Times outside year 1970 to 9999
/// are dropped, so that they cannot overflow a clock.
std::optional<StoredConfig> ReadStoredConfig(std::string_view text);

}  // namespace services
