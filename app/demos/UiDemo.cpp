#include "UiDemo.h"

namespace demos {
void BuildUiDemoPanel(eng::Scene&) {}
}  // namespace demos
