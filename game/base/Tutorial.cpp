/*
 * Stretches a two-point line from this object to a target; without a line renderer the call does
 * nothing.
 */
#include "base/Tutorial.h"

#include "eng/core/Transform.h"
#include "eng/render/LineRenderer.h"

void Tutorial::ShowTut(eng::Transform& pos) {
  if (!lineRenderer) return;
  lineRenderer->SetPosition(0, transform().position() + eng::kVec3Up * 0.25f);
  lineRenderer->SetPosition(1, pos.position() + eng::kVec3Up * 0.25f);
}
