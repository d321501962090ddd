/*
 * Tells hair colours apart by tags with fixed 32-bit values.
 */
#pragma once
#include <cstdint>

enum class HairColorTag : std::int32_t { Color1 = 0, Color2 = 1, Color3 = 2 };
