/*
 * Turns notes into audio clips and sets their loudness. Play synthesises one note of an instrument
 * from layered tones; Arranger collects such notes as timed layers, reusing clips for repeated
 * notes, and Build mixes them into a loop. Normalised scales a finished clip by its sounding
 * level, measured without the quiet stretches, while holding its peak under a limit.
 */
#include "content/sound/Instruments.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace content::sound {

namespace {

using eng::Envelope;
using eng::ToneDesc;
using eng::Wave;
namespace Synth = eng::Synth;

// Overwrites the duration and sample rate in the description, so the callers below leave both out.
eng::AudioClipRef ToneAt(ToneDesc t, float seconds, int rate) {
  t.duration = seconds;
  t.sampleRate = rate;
  return Synth::Tone(t);
}

}  // namespace

// The requested length is a wish, not a promise: Pluck and Bell enforce a minimum, Pad adds a
// tail, and Kick, Shaker and Clap ignore both pitch and length. A value outside the enum yields
// null.
eng::AudioClipRef Play(Instrument instrument, int midi, float seconds, int rate) {
  const float f = Synth::MidiToFrequency(midi);
  switch (instrument) {
    case Instrument::Pluck: {
      // A triangle with a faint octave above: round, bright at the start, dying away.
      const Envelope env{.attack = 0.004f, .decay = 0.22f, .sustain = 0.18f, .release = 0.18f};
      const float len = std::max(seconds, 0.35f);
      return Synth::Mix({{.clip = ToneAt({.wave = Wave::Triangle, .frequency = f, .volume = 0.6f, .envelope = env}, len, rate)},
                         {.clip = ToneAt({.wave = Wave::Sine, .frequency = f * 2, .volume = 0.15f,
                                          .envelope = {.attack = 0.003f, .decay = 0.08f, .sustain = 0, .release = 0.02f}},
                                         0.12f, rate)}});
    }
    case Instrument::Bell: {
      // Sine partials at 1, 2 and 3: a music-box bell that rings on.
      const float len = std::max(seconds, 0.9f);
      std::vector<Synth::Layer> layers;
      const float partials[][2] = {{1.0f, 0.55f}, {2.0f, 0.22f}, {3.0f, 0.08f}};
      // Higher partials are shorter as well as quieter. For a 0.3 second note the length is raised
      // to 0.9, and the partials last 0.9, 0.45 and 0.3 seconds, so the tone grows purer as it
      // fades.
      for (auto [mul, vol] : partials)
        layers.push_back({.clip = ToneAt({.wave = Wave::Sine, .frequency = f * mul, .volume = vol,
                                          .envelope = {.attack = 0.003f, .decay = len / mul, .sustain = 0, .release = 0.05f}},
                                         len / mul, rate)});
      return Synth::Mix(layers);
    }
    // The clip runs 0.35 seconds past the requested length, so consecutive chords overlap. The
    // attack is capped at 30% of the note: a 1 second note swells for 0.3 seconds, a 2 second one
    // for 0.35.
    case Instrument::Pad:
      // A soft, filtered triangle that swells in and out over the chord.
      return ToneAt({.wave = Wave::Triangle, .frequency = f, .volume = 0.35f, .lowPassHz = 900,
                     .envelope = {.attack = std::min(0.35f, seconds * 0.3f), .decay = 0, .sustain = 1, .release = 0.45f}},
                    seconds + 0.35f, rate);
    case Instrument::Bass:
      return Synth::Mix({{.clip = ToneAt({.wave = Wave::Sine, .frequency = f, .volume = 0.7f,
                                          .envelope = {.attack = 0.006f, .decay = 0.25f, .sustain = 0.55f, .release = 0.06f}},
                                         seconds, rate)},
                         {.clip = ToneAt({.wave = Wave::Triangle, .frequency = f * 2, .volume = 0.12f, .lowPassHz = 600,
                                          .envelope = {.attack = 0.006f, .decay = 0.1f, .sustain = 0.2f, .release = 0.05f}},
                                         seconds, rate)}});
    case Instrument::Kick:
      return ToneAt({.wave = Wave::Sine, .frequency = 130, .endFrequency = 45, .volume = 0.9f,
                     .envelope = {.attack = 0.002f, .decay = 0.16f, .sustain = 0, .release = 0.03f}},
                    0.2f, rate);
    case Instrument::Shaker:
      return ToneAt({.wave = Wave::Noise, .volume = 0.25f, .lowPassHz = 7000, .seed = 7,
                     .envelope = {.attack = 0.004f, .decay = 0.04f, .sustain = 0, .release = 0.01f}},
                    0.06f, rate);
    case Instrument::Clap:
      return Synth::Mix({{.clip = ToneAt({.wave = Wave::Noise, .volume = 0.4f, .lowPassHz = 2600, .seed = 11,
                                          .envelope = {.attack = 0.002f, .decay = 0.11f, .sustain = 0, .release = 0.02f}},
                                         0.14f, rate)},
                         {.clip = ToneAt({.wave = Wave::Sine, .frequency = 210, .endFrequency = 160, .volume = 0.25f,
                                          .envelope = {.attack = 0.002f, .decay = 0.05f, .sustain = 0, .release = 0.01f}},
                                         0.07f, rate)}});
  }
  return nullptr;
}

