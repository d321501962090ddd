/*
 * Renders sounds as float samples into new AudioClip objects, from an oscillator with an envelope,
 * from layers of other clips or from a line of notes. RenderTone is the sample loop behind both
 * Tone and Sequence, and it writes into a buffer its caller has already sized. Melody parses text
 * into notes and hands them to Sequence, while Concat turns clips into layers for Mix. Mix and
 * MixLoop read source clips at the output's rate, sum them and clamp at the end. Finished clips
 * can be kept by key in a process-wide map guarded by one mutex.
 */
#include "eng/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "eng/core/Log.h"

namespace eng {

namespace {

constexpr double kTau = 6.283185307179586;

// A rate of zero or less becomes 44100, so callers must read the rate back from the clip and not
// from their own argument. Mix relies on this when it has no usable layer and passes 0.
std::shared_ptr<AudioClip> NewClip(std::string name, int rate, int channels) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->sampleRate = rate > 0 ? rate : 44100;
  c->channels = channels;
  return c;
}

// Gives the gain at time t, both times in seconds: a rise from 0 to 1, a fall to the sustain
// level, a hold, then a release that reaches 0 at duration. A stage of length zero is skipped by
// its comparison, so no division by zero happens.
float EnvelopeAt(const Envelope& e, double t, double duration) {
  double a = std::max(0.0f, e.attack), d = std::max(0.0f, e.decay), r = std::max(0.0f, e.release);
  const double s = std::clamp(e.sustain, 0.0f, 1.0f);
  // Stages that don't fit are shrunk in proportion. With attack 0.1, decay 0.1, release 0.2 and a
  // duration of 0.2, k is 0.5 and they become 0.05, 0.05 and 0.1, so the release begins just where
  // the decay ends.
  if (const double total = a + d + r; total > duration && total > 0) {
    const double k = duration / total;
    a *= k;
    d *= k;
    r *= k;
  }
  if (t < a) return float(t / a);
  if (t < a + d) return float(1.0 - (1.0 - s) * (t - a) / d);
  if (r > 0 && t >= duration - r) return float(std::max(0.0, s * (duration - t) / r));
  return float(s);
}

// Writes `frames` mono samples of `tone` (its duration is `frames` long) to `out`.
void RenderTone(const ToneDesc& tone, std::size_t frames, float* out) {
  const double rate = tone.sampleRate > 0 ? tone.sampleRate : 44100;
  const double duration = double(frames) / rate;
  const double f0 = std::max(0.0f, tone.frequency);
  const double f1 = tone.endFrequency > 0 ? tone.endFrequency : f0;
  const bool slide = f1 != f0 && f0 > 0;
  const double duty = std::clamp(tone.duty, 0.01f, 0.99f);
  const double volume = std::clamp(tone.volume, 0.0f, 1.0f);
  // One-pole low-pass coefficient for the cutoff. With no cutoff it is 1, which makes the filter
  // step below copy the input unchanged.
  const double lowPass = tone.lowPassHz > 0 ? 1.0 - std::exp(-kTau * tone.lowPassHz / rate) : 1.0;
  // The xorshift steps below map zero to zero, so a zero seed would give a constant instead of
  // noise.
  std::uint32_t noise = tone.seed ? tone.seed : 1;
  double phase = 0.0;  // in cycles, [0, 1)
  double filtered = 0.0;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = double(i) / rate;
    double v = 0.0;
    switch (tone.wave) {
      case Wave::Sine: v = std::sin(kTau * phase); break;
      case Wave::Square: v = phase < duty ? 1.0 : -1.0; break;
      case Wave::Triangle:  // from 0 up, like the sine
        v = phase < 0.25 ? 4 * phase : phase < 0.75 ? 2 - 4 * phase : 4 * phase - 4;
        break;
      // Shifted by half a cycle so that it starts at 0 like the sine: it climbs to 1 just before
      // phase 0.5, then jumps to -1.
      case Wave::Saw: v = 2 * (phase < 0.5 ? phase + 0.5 : phase - 0.5) - 1; break;
      case Wave::Noise:
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        // Maps the 32-bit range onto -1..1: the largest value, 4294967295, divided by 2147483647.5
        // is 2, giving 1.
        v = double(noise) / 2147483647.5 - 1.0;
        break;
    }
    filtered += (v - filtered) * lowPass;
    out[i] = float(filtered * volume * EnvelopeAt(tone.envelope, t, duration));
    // The glide is exponential, so equal times cover equal musical intervals: from 220 to 880 Hz
    // it passes 440 halfway. This needs both frequencies above zero, which slide has checked.
    const double f = slide ? f0 * std::pow(f1 / f0, t / duration) : f0;
    // The phase is accumulated, not computed from t, so a changing frequency bends the wave
    // without jumps.
    phase += f / rate;
    phase -= std::floor(phase);
  }
}

