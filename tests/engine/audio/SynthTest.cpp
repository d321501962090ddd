// Clips made in code: pitch, slides, envelopes, note sequences and the cache.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AudioTestUtil.h"
#include "eng/audio/Synth.h"
#include "eng/core/Log.h"

namespace {

using audiotest::Rms;
using audiotest::ZeroCrossings;
using eng::Wave;
namespace Synth = eng::Synth;

// With no attack, decay or release and a full sustain, the amplitude is the same from the first
// sample to the last, so level and crossing checks need no allowance for a fade.
constexpr eng::Envelope kFlat{0, 0, 1, 0};

TEST(SynthTest, ToneCrossesZeroTwicePerCycle) {
  struct Case {
    Wave wave;
    float hz;
  };
  for (Case c : {Case{Wave::Sine, 440}, Case{Wave::Square, 300}, Case{Wave::Triangle, 220}, Case{Wave::Saw, 100},
                 Case{Wave::Sine, 1000}}) {
    auto clip = Synth::Tone({.wave = c.wave, .frequency = c.hz, .duration = 1.0f});
    ASSERT_EQ(clip->samples.size(), 44100u);
    // A one-second tone at 440 Hz should cross 880 times; the tolerance of 2 covers the ends of
    // the clip.
    EXPECT_NEAR(ZeroCrossings(clip->samples, 0, 44100), 2 * c.hz, 2) << int(c.wave) << " at " << c.hz;
  }
}

TEST(SynthTest, SlideRisesExponentiallyFromStartToEndFrequency) {
  auto clip = Synth::Tone({.frequency = 200, .endFrequency = 800, .duration = 1.0f, .envelope = kFlat});
  const auto& s = clip->samples;
  // Cycles in [a, b] of f(t) = 200 * 4^t are 200 (4^b - 4^a) / ln 4.
  auto cycles = [](double a, double b) { return 200 * (std::pow(4.0, b) - std::pow(4.0, a)) / std::log(4.0); };
  EXPECT_NEAR(ZeroCrossings(s, 0, 4410), 2 * cycles(0, 0.1), 3);
  EXPECT_NEAR(ZeroCrossings(s, 39690, 44100), 2 * cycles(0.9, 1.0), 3);
  // Over the whole second this expects about 866 crossings. A straight-line slide from 200 to 800
  // Hz would give 1000, so the check tells the two curves apart.
  EXPECT_NEAR(ZeroCrossings(s, 0, 44100), 2 * cycles(0, 1.0), 3);
}

TEST(SynthTest, EnvelopeShapesTheAmplitude) {
  // A square wave's magnitude is the envelope times the volume at every sample.
  auto clip = Synth::Tone({.wave = Wave::Square,
                           .frequency = 100,
                           .duration = 1.0f,
                           .volume = 0.8f,
                           .envelope = {.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f}});
  struct Case {
    const char* where;
    float seconds;
    float level;
  };
  // The levels are envelope times volume. At 0.15 s the decay is halfway from 1 to 0.5, so 0.75 *
  // 0.8 = 0.6. The release takes the last 0.2 s, so at 0.9 s it has halved the sustain: 0.25 * 0.8
  // = 0.2.
  const Case cases[] = {
      {"halfway up the attack", 0.05f, 0.4f}, {"top of the attack", 0.1f, 0.8f}, {"halfway down the decay", 0.15f, 0.6f},
      {"sustain", 0.5f, 0.4f},                {"halfway through the release", 0.9f, 0.2f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(std::abs(clip->samples[std::size_t(c.seconds * 44100)]), c.level, 0.01f) << c.where;
  EXPECT_LT(std::abs(clip->samples.back()), 1e-3f);

  // Stages longer than the tone shrink to fit: still a rise and a fall to silence.
  auto blip = Synth::Tone({.wave = Wave::Square, .duration = 0.1f, .volume = 1.0f, .envelope = {0.1f, 0, 1, 0.1f}});
  // Attack and release ask for 0.1 s each in a 0.1 s tone and get half of it each, so the peak
  // falls at 0.05 s, which is sample 2205.
  EXPECT_NEAR(std::abs(blip->samples[2205]), 1.0f, 0.01f);
  EXPECT_LT(std::abs(blip->samples.back()), 1e-3f);
}

TEST(SynthTest, NoteNamesAndNumbersParse) {
  struct Case {
    const char* name;
    int midi;
  };
  // Octaves start at C, with c-1 as 0 and C4 as 60. A sharp adds one and a flat takes one away,
  // and a name that does not parse in full gives -1.
  for (Case c : {Case{"A4", 69}, Case{"C4", 60}, Case{"F#3", 54}, Case{"Bb5", 82}, Case{"c-1", 0}, Case{"H4", -1},
                 Case{"C", -1}, Case{"C4x", -1}})
    EXPECT_EQ(Synth::NoteNumber(c.name), c.midi) << c.name;
  EXPECT_FLOAT_EQ(Synth::MidiToFrequency(69), 440.0f);
  EXPECT_NEAR(Synth::MidiToFrequency(60), 261.63f, 0.01f);

  eng::LogCapture log;
  auto notes = Synth::ParseNotes("  C4:0.5 R 67:2  H4 E4:oops ");
  ASSERT_EQ(notes.size(), 5u);
  // A bad token keeps its place so that later notes stay in time: H4 becomes a one-beat rest, and
  // E4:oops keeps its pitch but falls back to one beat. A missing length also means one beat.
  const Synth::Note expected[] = {{60, 0.5f}, {-1, 1}, {67, 2}, {-1, 1}, {64, 1}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(notes[i].midi, expected[i].midi) << i;
    EXPECT_FLOAT_EQ(notes[i].beats, expected[i].beats) << i;
  }
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "'H4'"), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "'E4:oops'"), 1);
}

