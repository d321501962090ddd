#pragma once
// Process-wide sound settings and the current world's mixer.
namespace eng {

class AudioMixer;

enum class AudioOutput {
  Headless,  // no device: sources advance by the world's real frame time (tests, --headless)
  Device,    // SDL's audio device; without a sound card, SDL's dummy driver
};

namespace Audio {

/// Where sound goes; worlds switch on their next frame. Default Headless.
void SetOutput(AudioOutput output);
AudioOutput Output();
/// 0..1, multiplies the whole mix (a --mute flag sets 0). Takes effect at once, any thread.
void SetMasterVolume(float volume);
float MasterVolume();
/// Silences the whole mix while sources keep playing.
void SetMuted(bool muted);
bool Muted();
/// The current world's mixer, made on first use; valid for the world's life.
AudioMixer& Mixer();
/// True while the current world's mix is pulled by an SDL device (the dummy driver counts).
bool HasDevice();

}  // namespace Audio
}  // namespace eng
