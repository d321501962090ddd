#pragma once
// What a player reads off the road ahead, put on the route: food and what it does to the
// weight, the weight tests (obstacles to jump, glass to break or to cross, the launch ramp),
// the places to keep out of (side obstacles), the places to be (jump pads), and the stretches
// that steer by themselves (the tightrope) or split the road in two.
#include <string>
#include <vector>

#include "level/Route.h"

class GameManager;
class MasterLevel;
class PlayerController;

namespace road {

/// What the weight W must be at a test; the limit is the runner's weightCanJump (70) or, for
/// glass floors, a fixed 70.
enum class Need {
  Below,       // W < limit: jump an obstacle
  AtMost,      // W <= limit: cross a glass floor, fly from the ramp
  Above,       // W > limit: break a glass wall
};

struct WeightTest {
  float s = 0;
  Need need = Need::Below;
  float limit = 70;
  std::string what;  // "obstacle", "glass floor", "glass wall", "launch ramp"
  float s1 = -1;     // the test holds on to here (a glass floor's far end); -1: at s only

  float end() const { return s1 > s ? s1 : s; }
};

struct FoodItem {
  float s = 0, u = 0;
  float delta = 0;   // weight change when eaten
  float reach = 1;   // lateral distance within which she eats it
};

/// A box on the (s, u) plane: a place to keep out of, or (for pads) to be inside.
struct Area {
  float s0 = 0, s1 = 0, u0 = 0, u1 = 0;
  std::string what;
};

/// A stretch where the weight sinks while she is inside (the running machine).
struct ShedArea {
  Area area;
  float perMetre = 0;  // weight units lost per metre run inside
};

struct Rope {
  float s0 = 0, s1 = 0, u = 0;
};

struct Split {
  float s0 = 0, s1 = 0;
  float gap = 1;  // |u| below this is the divider
};

struct RoadModel {
  Route route;
  bool viaUpper = false;  // the route takes the upper road
  float rampS = -1;       // where the launch ramp is on the route (-1: none)
  float finishS = 0;
  std::vector<WeightTest> tests;  // in route order
  std::vector<FoodItem> food;
  std::vector<Area> blocks;  // keep out
  std::vector<Area> pads;    // be inside at their distance
  std::vector<ShedArea> sheds;
  std::vector<Rope> ropes;
  std::vector<Split> splits;

  /// The first test at or after `s`, or null.
  const WeightTest* NextTest(float s) const;
};

struct ReadOptions {
  /// Follow the upper road when the level has one (she is light enough to fly). Off, the route
  /// stays on the main road and the first launch ramp asks her to be too heavy to fly.
  bool viaUpper = true;
  float girlRadius = 0.35f;  // her body's half-width, metres
};

/// Reads the level the flow manager has built. Empty (no route) when there is none. Costs a
/// projection of every box on the road: read once per level and keep it.
RoadModel ReadRoad(const GameManager& gm, const MasterLevel& level, const PlayerController& runner,
                   const ReadOptions& options);

}  // namespace road
