#pragma once
// A sound as PCM samples (mono or stereo float, interleaved), made in code by the synthesiser.
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved, -1..1

  /// Length in seconds.
  float length() const {
    return sampleRate > 0 && channels > 0 ? float(samples.size()) / float(channels) / float(sampleRate) : 0.0f;
  }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace eng
