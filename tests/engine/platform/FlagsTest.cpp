// The flag table: what it takes, what it refuses and why, and that the README lists the same flags.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Flags.h"

namespace {

// Words are split on whitespace, so no value in a test line can hold a space. Extraction never
// yields an empty word, so a lone '' in the line stands for an empty argument.
FlagsResult Parse(const std::string& line) {
  std::vector<std::string> words{"glowrun"};
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w == "''" ? std::string() : w);
  // The pointers are taken only once words is complete: a later push_back could reallocate it and
  // leave them dangling. They die with words on return, so the result must own its text.
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  return ParseFlags(int(argv.size()), argv.data());
}

TEST(FlagTable, RefusesBadValuesNamingTheFlag) {
  struct Case {
    const char* line;
    const char* saying;  // a piece of the error
  };
  // Each row needs only a fragment of the error, so a row giving just the flag's name leaves the
  // rest of the wording free. The numeric rows probe the edges: 2147483647 fits an int but exceeds
  // the limit of 1000000, and 4294967296 is 2^32, one more than 32 bits hold.
  for (const Case& c : std::vector<Case>{
           {"--frames -5", "--frames takes a whole number from 1 up, not '-5'"},
           {"--frames 0", "--frames"},
           {"--frames 12x", "not '12x'"},
           {"--level-timeout inf", "--level-timeout"},
           {"--level-timeout nan", "--level-timeout"},
           {"--level-timeout -1", "--level-timeout"},
           {"--screenshot ''", "--screenshot needs a FILE"},
           {"--data-dir ''", "--data-dir needs a DIR"},
           {"--data /no/such/folder", "--data takes a folder of data files"},
           {"--at-frame 50 --frames 10", "--at-frame 50 is never drawn: --frames 10"},
           {"--start-level 0", "--start-level"},
           {"--start-level 2147483647", "from 1 to 1000000"},
           {"--seed -1", "--seed"},
           {"--seed 4294967296", "--seed"},
           {"--fps -1", "--fps"},
           {"--levels 0", "--levels"},
           {"--bot-style fast", "--bot-style takes play, crash, idle, not 'fast'"},
           {"--vsync maybe", "--vsync takes on or off"},
           {"--demo nope", "--demo takes"},
           {"--frames", "--frames needs a value"},
           {"--wings", "unknown flag '--wings'"},
           {"--record a --replay b", "--record and --replay cannot go together"},
           {"--replay a --seed 3", "--replay takes the seed from the file"},
           {"--replay a --bot", "without --bot"},
           {"--replay a --start-level 2", "not --start-level"},
           {"--replay a --offline", "not --offline"},
           {"--record a --demo level", "not a demo"},
           {"--replay ''", "--replay needs a FILE"},
       }) {
    // A line that was accepted fails here too: its error is empty, and no fragment can be found in
    // it.
    const FlagsResult r = Parse(c.line);
    EXPECT_NE(r.error.find(c.saying), std::string::npos) << c.line << " gave: " << r.error;
  }
}

TEST(FlagTable, TakesGoodValues) {
  // Several values sit on the last accepted step: --at-frame 10 equals --frames 10, where 50
  // against 10 is refused above, and the seed is 2^32 - 1. An fps of 0 is valid, though 0 frames
  // is not.
  const FlagsResult r = Parse(
      "--headless --frames 10 --at-frame 10 --seed 4294967295 --start-level 1000000 --level-timeout 2.5 "
      "--bot-style idle --vsync off --fps 0 --demo level --screenshot /tmp/x.png -h");
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.flags.headless);
  EXPECT_EQ(r.flags.frames, 10);
  EXPECT_EQ(r.flags.atFrame, 10);
  EXPECT_EQ(r.flags.seed, 4294967295u);
  EXPECT_EQ(r.flags.startLevel, 1000000);
  EXPECT_FLOAT_EQ(r.flags.levelTimeout, 2.5f);
  EXPECT_EQ(r.flags.botStyle, "idle");
  EXPECT_FALSE(r.flags.vsync);
  EXPECT_EQ(r.flags.fps, 0);
  EXPECT_EQ(r.flags.demo, "level");
  EXPECT_EQ(r.flags.screenshot, "/tmp/x.png");
  EXPECT_TRUE(r.flags.help);
}

TEST(FlagTable, UsageListsEveryFlagAndEveryDemo) {
  const std::string usage = FlagsUsage();
  // The two leading spaces tie the match to an indented name, so a mention after a single space in
  // another flag's text does not count.
  for (const FlagRow& f : FlagTable()) EXPECT_NE(usage.find("  " + f.name), std::string::npos) << f.name;
  // These names are written out by hand, so a new demo is checked only once it is added here.
  for (const char* demo : {"render", "girls", "girl", "level", "level-top", "dialogue"})
    EXPECT_NE(usage.find(demo), std::string::npos) << demo;
}

// The README's table is the one the flag table makes: a new flag row shows up here until the
// README has it too.
TEST(FlagTable, ReadmeListsTheSameFlags) {
  std::ifstream in(std::string(GLOW_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(in) << "README.md";
  std::string table, line;
  bool inTable = false;
  while (std::getline(in, line)) {
    // The flag is set before the append below, so the heading row becomes part of the table. The
    // match is exact: with a reworded heading the table stays empty and the comparison fails.
    if (line == "| flag | meaning |") inTable = true;
    if (!inTable) continue;
    // The first empty line after the heading ends the table; getline drops each newline, so the
    // append puts it back.
    if (line.empty()) break;
    table += line + "\n";
  }
  EXPECT_EQ(table, FlagsMarkdown()) << "paste this table into README.md:\n" << FlagsMarkdown();
}

}  // namespace
