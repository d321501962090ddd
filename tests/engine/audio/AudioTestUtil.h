/*
 * Builds constant clips and measures sample buffers, so that audio tests can check loudness as RMS
 * and pitch as a count of sign changes.
 */
#pragma once
#include <cmath>
#include <memory>
#include <vector>

#include "eng/audio/AudioClip.h"

namespace audiotest {

/// `frames` mono frames all at `value`.
inline eng::AudioClipRef Constant(float value, int frames, int rate = 44100) {
  auto c = std::make_shared<eng::AudioClip>();
  c->name = "constant";
  c->sampleRate = rate;
  c->samples.assign(std::size_t(frames), value);
  return c;
}

// A stride of 2 reads one channel of interleaved stereo, with s + 1 for the right; no samples give
// 0.
inline float Rms(const float* s, std::size_t n, std::size_t stride = 1) {
  double sum = 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < n; i += stride, ++count) sum += double(s[i]) * s[i];
  return count ? float(std::sqrt(sum / double(count))) : 0.0f;
}

/// Sign changes between samples [from, to).
inline int ZeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to && i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

}  // namespace audiotest
