// The sound device: with no sound card the world falls back to SDL's dummy driver, and sources
// are then pulled in real time by SDL's audio thread.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AudioTestUtil.h"
#include "eng/audio/Audio.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/World.h"
#include "eng/platform/Vibration.h"

namespace {

TEST(DeviceTest, OpensADeviceOrTheDummyDriverWithoutAnErrorAndPlaysInRealTime) {
  eng::LogCapture log;
  eng::Audio::SetOutput(eng::AudioOutput::Device);
  {
    eng::World world;
    auto* s = eng::GameObject::Create("speaker")->AddComponent<eng::AudioSource>();
    s->clip = audiotest::Constant(0.1f, 2205);  // 50 ms
    world.Frame(0.02f);
    ASSERT_TRUE(eng::Audio::HasDevice());
    EXPECT_TRUE(s->isPlaying());
    // The device, not the frame clock, moves it on: no frames are stepped while we wait.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (s->isPlaying() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(s->isPlaying());
  }
  eng::Audio::SetOutput(eng::AudioOutput::Headless);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
  EXPECT_LE(log.Count(eng::LogLevel::Info, "dummy"), 1);
}

TEST(DeviceTest, VibrationWithoutAHapticDeviceIsOneDebugLine) {
  eng::LogLevel level = eng::Log::MinLevel();
  eng::Log::SetMinLevel(eng::LogLevel::Debug);
  eng::LogCapture log;
  bool felt = eng::Vibration::Vibrate(50);
  eng::Log::SetMinLevel(level);
  if (felt) GTEST_SKIP() << "this machine has a haptic device";
  EXPECT_EQ(log.Count(eng::LogLevel::Debug, "50 ms"), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error), 0);
  EXPECT_FALSE(eng::Vibration::Vibrate(0));
}

}  // namespace
