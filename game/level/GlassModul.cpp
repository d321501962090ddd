/*
 * Breaks the glass by swapping two prepared objects, then gives each shard body its own random
 * push.
 */
#include "level/GlassModul.h"

#include "core/SoundLightManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Random.h"
#include "eng/core/Transform.h"
#include "eng/physics/Rigidbody.h"

void GlassModul::DestructionGlass() {
  if (SoundLightManager* sound = SM()) sound->PlaySound(sound->GlassBreak);
  if (MainGlass) MainGlass->SetActive(false);
  // Without a shard object the sound has still played and the pane is still gone.
  if (!DesGlass) return;
  DesGlass->SetActive(true);
  const eng::Vec3 centre = DesGlass->transform().position();
  for (const auto& shard : rb_DesGlass) {
    if (!shard) continue;
    shard->AddExplosionForce(eng::Random::Range(epxlosionMinForce, explosionMaxForce), centre, explosionForceRadius);
  }
}
