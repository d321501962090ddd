#include "runner/PlayerController.h"

#include "eng/physics/Collider.h"
#include "eng/physics/Collision.h"

void PlayerController::StartWalk() {
  ActiveAnimation(BoolAniParameter::Walk);
  _isWalking = true;
}

// The runner work fills these in.
void PlayerController::ReloalRunnerPlayer() {}
void PlayerController::ActiveAnimation(BoolAniParameter /*parameter*/) {}
void PlayerController::LineFollow() {}
void PlayerController::Start() {}
void PlayerController::Update() {}
void PlayerController::FixedUpdate() {}
void PlayerController::OnTriggerEnter(eng::Collider&) {}
void PlayerController::OnTriggerExit(eng::Collider&) {}
void PlayerController::OnCollisionEnter(eng::Collision&) {}
