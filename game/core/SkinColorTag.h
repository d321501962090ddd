/*
 * Tells skin tones apart by tags with fixed 32-bit values.
 */
#pragma once
#include <cstdint>

enum class SkinColorTag : std::int32_t { Dark = 0, Normal = 1, Light = 2 };
