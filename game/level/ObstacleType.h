#pragma once
// An obstacle that blocks one side lane, or the whole road. The declared name is also the
// folder of its tutorial hint layouts.
#include <cstdint>
#include <string_view>

enum class ObstacleType : std::int32_t { onelane = 0, fullLane = 1 };

inline std::string_view ObstacleTypeName(ObstacleType t) { return t == ObstacleType::onelane ? "onelane" : "fullLane"; }
