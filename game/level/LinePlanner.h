#pragma once
// A line through the road ahead by rule of thumb, without following her weight: a sideways
// offset for every half metre of the route, reachable at the girl's sideways speed, that eats
// the food the next weight test wants (or, to crash, the food it does not), keeps out of side
// obstacles, lands on every jump pad and stays on one side of a split road. A dynamic
// programme over a grid of (distance, offset) cells. WinningLine is the search that knows the
// weight; this is the guess where no line wins.
#include <vector>

#include "level/RoadModel.h"

namespace road {

enum class Policy {
  Play,   // win: the right food for each test, around obstacles, onto the pads
  Crash,  // lose at the first hazard: the wrong food, into obstacles, beside the pads
};

struct PlanOptions {
  Policy policy = Policy::Play;
  float halfWidth = 4;      // metres either side of the route she can steer to
  float maxSlope = 1.2f;    // sideways metres per metre ahead she can manage
  float horizon = 90;       // metres planned ahead
  float step = 0.5f;        // metres between rows
  float cell = 0.25f;       // metres between columns
};

struct Plan {
  float s0 = 0;
  float step = 0.5f;
  std::vector<float> u;  // one offset per row from s0
  std::vector<float> w;  // the weight she has after each row (empty: the line does not know)

  bool empty() const { return u.empty(); }
  /// The planned offset at `s` (held at the ends).
  float At(float s) const;
  /// The planned weight once she has passed `s` (held at the ends); `fallback` without one.
  float WeightAt(float s, float fallback) const;
};

/// Plans from distance `s` with the girl at offset `u`.
Plan PlanLine(const RoadModel& road, float s, float u, const PlanOptions& options);

}  // namespace road
