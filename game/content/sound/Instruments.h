#pragma once
// The game's one sound palette: soft plucks, bells, pads, a round bass and gentle drums, all
// made by the synthesiser, and an arranger that lays notes on a beat grid into a seamless loop.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "eng/audio/Synth.h"

namespace content::sound {

inline constexpr int kMusicRate = 32000;   // music loops: soft timbres, a third less memory
inline constexpr int kEffectRate = 44100;  // effects keep their sparkle

enum class Instrument { Pluck, Bell, Pad, Bass, Kick, Shaker, Clap };

/// One note of `instrument` at MIDI `midi` lasting `seconds` (its tail may ring longer).
eng::AudioClipRef Play(Instrument instrument, int midi, float seconds, int rate);

/// Notes on a grid of beats, mixed into a loop of `bars` bars of four beats whose tails wrap round
/// to its start. Equal notes are made once.
class Arranger {
 public:
  Arranger(float bpm, int bars, int rate = kMusicRate) : bpm_(bpm), bars_(bars), rate_(rate) {}
  /// `instrument` playing `midi` at `beat` (from 0) for `beats`, at `gain`.
  void Note(Instrument instrument, int midi, float beat, float beats, float gain);
  /// Every note of `chord` at once.
  void Chord(Instrument instrument, const std::vector<int>& chord, float beat, float beats, float gain);
  float secondsPerBeat() const { return 60.0f / bpm_; }
  int beats() const { return bars_ * 4; }
  eng::AudioClipRef Build(const std::string& name) const;

 private:
  float bpm_;
  int bars_;
  int rate_;
  std::vector<eng::Synth::Layer> layers_;
  std::map<std::tuple<int, int, int>, eng::AudioClipRef> made_;
};

/// Scales `clip` to `rms` over its sounding part (see SoundingRms), backing off so no sample
/// goes past `peak`.
eng::AudioClipRef Normalised(const eng::AudioClipRef& clip, float rms, float peak = 0.9f);
/// Loudness as a listener judges it: the RMS over the 10 ms blocks within 30 dB of the loudest.
float SoundingRms(const eng::AudioClip& clip);

}  // namespace content::sound
