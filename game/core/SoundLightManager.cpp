#include "core/SoundLightManager.h"

// The sound work fills this in (the effects source).
void SoundLightManager::PlaySound(eng::AudioClipRef /*clip*/) {}
