/*
 * Turns the runner's tuning into limits for the line search, then reads the built road and tries
 * the upper route before the main one. The first route with a winning line ends the check;
 * otherwise the verdict keeps the stop point that lies furthest along.
 */
#include "level/LevelCheck.h"

#include <algorithm>

#include "core/GameManager.h"
#include "eng/core/Transform.h"
#include "level/MasterLevel.h"
#include "runner/PlayerController.h"

namespace road {

CheckOptions CheckOptionsFor(const GameManager& gm, const PlayerController& runner) {
  CheckOptions o;
  o.halfWidth = std::clamp(runner.TurnLimit > 0 ? runner.TurnLimit : 4.0f, 1.0f, 6.0f);
  // The steering child eases toward the finger's target in about smothTime; ahead she runs at
  // most at the skates' speed.
  const float response = std::max(runner.smothTime, 0.05f);
  const float fastest = std::max({gm.NormalSpeed, gm.DiameterSpeed, gm.SlideSpeed, 4.0f});
  // Sideways metres per second, held to 5 to 15, divided by the top forward speed to give metres
  // sideways per metre ahead: smothTime 0.2 and a top speed of 10 give 7.5 / 10 = 0.75.
  o.maxSlope = std::clamp(1.5f / response, 5.0f, 15.0f) / fastest;
  o.minWeight = runner.MinWeight;
  o.maxWeight = std::max(runner.MaxWeight, runner.MinWeight + 1);
  return o;
}

LevelCheck CheckLevel(const GameManager& gm, const MasterLevel& level, const PlayerController& runner, float weight) {
  LevelCheck check;
  check.weight = weight;
  ReadOptions stay;
  stay.viaUpper = false;
  check.main = ReadRoad(gm, level, runner, stay);
  if (check.main.route.empty()) return check;
  check.read = true;
  if (level.HasUper && !level.PathPosSecond.empty()) {
    check.upper = ReadRoad(gm, level, runner, {});
    // A read that stayed off the upper road is dropped; its empty route makes the loop below and
    // RoadFor pass it over.
    if (!check.upper.viaUpper) check.upper = {};
  }
  const CheckOptions o = CheckOptionsFor(gm, runner);
  const eng::Vec3 at = runner.transform().position();
  LineSearch best;
  for (bool flying : {true, false}) {
    const RoadModel& m = flying ? check.upper : check.main;
    if (m.route.empty()) continue;
    const LineSearch found = FindWinningLine(m, m.route.Project(at).s, 0, weight, o);
    if (found.found) {
      check.winnable = true;
      check.viaUpper = flying;
      check.line = found.line;
      return check;
    }
    // Report the way that got further.
    if (found.stopS > best.stopS) best = found;
  }
  check.stopAt = best.stopAt;
  check.stopS = best.stopS;
  return check;
}

}  // namespace road
