#pragma once
// NPCAnimSet: a background figure that loops one pose, named by an animator bool.
#include <string>

#include "eng/core/Component.h"
#include "eng/core/Ref.h"

namespace eng {
class Animator;
}

class NPCAnimSet : public eng::Behaviour {
 public:
  eng::Ref<eng::Animator> animator;
  std::string parameter;

 protected:
  void Awake() override;
};
