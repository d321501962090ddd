// The five music loops: one key family, one palette, each a few bars that loop without a seam.
#include "content/sound/SoundContent.h"

#include <vector>

#include "content/sound/Instruments.h"
#include "core/SoundList.h"

namespace content::sound {

namespace {

using I = Instrument;
using Chord = std::vector<int>;

struct Tone {
  float beat;
  int midi;
  float beats;
};

// Chords as MIDI notes around middle C (60); the root is the first note.
const Chord kC{60, 64, 67}, kAm{57, 60, 64}, kF{53, 57, 60}, kG{55, 59, 62};
const Chord kFmaj7{53, 57, 60, 64}, kEm7{52, 55, 59, 62}, kDm7{50, 53, 57, 60}, kCmaj7{48, 52, 55, 59};

// An arpeggio of the chord an octave up, one note every `step` beats through the bar.
void Arpeggio(Arranger& a, I instrument, const Chord& chord, int bar, float step, float gain) {
  static const int order[] = {0, 1, 2, 1};
  int k = 0;
  for (float b = 0; b < 4.0f - 1e-3f; b += step, ++k) {
    const int pick = order[k % 4] % int(chord.size());
    a.Note(instrument, chord[std::size_t(pick)] + 12, float(bar) * 4 + b, step, gain);
  }
}

void Melody(Arranger& a, I instrument, int firstBar, const std::vector<Tone>& tones, float gain) {
  for (const Tone& t : tones) a.Note(instrument, t.midi, float(firstBar) * 4 + t.beat, t.beats, gain);
}

// A melody written as lengths: each note starts where the last ended.
std::vector<Tone> Line(std::initializer_list<std::pair<int, float>> notes) {
  std::vector<Tone> out;
  float at = 0;
  for (auto [midi, beats] : notes) {
    out.push_back({at, midi, beats});
    at += beats;
  }
  return out;
}

eng::AudioClipRef Loading() {
  // Calm: pads and a slow bell arpeggio, no drums.
  Arranger a(92, 4);
  const Chord chords[] = {kC, kAm, kF, kG};
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& c = chords[bar];
    a.Chord(I::Pad, c, float(bar) * 4, 4, 0.45f);
    a.Note(I::Bass, c[0] - 24, float(bar) * 4, 3.5f, 0.45f);
    Arpeggio(a, I::Bell, c, bar, 1.0f, 0.32f);
  }
  return a.Build(std::string(SoundList::music_loading_bg));
}

eng::AudioClipRef Lobby() {
  Arranger a(100, 8);
  const Chord chords[] = {kC, kG, kAm, kF, kC, kG, kF, kG};
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& c = chords[bar];
    const float at = float(bar) * 4;
    a.Chord(I::Pad, c, at, 4, 0.25f);
    for (float b : {0.0f, 1.5f, 2.0f}) a.Note(I::Bass, c[0] - 24, at + b, b == 1.5f ? 0.5f : 1.0f, 0.5f);
    for (float b : {0.0f, 2.0f}) a.Note(I::Kick, 36, at + b, 0.5f, 0.5f);
    for (float b = 0.5f; b < 4; b += 1) a.Note(I::Shaker, 0, at + b, 0.25f, 0.35f);
    Arpeggio(a, I::Pluck, c, bar, 0.5f, 0.28f);
  }
  Melody(a, I::Bell, 4,
         Line({{76, 1}, {79, 1}, {84, 1.5f}, {83, 0.5f}, {79, 1}, {74, 1}, {71, 2}, {77, 1}, {76, 1}, {74, 1}, {72, 1},
               {74, 1.5f}, {71, 0.5f}, {74, 2}}),
         0.3f);
  return a.Build(std::string(SoundList::music_lobby_bg));
}

