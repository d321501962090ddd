#pragma once
// The runner animator's bool parameters; each value's name is the parameter's name.
#include <cstdint>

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
