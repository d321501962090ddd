#pragma once
// Clips made in code: tones with frequency slides, noise, envelopes, layering, concatenation and
// note sequences, so every effect and music loop exists without sound files.
//   auto pop = Synth::Cached("sfx_pop", [] {
//     return Synth::Tone({.wave = Wave::Sine, .frequency = 600, .endFrequency = 1200, .duration = 0.08f});
//   });
//   auto tune = Synth::Melody("C5:0.5 E5:0.5 G5:1 R:1", 120, {.wave = Wave::Triangle});
// Every clip is mono at `sampleRate` (default 44100) unless a stereo clip goes into Mix/Concat.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/audio/AudioClip.h"

namespace eng {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Attack, decay and release in seconds; sustain is a level 0..1. The release ends the tone:
/// it lies inside the tone's duration. When the three do not fit, they shrink in proportion.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.02f;
};

struct ToneDesc {
  Wave wave = Wave::Sine;
  float frequency = 440.0f;    // Hz at the start
  float endFrequency = 0.0f;   // Hz at the end, reached along an exponential slide; 0: no slide
  float duration = 0.2f;       // seconds
  float volume = 0.5f;         // peak amplitude 0..1
  float duty = 0.5f;           // high part of a square wave's cycle
  float lowPassHz = 0.0f;      // one-pole low-pass cutoff; 0: off (softens noise and square)
  unsigned seed = 1;           // noise is the same for the same seed
  Envelope envelope;
  int sampleRate = 44100;
};

namespace Synth {

AudioClipRef Tone(const ToneDesc& tone, std::string name = {});
/// `seconds` of silence; sample rates in frames per second.
AudioClipRef Silence(float seconds, int sampleRate = 44100);

struct Layer {
  AudioClipRef clip;
  float gain = 1.0f;    // linear amplitude factor
  float offset = 0.0f;  // seconds from the start of the mix
};
/// Sums the layers (as long as the longest, with its offset), clipped to [-1, 1].
AudioClipRef Mix(const std::vector<Layer>& layers, std::string name = {});
/// Sums the layers into a loop exactly `seconds` long: whatever rings past the end (a tail, a
/// layer placed late) wraps round to the start, so the loop plays on without a seam. Clipped to
/// [-1, 1]; at the first layer's sample rate.
AudioClipRef MixLoop(const std::vector<Layer>& layers, float seconds, std::string name = {});
/// One clip after the other.
AudioClipRef Concat(const std::vector<AudioClipRef>& clips, std::string name = {});

/// MIDI note number: 69 is A4 (440 Hz), 60 is C4.
float MidiToFrequency(int midi);
/// "C4", "F#3", "Bb5" to a MIDI note number; -1 for anything else.
int NoteNumber(std::string_view name);

struct Note {
  int midi = -1;  // -1: a rest
  float beats = 1.0f;
};
/// Space-separated notes, each a name or MIDI number with an optional ":beats" (default 1);
/// "R" is a rest: "C4:0.5 E4:0.5 R 67:2". A token that is neither logs one warning and rests.
std::vector<Note> ParseNotes(std::string_view text);
/// Each note played with `instrument` (its frequency and duration replaced) at `bpm` beats per
/// minute; the clip lasts exactly the sum of the beats, so it loops without a seam.
AudioClipRef Sequence(const std::vector<Note>& notes, float bpm, const ToneDesc& instrument, std::string name = {});
AudioClipRef Melody(std::string_view notes, float bpm, const ToneDesc& instrument, std::string name = {});

/// The clip made by `make` under `key`, made once per process and shared after that.
AudioClipRef Cached(const std::string& key, const std::function<AudioClipRef()>& make);
void ClearCache();

}  // namespace Synth
}  // namespace eng
