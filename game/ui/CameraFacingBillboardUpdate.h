#pragma once
// CameraFacingBillboardUpdate: keeps a sign or label in the base turned toward the camera.
#include "core/ComponentCore.h"
#include "eng/core/Ref.h"

namespace eng {
class Camera;
}

class CameraFacingBillboardUpdate : public ComponentCore {
 public:
  eng::Ref<eng::Camera> GetFacingCamera() const { return facingCamera; }

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  eng::Ref<eng::Camera> facingCamera;
};
