#include "audio/AudioDevice.h"

#include <SDL.h>

#include <string>

#include "eng/audio/AudioMixer.h"
#include "eng/core/Log.h"

namespace eng {

namespace {

void Pull(void* user, Uint8* stream, int bytes) {
  const int frames = bytes / int(sizeof(float) * AudioMixer::kChannels);
  static_cast<AudioMixer*>(user)->Render(reinterpret_cast<float*>(stream), frames);
}

SDL_AudioDeviceID OpenWith(AudioMixer& mixer, std::string& error) {
  SDL_AudioSpec want{};
  want.freq = mixer.sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = AudioMixer::kChannels;
  want.samples = 1024;  // about 23 ms: small enough for effects, large enough not to starve
  want.callback = &Pull;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts if the hardware wants another format.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) error = SDL_GetError();
  return id;
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioMixer& mixer) {
  std::string error;
  SDL_AudioDeviceID id = 0;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) error = SDL_GetError();
  else id = OpenWith(mixer, error);
  if (id == 0) {
    // No sound card is a normal machine for us (servers, CI): keep the timing with a silent driver.
    Log::Info("Audio: no sound device (", error, "); using SDL's dummy driver, nothing will be heard");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    bool ready = SDL_WasInit(SDL_INIT_AUDIO) != 0 ? SDL_AudioInit("dummy") == 0  // swaps the failed driver
                                                  : SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (ready) id = OpenWith(mixer, error);
    else error = SDL_GetError();
    if (id == 0) {
      Log::Warning("Audio: SDL's dummy driver failed too (", error, "); sound advances without a device");
      return nullptr;
    }
  }
  SDL_PauseAudioDevice(id, 0);
  return std::make_unique<AudioDevice>(id);
}

AudioDevice::~AudioDevice() {
  // Waits for a running callback, so the mixer is free to go after this.
  SDL_CloseAudioDevice(id_);
}

}  // namespace eng