// Sample of `clip` channel `ch` (mono clips give their one channel) at `frame`, linear between frames.
float At(const AudioClip& clip, double frame, int ch) {
  const std::size_t n = clip.samples.size() / std::size_t(clip.channels);
  // Positions outside the clip read as silence, which lets Mix run each layer to the end of the
  // output without knowing where its clip stops.
  if (frame < 0 || n == 0) return 0.0f;
  const auto i0 = static_cast<std::size_t>(frame);
  if (i0 >= n) return 0.0f;
  const int c = std::min(ch, clip.channels - 1);
  const float a = clip.samples[i0 * std::size_t(clip.channels) + std::size_t(c)];
  // The last frame has no successor, so it is held instead of blended with data past the end.
  const float b = i0 + 1 < n ? clip.samples[(i0 + 1) * std::size_t(clip.channels) + std::size_t(c)] : a;
  return a + (b - a) * float(frame - double(i0));
}

// Filters layers before any arithmetic: At divides by the channel count, and the mixers need a
// positive rate for their ratios. Null clips are skipped here too.
bool Usable(const AudioClipRef& c) { return c && c->channels > 0 && c->sampleRate > 0; }

}  // namespace

namespace Synth {

AudioClipRef Tone(const ToneDesc& tone, std::string name) {
  auto clip = NewClip(std::move(name), tone.sampleRate, 1);
  // Half a second at 44100 gives 22050 frames; a negative duration gives an empty clip.
  const auto frames = static_cast<std::size_t>(std::lround(std::max(0.0f, tone.duration) * clip->sampleRate));
  clip->samples.resize(frames);
  RenderTone(tone, frames, clip->samples.data());
  return clip;
}

AudioClipRef Silence(float seconds, int sampleRate) {
  auto clip = NewClip("silence", sampleRate, 1);
  clip->samples.assign(static_cast<std::size_t>(std::lround(std::max(0.0f, seconds) * clip->sampleRate)), 0.0f);
  return clip;
}

// The first usable clip sets the output rate, and the widest one sets the channels, capped at two.
// The clip is as long as its latest-ending layer. Mono layers are copied to both sides of a stereo
// result, and negative offsets count as zero.
AudioClipRef Mix(const std::vector<Layer>& layers, std::string name) {
  int rate = 0, channels = 1;
  for (const Layer& l : layers)
    if (Usable(l.clip)) {
      if (rate == 0) rate = l.clip->sampleRate;
      channels = std::max(channels, std::min(l.clip->channels, 2));
    }
  auto out = NewClip(std::move(name), rate, channels);
  std::size_t frames = 0;
  for (const Layer& l : layers)
    if (Usable(l.clip)) {
      const double start = std::max(0.0f, l.offset) * out->sampleRate;
      const double len = l.clip->length() * out->sampleRate;
      // Rounded up so that a fractional last frame isn't cut off.
      frames = std::max(frames, static_cast<std::size_t>(std::ceil(start + len)));
    }
  out->samples.assign(frames * std::size_t(channels), 0.0f);
  for (const Layer& l : layers) {
    if (!Usable(l.clip)) continue;
    // Source frames per output frame. A 22050 Hz clip in a 44100 Hz mix has ratio 0.5, so the
    // layer's output frame 3 reads source position 1.5, midway between two samples.
    const double ratio = double(l.clip->sampleRate) / out->sampleRate;
    const auto start = static_cast<std::size_t>(std::lround(std::max(0.0f, l.offset) * out->sampleRate));
    for (std::size_t i = start; i < frames; ++i)
      for (int c = 0; c < channels; ++c)
        out->samples[i * std::size_t(channels) + std::size_t(c)] += l.gain * At(*l.clip, double(i - start) * ratio, c);
  }
  // Clamped once after all layers are summed, so the result doesn't depend on the layer order
  // through clipping of partial sums.
  for (float& s : out->samples) s = std::clamp(s, -1.0f, 1.0f);
  return out;
}

// Unlike Mix, the length is fixed by seconds, and whatever runs past the end wraps to the start,
// so tails carry over the loop point. A clip longer than the loop is laid over itself.
AudioClipRef MixLoop(const std::vector<Layer>& layers, float seconds, std::string name) {
  int rate = 0, channels = 1;
  for (const Layer& l : layers)
    if (Usable(l.clip)) {
      if (rate == 0) rate = l.clip->sampleRate;
      channels = std::max(channels, std::min(l.clip->channels, 2));
    }
  auto out = NewClip(std::move(name), rate, channels);
  const auto frames = static_cast<std::size_t>(std::lround(std::max(0.0f, seconds) * out->sampleRate));
  out->samples.assign(frames * std::size_t(channels), 0.0f);
  // Must come before the layer loop, which takes the start modulo frames.
  if (frames == 0) return out;
  for (const Layer& l : layers) {
    if (!Usable(l.clip)) continue;
    const AudioClip& c = *l.clip;
    // An offset beyond the loop wraps as well: 1.5 seconds in a one-second loop starts at 0.5. In
    // a loop of 8 frames, a 4-frame clip starting at 6 lands on 6, 7, 0 and 1.
    const std::size_t start = static_cast<std::size_t>(std::lround(std::max(0.0f, l.offset) * out->sampleRate)) % frames;
    const std::size_t n = c.samples.size() / std::size_t(c.channels);
    if (c.sampleRate == out->sampleRate) {
      // The common case: sample for sample, no interpolation.
      for (std::size_t i = 0, at = start; i < n; ++i, at = at + 1 == frames ? 0 : at + 1)
        for (int ch = 0; ch < channels; ++ch)
          out->samples[at * std::size_t(channels) + std::size_t(ch)] +=
              l.gain * c.samples[i * std::size_t(c.channels) + std::size_t(std::min(ch, c.channels - 1))];
      continue;
    }
    const double ratio = double(c.sampleRate) / out->sampleRate;
    // Output frames needed to play the whole source: 100 frames at ratio 0.5 take 200.
    const auto span = static_cast<std::size_t>(std::ceil(double(n) / ratio));
    for (std::size_t i = 0, at = start; i < span; ++i, at = at + 1 == frames ? 0 : at + 1)
      for (int ch = 0; ch < channels; ++ch)
        out->samples[at * std::size_t(channels) + std::size_t(ch)] += l.gain * At(c, double(i) * ratio, ch);
  }
  for (float& s : out->samples) s = std::clamp(s, -1.0f, 1.0f);
  return out;
}

// Each clip's offset is the summed length in seconds of the usable clips before it. Mix then
// settles rate and channels, so clips of different formats can be joined.
AudioClipRef Concat(const std::vector<AudioClipRef>& clips, std::string name) {
  std::vector<Layer> layers;
  float at = 0.0f;
  for (const AudioClipRef& c : clips)
    if (Usable(c)) {
      layers.push_back({.clip = c, .offset = at});
      at += c->length();
    }
  return Mix(layers, std::move(name));
}

// Equal temperament around note 69 at 440 Hz: twelve steps double the frequency, so 81 gives 880.
float MidiToFrequency(int midi) { return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f); }

