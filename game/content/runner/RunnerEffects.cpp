// The runner's effects: bursts at food and jump pads, a puff of colour, sparkles at the bottom
// and the rushing air of the skates.
#include "content/runner/RunnerParts.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/render/ParticleSystem.h"

namespace content::runner {

namespace {

using eng::Vec3;
using eng::Vec4;

struct BurstLook {
  const char* name;
  Vec3 at;
  Vec4 colour;
  int count;
  float speed;
  float size;
  float lifetime;
  float spread = 180;     // degrees about the emitter's up axis
  float gravity = 0.4f;   // multiples of g
  float endSize = 0.4f;
  bool additive = true;
};

eng::ParticleSystem* Burst(eng::Transform& parent, const BurstLook& s) {
  eng::GameObject* go = eng::GameObject::Create(s.name, &parent);
  go->transform().SetLocalPosition(s.at);
  auto* ps = go->AddComponent<eng::ParticleSystem>();
  ps->playOnAwake = false;
  ps->loop = false;
  ps->duration = s.lifetime;
  ps->rateOverTime = 0;
  ps->bursts = {{.time = 0, .count = s.count}};
  ps->maxParticles = s.count * 2;
  ps->startColor = s.colour;
  ps->startSpeed = s.speed;
  ps->startSpeedRandom = s.speed * 0.35f;
  ps->startSize = s.size;
  ps->startSizeRandom = s.size * 0.3f;
  ps->startLifetime = s.lifetime;
  ps->startLifetimeRandom = s.lifetime * 0.25f;
  ps->spreadAngle = s.spread;
  ps->shapeRadius = 0.15f;
  ps->gravityModifier = s.gravity;
  ps->drag = 1.5f;
  ps->endSizeScale = s.endSize;
  ps->endAlpha = 0;
  ps->additive = s.additive;
  return ps;
}

}  // namespace

Effects AddEffects(eng::Transform& root, eng::Transform& player, eng::Transform& body) {
  Effects e;
  // Moved to the piece eaten or the pad touched when they play; the sparks stay where they burst.
  e.junkFood = Burst(root, {"JunkFoodAte", {0, 1, 0}, {1.0f, 0.55f, 0.75f, 1}, 26, 3.5f, 0.2f, 0.6f});
  e.healthyFood = Burst(root, {"HealthyFoodAte", {0, 1, 0}, {0.55f, 1.0f, 0.55f, 1}, 26, 3.5f, 0.2f, 0.6f});
  e.jumpFeedBack = Burst(root, {"JumpFeedBackVFX", {0, 0, 0}, {0.45f, 0.95f, 1.0f, 1}, 32, 5.0f, 0.22f, 0.45f, 80, 0.2f});
  // Tinted with the new skin or hair colour before each puff.
  e.smokePop = Burst(player, {"SmokePopVFX", {0, 1.0f, 0}, {1, 1, 1, 0.9f}, 40, 2.2f, 0.45f, 0.7f, 180, -0.05f, 2.2f, false});
  e.buttUp = Burst(body, {"ButtUpVFX", {0, 0.95f, -0.25f}, {1.0f, 0.8f, 0.4f, 1}, 30, 2.5f, 0.14f, 0.8f, 120, -0.1f});

  // Air rushing at the camera while she skates: a wide jet from ahead, back past her.
  eng::GameObject* air = eng::GameObject::Create("SpeedFullScreenVFX", &root);
  air->transform().SetLocalPosition({0, 3, 22});
  air->transform().SetLocalEulerAngles({-90, 0, 0});  // up axis toward -z
  auto* ps = air->AddComponent<eng::ParticleSystem>();
  ps->playOnAwake = false;
  ps->loop = true;
  ps->rateOverTime = 90;
  ps->maxParticles = 160;
  ps->startColor = {1, 1, 1, 0.55f};
  ps->startSpeed = 45;
  ps->startSpeedRandom = 10;
  ps->startSize = 0.12f;
  ps->startSizeRandom = 0.05f;
  ps->startLifetime = 0.7f;
  ps->spreadAngle = 8;
  ps->shapeRadius = 7;
  ps->endSizeScale = 0.5f;
  ps->endAlpha = 0;
  ps->additive = true;
  e.speedFullScreen = ps;
  return e;
}

}  // namespace content::runner
