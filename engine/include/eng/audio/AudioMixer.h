#pragma once
// Mixes playing voices into interleaved stereo float. The sound device's thread (and tests) call
// Render; the game thread starts, changes and stops voices. One mutex guards the voices, and the
// game thread holds it only for a few field writes, so neither side waits long.
#include <cstdint>
#include <mutex>
#include <vector>

#include "eng/audio/AudioClip.h"

namespace eng {

using VoiceId = std::uint32_t;  // 0 is never a voice

struct VoiceParams {
  float gain = 1.0f;   // linear, 0 is silent
  float pitch = 1.0f;  // playback rate: 2 is an octave up; 0 holds the voice still
  bool loop = false;
  bool paused = false;
};

class AudioMixer {
 public:
  static constexpr int kChannels = 2;
  static constexpr int kMaxVoices = 64;

  explicit AudioMixer(int sampleRate = 44100);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  /// Output frames per second.
  int sampleRate() const { return sampleRate_; }

  /// Starts `clip` at `startSeconds` into it (seconds of the clip's audio). Returns 0 for an empty clip or when all
  /// kMaxVoices voices are busy (logged once).
  VoiceId Start(AudioClipRef clip, const VoiceParams& params, double startSeconds = 0.0);
  /// Changes a playing voice; an ended one is ignored.
  void Set(VoiceId voice, const VoiceParams& params);
  void Stop(VoiceId voice);
  void StopAll();
  /// Started and neither ended nor stopped (a paused voice is active).
  bool IsActive(VoiceId voice) const;
  /// Seconds into the voice's clip; 0 once it has ended.
  double Position(VoiceId voice) const;
  /// Seconds into the voice's clip.
  void Seek(VoiceId voice, double seconds);
  int ActiveVoices() const;

  /// Writes `frames` stereo frames (2 floats each) of the mix to `out`: the voices summed, times
  /// the master volume, clipped to [-1, 1]. Voices move on by `frames`; finished ones end.
  void Render(float* out, int frames);
  /// Moves every voice on by `frames` exactly as Render would, without making sound.
  void Advance(int frames);

 private:
  struct Voice {
    VoiceId id = 0;
    AudioClipRef clip;
    double position = 0.0;  // in frames of the clip
    VoiceParams params;
    bool ended = false;
  };
  void Process(float* out, int frames);
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  int sampleRate_;
  bool warnedFull_ = false;
};

}  // namespace eng