eng::AudioClipRef Run() {
  // The run: a steady beat and a bright line over A minor.
  Arranger a(124, 8);
  const Chord chords[] = {kAm, kF, kC, kG, kAm, kF, kC, kG};
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& c = chords[bar];
    const float at = float(bar) * 4;
    a.Chord(I::Pad, c, at, 4, 0.18f);
    for (float b = 0; b < 4; b += 0.5f) a.Note(I::Bass, c[0] - 24 + (int(b * 2) % 4 == 3 ? 12 : 0), at + b, 0.5f, 0.38f);
    for (float b = 0; b < 4; b += 1) a.Note(I::Kick, 36, at + b, 0.5f, 0.5f);
    for (float b : {1.0f, 3.0f}) a.Note(I::Clap, 0, at + b, 0.5f, 0.4f);
    for (float b = 0.5f; b < 4; b += 1) a.Note(I::Shaker, 0, at + b, 0.25f, 0.35f);
    if (bar < 4) Arpeggio(a, I::Pluck, c, bar, 0.5f, 0.25f);
  }
  Melody(a, I::Pluck, 4,
         Line({{76, 0.5f}, {79, 0.5f}, {81, 1}, {79, 0.5f}, {76, 0.5f}, {74, 1}, {72, 0.5f}, {74, 0.5f}, {77, 1}, {76, 1},
               {74, 1}, {76, 0.5f}, {79, 0.5f}, {84, 1}, {83, 0.5f}, {79, 0.5f}, {76, 1}, {74, 1}, {79, 1}, {83, 2}}),
         0.34f);
  return a.Build(std::string(SoundList::music_run_bg));
}

eng::AudioClipRef Base() {
  // The base: slow seventh chords and a few bells, a soft pulse.
  Arranger a(90, 4);
  const Chord chords[] = {kFmaj7, kEm7, kDm7, kCmaj7};
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& c = chords[bar];
    const float at = float(bar) * 4;
    a.Chord(I::Pad, c, at, 4, 0.32f);
    a.Note(I::Bass, c[0] - 12, at, 2, 0.5f);
    a.Note(I::Bass, c[0] - 12, at + 2.5f, 1.5f, 0.4f);
    a.Note(I::Kick, 36, at, 0.5f, 0.35f);
    for (float b = 0.5f; b < 4; b += 1) a.Note(I::Shaker, 0, at + b, 0.25f, 0.22f);
  }
  Melody(a, I::Bell, 0, Line({{76, 2}, {72, 2}, {74, 2}, {71, 2}, {72, 2}, {69, 2}, {71, 1}, {72, 3}}), 0.34f);
  return a.Build(std::string(SoundList::music_play_bg));
}

eng::AudioClipRef Shop() {
  // The shop: a bouncy bass, off-beat chords and a music-box tune.
  Arranger a(112, 4);
  const Chord chords[] = {kC, kF, kC, kG};
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& c = chords[bar];
    const float at = float(bar) * 4;
    for (float b = 0; b < 4; b += 1) a.Note(I::Bass, c[0] - 24 + (int(b) % 2 ? 7 : 0), at + b, 0.75f, 0.45f);
    for (float b = 0.5f; b < 4; b += 1) a.Chord(I::Pluck, c, at + b, 0.4f, 0.14f);
    for (float b : {0.0f, 2.0f}) a.Note(I::Kick, 36, at + b, 0.5f, 0.45f);
    for (float b : {1.0f, 3.0f}) a.Note(I::Clap, 0, at + b, 0.5f, 0.3f);
  }
  Melody(a, I::Bell, 0,
         Line({{72, 0.5f}, {76, 0.5f}, {79, 1}, {76, 1}, {72, 1}, {77, 0.5f}, {81, 0.5f}, {84, 1}, {81, 1}, {77, 1},
               {79, 0.5f}, {76, 0.5f}, {72, 1}, {76, 1}, {79, 1}, {74, 1}, {79, 1}, {83, 1}, {79, 1}}),
         0.32f);
  return a.Build(std::string(SoundList::music_shop_bg));
}

}  // namespace

void MakeMusic(GameSounds& s, MusicPart part) {
  if (part == MusicPart::Loading) {
    s.LoadingBG = Normalised(Loading(), kMusicRms);
    return;
  }
  s.LobbyBG = Normalised(Lobby(), kMusicRms);
  s.RunBG = Normalised(Run(), kMusicRms);
  s.PlayBG = Normalised(Base(), kMusicRms);
  s.ShopBG = Normalised(Shop(), kMusicRms);
}

}  // namespace content::sound
