#pragma once
// The world's sound: its mixer, the device that pulls it (when the output is Device), and the
// per-frame push of every source's volume and flags.
#include <memory>
#include <vector>

#include "audio/AudioDevice.h"
#include "eng/audio/AudioMixer.h"
#include "eng/core/World.h"

namespace eng {

class AudioSource;

class AudioModule final : public WorldModule {
 public:
  AudioModule();
  ~AudioModule() override;

  AudioMixer& mixer() { return mixer_; }
  bool hasDevice() const { return device_ != nullptr; }
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);

  /// Step 6: follows the chosen output and pushes the sources' fields to the mixer.
  void Render() override;
  /// Step 7: without a device, voices move on by this frame's real time.
  void EndFrame() override;

 private:
  void FollowOutput();

  AudioMixer mixer_;
  std::unique_ptr<AudioDevice> device_;  // declared after the mixer: closed before it goes
  bool deviceFailed_ = false;
  std::vector<AudioSource*> sources_;
  double pendingFrames_ = 0.0;
};

}  // namespace eng
