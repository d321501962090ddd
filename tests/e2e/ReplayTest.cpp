// Recorded sessions: a bot session recorded and replayed into a fresh folder prints the same level
// lines and leaves the same save; one recorded on an old save starts from it; a file that cannot
// be played is one line and exit status 5.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Glowrun.h"

namespace {

using nlohmann::json;

std::vector<json> JsonLines(const std::string& text) {
  std::vector<json> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line.front() == '{') out.push_back(json::parse(line, nullptr, false));
  return out;
}

// Every row of the save, as the sqlite3 tool would list it (values with their stored types).
std::vector<std::string> SaveRows(const std::string& file) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return {"cannot open " + file};
  }
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, type, typeof(value), quote(value) FROM prefs ORDER BY key", -1, &st, nullptr);
  while (st && sqlite3_step(st) == SQLITE_ROW) {
    std::string row;
    for (int c = 0; c < 4; ++c) row += std::string(c ? " | " : "") + reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    rows.push_back(row);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

std::string Bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  std::string b = all.str();
  // The header's change counters (offsets 24 and 92) count commits and checkpoints, which the
  // background checkpointer times by the wall clock; every page after them must be the same.
  if (b.size() >= 100) {
    for (size_t i : {24u, 92u}) b.replace(i, 4, "....");
  }
  return b;
}

// The level lines and the summary, less the wall-clock figures.
std::vector<json> Results(const std::string& output) {
  std::vector<json> out;
  for (json& l : JsonLines(output)) {
    if (l.contains("session")) continue;  // names the file and the way it was run
    if (l.contains("summary")) l["summary"].erase("wall_seconds"), l["summary"].erase("levels_per_second");
    l.erase("run_fps");
    out.push_back(std::move(l));
  }
  return out;
}

class Replays : public testing::Test {
 protected:
  TempDir scratch{"glow-replay"};
  const std::string dir = scratch.path;
  const std::string recorded = dir + "/recorded", replayed = dir + "/replayed", file = dir + "/session.jsonl";

  // Records `args` into `file` in `recorded`, replays it into `replayed` and checks that both
  // printed the same level lines; returns the recording's lines.
  std::vector<json> RecordAndReplay(const std::string& args) {
    const ProcessResult rec = RunGlowrun("", args + " --data-dir " + recorded + " --record " + file, false);
    EXPECT_EQ(rec.status, 0) << rec.output;
    const ProcessResult rep = RunGlowrun("", "--headless --replay " + file + " --data-dir " + replayed, false);
    EXPECT_EQ(rep.status, 0) << rep.output;
    const std::vector<json> levels = Results(rec.output);
    EXPECT_EQ(Results(rep.output), levels);
    return levels;
  }
  json Header() const {
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    return json::parse(first, nullptr, false);
  }
};

TEST_F(Replays, ABotSessionReplaysToTheSameLevelsAndTheSameSaveByteForByte) {
  const std::vector<json> levels = RecordAndReplay("--headless --bot --levels 3 --start-level 2 --fast-start");
  ASSERT_EQ(levels.size(), 4u);  // three levels and the summary
  EXPECT_GE(levels[3]["summary"].value("wins", 0), 1);
  EXPECT_EQ(levels[0].value("level", 0), 2);
  EXPECT_TRUE(Header()["seed"].is_number_unsigned());  // drawn for the recording

  const std::vector<std::string> rows = SaveRows(recorded + "/prefs.sqlite3");
  EXPECT_GT(rows.size(), 10u);
  EXPECT_EQ(SaveRows(replayed + "/prefs.sqlite3"), rows);
  EXPECT_EQ(Bytes(replayed + "/prefs.sqlite3"), Bytes(recorded + "/prefs.sqlite3"));
}

TEST_F(Replays, ASessionOnAnOldSaveStartsFromItAndIsDrivenByTheFile) {
  const ProcessResult first = RunGlowrun("", "--headless --bot --levels 1 --seed 11 --fast-start --data-dir " + recorded, false);
  ASSERT_EQ(first.status, 0) << first.output;
  const std::vector<json> levels = RecordAndReplay("--headless --bot --levels 2 --fast-start");
  ASSERT_EQ(levels.size(), 3u);
  // The pages of a save rebuilt from its values differ from the old file's: the values match.
  EXPECT_EQ(SaveRows(replayed + "/prefs.sqlite3"), SaveRows(recorded + "/prefs.sqlite3"));

  const json header = Header();
  int startLevel = -1;
  for (const json& row : header["save"])
    if (row.value("key", "") == "LEVEL") startLevel = row.value("int", -1);
  EXPECT_GE(startLevel, 1);
  EXPECT_EQ(levels[0].value("level", 0), startLevel + 1);

  // Without the touches the session never leaves its first lobby.
  std::ifstream in(file);
  std::string line, last;
  std::getline(in, line);
  while (std::getline(in, last)) {
  }
  std::ofstream(dir + "/untouched.jsonl") << line << "\n" << last << "\n";
  const ProcessResult still = RunGlowrun("", "--headless --replay " + dir + "/untouched.jsonl", false);
  ASSERT_EQ(still.status, 0) << still.output;
  const std::vector<json> lines = JsonLines(still.output);
  ASSERT_EQ(lines.size(), 2u) << still.output;  // the summary and the session's line
  EXPECT_EQ(lines[0]["summary"].value("levels", -1), 0);
  EXPECT_EQ(lines[1].value("level", -2), startLevel);
}

