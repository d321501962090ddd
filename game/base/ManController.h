#pragma once
// ManController: the man of the base, walked with a joystick.
#include "core/ComponentCore.h"
#include "eng/core/Ref.h"

namespace eng {
class GameObject;
}
class GirlFriendAppearance;

class ManController : public ComponentCore {
 public:
  // The floating joystick of the base. The engine's joystick control is not there yet; until it
  // is, the flow shows, hides and releases it through its object.
  eng::Ref<eng::Behaviour> joystick;
  eng::Ref<eng::GameObject> ArrowDir;  // the direction arrow over the man

  /// The runner's girl joins the man's group.
  void AddNewGirl(GirlFriendAppearance* girlFriend);
};
