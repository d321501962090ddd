#pragma once
// SoundLightManager: sound and music.
#include "core/SingletonPersistent.h"

class SoundLightManager : public SingletonPersistent<SoundLightManager> {
 public:
};