TEST_F(Replays, AFileThatCannotBePlayedIsOneLineAndStatusFive) {
  const ProcessResult rec = RunGlowrun(
      "", "--headless --bot --levels 1 --fast-start --data-dir " + recorded + " --record " + file, false);
  ASSERT_EQ(rec.status, 0) << rec.output;
  std::ifstream in(file);
  std::string header, event;
  std::getline(in, header);
  std::getline(in, event);
  auto with = [&](const std::string& from, const std::string& to) {
    std::string h = header;
    h.replace(h.find(from), from.size(), to);
    return h;
  };
  const std::string down = R"({"e":"down","f":90,"id":0,"x":1.0,"y":2.0})";
  struct Case {
    const char* what;
    std::string text;
    const char* saying;
  };
  for (const Case& c : std::vector<Case>{
           {"empty", "", "the file is empty"},
           {"not JSON", "{\"glowrun_replay\": 1,\n", "line 1: not JSON"},
           {"not an object", "[1, 2]\n", "line 1: not a JSON object"},
           {"no header", down + "\n", "not a replay file"},
           {"another format", with("\"glowrun_replay\":1", "\"glowrun_replay\":2") + "\n", "replay format 2"},
           {"another version", with("\"version\":\"", "\"version\":\"9.") + "\n", "recorded by glowrun 9."},
           {"no seed", with("\"seed\":", "\"sead\":") + "\n", "no \"seed\""},
           {"a bad step", with("\"step\":", "\"step\":-") + "\n", "\"step\" must be a number"},
           {"a file the game does not keep", with("\"data_files\":{", "\"data_files\":{\"../../.bashrc\":\"x\"},\"rest\":{") + "\n",
            "names \"../../.bashrc\", which the game does not keep"},
           {"a bad save", with("\"save\":[", "\"save\":[{\"key\":\"LEVEL\"}],\"rest\":[") + "\n", "needs exactly one of"},
           {"an event without its pointer", header + "\n" + R"({"e":"down","f":90,"x":1,"y":2})" + "\n", "line 2: no \"id\""},
           {"an unknown event", header + "\n" + R"({"e":"shake","f":90})" + "\n", "line 2: unknown event \"shake\""},
           {"frames going back", header + "\n" + down + "\n" + R"({"e":"up","f":80,"id":0,"x":1,"y":2})" + "\n",
            "line 3: frame 80 comes after frame 90"},
           {"an event after the end", header + "\n" + R"({"e":"end","f":100})" + "\n" + down + "\n",
            "line 3: an event after the end line"},
           {"a text frame", header + "\n" + R"({"e":"up","f":"9","id":0,"x":1,"y":2})" + "\n", "\"f\" must be a whole number"},
       }) {
    const std::string path = dir + "/bad.jsonl";
    std::ofstream(path, std::ios::trunc) << c.text;
    const ProcessResult r = RunGlowrun("", "--headless --replay " + path, true);
    EXPECT_EQ(r.status, 5) << c.what << ": " << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.what << ": " << r.output;
    EXPECT_NE(r.output.find(c.saying), std::string::npos) << c.what << ": " << r.output;
    EXPECT_EQ(r.output.rfind("glowrun: replay " + path, 0), 0u) << c.what << ": " << r.output;
  }

  // A replay never writes over a save, and a recording that cannot be written says so.
  ProcessResult r = RunGlowrun("", "--headless --replay " + file + " --data-dir " + recorded, true);
  EXPECT_EQ(r.status, 5);
  EXPECT_NE(r.output.find("already holds prefs.sqlite3"), std::string::npos) << r.output;
  r = RunGlowrun("", "--headless --replay " + dir + "/missing.jsonl", true);
  EXPECT_EQ(r.status, 5);
  EXPECT_NE(r.output.find("cannot be read"), std::string::npos) << r.output;
  r = RunGlowrun("", "--headless --frames 5 --data-dir " + dir + "/other --record " + dir + "/no/such/folder/x.jsonl", true);
  EXPECT_EQ(r.status, 5);
  EXPECT_NE(r.output.find("cannot write the replay"), std::string::npos) << r.output;
}

}  // namespace
