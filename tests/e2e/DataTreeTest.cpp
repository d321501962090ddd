// The game played from a data tree elsewhere (--data), down to one with no files at all: the
// built-in values alone must make the seven authored levels winnable.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Glowrun.h"

namespace {

int Count(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

TEST(DataTree, TheBotWinsTheSevenAuthoredLevelsWithDataFilesRemoved) {
  struct Case {
    const char* name;
    const char* kept;  // the one data file copied into the tree, or null for none
  };
  for (const Case& c : {Case{"no data file at all", nullptr}, Case{"only the level plans", "levels.json"}}) {
    SCOPED_TRACE(c.name);
    TempDir data("glow-data-tree");
    if (c.kept)
      std::filesystem::copy_file(std::string(GLOW_SOURCE_DIR) + "/data/" + c.kept, data.path + "/" + c.kept);
    const ProcessResult run = RunGlowrun("", "--headless --bot --levels 7 --seed 1 --data " + data.path);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Count(run.output, "\"result\": \"win\""), 7) << run.output;
    EXPECT_NE(run.output.find("\"wins\": 7"), std::string::npos) << run.output;
    // Each missing file is said once, however often it is asked for.
    for (const char* file : {"game.json", "runner.json", "shop.json", "art.json"})
      EXPECT_EQ(Count(run.output, data.path + "/" + file + ": (file): cannot be read"), 1) << file << "\n" << run.output;
  }
}

}  // namespace
