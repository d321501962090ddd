#pragma once
// Whether a girl can get from a point of the road to the finish, and the line she runs if she
// can. A forward sweep over a grid of (distance, offset) cells carries, for every cell, the set
// of weights she can have there: food moves the set, a treadmill lowers it, a weight test keeps
// only the weights that pass it, and a cell she cannot be in (a side obstacle, beside a pad, on
// the divider of a split road, off the rope) holds nothing. The line is walked back from the
// finish through cells that hold a weight she can carry there.
#include <string>

#include "level/LinePlanner.h"
#include "level/RoadModel.h"

namespace road {

struct CheckOptions {
  float halfWidth = 4;    // metres either side of the route she can steer to
  float maxSlope = 1.2f;  // sideways metres per metre ahead she can manage
  float step = 0.5f;      // metres between rows
  float cell = 0.25f;     // metres between columns
  float minWeight = 0, maxWeight = 100;  // the runner's clamp of the weight
  /// A line a finger can follow: each piece of food is eaten from well inside its reach or
  /// passed well outside it. Off, any cell in reach eats (the question whether a win exists).
  bool strict = false;
};

struct LineSearch {
  bool found = false;
  Plan line;           // from the start to the finish, with the weight of every row
  std::string stopAt;  // when not found: what no line gets past ("glass floor", "no way through")
  float stopS = -1;    // and where
};

/// Searches from distance `s`, offset `u` and weight `weight`. A test passes only by half a
/// unit of weight or more, so rounding never lets a line through that the runner would fail.
LineSearch FindWinningLine(const RoadModel& road, float s, float u, float weight, const CheckOptions& options);

}  // namespace road
