// The effects: short, soft-edged and in the music's palette (bells, plucks, round sine slides).
#include <string>
#include <vector>

#include "content/sound/Instruments.h"
#include "content/sound/SoundContent.h"
#include "core/SoundList.h"

namespace content::sound {

namespace {

using eng::Envelope;
using eng::ToneDesc;
using eng::Wave;
namespace Synth = eng::Synth;
using Layers = std::vector<Synth::Layer>;

constexpr int kRate = kEffectRate;

eng::AudioClipRef T(ToneDesc t) {
  t.sampleRate = kRate;
  return Synth::Tone(t);
}

// A sine slide from `from` to `to` Hz: the round "bloop" most effects are made of.
eng::AudioClipRef Slide(float from, float to, float seconds, float volume = 0.6f, Wave wave = Wave::Sine) {
  return T({.wave = wave, .frequency = from, .endFrequency = to, .duration = seconds, .volume = volume,
            .envelope = {.attack = 0.004f, .decay = seconds * 0.5f, .sustain = 0.5f, .release = seconds * 0.35f}});
}

eng::AudioClipRef Note(Instrument i, int midi, float seconds) { return Play(i, midi, seconds, kRate); }

eng::AudioClipRef Named(const Layers& layers, std::string_view name) {
  return Normalised(Synth::Mix(layers, std::string(name)), kEffectRms);
}

}  // namespace

void MakeEffects(GameSounds& s) {
  using I = Instrument;
  // The win: a rising bell arpeggio onto a bright chord.
  s.Win = Named({{.clip = Note(I::Bell, 72, 0.3f)}, {.clip = Note(I::Bell, 76, 0.3f), .offset = 0.12f},
                 {.clip = Note(I::Bell, 79, 0.3f), .offset = 0.24f}, {.clip = Note(I::Bell, 84, 1.0f), .offset = 0.36f},
                 {.clip = Note(I::Pluck, 76, 0.8f), .gain = 0.6f, .offset = 0.36f},
                 {.clip = Note(I::Pluck, 79, 0.8f), .gain = 0.6f, .offset = 0.36f},
                 {.clip = Note(I::Bass, 48, 0.9f), .gain = 0.7f, .offset = 0.36f}},
                SoundList::sfx_win);
  // The lost run: two soft falling slides and a low settle.
  s.Lose = Named({{.clip = Slide(520, 440, 0.28f, 0.5f, Wave::Triangle)},
                  {.clip = Slide(440, 370, 0.28f, 0.5f, Wave::Triangle), .offset = 0.3f},
                  {.clip = Slide(370, 260, 0.6f, 0.5f, Wave::Triangle), .offset = 0.6f},
                  {.clip = Note(I::Bass, 41, 0.7f), .gain = 0.6f, .offset = 0.6f}},
                 SoundList::sfx_lose);
  // A new outfit or hair: a quick sparkle up the scale.
  {
    Layers l;
    const int run[] = {84, 88, 91, 96};
    for (int k = 0; k < 4; ++k) l.push_back({.clip = Note(I::Bell, run[k], 0.2f), .gain = 0.8f, .offset = 0.05f * float(k)});
    l.push_back({.clip = T({.wave = Wave::Noise, .duration = 0.3f, .volume = 0.08f, .lowPassHz = 9000, .seed = 3,
                            .envelope = {.attack = 0.02f, .decay = 0.2f, .sustain = 0, .release = 0.05f}})});
    s.OufitChange = Named(l, SoundList::sfx_outfit_change);
  }
  // A jump pad: a springy slide up over a soft thump.
  s.Bounce = Named({{.clip = Slide(180, 720, 0.26f)}, {.clip = Note(I::Kick, 36, 0.2f), .gain = 0.5f}}, SoundList::sfx_bounce);
  // Dye: two bubbles.
  s.DyeHair = Named({{.clip = Slide(380, 900, 0.12f)}, {.clip = Slide(520, 1200, 0.12f), .offset = 0.11f},
                     {.clip = Slide(700, 1500, 0.1f, 0.4f), .offset = 0.22f}},
                    SoundList::sfx_dye_hair);
  // A spot fills: a short round pop.
  s.Pop = Named({{.clip = Slide(500, 1300, 0.09f)}, {.clip = Note(I::Pluck, 84, 0.1f), .gain = 0.4f, .offset = 0.03f}},
                SoundList::sfx_pop);
  // The chest gate: a wobbly spring (up, down, up).
  s.Boing = Named({{.clip = Synth::Concat({Slide(200, 460, 0.1f), Slide(460, 300, 0.1f), Slide(300, 520, 0.16f)})}},
                  SoundList::sfx_boing);
  // The bottom gate: a low, round bump.
  s.Butt = Named({{.clip = Slide(260, 110, 0.22f, 0.7f)}, {.clip = Slide(140, 180, 0.12f, 0.3f, Wave::Triangle), .offset = 0.14f}},
                 SoundList::sfx_butt);
  // Buttons: a light tick.
  s.Click = Named({{.clip = T({.frequency = 1500, .endFrequency = 1100, .duration = 0.04f, .volume = 0.6f,
                               .envelope = {.attack = 0.002f, .decay = 0.02f, .sustain = 0.2f, .release = 0.015f}})},
                   {.clip = T({.wave = Wave::Noise, .duration = 0.015f, .volume = 0.2f, .lowPassHz = 6000, .seed = 5})}},
                  SoundList::sfx_click);
  // Food: a bright "nom" for healthy, a lower munch for junk.
  s.Eat = Named({{.clip = Slide(600, 820, 0.07f)}, {.clip = Slide(820, 1100, 0.09f), .offset = 0.07f}}, SoundList::sfx_eat);
  s.EatJunk = Named({{.clip = Slide(340, 260, 0.08f, 0.6f, Wave::Triangle)},
                     {.clip = Slide(300, 220, 0.1f, 0.6f, Wave::Triangle), .offset = 0.09f},
                     {.clip = T({.wave = Wave::Noise, .duration = 0.06f, .volume = 0.12f, .lowPassHz = 2500, .seed = 9}),
                      .offset = 0.02f}},
                    SoundList::sfx_eat_junk);
  // Glass: a bright crash of noise and high pings.
  {
    Layers l;
    l.push_back({.clip = T({.wave = Wave::Noise, .duration = 0.45f, .volume = 0.35f, .lowPassHz = 8000, .seed = 13,
                            .envelope = {.attack = 0.002f, .decay = 0.3f, .sustain = 0, .release = 0.1f}})});
    const int pings[] = {100, 96, 103, 98, 105};
    for (int k = 0; k < 5; ++k)
      l.push_back({.clip = Note(I::Bell, pings[k], 0.25f), .gain = 0.35f, .offset = 0.03f + 0.06f * float(k)});
    s.GlassBreak = Named(l, SoundList::sfx_glass_break);
  }
  // A coin: two quick square-ish notes, softened.
  s.Coin = Named({{.clip = T({.wave = Wave::Square, .frequency = Synth::MidiToFrequency(83), .duration = 0.07f, .volume = 0.3f,
                              .lowPassHz = 3000, .envelope = {.attack = 0.002f, .decay = 0, .sustain = 1, .release = 0.01f}})},
                  {.clip = T({.wave = Wave::Square, .frequency = Synth::MidiToFrequency(88), .duration = 0.25f, .volume = 0.3f,
                              .lowPassHz = 3000, .envelope = {.attack = 0.002f, .decay = 0.1f, .sustain = 0.4f, .release = 0.1f}}),
                   .offset = 0.07f}},
                 SoundList::sfx_coin);
  // Typing: a tiny blip per letter.
  s.Typing = Named({{.clip = T({.frequency = 1250, .duration = 0.028f, .volume = 0.5f,
                                .envelope = {.attack = 0.002f, .decay = 0.01f, .sustain = 0.3f, .release = 0.012f}})}},
                   SoundList::sfx_typing);
}

}  // namespace content::sound
