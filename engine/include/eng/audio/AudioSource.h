#pragma once
// A sound emitter: one clip of its own (music, a loop) plus any number of one-shots. Volume, mute,
// pitch and loop are read by the mixer every frame, so tweens and fades may write them directly.
#include <vector>

#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioMixer.h"
#include "eng/core/Component.h"

namespace eng {

class AudioSource : public Behaviour {
 public:
  AudioClipRef clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // 0..8, playback rate of the clip and the one-shots
  bool loop = false;
  bool mute = false;    // keeps playing, silent
  /// Plays `clip` on the first frame (fields set after AddComponent count) and on each re-enable.
  bool playOnAwake = true;

  /// Starts `clip` from the beginning (or from the time set while stopped). A source paused on
  /// the same clip resumes instead.
  void Play();
  /// Ends the clip and every one-shot; time goes back to 0.
  void Stop();
  /// Holds the clip and the one-shots where they are; Play or UnPause goes on.
  void Pause();
  void UnPause();
  /// Plays `oneShot` once over whatever is playing, at `volume` × `volumeScale` (0..1). It does
  /// not touch `clip`, ignores `loop`, and ends by itself or with Stop.
  void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1.0f);
  /// The clip or a one-shot is sounding (not paused, not ended).
  bool isPlaying() const;
  /// Seconds into the clip (of the clip's own audio, whatever the game's time scale).
  float time() const;
  /// Seconds into the clip, as time() reads them.
  void SetTime(float seconds);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Pushes volume, mute, pitch and loop to the mixer and forgets ended voices (once per frame).
  void Sync(AudioMixer& mixer);

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  VoiceParams Params(float scale, bool loops) const;

  VoiceId voice_ = 0;
  AudioClipRef voiceClip_;  // what voice_ plays
  std::vector<OneShot> oneShots_;
  bool paused_ = false;
  bool startedOnce_ = false;
  float startTime_ = 0.0f;
};

}  // namespace eng
