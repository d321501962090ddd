#include "runner/PlayerController.h"

void PlayerController::StartWalk() {
  ActiveAnimation(BoolAniParameter::Walk);
  _isWalking = true;
}

// The runner work fills these in (reset, animator, tightrope).
void PlayerController::ReloalRunnerPlayer() {}
void PlayerController::ActiveAnimation(BoolAniParameter /*parameter*/) {}
void PlayerController::LineFollow() {}
