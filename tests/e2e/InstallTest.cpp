// An install: `cmake --install` puts the program, its data, its fonts, a desktop entry and an
// icon under a prefix, and the installed program plays from any folder with what it installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "eng/render/ImageIO.h"
#include "support/Glowrun.h"

namespace {

// Installs the build into a temporary prefix, checks the files that arrive there, then starts the
// installed program from a second, empty folder. Shell runs each command and returns its exit
// status and output, while Text reads back the desktop entry and the log. The steps build on each
// other: the install must succeed first, and the log exists only after the bot run.
ProcessResult Shell(const std::string& command) {
  ProcessResult r;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  while (fgets(buf, sizeof buf, pipe)) r.output += buf;
  const int raw = pclose(pipe);
  // A command killed by a signal has no exit code; it becomes -1, which no check for 0 can mistake
  // for success.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// A file that cannot be opened yields an empty string, so the searches for expected text fail.
std::string Text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

TEST(Install, TheInstalledGameRunsFromAnyFolderWithWhatItInstalled) {
  TempDir prefix{"glow-prefix"}, elsewhere{"glow-cwd"};
  const std::string& p = prefix.path;
  const ProcessResult install = Shell("'" GLOW_CMAKE_COMMAND "' --install '" GLOW_BINARY_DIR "' --prefix '" + p + "'");
  ASSERT_EQ(install.status, 0) << install.output;

  for (const char* file : {"bin/glowrun", "share/glowrun/data/levels.json", "share/glowrun/data/settings.json",
                           "share/glowrun/fonts/DejaVuSans.ttf", "share/glowrun/fonts/DejaVuSans-Bold.ttf",
                           "share/applications/glowrun.desktop", "share/icons/hicolor/256x256/apps/glowrun.png"})
    EXPECT_TRUE(std::filesystem::is_regular_file(p + "/" + file)) << file;
  const std::string desktop = Text(p + "/share/applications/glowrun.desktop");
  // The newlines on both sides demand a whole line: "Exec=glowrun --bot" would not match.
  for (const char* line : {"[Desktop Entry]", "\nType=Application\n", "\nExec=glowrun\n", "\nIcon=glowrun\n", "\nName=Glow Run\n"})
    EXPECT_NE(desktop.find(line), std::string::npos) << line;
  const auto icon = eng::LoadPng(p + "/share/icons/hicolor/256x256/apps/glowrun.png");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width, 256);
  EXPECT_EQ(icon->height, 256);
  // Index 3 is alpha: the corner pixel must be fully transparent, the centre one opaque.
  EXPECT_EQ(icon->At(0, 0)[3], 0) << "rounded corners";
  EXPECT_EQ(icon->At(128, 128)[3], 255);

  // From a folder with nothing of the game in it, the installed program finds its own files.
  const std::string run = "cd '" + elsewhere.path + "' && '" + p + "/bin/glowrun' ";
  const ProcessResult version = Shell(run + "--version");
  EXPECT_EQ(version.status, 0);
  // Searching backwards from position 0 can match only at the start, making this a prefix test.
  EXPECT_EQ(version.output.rfind("glowrun 0.", 0), 0u) << version.output;
  const ProcessResult help = Shell(run + "--help");
  EXPECT_NE(help.output.find("--replay FILE"), std::string::npos) << help.output;

  // The relative save folder resolves against the folder entered by cd, so the log lands under
  // elsewhere.
  const ProcessResult play = Shell(run + "--headless --bot --levels 1 --fast-start --data-dir save");
  ASSERT_EQ(play.status, 0) << play.output;
  EXPECT_NE(play.output.find("\"result\": \""), std::string::npos) << play.output;
  const std::string log = Text(elsewhere.path + "/save/glowrun.log");
  EXPECT_NE(log.find("data from " + p + "/share/glowrun/data"), std::string::npos) << log.substr(0, 400);
  EXPECT_NE(log.find("fonts from " + p + "/share/glowrun/fonts"), std::string::npos) << log.substr(0, 400);
  EXPECT_EQ(log.find("Font: cannot open"), std::string::npos);
}

}  // namespace
