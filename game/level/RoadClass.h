#pragma once
// The classes of the lower road. Each value's declared name is also the name of its segment
// template under "Platforms/" and of its layout folder.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class RoadClass : std::int32_t {
  Straight1 = 0,
  Straight2 = 1,
  SlopeUp = 2,
  SlopeDown = 3,
  Line = 4,
  Jump = 5,
  Curve = 6,
  Diameter = 7,
  Glass = 8,
  ToTheMoon = 9,
};

inline constexpr int kRoadClassCount = 10;

inline constexpr std::array<std::string_view, kRoadClassCount> kRoadClassNames = {
    "Straight1", "Straight2", "SlopeUp", "SlopeDown", "Line", "Jump", "Curve", "Diameter", "Glass", "ToTheMoon"};

/// The declared name; "" for a value outside the enumeration.
inline std::string_view RoadClassName(RoadClass c) {
  const auto i = static_cast<std::int32_t>(c);
  return i >= 0 && i < kRoadClassCount ? kRoadClassNames[std::size_t(i)] : std::string_view{};
}

/// The value whose declared name is `name`, if any.
inline std::optional<RoadClass> RoadClassFromName(std::string_view name) {
  for (int i = 0; i < kRoadClassCount; ++i)
    if (kRoadClassNames[std::size_t(i)] == name) return static_cast<RoadClass>(i);
  return std::nullopt;
}
