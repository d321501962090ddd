#pragma once
// The plan of one level: the classes of the lower road and of the optional upper road, both in
// running order.
#include <vector>

#include "level/RoadClass.h"
#include "level/UpperRoadClass.h"

struct LevelDesign {
  int LevelIndex = 0;  // label of an authored plan; nothing reads it
  std::vector<RoadClass> platforms;
  std::vector<UpperRoadClass> UpperPlatform;
};
