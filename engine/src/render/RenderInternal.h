#pragma once
// Shared by the render components: the module of the current world, if it still exists.
#include "eng/core/World.h"
#include "eng/render/RenderModule.h"

namespace eng::detail {

inline RenderModule* FindRenderModule() {
  World* w = World::TryCurrent();
  return w ? w->FindModule<RenderModule>() : nullptr;
}

/// Next number in the order components were enabled (camera ties go to the newest).
long NextEnableStamp();

}  // namespace eng::detail
