#pragma once
// The level demos: a built level of the road, seen from behind the runner ("level") or from
// above ("level-top"). --level N picks the level as the player counts it (1 to 7 are the
// authored plans, 8 and up are drawn; --seed makes a drawn one repeatable). After a second the
// runner's view follows a stand-in girl along the road.
namespace eng {
class Scene;
}

namespace demos {

void BuildLevelDemo(eng::Scene& scene, bool fromAbove);

}  // namespace demos
