/*
 * Holds the demo maps as function-local statics, built on first call, so static registrations can
 * fill them in whatever order files initialise.
 */
#include "demos/Demos.h"

namespace demos {

std::map<std::string, DemoBuilder>& Registry() {
  static std::map<std::string, DemoBuilder> registry;
  return registry;
}

std::map<std::string, DemoDriver>& Drivers() {
  static std::map<std::string, DemoDriver> drivers;
  return drivers;
}

}  // namespace demos
