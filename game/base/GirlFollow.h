#pragma once
// GirlFollow: a girl of the man's group following him in the base.
#include "appearance/GirlFriendAppearance.h"

class GirlFollow : public GirlFriendAppearance {
 public:
  /// Puts her back and hides her when the base ends.
  void ResetPos();
};