// Reads a letter, an optional single accidental and a required octave, and returns -1 for anything
// else or for a result outside 0..127. C4 gives (4 + 1) * 12 + 0 = 60 and A4 gives 69.
int NoteNumber(std::string_view name) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty()) return -1;
  char letter = name[0];
  if (letter >= 'a' && letter <= 'g') letter = char(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'G') return -1;
  int semitone = kSemitone[letter - 'A'];
  std::size_t i = 1;
  // The first character has already been taken as the letter, so a b here means flat: bb3 is B
  // flat, 4 * 12 + 10 = 58.
  if (i < name.size() && (name[i] == '#' || name[i] == 'b')) semitone += name[i++] == '#' ? 1 : -1;
  int octave = 0;
  auto [end, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
  // The number must use up the rest of the name, so C4x and a bare C are both refused. A minus
  // sign is accepted, which makes C-1 note 0.
  if (ec != std::errc() || end != name.data() + name.size() || i == name.size()) return -1;
  int midi = (octave + 1) * 12 + semitone;
  return midi >= 0 && midi <= 127 ? midi : -1;
}

// Splits on whitespace into tokens of a pitch with an optional length, such as C4:0.5. A bad pitch
// becomes a rest with its length kept, so the notes after it stay in time.
std::vector<Note> ParseNotes(std::string_view text) {
  std::vector<Note> notes;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    std::size_t end = pos;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    if (end == pos) break;
    std::string_view token = text.substr(pos, end - pos);
    pos = end;
    Note note;
    std::string_view pitch = token;
    if (auto colon = token.find(':'); colon != std::string_view::npos) {
      pitch = token.substr(0, colon);
      std::string_view beats = token.substr(colon + 1);
      float b = 0;
      auto [p, ec] = std::from_chars(beats.data(), beats.data() + beats.size(), b);
      // Trailing characters, zero, negative lengths and NaN all fail this test and leave the
      // default length in place.
      if (ec == std::errc() && p == beats.data() + beats.size() && b > 0) note.beats = b;
      else Log::Warning("Synth: note '", token, "' has a bad length; one beat used");
    }
    if (pitch == "R" || pitch == "r" || pitch == "-") {
      note.midi = -1;
    } else if (!pitch.empty() && std::isdigit(static_cast<unsigned char>(pitch[0]))) {
      int m = -1;
      auto [p, ec] = std::from_chars(pitch.data(), pitch.data() + pitch.size(), m);
      note.midi = ec == std::errc() && p == pitch.data() + pitch.size() && m >= 0 && m <= 127 ? m : -1;
      if (note.midi < 0) Log::Warning("Synth: note '", token, "' is not a MIDI number 0..127; rest used");
    } else {
      note.midi = NoteNumber(pitch);
      if (note.midi < 0) Log::Warning("Synth: note '", token, "' is not a note name; rest used");
    }
    notes.push_back(note);
  }
  return notes;
}

