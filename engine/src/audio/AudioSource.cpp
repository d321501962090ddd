/*
 * Plays clips for a game object through voices in the world's mixer: one main voice for Play, plus
 * any number of one-shots on top. Sync turns the source's fields into voice parameters and pushes
 * them, each frame from AudioModule and directly on play and pause. Voices can end in the mixer
 * without notice, so ids are tested with IsActive and Sync forgets those that are gone.
 */
#include "eng/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioModule.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"

namespace eng {

namespace {
// For paths that start sound, so it yields null while the world is torn down. ExistingModule
// leaves out that test, since sources must still stop and unregister then.
AudioModule* Module() {
  World* w = World::TryCurrent();
  return w && !w->isTearingDown() ? &w->Module<AudioModule>() : nullptr;
}
AudioModule* ExistingModule() {
  World* w = World::TryCurrent();
  return w ? w->FindModule<AudioModule>() : nullptr;
}
float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

// Mute sets the gain to 0 instead of pausing, so a muted clip keeps moving. Volume 0.5 with scale
// 0.5 gives gain 0.25.
VoiceParams AudioSource::Params(float scale, bool loops) const {
  return {.gain = mute ? 0.0f : Unit(volume) * Unit(scale), .pitch = pitch, .loop = loops, .paused = paused_};
}

void AudioSource::Start() {
  startedOnce_ = true;
  if (playOnAwake && clip) Play();
}

void AudioSource::OnEnable() {
  if (AudioModule* m = Module()) m->Register(this);
  // The first enable comes inside AddComponent, before the author has set the clip: Start plays.
  if (startedOnce_ && playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (AudioModule* m = ExistingModule()) m->Unregister(this);
}

void AudioSource::OnDestroy() {
  Stop();
  // Changes nothing if OnDisable ran before: the ids are cleared and the module finds no match.
  if (AudioModule* m = ExistingModule()) m->Unregister(this);
}

void AudioSource::Play() {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    Log::Debug("AudioSource '", gameObject().name, "' is disabled; Play ignored");
    return;
  }
  AudioModule* m = Module();
  if (!m) return;
  // Play on a paused voice resumes it where it was; if clip was changed meanwhile, the new clip
  // starts instead.
  if (paused_ && voiceClip_ == clip && m->mixer().IsActive(voice_)) {
    UnPause();
    return;
  }
  paused_ = false;
  m->mixer().Stop(voice_);
  voice_ = m->mixer().Start(clip, Params(1.0f, loop), startTime_);
  voiceClip_ = clip;
  // A start time set beforehand serves one Play only; the next one begins at 0.
  startTime_ = 0.0f;
  Sync(m->mixer());  // one-shots held by a pause go on too
}

void AudioSource::Stop() {
  AudioModule* m = ExistingModule();
  if (m) {
    m->mixer().Stop(voice_);
    for (const OneShot& s : oneShots_) m->mixer().Stop(s.voice);
  }
  voice_ = 0;
  voiceClip_.reset();
  oneShots_.clear();
  paused_ = false;
  startTime_ = 0.0f;
}

void AudioSource::Pause() {
  // The flag covers the whole source, so one-shots started during a pause begin paused too.
  paused_ = true;
  if (AudioModule* m = ExistingModule()) Sync(m->mixer());
}

void AudioSource::UnPause() {
  paused_ = false;
  if (AudioModule* m = ExistingModule()) Sync(m->mixer());
}

void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
  if (!oneShot) return;
  if (!isActiveAndEnabled()) {
    Log::Debug("AudioSource '", gameObject().name, "' is disabled; PlayOneShot ignored");
    return;
  }
  AudioModule* m = Module();
  if (!m) return;
  std::erase_if(oneShots_, [&](const OneShot& s) { return !m->mixer().IsActive(s.voice); });
  // The scale is kept with the id below, because Sync recomputes the gain from it each frame.
  VoiceId id = m->mixer().Start(std::move(oneShot), Params(volumeScale, false));
  if (id != 0) oneShots_.push_back({id, volumeScale});
}

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  AudioModule* m = ExistingModule();
  if (!m) return false;
  if (m->mixer().IsActive(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& s) { return m->mixer().IsActive(s.voice); });
}

float AudioSource::time() const {
  AudioModule* m = ExistingModule();
  if (m && m->mixer().IsActive(voice_)) return static_cast<float>(m->mixer().Position(voice_));
  // Once a clip has ended this gives 0, unless SetTime has since stored a start for the next Play.
  return startTime_;
}

void AudioSource::SetTime(float seconds) {
  seconds = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
  AudioModule* m = ExistingModule();
  if (m && m->mixer().IsActive(voice_)) m->mixer().Seek(voice_, seconds);
  else startTime_ = seconds;
}

void AudioSource::Sync(AudioMixer& mixer) {
  if (voice_ != 0) {
    if (mixer.IsActive(voice_)) {
      mixer.Set(voice_, Params(1.0f, loop));
    } else {
      // The voice ended in the mixer, so its id and clip are dropped.
      voice_ = 0;
      voiceClip_.reset();
    }
  }
  std::erase_if(oneShots_, [&](const OneShot& s) { return !mixer.IsActive(s.voice); });
  for (const OneShot& s : oneShots_) mixer.Set(s.voice, Params(s.scale, false));
}

}  // namespace eng
