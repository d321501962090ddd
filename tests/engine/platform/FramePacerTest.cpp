// Frame pacing: the wait after each present for a loop held to a target rate, and who decides
// the rate (the command line over the game).
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "eng/platform/Application.h"
#include "eng/platform/FramePacer.h"

namespace {

using Clock = eng::FramePacer::Clock;
using Ms = std::chrono::duration<double, std::milli>;

struct PaceCase {
  const char* name;
  double fps;
  std::vector<double> workMs;  // each frame's work before its present
  std::vector<double> waitMs;  // the wait the pacer gives after it
};
void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class Pacing : public ::testing::TestWithParam<PaceCase> {};

TEST_P(Pacing, EarlyFramesWaitForTheirDeadlineLateOnesNotAtAll) {
  const PaceCase& c = GetParam();
  eng::FramePacer pacer;
  Clock::time_point now{};
  for (size_t i = 0; i < c.workMs.size(); ++i) {
    now += std::chrono::duration_cast<Clock::duration>(Ms(c.workMs[i]));
    const double wait = Ms(pacer.Wait(now, c.fps > 0 ? 1.0 / c.fps : 0)).count();
    EXPECT_NEAR(wait, c.waitMs[i], 1e-3) << "frame " << i;
    now += std::chrono::duration_cast<Clock::duration>(Ms(wait));
  }
}

// At 100 fps a period is 10 ms. The first frame has no deadline yet and sets the cadence.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pacing,
    ::testing::Values(PaceCase{"FastFramesHoldTheRate", 100, {2, 4, 1, 9}, {0, 6, 9, 1}},
                      PaceCase{"ASlowMachineNeverSleeps", 100, {25, 30, 18, 40}, {0, 0, 0, 0}},
                      PaceCase{"ALateFrameRestartsTheCadence", 100, {3, 4, 15, 2, 2}, {0, 6, 0, 8, 8}},
                      PaceCase{"AFrameJustOnItsDeadlineDoesNotWait", 100, {1, 10, 4}, {0, 0, 6}},
                      PaceCase{"NoTargetNoWait", 0, {1, 1, 1}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TargetFrameRate, ARatePinnedOnTheCommandLineOutlivesTheGamesOwn) {
  eng::Application::SetTargetFrameRate(-1);
  eng::Application::PinTargetFrameRate(0);  // --fps 0
  eng::Application::SetTargetFrameRate(120);  // the game scene's start-up
  EXPECT_EQ(eng::Application::targetFrameRate(), 0);
  EXPECT_TRUE(eng::Application::targetFrameRatePinned());

  eng::Application::PinTargetFrameRate(std::nullopt);
  EXPECT_EQ(eng::Application::targetFrameRate(), 0) << "released, the rate stays";
  eng::Application::SetTargetFrameRate(120);
  EXPECT_EQ(eng::Application::targetFrameRate(), 120);
  eng::Application::SetTargetFrameRate(-1);
}

}  // namespace
