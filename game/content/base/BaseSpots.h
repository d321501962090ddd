#pragma once
// The thirteen activity spots of the base: where each stands on the island, its price, the
// girl's waiting pose, its date actions and its props.
#include <string>
#include <vector>

#include "base/PLayGirlGame.h"
#include "eng/core/Math.h"

namespace eng {
class Transform;
}
class BaseManager;
class SpeenCoinModul;

namespace content::base {

struct SpotAction {
  const char* title;
  const char* parameter;  // one of DateMotions()
  int numberAds = 0;
};

struct SpotDef {
  PLayGirlGame game;
  const char* title;  // shown under the spot's ring
  eng::Vec3 at;       // island-local
  int price;
  const char* idle;   // the girl's waiting pose
  std::vector<SpotAction> actions;
};

/// The spots in unlock order (the order of PLayGirlGame), prices rising.
const std::vector<SpotDef>& SpotDefs();

/// Builds every spot under `island` (each inactive, as the base reveals them) with its props,
/// and fills `base` with the spots and the scene props the actions switch.
std::vector<SpeenCoinModul*> BuildSpots(eng::Transform& island, BaseManager& base);

}  // namespace content::base

namespace content::base {
/// Background figures of the island, each looping one pose.
void BuildBackgroundFigures(eng::Transform& island);
}  // namespace content::base
