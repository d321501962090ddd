/*
 * Draws one pad arrangement and moves the end markers before anything measures the segment.
 */
#include "level/JumpModul.h"

#include "eng/core/GameObject.h"
#include "eng/core/Random.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider.h"

void JumpModul::SetDieBox(eng::BoxCollider* box) { dieBox = box; }

void JumpModul::RandomJumpModul() {
  const int a = eng::Random::Range(0, int(Form.size()));
  // Half the length, growing with the index: arrangement 0 runs from -8 to 8, arrangement 2 from
  // -16 to 16.
  const float b = 4.0f * float(a) + 8.0f;
  if (RearPos) RearPos->SetLocalPosition({0, 0, -b});
  if (FrontPos) FrontPos->SetLocalPosition({0, 0, b});
  if (dieBox && RearPos && FrontPos) dieBox->size.z = eng::Distance(FrontPos->position(), RearPos->position());
  // With an empty Form the ends are still set, but there is no holder or pad to touch.
  if (a >= int(Form.size())) return;
  const JumpLayout& form = Form[std::size_t(a)];
  if (form.Holder) form.Holder->SetActive(true);
  for (const auto& pad : form.Jumpads) {
    if (!pad) continue;
    eng::Vec3 p = pad->transform().localPosition();
    p.x = eng::Random::Range(-LimitAxisXJumpad, LimitAxisXJumpad);
    pad->transform().SetLocalPosition(p);
  }
}
