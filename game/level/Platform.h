#pragma once
// Platform: one road segment. The assembler chains segments by their rear and front ends and
// reads their path points; the runner reads their lanes and switches their colliders.
#include <string>
#include <vector>

#include "core/ComponentCore.h"
#include "eng/core/Ref.h"
#include "level/RoadClass.h"

namespace eng {
class Collider;
class GameObject;
class Transform;
}  // namespace eng

class Platform : public ComponentCore {
 public:
  RoadClass ThisRoadClass = RoadClass::Straight1;
  eng::Ref<eng::Transform> RearPos;   // toward the start
  eng::Ref<eng::Transform> FrontPos;  // toward the finish
  std::vector<eng::Ref<eng::Transform>> Path;  // in running order
  int NumberLayout = 0;               // layouts "{folder}\Layout1" ... "{folder}\Layout{NumberLayout}"
  /// The three ropes of a tightrope; entry 1 is the one walked.
  std::vector<eng::Ref<eng::GameObject>> LineLane = std::vector<eng::Ref<eng::GameObject>>(3);
  eng::Ref<eng::GameObject> LeftLane;
  eng::Ref<eng::GameObject> RightLane;
  bool _isFristLane = false;  // the start straight
  bool _isLastLane = false;   // the finish straight
  eng::Ref<eng::Collider> LevingBox;  // on only for the last upper segment
  eng::Ref<eng::Collider> GlassBox;   // off once the launch ramp fires

  /// Places one random obstacle layout on the segment (the suit pickup on the finish straight,
  /// nothing on the start straight). A missing layout leaves the segment without one.
  void RandomLayout();
  /// Places the assembler's hair pickup on the segment.
  void GenHairLayout();

  /// The layout folder when it is not the class name.
  void SetDifRoadNamePath(std::string folder) { DifRoadNamePath = std::move(folder); }
  const std::string& GetDifRoadNamePath() const { return DifRoadNamePath; }
  /// The folder this segment's layouts are read from.
  std::string LayoutFolder() const;

 private:
  std::string DifRoadNamePath;
};
