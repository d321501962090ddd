#pragma once
// ScrollingSystem: a row of world-space slides the player drags sideways. Let go, the row
// coasts to a stop, then the slide nearest the centre glides to it; slides shrink and fade
// with their distance from the centre.
#include <vector>

#include "eng/core/Math.h"
#include "eng/core/Ref.h"
#include "eng/resources/Resources.h"
#include "core/ComponentCore.h"

namespace eng {
class Transform;
}

class ScrollingSystem : public ComponentCore {
 public:
  // Set by the scene author.
  std::vector<eng::Prefab> SlideTemplates;  // one per slide, in order
  float FocusedSlideScale = 1;     // scale factor at the centre
  float UnfocusedSlideScale = 0.5f;  // scale factor at the screen's edge, half a screen away
  float Damping = 1;               // coasting deceleration, world units per second per second
  float SnapTime = 1;              // seconds a snap takes from rest
  float AlphaOutOrder = 1;         // exponent of the opacity curve
  float offset = 0;                // world x of the first slide

  // Read access for tests and tools.
  const std::vector<eng::Ref<eng::Transform>>& GetSlides() const { return Slides; }
  /// World units per second along x.
  float GetSpeed() const { return speed; }
  bool IsCoasting() const { return TEMPsimulateInertia; }
  bool IsSnapping() const { return TEMPisSnap; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool PointerWorld(eng::Vec3& out, bool& down, bool& held, bool& up) const;
  void StartSnap();
  void Arrange();

  int length = 0;
  std::vector<eng::Ref<eng::Transform>> Slides;
  eng::Vec3 originalScale{1, 1, 1};
  eng::Ref<eng::Transform> ToBeSnapSlide;
  std::vector<eng::Vec3> originalPosArrangement;
  std::vector<eng::Vec3> originalSclArrangement;
  eng::Vec3 mousePosition{0, 0, 0};
  eng::Vec3 initialMousePosition{0, 0, 0};
  bool inBwy = false;
  bool isDrawerGrabbed = false;
  eng::Vec2 screenSize{1, 1};  // world x and y of the screen's top-right corner
  float halfWidth = 1;         // world half-width of the view at the slides
  float speed = 0;
  float timeTakenToDrag = 0;
  float TEMPspeed = 0;
  bool TEMPsimulateInertia = false;
  bool TEMPisSnap = false;
  float retardation = 0;
  float displacement = 0;
};
