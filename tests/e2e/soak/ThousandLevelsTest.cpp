// The full soak, on demand only (label "soak", GLOW_ON_DEMAND=1; skipped otherwise): a thousand
// level runs of the whole loop, plain and on a flaky device; the memory must stay flat after the
// first fifty.
#include "../SoakRun.h"

#include <cstdlib>

namespace {

class Soak : public ::testing::TestWithParam<soak::Device> {};

TEST_P(Soak, AThousandLevelRunsKeepTheSaveTrueAndTheMemoryFlat) {
  // An hour or more: a label alone would not keep it out of a run that names labels of its own.
  if (!std::getenv("GLOW_ON_DEMAND")) GTEST_SKIP() << "on demand: GLOW_ON_DEMAND=1 ctest --test-dir build/release -L soak";
  const soak::Options options{.levels = 1000, .warmUp = 50, .flaky = GetParam().flaky, .seed = 1000};
  soak::Expect(options, soak::Run(options));
}

INSTANTIATE_TEST_SUITE_P(Devices, Soak, soak::kDevices, soak::DeviceName);

}  // namespace
