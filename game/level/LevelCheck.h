#pragma once
// LevelCheck: the verdict on a road just built, for the weight the girl starts it with. The
// road is read once, both ways where it has an upper road (flying from the launch ramp, and
// staying down heavy enough to smash its booth), and searched for a winning line.
#include <string>

#include "level/RoadModel.h"
#include "level/WinningLine.h"

class GameManager;
class MasterLevel;
class PlayerController;

namespace road {

struct LevelCheck {
  bool read = false;      // a road was there to read
  bool winnable = false;
  bool viaUpper = false;  // the winning line flies to the upper road
  float weight = 0;       // she starts with
  RoadModel upper;        // the route over the upper road (empty without one)
  RoadModel main;         // the route that stays on the main road
  Plan line;              // a winning line from the start, on road()
  std::string stopAt;     // when not winnable: what stopped every line
  float stopS = -1;

  const RoadModel& road() const { return viaUpper ? upper : main; }
  /// The route that goes over the upper road when `flying`, if there is one; else the main one.
  const RoadModel& RoadFor(bool flying) const { return flying && !upper.route.empty() ? upper : main; }
};

/// The runner's reach on the grid: her sideways range and how fast she turns at running speed.
CheckOptions CheckOptionsFor(const GameManager& gm, const PlayerController& runner);

/// Reads the level the assembler has built and searches it from the runner's place at the
/// start with `weight`.
LevelCheck CheckLevel(const GameManager& gm, const MasterLevel& level, const PlayerController& runner, float weight);

}  // namespace road
