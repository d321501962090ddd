#pragma once
#include <cstdint>

// The value is the sign of the food's calories: healthy food takes weight away.
enum class FoodType : std::int32_t { HealthyFood = -1, JunkFood = 1 };
