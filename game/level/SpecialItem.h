#pragma once
// What the assembler places on a plan position besides its layout.
#include <cstdint>

enum class SpecialItem : std::int32_t { None = 0, Hair = 1, HairColor = 2, Gate = 3 };
