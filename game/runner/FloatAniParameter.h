#pragma once
// The runner animator's floats: "Speed" (1 forwards, -1 backwards) and "Weight".
#include <cstdint>
#include <string_view>

enum class FloatAniParameter : std::int32_t {
  Speed = 0,
  Weight = 1,
};

inline std::string_view FloatAniParameterName(FloatAniParameter p) {
  return p == FloatAniParameter::Speed ? "Speed" : "Weight";
}
