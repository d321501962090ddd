#pragma once
// The sun: a directional light shining along its object's forward axis. The first enabled one
// lights the scene; ambient light, fog and the sky are in RenderSettings.
#include "eng/core/Component.h"
#include "eng/core/Math.h"

namespace eng {

class Light : public Behaviour {
 public:
  Vec3 color{1.0f, 0.97f, 0.92f};  // 0..1
  /// Unitless factor on colour; with the default ambient, 0.65 lights a sunny face at about its own colour.
  float intensity = 0.65f;

  /// Unit direction the light travels in, world space.
  Vec3 direction() const;

  void OnEnable() override;
  void OnDisable() override;
  ~Light() override;

 private:
  friend class RenderModule;
  int registryIndex_ = -1;
};

}  // namespace eng
