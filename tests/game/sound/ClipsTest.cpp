// Every music loop and effect as a listener would hear it: no clipping, sound where sound
// should be, no click at the loop point or the ends, and one loudness across the set.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "content/sound/Instruments.h"
#include "content/sound/SoundContent.h"
#include "eng/audio/AudioMixer.h"

namespace {

namespace sound = content::sound;

float Db(float ratio) { return 20.0f * std::log10(ratio); }

// The largest step between neighbouring samples within `span` samples either side of the seam
// (the end and the start of the clip), the seam itself left out.
float StepNearTheSeam(const eng::AudioClip& c, std::size_t span) {
  const std::size_t n = c.samples.size();
  float step = 0;
  for (std::size_t i = 1; i < span && i < n; ++i) {
    step = std::max(step, std::abs(c.samples[i] - c.samples[i - 1]));
    step = std::max(step, std::abs(c.samples[n - i] - c.samples[n - i - 1]));
  }
  return step;
}

// Seconds of the longest run of quiet 50 ms blocks (more than 40 dB under the clip's loudness).
float LongestHush(const eng::AudioClip& c, float loudness) {
  const std::size_t block = std::size_t(c.sampleRate / 20);
  int run = 0, longest = 0;
  for (std::size_t at = 0; at + block <= c.samples.size(); at += block) {
    double sum = 0;
    for (std::size_t i = at; i < at + block; ++i) sum += double(c.samples[i]) * c.samples[i];
    const bool quiet = std::sqrt(sum / double(block)) < loudness * 0.01;
    run = quiet ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return float(longest) * 0.05f;
}

class ClipsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sounds_ = new sound::GameSounds(sound::MakeSounds()); }
  static void TearDownTestSuite() { delete sounds_; }
  static sound::GameSounds* sounds_;
};
sound::GameSounds* ClipsTest::sounds_ = nullptr;

TEST_F(ClipsTest, EveryClipSoundsCleanAndLoopsWithoutASeam) {
  for (auto& [clip, music] : sounds_->All()) {
    ASSERT_NE(clip, nullptr);
    SCOPED_TRACE(clip->name);
    ASSERT_FALSE(clip->name.empty());
    const eng::AudioClip& c = *clip;
    float peak = 0;
    for (float s : c.samples) peak = std::max(peak, std::abs(s));
    EXPECT_LT(peak, 0.95f) << "clips";
    const float loudness = sound::SoundingRms(c);
    EXPECT_GT(loudness, 0.02f) << "silent";
    if (music) {
      EXPECT_GE(c.length(), 6.0f);
      EXPECT_LE(c.length(), 24.0f);
      EXPECT_LT(LongestHush(c, loudness), 0.5f) << "a gap in the music";
      // The wrap from the last sample to the first is no larger a step than the music makes
      // around it (10 ms either side).
      const float around = StepNearTheSeam(c, std::size_t(c.sampleRate / 100));
      EXPECT_LE(std::abs(c.samples.front() - c.samples.back()), std::max(1.5f * around, 1e-3f)) << "a click at the loop point";
    } else {
      EXPECT_GT(c.length(), 0.015f);
      EXPECT_LE(c.length(), 2.0f) << "effects are short";
      // It starts and ends at rest: no click when it starts or stops.
      EXPECT_LT(std::abs(c.samples.front()), 0.02f);
      EXPECT_LT(std::abs(c.samples.back()), 0.02f);
    }
  }
}

TEST_F(ClipsTest, AllClipsSitWithinAFewDecibelsOfEachOther) {
  std::vector<float> levels;
  for (auto& [clip, music] : sounds_->All()) levels.push_back(sound::SoundingRms(*clip));
  std::vector<float> sorted = levels;
  std::sort(sorted.begin(), sorted.end());
  const float median = sorted[sorted.size() / 2];
  std::size_t k = 0;
  for (auto& [clip, music] : sounds_->All()) {
    EXPECT_LT(std::abs(Db(levels[k] / median)), 4.0f) << clip->name << " is " << Db(levels[k] / median) << " dB from the median";
    ++k;
  }
}

TEST_F(ClipsTest, MusicUnderAnEffectDoesNotClipTheMix) {
  // The loudest moment the game makes: a music loop with the win jingle and a click over it.
  eng::AudioMixer mixer(44100);
  mixer.Start(sounds_->RunBG, {.loop = true});
  mixer.Start(sounds_->Win, {});
  mixer.Start(sounds_->GlassBreak, {});
  std::vector<float> out(44100 * 2);
  mixer.Render(out.data(), 44100);
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::abs(s));
  EXPECT_LT(peak, 1.0f);
}

}  // namespace
