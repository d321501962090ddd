// The sound manager's fades, swaps, jingle dip and mutes, and the haptics setting.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/SoundLightManager.h"
#include "core/VibrationManager.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/core/World.h"
#include "eng/platform/Vibration.h"
#include "eng/storage/Preferences.h"
#include "support/FreshStore.h"

namespace {

constexpr float kDt = 0.01f;

// A constant 0.1 at 44100 samples per second, so 2 s become 88200 samples. The length matters for
// the jingle, whose duration sets when the music returns.
eng::AudioClipRef ClipOf(float seconds, const char* name) {
  auto c = std::make_shared<eng::AudioClip>();
  c->name = name;
  c->samples.assign(std::size_t(seconds * 44100), 0.1f);
  return c;
}

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(); }
  // The time scale is global and one test sets it to 0; without this reset the tests after it
  // would run with frozen game time.
  void TearDown() override { eng::Time::SetTimeScale(1); }

  // Neither source plays on awake, so a source found playing was started by the manager. The
  // one-second transition splits into half a second of fading out, the clip switch, and half a
  // second of fading in.
  void Build() {
    eng::GameObject* go = eng::GameObject::Create("Sound");
    music = eng::GameObject::Create("Music", &go->transform())->AddComponent<eng::AudioSource>();
    music->loop = true;
    music->playOnAwake = false;
    effects = eng::GameObject::Create("Effects", &go->transform())->AddComponent<eng::AudioSource>();
    effects->playOnAwake = false;
    sm = go->AddComponent<SoundLightManager>();
    sm->_musicSource = music;
    sm->_effectSource = effects;
    sm->LoadingBG = loading;
    sm->transitionDuration = 1.0f;
  }
  // Past the first frame's cross-fade to the loading music.
  void Settle() { Run(1.1f); }
  // Rounds to the nearest whole frame: a quotient such as 34.999 would otherwise be cut to 34
  // frames instead of 35.
  void Run(float seconds) {
    for (int i = 0, n = int(seconds / kDt + 0.5f); i < n; ++i) world.Frame(kDt);
  }

  // Declared first, so it is built before the store and the clips and destroyed after them.
  eng::World world;
  FreshStore store;
  eng::AudioClipRef loading = ClipOf(4, "loading"), lobby = ClipOf(4, "lobby"), jingle = ClipOf(2, "jingle");
  eng::AudioSource* music = nullptr;
  eng::AudioSource* effects = nullptr;
  SoundLightManager* sm = nullptr;
};

TEST_F(SoundManagerTest, TheFirstFrameCrossFadesToTheLoadingMusicOnRealTime) {
  eng::Time::SetTimeScale(0);  // the cross-fade does not care
  world.Frame(kDt);
  EXPECT_EQ(SoundLightManager::instance.Get(), sm);
  // The fade-out has only begun; the loading clip goes in at the half-way point, 0.5 s later.
  EXPECT_EQ(music->clip, nullptr);
  Run(0.25f);
  // Half of the 0.5 s fade-out has passed, and out-quad leaves (1 - 0.5) squared, which is 0.25.
  EXPECT_NEAR(music->volume, 0.25f, 0.05f) << "half-way out (the default ease is out-quad)";
  Run(0.3f);
  EXPECT_EQ(music->clip, loading);
  EXPECT_TRUE(music->isPlaying());
  Run(0.6f);
  EXPECT_FLOAT_EQ(music->volume, 1.0f);

  sm->TransitionBG(lobby);
  // 0.45 s is just short of the switch at 0.5 s, and the further 0.1 s below goes just past it.
  Run(0.45f);
  EXPECT_EQ(music->clip, loading) << "the old music plays until it has faded out";
  Run(0.1f);
  EXPECT_EQ(music->clip, lobby);
}

TEST_F(SoundManagerTest, SwapBackgroundSwitchesAtOnceAndEndsAtFullVolume) {
  Settle();
  music->volume = 0.6f;
  sm->SwapBackground(lobby);
  EXPECT_EQ(music->clip, lobby);
  EXPECT_TRUE(music->isPlaying());
  Run(0.35f);
  EXPECT_FLOAT_EQ(music->volume, 1.0f);
  // No fade may be left running, as it would go on writing the volume after the swap is over.
  EXPECT_EQ(sm->RunningRoutineCount(), 0);
}

// The jingle lasts 2 s, so the music is due back 0.9 × 2 = 1.8 s after the call. The checks sit at
// 0.4 s (down after the 0.3 s fade), 1.78 s, 1.9 s (part of the way up) and 2.2 s (past the end of
// the 0.3 s rise).
TEST_F(SoundManagerTest, AJingleDipsTheMusicAndBringsItBackAfterNinetyPercentOfItsLength) {
  Settle();
  ASSERT_FLOAT_EQ(music->volume, 1.0f);
  sm->FadeAndPlayEffect(music, 0.3f, jingle);
  EXPECT_TRUE(effects->isPlaying()) << "the jingle plays on the effects source";
  Run(0.4f);
  EXPECT_FLOAT_EQ(music->volume, 0.0f);
  Run(1.38f);  // 1.78 s after the call
  EXPECT_FLOAT_EQ(music->volume, 0.0f) << "still down just before 1.8 s";
  Run(0.12f);  // 1.9 s
  EXPECT_GT(music->volume, 0.1f) << "coming back after 1.8 s";
  EXPECT_LT(music->volume, 1.0f);
  Run(0.3f);
  EXPECT_FLOAT_EQ(music->volume, 1.0f);
}

