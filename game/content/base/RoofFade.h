#pragma once
// RoofFade: a roof or awning over a spot that turns see-through while it stands between the
// camera and the man, or while he walks in its spot (the coins he throws land under it, the
// girl waits there), so the base's camera never loses him; a date's close-up sees it solid.
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"
#include "eng/render/Material.h"

namespace eng {
class MeshRenderer;
}
class SpeenCoinModul;

namespace content::base {

class RoofFade : public eng::Behaviour {
 public:
  eng::Vec2 halfSize{1, 1};    // the roof's footprint, metres either way along its local x and z
  float bottom = 2, top = 3;   // world heights of its underside and its top, metres
  float fadedAlpha = 0.22f;    // opacity while he is behind it
  float fadeSeconds = 0.2f;    // game seconds from solid to faded and back
  eng::Ref<SpeenCoinModul> spot;  // the spot it stands over

  /// Whether the roof stands between `eye` and any of his points (feet, chest, head) at `man`.
  bool Hides(eng::Vec3 eye, eng::Vec3 man) const;
  float alpha() const { return alpha_; }

 protected:
  void LateUpdate() override;

 private:
  void Apply();

  eng::Ref<eng::MeshRenderer> renderer_;
  std::vector<eng::MaterialRef> solid_, faded_;
  float alpha_ = 1;
};

}  // namespace content::base
