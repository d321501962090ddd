/*
 * Adds a GameManager to a switched-off object and runs the wiring callback, if one was given,
 * before switching it on.
 */
#include "support/GameManagerRig.h"

#include "core/GameManager.h"
#include "eng/core/GameObject.h"

GameManager* PlaceGameManager(const std::function<void(GameManager&)>& wire) {
  eng::GameObject* flow = eng::GameObject::Create("GameManager");
  flow->SetActive(false);
  GameManager* gm = flow->AddComponent<GameManager>();
  if (wire) wire(*gm);
  flow->SetActive(true);
  return gm;
}
