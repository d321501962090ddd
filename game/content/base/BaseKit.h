#pragma once
// The small kit the base's builders share: placed objects, pieces with their own merged mesh
// (what animation events switch on and off), and the island's glowing spark effects.
#include <functional>
#include <string>

#include "content/level/LevelKit.h"
#include "eng/core/Math.h"

namespace eng {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace eng

namespace content::base {

/// An empty object at `at` (parent-local, metres) turned `yaw` degrees about the vertical.
eng::GameObject* Obj(eng::Transform& parent, const std::string& name, eng::Vec3 at, float yaw = 0);

/// An object with its own merged mesh made by `make`, active or not as `on` says.
eng::GameObject* Piece(eng::Transform& parent, const std::string& name, eng::Vec3 at,
                       const std::function<void(content::level::Kit&)>& make, bool on = true);

/// How a spark effect looks; it is additive and waits to be played.
struct Sparks {
  float rate = 10;         // sparks per second
  float lifetime = 1.2f;   // seconds
  float speed = 1.5f;      // metres per second
  float size = 0.3f;       // metres
  float sizeRandom = 0;    // metres either way
  eng::Vec4 colour{1, 1, 1, 1};
  float spread = 20;       // degrees off straight up
  float radius = 0.1f;     // metres of the sphere they start in
  float endAlpha = 0;      // opacity at the end of a spark's life, of its start
};
eng::ParticleSystem* AddSparks(eng::GameObject& go, const Sparks& look);

}  // namespace content::base
