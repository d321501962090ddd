#pragma once
// JumpModul: a stretch of jump pads over a drop. One of its pad arrangements is chosen before
// the segment is placed, and the segment takes that arrangement's length.
#include <vector>

#include "level/JumpLayout.h"
#include "level/Platform.h"

namespace eng {
class BoxCollider;
}

class JumpModul : public Platform {
 public:
  float LimitAxisXJumpad = 0;              // pads are scattered sideways within ±this
  eng::Ref<eng::Transform> BottomJumpModul;  // the height a missed hop falls to

  /// Chooses an arrangement, fits the segment's ends and the drop volume to it, and scatters
  /// its pads sideways. Call before the segment is placed.
  void RandomJumpModul();

  // The template's private parts.
  void SetForm(std::vector<JumpLayout> form) { Form = std::move(form); }
  const std::vector<JumpLayout>& GetForm() const { return Form; }
  void SetDieBox(eng::BoxCollider* box);
  eng::BoxCollider* GetDieBox() const { return dieBox.Get(); }

 private:
  std::vector<JumpLayout> Form;
  eng::Ref<eng::BoxCollider> dieBox;
};
