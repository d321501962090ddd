#pragma once
// The UI half of the render demo: a panel that shows every UI feature.
namespace eng {
class Scene;
}

namespace demos {
/// Adds a canvas with the UI demo panel to `scene`.
void BuildUiDemoPanel(eng::Scene& scene);
}  // namespace demos
