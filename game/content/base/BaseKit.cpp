/*
 * Makes the placed objects, mesh pieces and spark emitters that the base's builders are put
 * together from; Piece gets its object from Obj and adds a mesh.
 */
#include "content/base/BaseKit.h"

#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/render/ParticleSystem.h"

namespace content::base {

eng::GameObject* Obj(eng::Transform& parent, const std::string& name, eng::Vec3 at, float yaw) {
  eng::GameObject* go = content::level::Child(parent, name, at);
  go->transform().SetLocalRotation(eng::QuatFromEuler({0, yaw, 0}));
  return go;
}

eng::GameObject* Piece(eng::Transform& parent, const std::string& name, eng::Vec3 at,
                       const std::function<void(content::level::Kit&)>& make, bool on) {
  eng::GameObject* go = Obj(parent, name, at);
  content::level::Kit k;
  make(k);
  // Each call builds a kit of its own, so the piece has a separate mesh and can be switched
  // without touching its neighbours.
  content::level::Show(*go, k.Build());
  go->SetActive(on);
  return go;
}

eng::ParticleSystem* AddSparks(eng::GameObject& go, const Sparks& look) {
  auto* p = go.AddComponent<eng::ParticleSystem>();
  p->playOnAwake = false;
  p->rateOverTime = look.rate;
  p->startLifetime = look.lifetime;
  p->startSpeed = look.speed;
  p->startSize = look.size;
  p->startSizeRandom = look.sizeRandom;
  p->startColor = look.colour;
  p->spreadAngle = look.spread;
  p->shapeRadius = look.radius;
  p->endAlpha = look.endAlpha;
  // Blending is fixed here, not taken from Sparks, so every effect made this way glows.
  p->additive = true;
  return p;
}

}  // namespace content::base
