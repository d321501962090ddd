/*
 * Works out height and turn from the clock each frame instead of adding to them, so errors do not
 * build up.
 */
#include "content/level/Spinner.h"

#include <cmath>

#include "eng/core/Time.h"
#include "eng/core/Transform.h"

namespace content::level {

// The resting height, which Update swings around.
void Spinner::Start() { baseY_ = transform().localPosition().y; }

void Spinner::Update() {
  const float t = eng::Time::time() + phase;
  eng::Transform& tf = transform();
  eng::Vec3 p = tf.localPosition();
  p.y = baseY_ + bobHeight * std::sin(t * bobPerSecond * 2 * eng::kPi);
  tf.SetLocalPosition(p);
  // Wrapped to one turn: at 90 degrees per second, t = 5 gives 450, so 90.
  tf.SetLocalEulerAngles({0, std::fmod(t * degreesPerSecond, 360.0f), 0});
}

}  // namespace content::level
