// The stored remote configuration read back: times that no clock can hold are dropped rather
// than overflowing it, and a store that is not an object is no store.
#include <gtest/gtest.h>

#include "services/config/ConfigDocument.h"

namespace {

TEST(StoredConfig, TimesOutsideTheClocksRangeAreDroppedAndTheValuesKept) {
  struct Case {
    const char* text;
    bool read;
    std::optional<std::int64_t> fetch, attempt;
  };
  const Case cases[] = {
      {R"({"fetchTimeMs": 1767225600000, "lastAttemptMs": 0, "active": {"a": 1}})", true, 1767225600000, 0},
      {R"({"fetchTimeMs": 9223372036854775807, "lastAttemptMs": -1, "active": {"a": 1}})", true, {}, {}},
      {R"({"fetchTimeMs": 18446744073709551615, "lastAttemptMs": 1.5e300, "active": {"a": 1}})", true, {}, {}},
      {R"([1, 2])", false, {}, {}},
      {R"({"fetchTimeMs": 1)", false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<services::StoredConfig> got = services::ReadStoredConfig(c.text);
    ASSERT_EQ(got.has_value(), c.read);
    if (!got) continue;
    EXPECT_EQ(got->fetchTimeMs, c.fetch);
    EXPECT_EQ(got->lastAttemptMs, c.attempt);
    ASSERT_TRUE(got->active.has_value());
    EXPECT_EQ((*got->active)["a"], 1);
  }
}

}  // namespace
