/*
 * Moves a row of slides through three states: dragged, coasting and snapping. Update reads the
 * pointer, and a release turns the drag into a speed, which Damping wears down to zero. StartSnap
 * then picks the nearest slide and sets a constant acceleration towards world x = 0. Every frame
 * ends in Arrange, which derives scale and opacity from the slides' new positions. The per-slide
 * arrays share their index with Slides.
 */
#include "ui/ScrollingSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/input/Input.h"
#include "eng/platform/Screen.h"
#include "eng/render/Camera.h"
#include "eng/render/Renderer.h"

namespace {

constexpr float kSnapDone = 0.15f;  // world units from the centre at which a snap ends
constexpr float kAtRest = 0.01f;    // a speed this small lets the snap begin

// The depth of the slides' plane in front of `cam`.
float Depth(const eng::Camera& cam, eng::Vec3 at) {
  // The offset projected on the camera's forward axis, which is the z that ScreenToWorldPoint is
  // given here.
  const eng::Vec3 d = at - cam.transform().position();
  const eng::Vec3 f = cam.transform().forward();
  return d.x * f.x + d.y * f.y + d.z * f.z;
}

}  // namespace

void ScrollingSystem::Awake() {
  length = int(SlideTemplates.size());
  if (eng::Camera* cam = eng::Camera::main()) {
    const float depth = Depth(*cam, transform().position());
    const eng::Vec3 topRight = cam->ScreenToWorldPoint(
        {float(eng::Screen::width()), float(eng::Screen::height()), depth});
    const eng::Vec3 bottomLeft = cam->ScreenToWorldPoint({0, 0, depth});
    screenSize = {topRight.x, topRight.y};
    // Arrange divides by this, so it is kept above zero.
    halfWidth = std::max((topRight.x - bottomLeft.x) * 0.5f, 1e-3f);
  }
  for (int i = 0; i < length; ++i) {
    eng::GameObject* slide = eng::Instantiate(SlideTemplates[std::size_t(i)]);
    if (!slide) continue;
    eng::Transform& t = slide->transform();
    // Placed in world space before parenting, which keeps that position. With offset 0 and a
    // template 3 wide, the slides stand at x = 0, 3 and 6.
    t.SetPosition({offset + t.localScale().x * float(i), 0, 0});
    t.SetParent(&transform(), /*keepWorld=*/true);
    // Each slide fades on its own: it must not share its material with the others.
    for (eng::Renderer* r : slide->GetComponentsInChildren<eng::Renderer>(true))
      for (eng::MaterialRef& m : r->materials)
        if (m) m = std::make_shared<eng::Material>(*m);
    Slides.emplace_back(&t);
  }
  // Only the first slide's height sets the band in which a press can grab the row.
  originalScale = Slides.empty() ? eng::Vec3{1, 1, 1} : Slides.front()->localScale();
  for (auto& s : Slides) originalSclArrangement.push_back(s ? s->localScale() : eng::Vec3{1, 1, 1});
  originalPosArrangement.assign(Slides.size(), eng::Vec3{0, 0, 0});
}

bool ScrollingSystem::PointerWorld(eng::Vec3& out, bool& down, bool& held, bool& up) const {
  eng::Vec2 screen = eng::Input::mousePosition();
  down = eng::Input::GetMouseButtonDown(0);
  held = eng::Input::GetMouseButton(0);
  up = eng::Input::GetMouseButtonUp(0);
  // A touch replaces the mouse reading altogether. On its last frame held is false and up is true,
  // which Update takes as the release.
  if (eng::Input::touchCount() > 0) {
    const eng::Touch touch = eng::Input::GetTouch(0);
    screen = touch.position;
    down = touch.phase == eng::TouchPhase::Began;
    up = touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled;
    held = !up;
  }
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return false;
  out = cam->ScreenToWorldPoint({screen.x, screen.y, Depth(*cam, transform().position())});
  return true;
}

