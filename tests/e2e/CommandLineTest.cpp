// The glowrun process as a script would run it: --headless --bot prints one JSON line per level
// run and a summary line, and its exit status tells a fault from a finished session.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Glowrun.h"

namespace {

struct Process {
  int status = -1;
  std::vector<nlohmann::json> lines;  // every stdout line that is a JSON object
};

Process Glowrun(const std::string& args) {
  const ProcessResult r = RunGlowrun("", args, /*withStderr=*/false);
  Process run{.status = r.status};
  std::istringstream out(r.output);
  for (std::string line; std::getline(out, line);)
    if (!line.empty() && line.front() == '{') run.lines.push_back(nlohmann::json::parse(line, nullptr, false));
  return run;
}

class CommandLine : public testing::Test {
 protected:
  TempDir scratch{"glow-cli"};
  const std::string& dir = scratch.path;
};

TEST_F(CommandLine, AStuckLevelIsReportedAndFailsTheRun) {
  const Process run = Glowrun("--headless --bot --bot-style idle --levels 3 --level-timeout 2 --data-dir " + dir);
  EXPECT_EQ(run.status, 4);
  ASSERT_EQ(run.lines.size(), 2u);  // the stuck level ends the session: its line, then the summary
  EXPECT_EQ(run.lines[0].value("result", ""), "stuck");
  EXPECT_EQ(run.lines[0].value("level", 0), 1);
  EXPECT_TRUE(run.lines[0]["plan"].is_array());
  ASSERT_TRUE(run.lines[1].contains("summary"));
  EXPECT_EQ(run.lines[1]["summary"].value("stuck", -1), 1);
  EXPECT_EQ(run.lines[1]["summary"].value("levels", -1), 1);
}

TEST_F(CommandLine, ABotSessionPrintsALinePerLevelAndTheWinRate) {
  const Process run = Glowrun("--headless --bot --levels 2 --seed 3 --data-dir " + dir);
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    const nlohmann::json& l = run.lines[size_t(i)];
    const std::string result = l.value("result", "");
    EXPECT_TRUE(result == "win" || result == "lose") << l.dump();
    for (const char* key : {"level", "plan", "time", "weight", "coins"}) EXPECT_TRUE(l.contains(key)) << key;
    EXPECT_GT(l.value("time", 0.0), 0.0);
  }
  const nlohmann::json& s = run.lines[2]["summary"];
  EXPECT_EQ(s.value("levels", -1), 2);
  EXPECT_EQ(s.value("wins", 0) + s.value("losses", 0), 2);
  EXPECT_TRUE(s.contains("win_rate"));
}

TEST_F(CommandLine, BadBotFlagsAreRefused) {
  for (const char* args : {"--headless --bot --levels 0", "--headless --bot --bot-style fast", "--start-level 0",
                           "--headless --bot --level-timeout -1"})
    EXPECT_EQ(Glowrun(args).status, 2) << args;
}

}  // namespace
