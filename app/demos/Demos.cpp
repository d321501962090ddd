/*
 * Creates the demo map on first call, so static registrations can fill it in any order.
 */
#include "demos/Demos.h"

namespace demos {

std::map<std::string, DemoBuilder>& Registry() {
  static std::map<std::string, DemoBuilder> registry;
  return registry;
}

}  // namespace demos
