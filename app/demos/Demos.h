#pragma once
// Demo scenes for --demo NAME. Each demo file registers its builder with a static
// DemoRegistration, so adding a demo touches no other file.
#include <functional>
#include <map>
#include <string>

namespace eng {
class Scene;
}

namespace demos {

using DemoBuilder = std::function<void(eng::Scene&)>;

/// Every registered demo by name.
std::map<std::string, DemoBuilder>& Registry();

struct DemoRegistration {
  DemoRegistration(const std::string& name, DemoBuilder build) { Registry()[name] = std::move(build); }
};

}  // namespace demos
