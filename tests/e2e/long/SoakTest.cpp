// The soak's short form, run by every test run: sixty level runs of the whole loop, plain and
// on a flaky device, with the long form's checks (tests/e2e/soak plays a thousand on demand).
#include "../SoakRun.h"

#include <ostream>

namespace {

struct Case {
  const char* name;
  bool flaky;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class Soak : public ::testing::TestWithParam<Case> {};

TEST_P(Soak, SixtyLevelRunsKeepTheSaveTrueAndTheMemoryFlat) {
  const soak::Options options{.levels = 60, .warmUp = 20, .flaky = GetParam().flaky, .seed = 11};
  soak::Expect(options, soak::Run(options));
}

INSTANTIATE_TEST_SUITE_P(Devices, Soak, ::testing::Values(Case{"Steady", false}, Case{"Flaky", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
