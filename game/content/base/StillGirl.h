#pragma once
// StillGirl: a girl who stays put in the base (a spot's date, a background figure). Her pose
// comes from her spot or her loop, so on activation she draws nothing from the game's random
// generator: a girl shown in the base must not shift the roads and weights a seed gives later.
#include "appearance/GirlFriendAppearance.h"

namespace content::base {

inline constexpr const char* kStillGirlPrefab = "Girls/StillGirl";

class StillGirl : public GirlFriendAppearance {
 protected:
  void OnEnable() override;
};

/// Registers the prefab above.
void RegisterStillGirl();

}  // namespace content::base