AudioClipRef Sequence(const std::vector<Note>& notes, float bpm, const ToneDesc& instrument, std::string name) {
  auto clip = NewClip(std::move(name), instrument.sampleRate, 1);
  // Written as a negation so that NaN is caught along with zero and negative tempos.
  if (!(bpm > 0)) {
    Log::Warning("Synth: sequence '", clip->name, "' has tempo ", bpm, "; 120 used");
    bpm = 120;
  }
  const double secondsPerBeat = 60.0 / bpm;
  // Note starts are rounded from the running beat count, so lengths never drift.
  double beats = 0.0;
  // Holds one entry more than there are notes: note k fills the frames from starts[k] to starts[k
  // + 1], and the last entry is the clip's length. At 120 beats per minute and 44100 Hz, one beat
  // is 22050 frames.
  std::vector<std::size_t> starts{0};
  for (const Note& n : notes) {
    beats += std::max(0.0f, n.beats);
    starts.push_back(static_cast<std::size_t>(std::llround(beats * secondsPerBeat * clip->sampleRate)));
  }
  clip->samples.assign(starts.back(), 0.0f);
  // The glide is kept as a ratio so that it applies to every pitch: an instrument going from 440
  // to 220 gives 0.5, and each note then falls by an octave. Zero means no glide.
  const float slide = instrument.frequency > 0 && instrument.endFrequency > 0
                          ? instrument.endFrequency / instrument.frequency
                          : 0.0f;
  for (std::size_t k = 0; k < notes.size(); ++k) {
    // Rests need no work because the buffer is already zeroed.
    if (notes[k].midi < 0) continue;
    ToneDesc tone = instrument;
    tone.frequency = MidiToFrequency(notes[k].midi);
    tone.endFrequency = slide > 0 ? tone.frequency * slide : 0.0f;
    tone.sampleRate = clip->sampleRate;
    // The slice length replaces the instrument's own duration, and phase, noise and envelope
    // restart with each note.
    RenderTone(tone, starts[k + 1] - starts[k], clip->samples.data() + starts[k]);
  }
  return clip;
}

AudioClipRef Melody(std::string_view notes, float bpm, const ToneDesc& instrument, std::string name) {
  return Sequence(ParseNotes(notes), bpm, instrument, std::move(name));
}

namespace {
std::mutex gCacheMutex;
// A function-local static is built on first use, so it is ready even when called during static
// initialisation. Callers hold gCacheMutex while they touch the map.
std::unordered_map<std::string, AudioClipRef>& Cache() {
  static std::unordered_map<std::string, AudioClipRef> cache;
  return cache;
}
}  // namespace

// Returns the clip stored under key, making it on the first request. A null result is stored too,
// so later calls for that key return null without calling make until the cache is cleared.
AudioClipRef Cached(const std::string& key, const std::function<AudioClipRef()>& make) {
  {
    std::lock_guard lock(gCacheMutex);
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
  }
  // Made outside the lock: a clip may be built from other cached clips.
  AudioClipRef clip = make ? make() : nullptr;
  std::lock_guard lock(gCacheMutex);
  // Two threads may both have made the clip. try_emplace keeps the one stored first and returns it
  // to both, so they share one clip.
  return Cache().try_emplace(key, std::move(clip)).first->second;
}

void ClearCache() {
  std::lock_guard lock(gCacheMutex);
  Cache().clear();
}

}  // namespace Synth
}  // namespace eng
