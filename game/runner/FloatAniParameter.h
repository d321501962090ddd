#pragma once
// The runner animator's floats: "Speed" (1 forwards, -1 backwards) and "Weight".
#include <cstdint>

enum class FloatAniParameter : std::int32_t {
  Speed = 0,
  Weight = 1,
};
