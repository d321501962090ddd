// The mix rendered offline: levels, one-shots, mute, master volume, endings and loops.
#include <gtest/gtest.h>

#include <vector>

#include "AudioTestUtil.h"
#include "eng/audio/Audio.h"
#include "eng/audio/AudioMixer.h"
#include "eng/audio/AudioSource.h"
#include "eng/audio/Synth.h"
#include "eng/core/GameObject.h"
#include "eng/core/World.h"

namespace {

using audiotest::Constant;
using audiotest::Rms;

class MixerTest : public ::testing::Test {
 protected:
  // Master volume and mute are set through eng::Audio and not on the fixture's world, so they are
  // put back for the next test. The level test also calls this between its cases.
  void TearDown() override {
    eng::Audio::SetMasterVolume(1.0f);
    eng::Audio::SetMuted(false);
  }
  eng::AudioSource* Source(const char* name = "speaker") {
    auto* s = eng::GameObject::Create(name)->AddComponent<eng::AudioSource>();
    // Sources stay silent until a test calls Play, so a test decides which voices are in the mix.
    s->playOnAwake = false;
    return s;
  }
  std::vector<float> Render(int frames) {
    // The output is interleaved stereo, with frame k at 2k and 2k + 1. The -9 fill lies outside
    // the range of a clipped mix, so a sample that Render failed to write would stand out.
    std::vector<float> out(std::size_t(frames) * 2, -9.0f);
    eng::Audio::Mixer().Render(out.data(), frames);
    return out;
  }
  eng::World world;
};

TEST_F(MixerTest, ToneLevelFollowsVolumeMuteAndMaster) {
  // A 0.5 amplitude sine has an RMS of 0.5 / sqrt(2).
  auto tone = eng::Synth::Tone({.frequency = 441, .duration = 1, .volume = 0.5f, .envelope = {0, 0, 1, 0}});
  struct Case {
    const char* what;
    float volume;
    bool mute;
    float master;
    bool masterMuted;
    float rms;
  };
  const Case cases[] = {
      {"full", 1, false, 1, false, 0.35355f},
      {"half volume", 0.5f, false, 1, false, 0.17678f},
      {"muted source", 1, true, 1, false, 0},
      {"master at a quarter", 1, false, 0.25f, false, 0.08839f},
      {"master mute", 1, false, 1, true, 0},
  };
  // The factors multiply: half volume gives 0.35355 * 0.5 = 0.17678, and a quarter master gives
  // 0.08839.
  for (const Case& c : cases) {
    auto* s = Source(c.what);
    s->clip = tone;
    s->volume = c.volume;
    s->mute = c.mute;
    eng::Audio::SetMasterVolume(c.master);
    eng::Audio::SetMuted(c.masterMuted);
    s->Play();
    auto out = Render(4410);  // 441 Hz: exactly 44 cycles
    EXPECT_NEAR(Rms(out.data(), out.size(), 2), c.rms, 2e-3f) << c.what;
    EXPECT_NEAR(Rms(out.data() + 1, out.size() - 1, 2), c.rms, 2e-3f) << c.what << " (right)";
    EXPECT_TRUE(s->isPlaying()) << c.what;  // a muted source still plays
    // The tone is a second long and only 0.1 s was rendered, so it would still sound in the next
    // case's mix if its source stayed.
    eng::DestroyImmediate(&s->gameObject());
    TearDown();
  }
}

TEST_F(MixerTest, OneShotsAddToTheClipAtTheSourceVolumeAndTheSumIsClipped) {
  auto* s = Source();
  s->clip = Constant(0.2f, 1000);
  s->volume = 0.5f;
  s->Play();
  s->PlayOneShot(Constant(0.4f, 100), 0.5f);
  auto out = Render(200);
  // The one-shot is scaled by its own volume and by the source's: 0.5 * 0.2 + 0.5 * 0.5 * 0.4 =
  // 0.2.
  EXPECT_FLOAT_EQ(out[0], 0.5f * 0.2f + 0.5f * 0.5f * 0.4f);
  EXPECT_FLOAT_EQ(out[1], out[0]);
  EXPECT_FLOAT_EQ(out[2 * 99], out[0]);
  EXPECT_FLOAT_EQ(out[2 * 100], 0.5f * 0.2f);  // the one-shot is over

  s->volume = 1.0f;
  s->PlayOneShot(Constant(0.9f, 10));
  s->PlayOneShot(Constant(0.9f, 10));
  out = Render(1);
  // The clip still plays, so the sum is 0.2 + 0.9 + 0.9 = 2.0 before it is held to 1.0.
  EXPECT_FLOAT_EQ(out[0], 1.0f);
}

TEST_F(MixerTest, ClipEndsOrLoopsAndOneShotsNeverLoop) {
  auto* once = Source("once");
  once->clip = Constant(0.25f, 100);
  once->Play();
  auto* looping = Source("loop");
  looping->clip = Constant(0.5f, 100);
  looping->loop = true;
  looping->Play();
  looping->PlayOneShot(Constant(0.125f, 50));
  // All three start together at 0.25 + 0.5 + 0.125 = 0.875. The one-shot ends at frame 50 and the
  // single clip at 100, where the looping one wraps without a gap and leaves 0.5.
  auto out = Render(150);
  EXPECT_FLOAT_EQ(out[2 * 0], 0.875f);
  EXPECT_FLOAT_EQ(out[2 * 49], 0.875f);
  EXPECT_FLOAT_EQ(out[2 * 50], 0.75f);
  EXPECT_FLOAT_EQ(out[2 * 99], 0.75f);
  EXPECT_FLOAT_EQ(out[2 * 100], 0.5f);
  EXPECT_FLOAT_EQ(out[2 * 149], 0.5f);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(looping->isPlaying());
  EXPECT_EQ(eng::Audio::Mixer().ActiveVoices(), 1);
}

TEST_F(MixerTest, PitchSetsTheRateAndInterpolatesBetweenSamples) {
  auto ramp = std::make_shared<eng::AudioClip>();
  for (int i = 0; i < 100; ++i) ramp->samples.push_back(float(i) / 100.0f);
  eng::AudioMixer& mixer = eng::Audio::Mixer();
  eng::VoiceId fast = mixer.Start(ramp, {.pitch = 2.0f});
  eng::VoiceId slow = mixer.Start(ramp, {.pitch = 0.5f});  // lands between samples
  auto out = Render(10);
  // At frame k the fast voice reads sample 2k and the slow one sample k / 2. For k = 3 that is
  // 0.06 plus 0.015, the latter halfway between samples 1 and 2.
  for (int k = 0; k < 10; ++k) EXPECT_NEAR(out[2 * std::size_t(k)], 0.02f * k + 0.005f * k, 1e-6f) << k;
  Render(40);  // the fast voice has used its 100 samples in 50 frames
  EXPECT_FALSE(mixer.IsActive(fast));
  EXPECT_TRUE(mixer.IsActive(slow));
  // After 50 frames at half rate the slow voice is 25 samples in.
  EXPECT_NEAR(mixer.Position(slow), 25.0 / 44100.0, 1e-9);
}

TEST_F(MixerTest, WithoutADeviceSourcesEndByTheWorldsRealTime) {
  auto clip = Constant(0.1f, 22050);  // 0.5 s
  struct Case {
    float dt;
    int framesStillPlaying;
  };
  // Each count stops one frame short of 0.5 s: 4 * 0.1 = 0.4, 24 * 0.02 = 0.48 and 29 / 60 =
  // 0.483. The next frame reaches the end.
  for (Case c : {Case{0.1f, 4}, Case{0.02f, 24}, Case{1.0f / 60.0f, 29}}) {
    auto* s = Source();
    s->clip = clip;
    s->Play();
    for (int i = 0; i < c.framesStillPlaying; ++i) world.Frame(c.dt);
    EXPECT_TRUE(s->isPlaying()) << "dt " << c.dt;
    EXPECT_NEAR(s->time(), c.dt * float(c.framesStillPlaying), 1e-3f) << "dt " << c.dt;
    world.Frame(c.dt);
    EXPECT_FALSE(s->isPlaying()) << "dt " << c.dt;
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    eng::DestroyImmediate(&s->gameObject());
  }
  // Game time does not matter: sound goes on while the game is paused.
  auto* s = Source();
  s->clip = clip;
  s->loop = true;
  s->Play();
  world.time().timeScale = 0.0f;
  for (int i = 0; i < 30; ++i) world.Frame(0.1f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.0f, 1e-3f);  // six passes of 0.5 s
}

TEST_F(MixerTest, PauseHoldsTheTimeAndStopRewinds) {
  auto* s = Source();
  s->clip = Constant(0.1f, 44100);
  s->Play();
  s->PlayOneShot(Constant(0.1f, 44100));
  for (int i = 0; i < 5; ++i) world.Frame(0.1f);
  s->Pause();
  for (int i = 0; i < 5; ++i) world.Frame(0.1f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
  // A paused source adds nothing even when the mixer is rendered directly.
  EXPECT_EQ(Render(1)[0], 0.0f);
  s->Play();  // same clip: resumes
  world.Frame(0.1f);
  EXPECT_NEAR(s->time(), 0.6f, 1e-3f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(eng::Audio::Mixer().ActiveVoices(), 0);  // the one-shot stopped too
}

TEST_F(MixerTest, PlayOnAwakeWaitsForTheFirstFrameAndDisablingStops) {
  auto* go = eng::GameObject::Create("music");
  auto* s = go->AddComponent<eng::AudioSource>();
  s->clip = Constant(0.1f, 44100);  // set after AddComponent, as scene builders do
  auto* quiet = go->AddComponent<eng::AudioSource>();
  quiet->clip = s->clip;
  quiet->playOnAwake = false;
  world.Frame(0.02f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FALSE(quiet->isPlaying());
  go->SetActive(false);
  // No frame is stepped between these switches, so stopping and starting both happen inside
  // SetActive.
  EXPECT_FALSE(s->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  // Playback starts over and does not resume where it was cut off.
  EXPECT_NEAR(s->time(), 0.0f, 1e-6f);
}

}  // namespace
