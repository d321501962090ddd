// The connection that comes and goes: its spells follow from the seed alone, and a world that
// goes away leaves the device online for whatever runs after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "eng/core/World.h"
#include "eng/platform/Application.h"
#include "eng/platform/Platform.h"
#include "services/network/NetworkFlips.h"

namespace {

// Whether the device was online, once a second of real time, for `seconds`.
std::vector<bool> Schedule(std::uint32_t seed, int seconds) {
  eng::World world;
  eng::HeadlessPlatform platform;
  services::NetworkFlips::Current().Configure({.enabled = true, .seed = seed, .meanOnlineSeconds = 5, .meanOfflineSeconds = 2});
  std::vector<bool> online;
  eng::RunLoop(world, platform, {.maxFrames = long(seconds) * 60, .afterFrame = [&](eng::World&, long f) {
                                   if (f % 60 == 0)
                                     online.push_back(eng::Application::internetReachability() !=
                                                      eng::NetworkReachability::NotReachable);
                                   return true;
                                 }});
  return online;
}

TEST(NetworkFlips, TheSpellsFollowFromTheSeedAndEndWithTheWorld) {
  const eng::NetworkReachability before = eng::Application::internetReachability();
  const std::vector<bool> a = Schedule(7, 120);
  EXPECT_EQ(eng::Application::internetReachability(), before) << "the world is gone: nothing forces the answer";
  EXPECT_EQ(Schedule(7, 120), a);
  EXPECT_NE(Schedule(8, 120), a);
  const long offline = std::count(a.begin(), a.end(), false);
  EXPECT_GT(offline, 10);   // about two seconds in seven
  EXPECT_LT(offline, 80);
}

}  // namespace
