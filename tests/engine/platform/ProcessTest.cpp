// Whole-process runs of glowrun: the fall-back without a display, the command-line errors, the
// screenshot that cannot be written, and the signals a desktop session ends a game with.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/Glowrun.h"

// Starts the real program as a child process and judges it from outside, by exit status, output
// and the files it leaves. Most tests go through a helper that runs the command to its end; the
// signal test spawns its own child, because it needs the process id while the game is still
// running. The statuses checked are 0 for a normal end, 1 for a screenshot that could not be
// written, 2 for a bad command line and 3 where no picture can be drawn.
extern char** environ;

namespace {

// A file that cannot be opened gives an empty string, so a later check fails with empty output
// instead of an exception.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// All three variables are removed, so the result is the same when the tests themselves run inside
// a desktop session.
const char* kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
const char* kOffscreen = "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0";

class GlowrunRun : public testing::Test {
 protected:
  // Must stay declared before dir, which is a reference into it. Each test gets a new fixture and
  // so a folder of its own.
  TempDir scratch{"glow-process"};
  const std::string& dir = scratch.path;
};

TEST_F(GlowrunRun, WithoutADisplayTheHeadlessLoopRunsAndSaysHowToGetAWindow) {
  ProcessResult r = RunGlowrun(kNoDisplay, "--demo render --frames 5 --data-dir '" + dir + "'");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("running the headless loop"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("for one, run it in a desktop session"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\"frames\": 5"), std::string::npos) << r.output;
  // The headless loop is no substitute when a picture was asked for: the same setup that ended
  // with 0 above now ends with 3 and leaves no file.
  ProcessResult shot = RunGlowrun(kNoDisplay, "--demo render --screenshot '" + dir + "/x.png' --data-dir '" + dir + "'");
  EXPECT_EQ(shot.status, 3) << shot.output;
  EXPECT_FALSE(std::filesystem::exists(dir + "/x.png"));
}

TEST_F(GlowrunRun, BadCommandLinesExitWithStatusTwoAndSayWhy) {
  struct Case {
    const char* args;
    const char* message;
  };
  for (Case c : {Case{"--no-such-flag", "unknown flag '--no-such-flag'"}, Case{"--frames", "--frames needs a value"},
                 Case{"--frames ten", "not 'ten'"}, Case{"--vsync maybe", "--vsync takes on or off"},
                 Case{"--headless --demo nothing", "not 'nothing'"},
                 Case{"--screenshot '' --frames 3", "--screenshot needs a FILE"},
                 Case{"--demo render --screenshot x.png --at-frame 50 --frames 10", "--at-frame 50 is never drawn"}}) {
    ProcessResult r = RunGlowrun(kNoDisplay, c.args);
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
}

TEST_F(GlowrunRun, AScreenshotThatCannotBeWrittenSaysWhy) {
  ProcessResult r = RunGlowrun(kOffscreen, "--demo render --screenshot '" + dir + "/no-such-folder/x.png' --at-frame 2 --data-dir '" + dir + "'");
  if (r.status == 3) GTEST_SKIP() << "no GL context here: " << r.output;
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("No such file or directory"), std::string::npos) << r.output;
}

TEST_F(GlowrunRun, VersionAndHelpExitCleanly) {
  ProcessResult v = RunGlowrun(kNoDisplay, "--version");
  EXPECT_EQ(v.status, 0);
  // Searching backwards from position 0 can match only at the very start, so this is a "begins
  // with" test.
  EXPECT_EQ(v.output.rfind("glowrun ", 0), 0u) << v.output;
  ProcessResult h = RunGlowrun(kNoDisplay, "--help");
  EXPECT_EQ(h.status, 0);
  EXPECT_NE(h.output.find("exit status:"), std::string::npos) << h.output;
}

// A desktop session ends a game with SIGTERM (a terminal with SIGINT): the frame under way
// finishes, the save is closed (its journal folded back) and the exit status is 0.
TEST_F(GlowrunRun, SigtermAndSigintFinishTheFrameAndCloseTheSave) {
  struct Case {
    int signal;
    const char* args;
    const char* lastLine;  // a piece of the line printed after the loop
  };
  // The counts are far too large to be reached before the signal, so the loop ends because of it.
  // The two rows cover the plain headless loop and the bot's.
  for (const Case& c : {Case{SIGTERM, "--headless --frames 100000000", "\"platform\": \"headless\""},
                        Case{SIGINT, "--headless --bot --levels 100000", "\"summary\""}}) {
    // A folder per signal keeps the first run's save from being taken for the second's in the wait
    // below.
    const std::string data = dir + "/" + std::to_string(c.signal);
    std::filesystem::create_directories(data);
    // With exec the shell is replaced by the game under the same process id; otherwise the signal
    // would go to the shell. The arguments stay unquoted so that the shell splits them.
    const std::string command = "exec '" + GlowrunPath() + "' " + c.args + " --data-dir '" + data + "' >'" + data +
                                "/out.txt' 2>'" + data + "/err.txt'";
    std::vector<const char*> argv{"sh", "-c", command.c_str(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv.data()), environ), 0);
    // Playing once the save is open.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The wait gives up after 60 seconds without failing here; the checks after the exit then tell
    // what went wrong.
    while (!std::filesystem::exists(data + "/prefs.sqlite3") && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The file appears while the game is still starting, so a little more time lets the loop get
    // going.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(kill(pid, c.signal), 0);
    int raw = 0;
    // Blocks until the child has ended, so both output files are complete when they are read.
    ASSERT_EQ(waitpid(pid, &raw, 0), pid);
    const std::string out = ReadAll(data + "/out.txt"), err = ReadAll(data + "/err.txt");
    // False when the signal's default action ended the process. The exit status below has a
    // meaning only after a normal exit.
    ASSERT_TRUE(WIFEXITED(raw)) << strsignal(c.signal) << " killed it\n" << err;
    EXPECT_EQ(WEXITSTATUS(raw), 0) << err;
    EXPECT_NE(out.find(c.lastLine), std::string::npos) << out;
    EXPECT_NE(err.find("closing the save"), std::string::npos) << err;
    EXPECT_TRUE(std::filesystem::exists(data + "/prefs.sqlite3"));
    // SQLite removes the write-ahead file when the last connection closes in good order, so one
    // left behind means the database was still open at the end.
    EXPECT_FALSE(std::filesystem::exists(data + "/prefs.sqlite3-wal")) << "the save was not closed";
  }
}

}  // namespace
