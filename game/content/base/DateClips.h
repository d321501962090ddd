#pragma once
// The date base's animation: the man's controller (walking and every date action, with the
// animation events the hooks expect) and the states the girls' controller gains for the base
// (the spots' waiting poses, the date actions, the background figures' loops).
#include <memory>
#include <string>
#include <vector>

namespace eng {
class AnimatorController;
}

namespace content::base {

/// One date action's animator bool and how long its clip plays (seconds).
struct DateMotion {
  const char* parameter;
  float length;
};
/// Every date action bool, in the order the clips are built.
const std::vector<DateMotion>& DateMotions();

/// The girls' waiting poses at the spots, and the background figures' loops.
inline constexpr const char* kWaitIdle = "WaitIdle";
inline constexpr const char* kSitIdle = "SitIdle";
inline constexpr const char* kLieIdle = "LieIdle";
inline constexpr const char* kNpcServe = "NPC_Serve";
inline constexpr const char* kNpcChat = "NPC_Chat";
inline constexpr const char* kNpcSit = "NPC_Sit";

/// The man's controller: "IsWalking" and every date action; made on first use.
std::shared_ptr<eng::AnimatorController> ManAnimatorController();
/// Adds the base's bools, states and transitions to the girls' controller.
void AddGirlDateStates(eng::AnimatorController& c);
/// The controller of a scene piece that moves on bool "Run": its clip `clip` plays once and
/// ends with the event `endEvent` (the kayak's ride, the bed, the cabin).
std::shared_ptr<eng::AnimatorController> PieceController(const std::string& name);

}  // namespace content::base
