// Multisampling by default where the GPU draws, none on a renderer that draws on the CPU (where
// it halves the frame rate), and `--msaa N` still forcing it either way.
#include <gtest/gtest.h>

#include <string>

#include "eng/platform/SdlPlatform.h"
#include "support/Glowrun.h"

namespace {

// Matching must ignore case (LLVMPIPE) and cannot rest on "LLVM" alone, since the Radeon row
// carries that word in its driver details and is still a GPU. An empty name counts as a GPU.
TEST(SoftwareRendererTest, TellsCpuRenderersFromGpuOnes) {
  struct Case {
    const char* renderer;
    bool software;
  };
  for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                        Case{"Mesa X11 Software Rasterizer", true}, Case{"Google SwiftShader", true},
                        Case{"Microsoft Basic Render Driver", true}, Case{"LLVMPIPE", true},
                        Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                        Case{"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
                        Case{"NVIDIA GeForce GTX 1080/PCIe/SSE2", false}, Case{"", false}})
    EXPECT_EQ(eng::IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

TEST(MultisampleRunTest, OffByDefaultOnASoftwareRendererAndForcedByTheFlag) {
  TempDir dir("glow-msaa");
  // Dropping both display variables keeps the run off any desktop session, and the info level is
  // there for the "Window: " line the test reads.
  const std::string env = "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 GLOW_LOG_LEVEL=info";
  // Returns the run together with its log text from "Window: " to the end of that line, or an
  // empty string if it was never printed.
  auto windowLine = [&](const std::string& flags) {
    ProcessResult r = RunGlowrun(env, "--demo render --frames 2 --data-dir '" + dir.path + "' " + flags);
    const size_t at = r.output.find("Window: ");
    return std::make_pair(r, at == std::string::npos ? std::string() : r.output.substr(at, r.output.find('\n', at) - at));
  };
  auto [plain, line] = windowLine("");
  // The default depends on the renderer, so the expectations below hold only on llvmpipe; status 3
  // is skipped as a machine without a usable context.
  if (plain.status == 3 || line.find("llvmpipe") == std::string::npos)
    GTEST_SKIP() << "needs an offscreen llvmpipe context: " << plain.output;
  EXPECT_EQ(plain.status, 0) << plain.output;
  EXPECT_NE(line.find("no multisampling"), std::string::npos) << line;
  // Same renderer, only the flag differs, so a changed line shows that the flag overrides the
  // default.
  auto [forced, forcedLine] = windowLine("--msaa 4");
  EXPECT_EQ(forced.status, 0) << forced.output;
  EXPECT_NE(forcedLine.find("4x multisampling"), std::string::npos) << forcedLine;
}

}  // namespace
