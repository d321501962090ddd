/*
 * Shows the skate tutorial's hints on enabling and offers two calls for later: SignActive hangs
 * weight signs on the obstacle, and UnActiveBox stops it blocking.
 */
#include "level/Obstacle.h"

#include <string>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider.h"
#include "eng/resources/Resources.h"
#include "progress/Helper.h"

void Obstacle::SetBoxCollider(eng::BoxCollider* box) { boxCollider = box; }
void Obstacle::SetTutHitBox(eng::GameObject* box) { TutHitBox = box; }

void Obstacle::OnEnable() {
  Helper* store = HP();
  // Without a store the tutorial counts as unfinished and the hints appear.
  if (store && store->IsFinishTutDiameter()) return;
  if (TutHitBox) TutHitBox->SetActive(true);
  const int n = eng::Random::Range(1, NumberLayout + 1);
  const std::string path = std::string(ObstacleTypeName(obstacleType)) + "\\Layout" + std::to_string(n);
  eng::Prefab layout = eng::Resources::Load(path);
  if (!layout) {
    eng::Log::Info("Obstacle: no hint layout \"", path, "\"");
    return;
  }
  eng::Instantiate(layout, &transform());
}

void Obstacle::SignActive() {
  eng::Prefab sign = eng::Resources::Load("WeightSign");
  if (!sign) {
    eng::Log::Warning("Obstacle: no \"WeightSign\" template");
    return;
  }
  // The sign goes to the side the obstacle stands on: at x = -3.5 its local offset is -pos, at 0
  // or more it is pos.
  const float s = transform().position().x < 0 ? -pos : pos;
  eng::Instantiate(sign, &transform())->transform().SetLocalPosition({s, 0, 0});
  // For a full-lane obstacle at x = 0 the first sign is at pos, so this one covers the other side.
  if (obstacleType == ObstacleType::fullLane) eng::Instantiate(sign, &transform())->transform().SetLocalPosition({-pos, 0, 0});
}

void Obstacle::UnActiveBox() {
  if (boxCollider) boxCollider->SetEnabled(false);
}
