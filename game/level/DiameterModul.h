#pragma once
// DiameterModul: the roller-skate stretch. Each time it becomes active it scatters obstacles
// along its length at equal gaps.
#include "eng/core/Math.h"
#include "level/Platform.h"

class DiameterModul : public Platform {
 public:
  int MinNumberObstacle = 2;
  int MaxNumberObstacle = 0;

  void OnEnable() override;

 private:
  eng::Vec3 pos{0, 0, 0};
};
