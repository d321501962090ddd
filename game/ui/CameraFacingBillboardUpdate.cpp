/*
 * Turns the object with the camera, but only in the Win state.
 */
#include "ui/CameraFacingBillboardUpdate.h"

#include "core/GameManager.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "ui/UIManager.h"

void CameraFacingBillboardUpdate::OnEnable() {
  if (facingCamera) return;
  if (UIManager* ui = UIM()) facingCamera = ui->mainCam;
}

void CameraFacingBillboardUpdate::LateUpdate() {
  GameManager* gm = GM();
  if (!facingCamera || !gm || gm->CurrentGameState != GameState::Win) return;
  const eng::Transform& cam = facingCamera->transform();
  // Looking along the camera's forward, not at its position, keeps the object parallel to the view
  // plane.
  transform().LookAt(transform().position() + cam.forward(), cam.up());
}
