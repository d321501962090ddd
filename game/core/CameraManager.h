#pragma once
// CameraManager: holds the cameras; the flow, the finish and the shop switch them.
#include "eng/core/Component.h"
#include "eng/core/Ref.h"

namespace eng {
class GameObject;
class VirtualCamera;
}

class CameraManager : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> MainCam;  // the main camera rig
  eng::Ref<eng::GameObject> ShopCam;
  // Shown and hidden by activating their objects; the live one is chosen by the camera brain.
  eng::Ref<eng::VirtualCamera> RunnerCamera;
  eng::Ref<eng::VirtualCamera> ChanGaiCamera;
  eng::Ref<eng::VirtualCamera> EventCamera;
};
