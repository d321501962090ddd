#pragma once
// GlassModul: a pane of glass (a wall or a floor) that a heavy girl shatters.
#include <vector>

#include "level/Platform.h"

namespace eng {
class Rigidbody;
}

class GlassModul : public Platform {
 public:
  eng::Ref<eng::GameObject> DesGlass;   // the shards, hidden until the glass breaks
  eng::Ref<eng::GameObject> MainGlass;  // the whole pane
  std::vector<eng::Ref<eng::Rigidbody>> rb_DesGlass;
  float epxlosionMinForce = 0;  // newtons
  float explosionMaxForce = 0;
  float explosionForceRadius = 0;  // metres

  /// Swaps the pane for its shards and blows them apart from the shards' centre.
  void DestructionGlass();
};
