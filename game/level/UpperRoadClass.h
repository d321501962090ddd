#pragma once
// The classes of the raised upper road. `Jump` and `Line` share their templates with the lower
// road's classes of the same name.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class UpperRoadClass : std::int32_t {
  UpperStraight1 = 0,
  Jump = 1,
  UpperSlopeUp = 2,
  Line = 3,
};

inline constexpr int kUpperRoadClassCount = 4;

inline constexpr std::array<std::string_view, kUpperRoadClassCount> kUpperRoadClassNames = {
    "UpperStraight1", "Jump", "UpperSlopeUp", "Line"};

/// The declared name; "" for a value outside the enumeration.
inline std::string_view UpperRoadClassName(UpperRoadClass c) {
  const auto i = static_cast<std::int32_t>(c);
  return i >= 0 && i < kUpperRoadClassCount ? kUpperRoadClassNames[std::size_t(i)] : std::string_view{};
}

inline std::optional<UpperRoadClass> UpperRoadClassFromName(std::string_view name) {
  for (int i = 0; i < kUpperRoadClassCount; ++i)
    if (kUpperRoadClassNames[std::size_t(i)] == name) return static_cast<UpperRoadClass>(i);
  return std::nullopt;
}
