/*
 * Owns the world's mixer and settles what moves it on: an open device pulls it from SDL's audio
 * thread, otherwise EndFrame advances it by the frame's unscaled time. Output, volume and mute are
 * global atomics, because the mixer reads the last two on that thread. A new output choice takes
 * effect when FollowOutput next runs, in the constructor or in Render.
 */
#include "audio/AudioModule.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "eng/audio/Audio.h"
#include "eng/audio/AudioSource.h"

namespace eng {

namespace {
std::atomic<AudioOutput> gOutput{AudioOutput::Headless};
std::atomic<float> gMasterVolume{1.0f};
std::atomic<bool> gMuted{false};
}  // namespace

namespace Audio {
void SetOutput(AudioOutput output) { gOutput = output; }
AudioOutput Output() { return gOutput; }
void SetMasterVolume(float volume) { gMasterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f; }
float MasterVolume() { return gMasterVolume; }
void SetMuted(bool muted) { gMuted = muted; }
bool Muted() { return gMuted; }
AudioMixer& Mixer() { return World::Current().Module<AudioModule>().mixer(); }
bool HasDevice() {
  auto* m = World::Current().FindModule<AudioModule>();
  return m && m->hasDevice();
}
}  // namespace Audio

AudioModule::AudioModule() { FollowOutput(); }

AudioModule::~AudioModule() {
  device_.reset();
  mixer_.StopAll();
}

void AudioModule::FollowOutput() {
  const bool wanted = Audio::Output() == AudioOutput::Device;
  if (wanted && !device_ && !deviceFailed_) {
    device_ = AudioDevice::Open(mixer_);
    deviceFailed_ = device_ == nullptr;  // logged by Open; do not retry every frame
    pendingFrames_ = 0.0;
  } else if (!wanted && device_) {
    device_.reset();
    deviceFailed_ = false;
  }
}

void AudioModule::Register(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioModule::Unregister(AudioSource* source) { std::erase(sources_, source); }

void AudioModule::Render() {
  FollowOutput();
  // Changes to a source's fields reach its running voices here, once per frame.
  for (AudioSource* s : sources_) s->Sync(mixer_);
}

void AudioModule::EndFrame() {
  // The device already moves the voices; advancing them here too would make them skip ahead.
  if (device_) return;
  // Whole frames only; the remainder carries over. The small allowance keeps 0.02f-second
  // frames (a hair under 882 samples each) from ending a clip one frame late.
  pendingFrames_ += double(World::Current().time().unscaledDeltaTime) * mixer_.sampleRate();
  const double whole = std::floor(pendingFrames_ + 1e-3);
  // With the allowance, 881.99998 pending frames count as 882, so the remainder is held at 0
  // instead of turning negative.
  pendingFrames_ = std::max(0.0, pendingFrames_ - whole);
  if (whole > 0) mixer_.Advance(static_cast<int>(whole));
}

}  // namespace eng
