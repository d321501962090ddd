#pragma once
// ScreenFollow: keeps a screen piece over a point of the world (a spot's ring over the spot),
// and shows its content only while that point's object is in play and in front of the camera.
#include "eng/core/Component.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace content::base {

class ScreenFollow : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> target;
  eng::Vec3 offset{0, 2.6f, 0};          // world metres above the target
  eng::Ref<eng::GameObject> content;     // shown while the target is active and on screen

 protected:
  void LateUpdate() override;
};

}  // namespace content::base
