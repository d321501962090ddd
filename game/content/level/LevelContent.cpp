/*
 * Runs the road's registration passes: segments, props, then layouts.
 */
#include "content/level/LevelContent.h"

namespace content {

void RegisterLevelContent() {
  level::RegisterSegments();
  level::RegisterProps();
  level::RegisterLayouts();
}

}  // namespace content
