#pragma once
// PropClip: a gate prop that plays its clip from the start each time it is shown and hides
// itself when the clip is over. The clip's events reach the runner through the animator's hooks.
#include <string>

#include "eng/core/Component.h"
#include "eng/core/Ref.h"
#include "eng/tween/Tween.h"

namespace eng {
class Animator;
}

namespace content {

class PropClip : public eng::Behaviour {
 public:
  eng::Ref<eng::Animator> animator;
  std::string state = "Play";
  float hideAfter = 1.0f;  // seconds of game time after it is shown

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Tween hide_;
};

}  // namespace content