void Arranger::Note(Instrument instrument, int midi, float beat, float beats, float gain) {
  // Length is keyed in hundredths of a beat, which avoids comparing floats: 1.5 beats becomes 150.
  // Lengths that round to the same number share whichever clip was made first.
  const int lengthKey = int(std::lround(beats * 100));
  auto key = std::make_tuple(int(instrument), midi, lengthKey);
  auto it = made_.find(key);
  // Synthesis runs only for a new combination of instrument, pitch and length. Tempo and rate are
  // not in the key, so both must stay fixed while notes are added. Gain and start time belong to
  // the layer, so they may differ between uses of one clip.
  if (it == made_.end()) it = made_.emplace(key, Play(instrument, midi, beats * secondsPerBeat(), rate_)).first;
  layers_.push_back({.clip = it->second, .gain = gain, .offset = beat * secondsPerBeat()});
}

void Arranger::Chord(Instrument instrument, const std::vector<int>& chord, float beat, float beats, float gain) {
  for (int midi : chord) Note(instrument, midi, beat, beats, gain);
}

eng::AudioClipRef Arranger::Build(const std::string& name) const {
  // The loop's length comes from the arrangement's beat count, not from where the last note ends.
  return Synth::MixLoop(layers_, float(beats()) * secondsPerBeat(), name);
}

// Measures loudness over the parts that actually sound, so a long silent tail does not make a clip
// seem quieter than it is. Returns 0 for an empty or silent clip.
float SoundingRms(const eng::AudioClip& clip) {
  // A block is 10 ms of all channels: 441 frames at 44100 Hz, or 882 samples in stereo. The
  // minimum of 1 keeps the loop moving when the rate is below 100.
  const std::size_t block = std::max<std::size_t>(1, std::size_t(clip.sampleRate / 100) * std::size_t(clip.channels));
  std::vector<double> energy;
  for (std::size_t at = 0; at < clip.samples.size(); at += block) {
    const std::size_t end = std::min(clip.samples.size(), at + block);
    double sum = 0;
    for (std::size_t i = at; i < end; ++i) sum += double(clip.samples[i]) * clip.samples[i];
    // Divided by the real sample count, since the last block may be shorter than the rest.
    energy.push_back(sum / double(end - at));
  }
  if (energy.empty()) return 0.0f;
  const double loudest = *std::max_element(energy.begin(), energy.end());
  double sum = 0;
  int count = 0;
  // Energy is amplitude squared, so a ratio of 0.001 is 30 dB. In a silent clip every block passes
  // the test with energy 0, and the result is still 0.
  for (double e : energy)
    if (e >= loudest * 1e-3) {  // 30 dB
      sum += e;
      ++count;
    }
  return count ? float(std::sqrt(sum / count)) : 0.0f;
}

// Returns the same clip, not a copy, when it is null, empty or silent, as no gain could be worked
// out for it.
eng::AudioClipRef Normalised(const eng::AudioClipRef& clip, float rms, float peak) {
  if (!clip || clip->samples.empty()) return clip;
  const float now = SoundingRms(*clip);
  float top = 0;
  for (float s : clip->samples) top = std::max(top, std::abs(s));
  if (now <= 0 || top <= 0) return clip;
  // The smaller gain wins, so the peak limit comes before the loudness target. With a level of
  // 0.1, a target of 0.2, a top of 0.8 and a limit of 0.9, the gain is 1.125 rather than 2.
  const float gain = std::min(rms / now, peak / top);
  // Scaling a copy leaves the input as it was for other holders of the shared clip.
  auto out = std::make_shared<eng::AudioClip>(*clip);
  for (float& s : out->samples) s *= gain;
  return out;
}

}  // namespace content::sound
