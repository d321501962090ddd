#pragma once
// The date base a scene author would make: a small island beside the road's water with paths,
// palms, a beach and a jetty, the thirteen activity spots with their props, the man with his
// followers, background figures, the gate back to the run, the coin pool, and the base's screen
// pieces (spot labels, the joystick and its hint, the option panel, the advert offer).
#include <string>
#include <vector>

#include "eng/core/Math.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
namespace eng::ui {
class RectTransform;
}
class BaseManager;
class CameraManager;
class GameManager;
class UIManager;

namespace content::base {

/// Where the island's middle stands in the world (beside the road, which runs along +z at x = 0).
inline constexpr eng::Vec3 kIslandCentre{-74, 0, 30};

/// Builds the base into the scene being built and wires it into the flow manager, the UI root
/// and the cameras.
BaseManager* BuildBase(GameManager& gm, UIManager& ui, CameraManager& cameras);

// --- The pieces, for the builder and its tests -----------------------------------------------

/// The island's ground, beach, paths, palms, jetty, lanterns and the walls that keep him on it.
void BuildIsland(eng::Transform& root);
/// Island-local points (x, z) of the walls' ring, for tests and the bot.
bool OnIsland(eng::Vec3 local);

}  // namespace content::base
