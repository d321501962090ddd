/*
 * Finds the first entry with this machine's tag in the shared hair colour table and dyes the girl
 * with it. The haptic and sound come before the search, so a missing entry is still felt and
 * heard.
 */
#include "runner/HairColorMachine.h"

#include "appearance/GirlFriendAppearance.h"
#include "core/GameManager.h"
#include "core/SoundLightManager.h"
#include "eng/core/Log.h"
#include "eng/render/ParticleSystem.h"
#include "runner/PlayerController.h"

void HairColorMachine::Achievement(GirlFriendAppearance& girl) {
  if (!girl.currentHair) return;
  GameManager* gm = GM();
  if (!gm) return;
  gm->HapticAndSoundFeedBack(50, Clip(&SoundLightManager::DyeHair));
  int index = -1;
  for (std::size_t i = 0; i < gm->HairColor.size(); ++i)
    if (gm->HairColor[i].colorTag == colorTag) {
      index = int(i);
      break;
    }
  if (index < 0) {
    eng::Log::Warning("HairColorMachine: no hair colour ", int(colorTag), " in the table; the hair stays");
    return;
  }
  const ::HairColor& colour = gm->HairColor[std::size_t(index)];
  // Only a runner has smoke to tint; any other girl skips this and is still dyed.
  if (auto* runner = dynamic_cast<PlayerController*>(&girl); runner && runner->SmokePopVFX) {
    runner->SmokePopVFX->startColor = colour.VFXColor;
    runner->SmokePopVFX->Play();
  }
  girl.bodyInfor.GirlHairColorIndex = index;
  girl.SwapHairColorForNPC(colour.material);
}
