#pragma once
// What draws a frame plan: the GL renderer in a window. Headless worlds have none.
#include "eng/render/DrawList2D.h"
#include "eng/render/RenderFrame.h"

namespace eng {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// Clears the frame and draws the 3D scene of `plan`.
  virtual void DrawScene(const FramePlan& plan) = 0;
  /// Draws `list` over what is there (called after DrawScene in the same frame).
  virtual void DrawUi(const DrawList2D& list) = 0;
  /// Makes one more drawing state ready ahead of its first use (called before DrawScene, whose
  /// clear wipes what it drew); false once none is left.
  virtual bool PrewarmStep() { return false; }
};

}  // namespace eng
