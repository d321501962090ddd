#pragma once
// The girls' animator controller: every parameter the runner, the followers and the spots use,
// and a keyframed clip for each motion, built in code on the skeleton's bones.
#include <memory>
#include <string>

namespace eng {
class AnimatorController;
class AnimationClip;
}  // namespace eng

namespace content::girl {

/// Shared by every girl; made on first use.
std::shared_ptr<eng::AnimatorController> GirlAnimatorController();
/// The clip of state `state` of that controller, or null.
std::shared_ptr<const eng::AnimationClip> GirlClip(const std::string& state);

/// The skate-on clip's events. The second carries the bool to make active: its name in
/// stringParameter and its BoolAniParameter value in intParameter.
inline constexpr const char* kLetsDiameterEvent = "LetsDiameter";
inline constexpr const char* kActiveAnimationEvent = "ActiveAnimation";
inline constexpr int kPatinParameter = 7;  // BoolAniParameter::Patin

}  // namespace content::girl
