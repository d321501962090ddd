#pragma once
// SoundLightManager: sound and music.
#include "core/SingletonPersistent.h"
#include "eng/audio/AudioClip.h"

class SoundLightManager : public SingletonPersistent<SoundLightManager> {
 public:
  /// Plays `clip` once on the effects source.
  void PlaySound(eng::AudioClipRef clip);
};