TEST(SynthTest, MelodyPlaysEachNoteForItsBeatsAtTheTempo) {
  auto clip = Synth::Melody("A4:1 R:1 A5:1", 120, {.envelope = kFlat});  // half a second a beat
  // At 120 beats a minute each beat is 22050 samples, so three beats make 66150, and the rest
  // fills the middle third.
  ASSERT_EQ(clip->samples.size(), 66150u);
  EXPECT_NEAR(ZeroCrossings(clip->samples, 0, 22050), 440, 2);
  EXPECT_EQ(Rms(clip->samples.data() + 22050, 22050), 0.0f);
  EXPECT_NEAR(ZeroCrossings(clip->samples, 44100, 66150), 880, 2);
}

TEST(SynthTest, MixLayersAtOffsetsAndConcatJoinsEndToEnd) {
  // 4 Hz squares: high for the first 0.125 s of every 0.25 s, so the probes below read +0.6.
  auto a = Synth::Tone({.wave = Wave::Square, .frequency = 4, .duration = 0.5f, .volume = 0.6f, .envelope = kFlat});
  auto b = a;
  // The second layer starts at 0.25 s and lasts 0.5 s, so the mix is 0.75 s long. Both layers are
  // high at the second probe, 100 samples after that start.
  auto mix = Synth::Mix({{a}, {b, 1.0f, 0.25f}});
  EXPECT_NEAR(mix->length(), 0.75f, 1e-4f);
  EXPECT_FLOAT_EQ(mix->samples[100], 0.6f);
  EXPECT_FLOAT_EQ(mix->samples[11025 + 100], 1.0f);  // 1.2, clipped
  auto joined = Synth::Concat({a, Synth::Silence(0.25f), b});
  EXPECT_NEAR(joined->length(), 1.25f, 1e-4f);
  // The first tone fills 22050 samples and the silence 11025 more, so the last part begins at
  // 33075.
  EXPECT_EQ(joined->samples[22050 + 100], 0.0f);
  EXPECT_FLOAT_EQ(joined->samples[33075 + 100], 0.6f);
}

TEST(SynthTest, MixLoopWrapsWhatRingsPastTheEndToTheStart) {
  // A 1000-frame loop; a 300-frame layer placed at frame 800 rings 100 frames into the start.
  struct Case {
    const char* what;
    int rate;  // of the layer; the loop takes the first layer's rate
  };
  for (Case c : {Case{"same rate", 1000}, Case{"resampled", 500}}) {
    SCOPED_TRACE(c.what);
    auto base = audiotest::Constant(0.0f, 1000, 1000);
    // The sample count follows the rate, 300 at 1000 Hz or 150 at 500 Hz, so the layer lasts 0.3 s
    // in both cases and the same frames can be checked.
    auto tail = audiotest::Constant(0.25f, 300 * c.rate / 1000, c.rate);
    auto loop = Synth::MixLoop({{.clip = base}, {.clip = tail, .gain = 2, .offset = 0.8f}}, 1.0f, "loop");
    ASSERT_EQ(loop->samples.size(), 1000u);
    EXPECT_FLOAT_EQ(loop->samples[50], 0.5f) << "the part past the end wrapped to the start";
    EXPECT_FLOAT_EQ(loop->samples[500], 0.0f);
    // Frame 900 lies in the part before the wrap, where the level is the gain of 2 times 0.25.
    EXPECT_FLOAT_EQ(loop->samples[900], 0.5f);
  }
  auto loud = audiotest::Constant(0.8f, 100, 1000);
  auto clipped = Synth::MixLoop({{.clip = loud}, {.clip = loud}}, 0.1f);
  EXPECT_FLOAT_EQ(clipped->samples[10], 1.0f);
  // A loop of zero length comes back as a clip without samples, not as a null pointer.
  EXPECT_TRUE(Synth::MixLoop({{.clip = loud}}, 0)->samples.empty());
}

TEST(SynthTest, CachedMakesAClipOnce) {
  // An entry left under this key would be returned without calling make, and the count would stay
  // at 0.
  Synth::ClearCache();
  int made = 0;
  auto make = [&] {
    ++made;
    return Synth::Tone({.duration = 0.01f});
  };
  auto first = Synth::Cached("sfx_test", make);
  auto second = Synth::Cached("sfx_test", make);
  // This compares pointers, so both calls must return the very same clip and not two equal ones.
  EXPECT_EQ(first, second);
  EXPECT_EQ(made, 1);
  Synth::ClearCache();
}

}  // namespace
