/*
 * Parses configuration JSON and reads single values out of it as text, bool, double or 64-bit
 * integer. Parsing runs with exceptions off, so malformed text gives a discarded value, which the
 * same object check refuses as it does an array or a bare number. Typed reads convert leniently
 * between JSON types, and the numeric ones answer none instead of a partial or wrapped number.
 */
#include "services/config/ConfigDocument.h"

#include <cmath>
#include <limits>

namespace services {

namespace {
constexpr std::int64_t kLastMs = 253402300799000;  // 9999-12-31T23:59:59Z

// Only a JSON integer from 0 to kLastMs counts: 1.5, "5" and -1 all give none.
std::optional<std::int64_t> Time(const nlohmann::json& doc, const char* key) {
  auto it = doc.find(key);
  if (it == doc.end() || !it->is_number_integer()) return std::nullopt;
  if (it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t(kLastMs)) return std::nullopt;
  const std::int64_t ms = it->get<std::int64_t>();
  if (ms < 0 || ms > kLastMs) return std::nullopt;
  return ms;
}
}  // namespace

std::string ConfigValue::StringValue() const {
  if (!present()) return "";
  if (value_.is_string()) return value_.get<std::string>();
  if (value_.is_boolean()) return value_.get<bool>() ? "true" : "false";
  // Numbers become their JSON text. The replace handler substitutes invalid UTF-8, where the
  // default one would throw.
  return value_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool ConfigValue::BooleanValue() const {
  if (!present()) return false;
  if (value_.is_boolean()) return value_.get<bool>();
  // Any nonzero number is true, yet text must match the list exactly: 2 is true, "2" and "TRUE"
  // are false.
  if (value_.is_number()) return value_.get<double>() != 0;
  const std::string s = StringValue();
  return s == "true" || s == "1" || s == "yes" || s == "on";
}

std::optional<double> ConfigValue::DoubleValue() const {
  if (!present()) return std::nullopt;
  if (value_.is_number()) {
    const double d = value_.get<double>();
    return std::isfinite(d) ? std::optional(d) : std::nullopt;
  }
  if (value_.is_string()) {
    const std::string s = value_.get<std::string>();
    try {
      size_t used = 0;
      double d = std::stod(s, &used);
      // stod stops at the first character it can't use: "12abc" uses 2 of 5 and is refused. It
      // also accepts "inf" and "nan", hence the finite check.
      if (used == s.size() && std::isfinite(d)) return d;
    } catch (...) {
    }
  }
  return std::nullopt;
}

std::optional<std::int64_t> ConfigValue::LongValue() const {
  if (!present()) return std::nullopt;
  // Above the signed maximum a number would wrap to a negative one.
  if (value_.is_number_unsigned())
    return value_.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int64_t>::max())
               ? std::optional(std::int64_t(value_.get<std::uint64_t>()))
               : std::nullopt;
  // A float such as 3.0 matches no branch here and ends as none.
  if (value_.is_number_integer()) return value_.get<std::int64_t>();
  if (value_.is_string()) {
    const std::string s = value_.get<std::string>();
    try {
      size_t used = 0;
      long long v = std::stoll(s, &used);
      if (used == s.size()) return v;
    } catch (...) {
    }
  }
  return std::nullopt;
}

std::optional<nlohmann::json> ParseConfigDocument(std::string_view body, std::string* why) {
  nlohmann::json doc = nlohmann::json::parse(body.begin(), body.end(), nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) {
    if (why) *why = "the document is not a JSON object";
    return std::nullopt;
  }
  return doc;
}

std::optional<StoredConfig> ReadStoredConfig(std::string_view text) {
  const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return std::nullopt;
  StoredConfig stored;
  // A bad field is left empty by itself; the others are still read.
  if (auto it = doc.find("active"); it != doc.end() && it->is_object()) stored.active = *it;
  stored.fetchTimeMs = Time(doc, "fetchTimeMs");
  stored.lastAttemptMs = Time(doc, "lastAttemptMs");
  return stored;
}

}  // namespace services
