/*
 * While the man's fish is active, draws it a fixed step closer to Target on each frame, and hides
 * it when this component is disabled.
 */
#include "base/Fishing.h"

#include "base/ManController.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"

namespace {
constexpr float kPull = 0.4f;  // world units per frame
}

void Fishing::Update() {
  GameManager* gm = GM();
  ManController* man = gm ? gm->SugarDaddy.Get() : nullptr;
  // Without a Target the fish stays where it is.
  if (!man || !man->Fish || !man->Fish->activeSelf() || !Target) return;
  eng::Transform& fish = man->Fish->transform();
  fish.SetPosition(eng::MoveTowards(fish.position(), Target->position(), kPull));
}

void Fishing::OnDisable() {
  GameManager* gm = GM();
  ManController* man = gm ? gm->SugarDaddy.Get() : nullptr;
  if (man && man->Fish) man->Fish->SetActive(false);
}
