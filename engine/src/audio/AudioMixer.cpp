/*
 * Mixes playing clips, called voices, into interleaved stereo floats. Start adds a voice and
 * returns an id by which the other calls find it; Process moves all unpaused voices on, with
 * output through Render or silently through Advance. One mutex guards the voice list, since SDL's
 * audio thread may render while the game changes voices. Stop only marks a voice as ended, and the
 * next Process or Start erases it.
 */
#include "eng/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "eng/audio/Audio.h"
#include "eng/core/Log.h"

namespace eng {

namespace {
// std::clamp lets NaN through, and a NaN pitch would spoil the voice's position for good.
float CleanPitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.0f, 8.0f) : 1.0f; }
float CleanGain(float g) { return std::isfinite(g) ? std::max(g, 0.0f) : 0.0f; }
// A frame is one sample per channel, so 88200 samples in two channels are 44100 frames.
std::size_t FramesOf(const AudioClip& c) { return c.channels > 0 ? c.samples.size() / std::size_t(c.channels) : 0; }
}  // namespace

AudioMixer::AudioMixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 44100) {}

// Does not lock; callers already hold mutex_. An ended voice that is still in the list counts as
// absent.
AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
  for (Voice& v : voices_)
    if (v.id == voice) return v.ended ? nullptr : &v;
  return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const {
  return const_cast<AudioMixer*>(this)->Find(voice);
}

// Returns 0, which is no voice, for a missing or empty clip, a bad sample rate or a full mixer.
VoiceId AudioMixer::Start(AudioClipRef clip, const VoiceParams& params, double startSeconds) {
  if (!clip || FramesOf(*clip) == 0 || clip->sampleRate <= 0) return 0;
  std::lock_guard lock(mutex_);
  // Ended voices must go first, or they would count towards the limit.
  std::erase_if(voices_, [](const Voice& v) { return v.ended; });
  if (static_cast<int>(voices_.size()) >= kMaxVoices) {
    if (!warnedFull_) Log::Warning("Audio: all ", kMaxVoices, " voices are busy; '", clip->name, "' not played");
    warnedFull_ = true;
    return 0;
  }
  Voice v;
  v.id = nextId_++;
  // Skips 0 when the counter wraps, because 0 stands for no voice.
  if (nextId_ == 0) nextId_ = 1;
  v.params = params;
  v.params.gain = CleanGain(params.gain);
  v.params.pitch = CleanPitch(params.pitch);
  double frames = double(FramesOf(*clip));
  // Positions are in frames of the clip, not of the output: 1.5 seconds at 44100 Hz is 66150.
  v.position = std::clamp(startSeconds * clip->sampleRate, 0.0, frames);
  v.clip = std::move(clip);
  VoiceId id = v.id;
  voices_.push_back(std::move(v));
  return id;
}

void AudioMixer::Set(VoiceId voice, const VoiceParams& params) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) {
    v->params = params;
    v->params.gain = CleanGain(params.gain);
    v->params.pitch = CleanPitch(params.pitch);
  }
}

void AudioMixer::Stop(VoiceId voice) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) v->ended = true;
}

void AudioMixer::StopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

bool AudioMixer::IsActive(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  return voice != 0 && Find(voice) != nullptr;
}

double AudioMixer::Position(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(voice);
  return v ? v->position / v->clip->sampleRate : 0.0;
}

void AudioMixer::Seek(VoiceId voice, double seconds) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) v->position = std::clamp(seconds * v->clip->sampleRate, 0.0, double(FramesOf(*v->clip)));
}

int AudioMixer::ActiveVoices() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.ended; }));
}

void AudioMixer::Render(float* out, int frames) {
  if (!out || frames <= 0) return;
  // Process adds to the buffer, so it has to start out silent.
  std::fill(out, out + std::size_t(frames) * kChannels, 0.0f);
  std::lock_guard lock(mutex_);
  Process(out, frames);
  const float master = Audio::Muted() ? 0.0f : std::clamp(Audio::MasterVolume(), 0.0f, 1.0f);
  // Master volume applies before the limit: two voices at 0.8 sum to 1.6, which clips to 1.0 at
  // full volume but gives 0.8 at half.
  for (std::size_t i = 0, n = std::size_t(frames) * kChannels; i < n; ++i) out[i] = std::clamp(out[i] * master, -1.0f, 1.0f);
}

void AudioMixer::Advance(int frames) {
  if (frames <= 0) return;
  std::lock_guard lock(mutex_);
  Process(nullptr, frames);
}

// The caller holds mutex_. A null out moves positions without mixing.
void AudioMixer::Process(float* out, int frames) {
  for (Voice& v : voices_) {
    if (v.ended || v.params.paused) continue;
    const AudioClip& clip = *v.clip;
    const std::size_t length = FramesOf(clip);
    const double end = double(length);
    // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz mixer steps by 0.5, or by 1 at
    // pitch 2.
    const double step = double(clip.sampleRate) / sampleRate_ * v.params.pitch;
    if (!out) {
      v.position += step * frames;
    } else {
      const int ch = clip.channels;
      const float* s = clip.samples.data();
      const float g = v.params.gain;
      for (int i = 0; i < frames; ++i) {
        if (v.position >= end) {
          if (!v.params.loop) break;
          // Removes all whole lengths at once, since a step can exceed a short clip: with end 100,
          // position 250.5 becomes 50.5.
          v.position -= end * std::floor(v.position / end);
        }
        const auto i0 = static_cast<std::size_t>(v.position);
        const float frac = static_cast<float>(v.position - double(i0));
        std::size_t i1 = i0 + 1;
        // The last frame has no successor: a loop blends into frame 0, otherwise the frame blends
        // with itself and the read stays in bounds.
        if (i1 >= length) i1 = v.params.loop ? 0 : i0;
        const float* a = s + i0 * std::size_t(ch);
        const float* b = s + i1 * std::size_t(ch);
        const float left = a[0] + (b[0] - a[0]) * frac;
        const float right = ch > 1 ? a[1] + (b[1] - a[1]) * frac : left;
        out[2 * i] += left * g;
        out[2 * i + 1] += right * g;
        v.position += step;
      }
    }
    // The silent path wraps only here, and a voice that runs out ends in this same call.
    if (v.position >= end) {
      if (v.params.loop) v.position -= end * std::floor(v.position / end);
      else v.ended = true;
    }
  }
  // Ended voices hold their clip until here; dropping it may free the PCM on this thread.
  std::erase_if(voices_, [](const Voice& v) { return v.ended; });
}

}  // namespace eng
