#pragma once
// The runner animator's bool parameters; each value's name is the parameter's name.
#include <cstdint>
#include <string_view>

enum class BoolAniParameter : std::int32_t {
  Walk = 0,
  Running = 1,
  Jumping = 2,
  Slide = 3,
  RopeWalk = 4,
  Idle = 5,
  Win = 6,
  Patin = 7,
  Sneaky_Walk = 8,
  UmbrellaDown = 9,
  Fly = 10,
};

inline constexpr int kBoolAniParameterCount = 11;

/// The parameter's name, exactly as declared ("" for a value outside the list).
inline std::string_view BoolAniParameterName(BoolAniParameter p) {
  constexpr std::string_view kNames[kBoolAniParameterCount] = {
      "Walk", "Running", "Jumping", "Slide", "RopeWalk", "Idle", "Win", "Patin", "Sneaky_Walk", "UmbrellaDown", "Fly"};
  const int i = static_cast<int>(p);
  return i >= 0 && i < kBoolAniParameterCount ? kNames[i] : std::string_view{};
}
