#pragma once
// MasterLevel: assembles the road of a level and its path points.
#include <vector>

#include "core/ComponentCore.h"
#include "eng/core/Ref.h"

namespace eng {
class Transform;
}

class MasterLevel : public ComponentCore {
 public:
  std::vector<eng::Ref<eng::Transform>> PathPos;        // the lower road, in running order
  std::vector<eng::Ref<eng::Transform>> PathPosSecond;  // the upper road, in running order

  /// Builds the current level and fills the path point lists.
  void LoadRoad();
};
