// The soak's short form, run by every test run: sixty level runs of the whole loop, plain and
// on a flaky device, with the long form's checks (tests/e2e/soak plays a thousand on demand).
#include "../SoakRun.h"

namespace {

class Soak : public ::testing::TestWithParam<soak::Device> {};

TEST_P(Soak, SixtyLevelRunsKeepTheSaveTrueAndTheMemoryFlat) {
  const soak::Options options{.levels = 60, .warmUp = 20, .flaky = GetParam().flaky, .seed = 11};
  soak::Expect(options, soak::Run(options));
}

INSTANTIATE_TEST_SUITE_P(Devices, Soak, soak::kDevices, soak::DeviceName);

}  // namespace
