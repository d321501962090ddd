/*
 * Each frame turns the window size into the canvas's match blend, and refreshes the canvas only
 * when that blend changes.
 */
#include "content/ui/CanvasFit.h"

#include <algorithm>
#include <cmath>

#include "eng/core/GameObject.h"
#include "eng/platform/Screen.h"
#include "eng/ui/Canvas.h"

namespace content::ui {

float CanvasFit::MatchFor(int width, int height) const {
  auto* canvas = gameObject().GetComponent<eng::ui::Canvas>();
  if (!canvas || width <= 0 || height <= 0) return 0;
  const eng::Vec2 ref = canvas->referenceResolution;
  const float logW = std::log2(float(width) / ref.x), logH = std::log2(float(height) / ref.y);
  const float want = std::log2(std::min(float(width) / safeWidth, float(height) / safeHeight));
  if (std::abs(logH - logW) < 1e-6f) return 0;
  // Solves logW + m * (logH - logW) = want for m. For 1080×1080 against 1080×1920, (-0.37 - 0) /
  // (-0.83 - 0) gives about 0.45.
  return std::clamp((want - logW) / (logH - logW), 0.0f, 1.0f);
}

void CanvasFit::Apply() {
  auto* canvas = gameObject().GetComponent<eng::ui::Canvas>();
  if (!canvas) return;
  const float m = MatchFor(eng::Screen::width(), eng::Screen::height());
  if (canvas->matchWidthOrHeight != m) {
    canvas->matchWidthOrHeight = m;
    canvas->Refresh();
  }
}

}  // namespace content::ui
