#pragma once
// AudioSourceGroup: a few sources taking turns, so one short sound does not cut off the one
// before it.
#include <cstddef>
#include <vector>

#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Component.h"
#include "eng/core/Ref.h"

class AudioSourceGroup : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::AudioSource>> typingSources;

  // Plays `clip` from the start on the next source in turn, wrapping around; missing sources
  // are passed over. Nothing happens without a clip or a live source.
  void PlayFromNextSource(eng::AudioClipRef clip);

 private:
  std::size_t nextSource = 0;
};
