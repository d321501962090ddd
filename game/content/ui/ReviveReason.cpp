/*
 * Works out a sentence for why the run stopped and shows it beside the share of the road covered.
 * The reason isn't recorded anywhere here: it is inferred from which road parts lie near the
 * player when the panel is enabled, so the level must still be standing then. The share comes from
 * the fill of the road progress image.
 */
#include "content/ui/ReviveReason.h"

#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Math.h"
#include "eng/core/Transform.h"
#include "eng/ui/Image.h"
#include "eng/ui/Text.h"
#include "level/GlassModul.h"
#include "level/JumpModul.h"
#include "level/MasterLevel.h"
#include "level/Obstacle.h"
#include "level/RoadClass.h"
#include "runner/PlayerController.h"
#include "ui/UIManager.h"

namespace content::ui {

namespace {

// Horizontal distance: segments stand at road height, she may have fallen below it.
float Flat(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

// The tests run in a fixed order and the first match wins, not the nearest part: a broken floor 15
// away beats an obstacle 3 away.
std::string ReviveReason::Reason() {
  GameManager* gm = GM();
  if (!gm || !gm->playerController || !gm->_MasterLevel || !gm->_MasterLevel->TF_RoadHolder) return "She lost her footing";
  const eng::Vec3 at = gm->playerController->TF_Player ? gm->playerController->TF_Player->position()
                                                        : gm->playerController->transform().position();
  eng::GameObject& road = gm->_MasterLevel->TF_RoadHolder->gameObject();
  for (GlassModul* g : road.GetComponentsInChildren<GlassModul>()) {
    // These two classes are walls; glass of the other classes counts as floor, broken once its
    // MainGlass is inactive.
    const bool wall = g->ThisRoadClass == RoadClass::Glass || g->ThisRoadClass == RoadClass::ToTheMoon;
    if (!wall && g->MainGlass && !g->MainGlass->activeSelf() && Flat(g->transform().position(), at) < 20)
      return "The glass floor broke under her";
  }
  for (Obstacle* o : road.GetComponentsInChildren<Obstacle>())
    if (Flat(o->transform().position(), at) < 5) return "An obstacle tripped her up";
  for (GlassModul* g : road.GetComponentsInChildren<GlassModul>()) {
    // Only a wall whose glass still stands can have stopped her. The distance is taken from the
    // glass itself, not from the segment's origin.
    if (g->ThisRoadClass != RoadClass::Glass || !g->MainGlass || !g->MainGlass->activeSelf()) continue;
    if (Flat(g->MainGlass->transform().position(), at) < 6) return "The glass wall was too strong";
  }
  // This radius is the widest, so the test comes last; earlier, it would hide closer causes.
  for (JumpModul* j : road.GetComponentsInChildren<JumpModul>())
    if (Flat(j->transform().position(), at) < 25) return "She missed the jump";
  return "She lost her footing";
}

void ReviveReason::OnEnable() {
  if (reasonText) reasonText->SetText(Reason());
  UIManager* ui = UIM();
  // Without the UI manager or its progress image this reads as 0%. A fill of 0.456 shows as 46%.
  const float reached = ui && ui->ProcessRoadPass ? ui->ProcessRoadPass->fillAmount() : 0.0f;
  if (progressFill) progressFill->SetFillAmount(reached);
  if (progressText)
    progressText->SetText("You got " + std::to_string(int(std::lround(reached * 100))) + "% of the way");
}

}  // namespace content::ui
