#pragma once
// ManController: the man of the base, walked with a joystick.
#include "core/ComponentCore.h"
#include "eng/core/Ref.h"

namespace eng {
class GameObject;
namespace ui {
class FloatingJoystick;
}
}  // namespace eng
class GirlFriendAppearance;

class ManController : public ComponentCore {
 public:
  eng::Ref<eng::ui::FloatingJoystick> joystick;  // author: the floating joystick of the base
  eng::Ref<eng::GameObject> ArrowDir;  // the direction arrow over the man

  /// The runner's girl joins the man's group.
  void AddNewGirl(GirlFriendAppearance* girlFriend);
};
