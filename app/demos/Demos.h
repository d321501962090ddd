#pragma once
// Demo scenes for --demo NAME. Each demo file registers its builder with a static
// DemoRegistration, so adding a demo touches no other file. A demo may add a driver, called
// before each frame like the bot (its scripted touches), which also says which frames
// `--measure` counts.
#include <functional>
#include <map>
#include <string>

namespace eng {
class Scene;
class World;
}  // namespace eng

namespace demos {

using DemoBuilder = std::function<void(eng::Scene&)>;
/// Before frame `frame`: its touches; true when the frame is one `--measure` is about.
using DemoDriver = std::function<bool(eng::World&, long frame)>;

/// Every registered demo by name.
std::map<std::string, DemoBuilder>& Registry();
/// The demos that have a driver, by name.
std::map<std::string, DemoDriver>& Drivers();

struct DemoRegistration {
  DemoRegistration(const std::string& name, DemoBuilder build, DemoDriver drive = {}) {
    Registry()[name] = std::move(build);
    if (drive) Drivers()[name] = std::move(drive);
  }
};

}  // namespace demos