void ScrollingSystem::Update() {
  const float dt = eng::Time::deltaTime();
  bool down = false, held = false, up = false;
  if (PointerWorld(mousePosition, down, held, up)) {
    // The band is centred on world y = 0: a height of 4 accepts presses from -2 to 2. It matters
    // only for starting a drag; one under way may leave it.
    inBwy = std::abs(mousePosition.y) <= originalScale.y * 0.5f;
    if (!isDrawerGrabbed && inBwy && down) {
      // The drag is applied to these saved positions rather than added frame by frame, so the row
      // stays under the pointer without drift.
      for (std::size_t i = 0; i < Slides.size(); ++i)
        if (Slides[i]) originalPosArrangement[i] = Slides[i]->position();
      timeTakenToDrag = 0;
      isDrawerGrabbed = true;
      initialMousePosition = mousePosition;
    }
    if (isDrawerGrabbed) {
      const float moved = mousePosition.x - initialMousePosition.x;
      if (held && !up) {
        for (std::size_t i = 0; i < Slides.size(); ++i)
          if (Slides[i]) Slides[i]->SetPosition(originalPosArrangement[i] + eng::Vec3{moved, 0, 0});
        timeTakenToDrag += dt;
      } else {
        // The release speed is the average over the whole drag: 3 units in 0.5 s gives 6 units per
        // second.
        isDrawerGrabbed = false;
        // A press and release within one frame (or with the clock stopped) took no time: it
        // throws nothing.
        speed = timeTakenToDrag > 0 ? moved / timeTakenToDrag : 0;
        TEMPsimulateInertia = true;
        // Drops a snap that the grab interrupted, so coasting starts from the throw's own speed.
        TEMPisSnap = false;
      }
    }
  }
  if (!isDrawerGrabbed) {
    if (TEMPsimulateInertia) {
      if (speed == 0) {
        TEMPsimulateInertia = false;
      } else {
        // The sign before damping shows when a step passes zero: at 0.05 with Damping 1 and a 0.1
        // s frame the result is -0.05, so the row stops instead of turning back.
        const float before = speed;
        speed -= dt * Damping * (before > 0 ? 1.0f : -1.0f);
        if ((before > 0) != (speed > 0) || speed == 0) {
          TEMPsimulateInertia = false;
          speed = 0;
        }
      }
    }
    if (TEMPisSnap) {
      // The speed grows against the slide's side of the centre: retardation has the sign of its x,
      // so subtracting it pulls the slide inwards.
      speed -= retardation * dt;
      if (!ToBeSnapSlide || std::abs(ToBeSnapSlide->position().x) < kSnapDone) {
        TEMPisSnap = false;
        speed = 0;
      }
    } else if (!TEMPsimulateInertia && std::abs(speed) <= kAtRest) {
      // Reached on each frame at rest; StartSnap does nothing once a slide is centred.
      StartSnap();
    }
    // One displacement for the whole row keeps the spacing between slides.
    displacement = speed * dt;
    for (auto& s : Slides)
      if (s) s->SetPosition(s->position() + eng::Vec3{displacement, 0, 0});
  }
  // Comes after the movement, since size and opacity depend on where the slides now are.
  Arrange();
}

void ScrollingSystem::StartSnap() {
  ToBeSnapSlide = nullptr;
  float nearest = 0;
  for (auto& s : Slides) {
    if (!s) continue;
    const float d = std::abs(s->position().x);
    // The strict comparison lets the earlier slide win a tie.
    if (!ToBeSnapSlide || d < nearest) ToBeSnapSlide = s, nearest = d;
  }
  // Uses the same distance that ends a snap, so a finished snap is not started again on the next
  // frame.
  if (!ToBeSnapSlide || nearest < kSnapDone) return;  // already there
  const float x = ToBeSnapSlide->position().x;
  // From x = a * t * t / 2 solved for a. A slide at x = 2 with SnapTime 1 gets 4, and from rest
  // covers those 2 units in one second. SnapTime must not be zero.
  retardation = 2 * x / (SnapTime * SnapTime);
  speed = 0;
  TEMPisSnap = true;
}

void ScrollingSystem::Arrange() {
  for (std::size_t i = 0; i < Slides.size(); ++i) {
    eng::Transform* slide = Slides[i].Get();
    if (!slide) continue;
    // Beyond the edge a slide keeps the edge's size rather than shrinking through zero.
    const float a = std::min(std::abs(slide->position().x) / halfWidth, 1.0f);
    // A blend by distance: with factors 1 and 0.5, a slide halfway to the edge gets 0.75.
    const float s = FocusedSlideScale * (1 - a) + UnfocusedSlideScale * a;
    // The scale is built from the size saved in Awake; using the current size would shrink the
    // slide further each frame.
    const eng::Vec3 rest = originalSclArrangement[i];
    slide->SetLocalScale({s * rest.x, s * rest.y, s * rest.z});
    // The clamp keeps opacity within 0 to 1 even if the scale factors are not. A factor of 0.75
    // with exponent 2 gives about 0.56.
    const float alpha = std::pow(std::clamp(s, 0.0f, 1.0f), AlphaOutOrder);
    for (eng::Renderer* r : slide->gameObject().GetComponentsInChildren<eng::Renderer>(true))
      for (eng::MaterialRef& m : r->materials)
        if (m) m->color.w = alpha;
  }
}
