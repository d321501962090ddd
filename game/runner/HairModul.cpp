/*
 * Gives the pair half a turn, then on a draw above zero hides one machine.
 */
#include "runner/HairModul.h"

#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Random.h"
#include "eng/core/Transform.h"
#include "level/MasterLevel.h"

void HairModul::OnEnable() {
  const int a = eng::Random::Range(-10, 10);
  transform().Rotate({0, a > 0 ? 180.0f : -180.0f, 0}, /*worldSpace=*/true);
  if (a <= 0) return;  // both machines stay
  GameManager* gm = GM();
  MasterLevel* level = gm ? gm->_MasterLevel.Get() : nullptr;
  // The first such draw hides Pink and records Color3, so the next one in that level hides Blue
  // instead.
  if (level && level->IsHaveHairColor && level->hairColorHave != HairColorTag::Color3) {
    if (Pink) Pink->SetActive(false);
    level->hairColorHave = HairColorTag::Color3;
  } else if (Blue) {
    Blue->SetActive(false);
  }
}
