/*
 * Keeps a line's points as they were set, adds the line to the render module while it is enabled,
 * and applies the transform only when WorldPoints reads a local-space line.
 */
#include "eng/render/LineRenderer.h"

#include "RenderInternal.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"

namespace eng {

// A negative count clears the line; growing keeps the existing points and puts the new ones at the
// origin.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0)), Vec3(0)); }

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer '", gameObject().name, "': no point ", index, " (it has ", positionCount(), ")");
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

// Unlike SetPosition, a bad index is not logged here.
Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vec3(0);
  return positions_[static_cast<size_t>(index)];
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
  if (useWorldSpace) return positions_;
  std::vector<Vec3> out;
  out.reserve(positions_.size());
  for (Vec3 p : positions_) out.push_back(transform().TransformPoint(p));
  return out;
}

void LineRenderer::OnEnable() { RenderModule::Get().Add(this); }
void LineRenderer::OnDisable() {
  if (auto* m = detail::FindRenderModule()) m->Remove(this);
}
LineRenderer::~LineRenderer() {
  if (registryIndex_ >= 0)
    if (auto* m = detail::FindRenderModule()) m->Remove(this);
}

}  // namespace eng
