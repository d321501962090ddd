#pragma once
// SoundLightManager: the background music on one audio source and the effects on another;
// cross-fades, swaps, a music dip under a jingle, one-shot effects and the two mutes.
#include "core/SingletonPersistent.h"
#include "eng/async/Routine.h"
#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Ref.h"

class SoundLightManager : public SingletonPersistent<SoundLightManager> {
 public:
  static inline eng::Ref<SoundLightManager> instance;  // set on its first frame

  eng::Ref<eng::AudioSource> _musicSource;
  eng::Ref<eng::AudioSource> _effectSource;

  // Music loops.
  eng::AudioClipRef LoadingBG, RunBG, PlayBG, ShopBG, LobbyBG;
  // Effects.
  eng::AudioClipRef Win, OufitChange, Bounce, DyeHair, Pop, Boing, Butt, Click;
  // Effects the game adds: healthy and junk food, breaking glass, a coin, a lost run, typing.
  eng::AudioClipRef Eat, EatJunk, GlassBreak, Coin, Lose, Typing;

  float transitionDuration = 1.0f;  // seconds of a whole cross-fade: half out, half in

  /// Fades the music out over transitionDuration × 0.5 s of real time, then plays `newBG` and
  /// fades it in as long. A second call during a transition runs alongside the first.
  void TransitionBG(eng::AudioClipRef newBG);
  /// Switches the music to `clip` at once under two 0.3 s fades (game time).
  void SwapBackground(eng::AudioClipRef clip);
  /// Fades `audioSource` to 0 over `duration` s, plays `clip` on the effects source and, 90 % of
  /// the clip's length later (real time), fades the source back to 1.
  void FadeAndPlayEffect(eng::Ref<eng::AudioSource> audioSource, float duration, eng::AudioClipRef clip);
  /// Starts StartFade(audioSource, duration, targetVolume, none).
  void Fade(eng::Ref<eng::AudioSource> audioSource, float duration, float targetVolume);
  /// The fade, once per frame over `duration` s of game time from the source's volume to
  /// `targetVolume`; with `clip`, that clip is switched in and played first. A missing source ends it.
  static eng::Routine StartFade(eng::Ref<eng::AudioSource> audioSource, float duration, float targetVolume,
                                eng::AudioClipRef clip);
  /// Plays Click once on the effects source.
  void PlayClickSound();
  /// Plays `clip` once on the effects source.
  void PlaySound(eng::AudioClipRef clip);
  /// The effects source is muted exactly when `_isMute` is false (it means "sound on").
  void IsUnMuteAll(bool _isMute);
  /// The music source is muted exactly when `_isMute` is false.
  void IsUnMuteMusic(bool _isMute);

 protected:
  void Start() override;
};
