#pragma once
// The SDL audio device that pulls the mix on SDL's audio thread.
#include <cstdint>
#include <memory>

namespace eng {

class AudioMixer;

class AudioDevice {
 public:
  /// Opens the default device, or SDL's dummy driver when there is no sound card; null when
  /// even that fails (logged). The mixer must outlive the device.
  static std::unique_ptr<AudioDevice> Open(AudioMixer& mixer);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  explicit AudioDevice(std::uint32_t id) : id_(id) {}  // an open SDL device; use Open

 private:
  std::uint32_t id_;
};

}  // namespace eng
