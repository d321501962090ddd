#pragma once
#include <cstdint>

// The main road, or the upper road reached by the launch ramp.
enum class Road : std::int32_t { MainRoad = 0, SecondRoad = 1 };
