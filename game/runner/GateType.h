#pragma once
#include <cstdint>

// What a gate changes: skin colour, bottom size or chest size.
enum class GateType : std::int32_t { Skin = 0, Butt = 1, Chest = 2 };
