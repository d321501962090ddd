/*
 * Plays music and effects on two separate sources and changes volume in two ways: tweens on real
 * time, and routines that add up frame time. On start, the kept instance survives scene loads,
 * applies the stored mute choices and then brings in the loading music. Muting uses the source's
 * own flag, so fades go on unheard beneath it.
 */
#include "core/SoundLightManager.h"

#include <algorithm>

#include "eng/async/Awaitables.h"
#include "eng/core/Math.h"
#include "eng/core/Scene.h"
#include "eng/core/Time.h"
#include "eng/storage/Preferences.h"
#include "eng/tween/Tween.h"

namespace {

// The settings menu lives in the game scene; its stored choice is applied here too, so a player
// who switched the music off does not hear the loading music all through the start-up screen.
bool StoredOn(const char* setting) { return eng::Preferences::GetInt(setting, 1) == 1; }

// The source is checked at every read and write because it may be destroyed while the tween runs.
eng::Tween VolumeTo(eng::Ref<eng::AudioSource> source, float end, float seconds) {
  return eng::Tweens::To([source] { return source ? source->volume : 0.0f; },
                         [source](float v) {
                           if (source) source->volume = v;
                         },
                         end, seconds)
      .SetTarget(source.Get())
      .SetUpdate(true);
}

}  // namespace

void SoundLightManager::Start() {
  if (Instance() != this) return;  // a copy that is going away
  instance = this;
  eng::SceneManager::DontDestroyOnLoad(&gameObject());
  IsUnMuteAll(StoredOn("Sound"));
  IsUnMuteMusic(StoredOn("Music"));
  TransitionBG(LoadingBG);
}

// Fades out for half of `transitionDuration`, changes the clip at silence, then fades in for the
// other half.
void SoundLightManager::TransitionBG(eng::AudioClipRef newBG) {
  eng::Ref<eng::AudioSource> music = _musicSource;
  if (!music) return;
  const float half = transitionDuration * 0.5f;
  VolumeTo(music, 0.0f, half).OnComplete([music, newBG, half] {
    if (!music) return;
    music->clip = newBG;
    music->Play();
    VolumeTo(music, 1.0f, half);
  });
}

void SoundLightManager::SwapBackground(eng::AudioClipRef clip) {
  StartRoutine(StartFade(_musicSource, 0.3f, 0.0f, nullptr));
  StartRoutine(StartFade(_musicSource, 0.3f, 1.0f, std::move(clip)));
}

void SoundLightManager::FadeAndPlayEffect(eng::Ref<eng::AudioSource> audioSource, float duration, eng::AudioClipRef clip) {
  StartRoutine(StartFade(audioSource, duration, 0.0f, nullptr));
  PlaySound(clip);
  const float length = clip ? clip->length() : 0.0f;
  // The fade back begins at 90% of the clip: for a 2 s clip, after 1.8 s.
  const float back = length - 0.1f * length;
  eng::Ref<SoundLightManager> self(this);
  eng::Tweens::DelayedCall(back, [self, audioSource, duration] {
    if (self) self->StartRoutine(StartFade(audioSource, duration, 1.0f, nullptr));
  }, true).SetTarget(this);
}

void SoundLightManager::Fade(eng::Ref<eng::AudioSource> audioSource, float duration, float targetVolume) {
  StartRoutine(StartFade(std::move(audioSource), duration, targetVolume, nullptr));
}

eng::Routine SoundLightManager::StartFade(eng::Ref<eng::AudioSource> audioSource, float duration, float targetVolume,
                                          eng::AudioClipRef clip) {
  if (clip && audioSource) {
    audioSource->clip = clip;
    audioSource->Play();
  }
  if (!audioSource) co_return;
  float elapsed = 0.0f;
  // Read once, so the fade is linear: from 1 to 0 over 0.3 s, the volume at 0.1 s is about 0.67.
  const float start = audioSource->volume;
  while (duration > elapsed) {
    elapsed += eng::Time::deltaTime();
    // Checked again on each pass, as the source can vanish between frames.
    if (!audioSource) co_return;
    // The last step may overshoot the duration; the clamp makes it end exactly on the target.
    audioSource->volume = start + (targetVolume - start) * eng::Clamp01(elapsed / duration);
    co_await eng::NextFrame();
  }
}

void SoundLightManager::PlayClickSound() { PlaySound(Click); }

void SoundLightManager::PlaySound(eng::AudioClipRef clip) {
  if (clip && _effectSource) _effectSource->PlayOneShot(std::move(clip));
}

// Takes the "on" state despite the parameter's name: true lets the effects be heard, hence the
// negation.
void SoundLightManager::IsUnMuteAll(bool _isMute) {
  if (_effectSource) _effectSource->mute = !_isMute;
}

void SoundLightManager::IsUnMuteMusic(bool _isMute) {
  if (_musicSource) _musicSource->mute = !_isMute;
}
