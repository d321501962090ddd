#pragma once
// The render demo: a pastel road over water with a few hundred lit pieces, a skinned figure
// breathing through two blend shapes, sparkles, a line, a camera switch after one second, sky,
// fog and blob shadows, with the UI demo panel on top. Its palette is here so the screenshot
// test can look for it.
#include "eng/core/Math.h"

namespace eng {
class Scene;
}

namespace demos {

inline constexpr eng::Vec3 kRoadColors[4] = {
    {1.00f, 0.72f, 0.80f},  // pink
    {0.72f, 0.86f, 1.00f},  // sky blue
    {1.00f, 0.93f, 0.66f},  // butter
    {0.74f, 0.95f, 0.80f},  // mint
};
inline constexpr eng::Vec3 kWaterColor{0.20f, 0.55f, 0.85f};
inline constexpr eng::Vec4 kSparkColor{1.0f, 0.15f, 0.85f, 1.0f};  // hot magenta, used by nothing else
inline constexpr int kRoadRows = 70;
inline constexpr int kRoadColumns = 4;

/// Builds the demo into `scene` (its scene builder).
void BuildRenderDemo(eng::Scene& scene);

}  // namespace demos