TEST_F(SoundManagerTest, AZeroDurationFadeLeavesTheVolumeAndEndsAtOnce) {
  struct Case {
    const char* what;
    bool withClip;
    bool withSource;
  };
  Settle();
  for (Case c : {Case{"no clip", false, true}, Case{"a clip", true, true}, Case{"no source", true, false}}) {
    SCOPED_TRACE(c.what);
    // Clip and volume are set again for each case, because the case with a clip leaves the lobby
    // music in the source.
    music->clip = loading;
    music->volume = 0.4f;
    eng::Ref<eng::AudioSource> source = c.withSource ? eng::Ref<eng::AudioSource>(music) : eng::Ref<eng::AudioSource>();
    sm->StartRoutine(SoundLightManager::StartFade(source, 0.0f, 1.0f, c.withClip ? lobby : nullptr));
    // Checked without running a frame: the routine must reach its end inside StartRoutine. The
    // volume stays at 0.4 and does not jump to the target of 1.
    EXPECT_EQ(sm->RunningRoutineCount(), 0);
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    EXPECT_EQ(music->clip, c.withClip && c.withSource ? lobby : loading) << "a given clip is still switched in";
  }
}

TEST_F(SoundManagerTest, AFadeWritesOncePerFrameFromTheFrameOfTheCall) {
  Settle();
  world.Frame(0.025f);  // the call below counts this frame's time at once
  // Over 0.1 s the steps are 0.025 / 0.1, a quarter done and 0.75 left; then 0.075 s, 0.25 left;
  // then 0.125 s, held at the end value 0. The routine is still alive after that write and
  // finishes in the frame that follows.
  sm->Fade(music, 0.1f, 0.0f);
  EXPECT_NEAR(music->volume, 0.75f, 1e-4f) << "the first step runs in the frame of the call";
  world.Frame(0.05f);
  EXPECT_NEAR(music->volume, 0.25f, 1e-4f);
  world.Frame(0.05f);
  EXPECT_FLOAT_EQ(music->volume, 0.0f);
  world.Frame(0.05f);
  EXPECT_EQ(sm->RunningRoutineCount(), 0) << "it ends at its next step";
}

TEST_F(SoundManagerTest, EachMuteSilencesOnlyItsOwnSource) {
  struct Case {
    bool sound, musicOn;
  };
  for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
    sm->IsUnMuteAll(c.sound);
    sm->IsUnMuteMusic(c.musicOn);
    // The setters take "sound on" while the sources store "muted", hence the negation. All four
    // pairs are tried, so a setter that touched the other source would show.
    EXPECT_EQ(effects->mute, !c.sound) << "sound " << c.sound;
    EXPECT_EQ(music->mute, !c.musicOn) << "music " << c.musicOn;
  }
}

// The manager was already added in SetUp, before these values are stored, so it has to read them
// no earlier than its first frame.
TEST_F(SoundManagerTest, TheStoredChoiceHoldsFromTheFirstFrame) {
  // Switched off in an earlier run: the loading music must not sound behind the start-up screen.
  eng::Preferences::SetInt("Music", 0);
  eng::Preferences::SetInt("Sound", 1);
  world.Frame(kDt);
  EXPECT_TRUE(music->mute);
  EXPECT_FALSE(effects->mute);
}

TEST_F(SoundManagerTest, ClipsPlayOnceOnTheEffectsSource) {
  sm->Click = jingle;
  sm->PlayClickSound();
  EXPECT_TRUE(effects->isPlaying());
  EXPECT_FALSE(music->isPlaying());
  sm->PlaySound(nullptr);  // nothing to play: nothing happens
}

class HapticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The device is global and this lambda holds the fixture's address, so TearDown must take it
    // out before the fixture is destroyed.
    eng::Vibration::SetDevice([this](int ms) {
      felt.push_back(ms);
      return true;
    });
    haptics = eng::GameObject::Create("Haptics")->AddComponent<VibrationManager>();
  }
  void TearDown() override { eng::Vibration::SetDevice(nullptr); }
  eng::World world;
  FreshStore store;
  VibrationManager* haptics = nullptr;
  std::vector<int> felt;
};

TEST_F(HapticsTest, OnlyAStoredOneOrNoValueVibrates) {
  EXPECT_EQ(VibrationManager::Ins.Get(), haptics);
  struct Case {
    const char* what;
    int stored;  // -1: absent
    bool vibrates;
  };
  for (Case c : {Case{"absent", -1, true}, Case{"on", 1, true}, Case{"off", 0, false}, Case{"some other value", 2, false}}) {
    SCOPED_TRACE(c.what);
    // The absent case deletes the key, so it does not depend on which case ran before it.
    if (c.stored >= 0) eng::Preferences::SetInt("Haptic", c.stored);
    else eng::Preferences::DeleteKey("Haptic");
    // The recorded pulses pile up across the cases; without clearing, the "off" case would still
    // hold the earlier 50.
    felt.clear();
    haptics->Vibrate(50);
    EXPECT_EQ(felt, c.vibrates ? std::vector<int>{50} : std::vector<int>{});
  }
}

}  // namespace
