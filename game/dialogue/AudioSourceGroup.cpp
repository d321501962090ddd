/*
 * Plays a clip on the first live source found from a wrapping cursor, which then rests just past
 * the source it used.
 */
#include "dialogue/AudioSourceGroup.h"

#include <utility>

void AudioSourceGroup::PlayFromNextSource(eng::AudioClipRef clip) {
  if (!clip) return;
  const std::size_t n = typingSources.size();
  for (std::size_t tried = 0; tried < n; ++tried) {
    eng::AudioSource* source = typingSources[nextSource % n].Get();
    nextSource = (nextSource + 1) % n;
    if (!source) continue;
    source->clip = std::move(clip);
    source->Play();
    return;
  }
}
