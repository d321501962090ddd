#pragma once
// The authored plans of the first levels, one per stored level 0, 1, ...
#include <vector>

#include "level/LevelDesign.h"

struct LevelData {
  std::vector<LevelDesign> levelDesigns;
};
