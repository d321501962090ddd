// Whole-process runs of glowrun: the render demo's screenshot in an offscreen GL context and
// under an X server.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "demos/RenderDemo.h"
#include "eng/platform/Paths.h"
#include "eng/render/ImageIO.h"
#include "support/Glowrun.h"

namespace {

// Mesa leaks a few bytes while it starts and unloads the driver before the leak report, so
// those leaks cannot be told apart by library: leak checks stay with the in-process tests.
const char* kOffscreen = "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0";

struct Rgb {
  float r, g, b;
};

Rgb At(const eng::Image& img, int x, int y) {
  const std::uint8_t* p = img.At(x, y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

float Dist2(Rgb a, eng::Vec3 b) { return (a.r - b.x) * (a.r - b.x) + (a.g - b.y) * (a.g - b.y) + (a.b - b.z) * (a.b - b.z); }

class DemoScreenshotTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(std::filesystem::exists(GlowrunPath())) << "build glowrun first";
    dir_ = eng::Paths::MakeTempDir("glow-shot");
    std::string png = dir_ + "/demo.png";
    // Frame 120 at 1/60 s a frame: two seconds in, after the camera switch and its blend.
    run_ = RunGlowrun(kOffscreen, "--demo render --seed 7 --screenshot '" + png + "' --at-frame 120 --data-dir '" + dir_ + "'");
    if (run_.status == 0) image_ = eng::LoadPng(png);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }

  void SetUp() override {
    if (run_.status == 3) GTEST_SKIP() << "no GL context here: " << run_.output;
    ASSERT_EQ(run_.status, 0) << run_.output;
    ASSERT_TRUE(image_.has_value());
  }
  const eng::Image& Img() const { return *image_; }

  static inline std::string dir_;
  static inline ProcessResult run_;
  static inline std::optional<eng::Image> image_;
};

TEST_F(DemoScreenshotTest, IsAFullPortraitFrameThatIsNotBlank) {
  EXPECT_EQ(Img().width, 540);
  EXPECT_EQ(Img().height, 960);
  double sum = 0, sum2 = 0;
  int n = 0;
  for (int y = 0; y < Img().height; y += 4)
    for (int x = 0; x < Img().width; x += 4) {
      Rgb c = At(Img(), x, y);
      double l = 0.3 * c.r + 0.6 * c.g + 0.1 * c.b;
      sum += l;
      sum2 += l * l;
      ++n;
    }
  double mean = sum / n, spread = std::sqrt(sum2 / n - mean * mean);
  EXPECT_GT(spread, 0.05) << "a flat image";
  EXPECT_GT(mean, 0.3) << "too dark for a bright scene";
  EXPECT_EQ(Img().At(0, 0)[3], 255);  // opaque even where blending left alpha below 1
}

TEST_F(DemoScreenshotTest, SkyIsAtTheTop) {
  // The top rows show the sky gradient: light and blue, no geometry.
  for (int x = 10; x < Img().width; x += 50) {
    Rgb c = At(Img(), x, 8);
    EXPECT_GT(c.b, 0.75f) << x;
    EXPECT_GT(c.b, c.r + 0.08f) << x;
    EXPECT_GE(c.b, c.g) << x;
  }
}

TEST_F(DemoScreenshotTest, RoadTilesFillTheLowerMiddle) {
  // Classify each pixel of the lower middle by the nearest colour of the scene's palette.
  const eng::Vec3 others[] = {demos::kWaterColor, {0.80f, 0.88f, 0.98f}, {1, 1, 1}, {1.0f, 0.62f, 0.45f}};
  int road = 0, total = 0;
  bool seen[4] = {};
  for (int y = Img().height * 3 / 4; y < Img().height * 19 / 20; y += 3)
    for (int x = Img().width * 2 / 5; x < Img().width * 3 / 5; x += 3) {
      Rgb c = At(Img(), x, y);
      float best = 1e9f;
      int which = -1;
      for (int i = 0; i < 4; ++i)
        if (float d = Dist2(c, demos::kRoadColors[i]); d < best) best = d, which = i;
      for (const eng::Vec3& o : others)
        if (Dist2(c, o) < best) best = Dist2(c, o), which = -1;
      ++total;
      if (which >= 0) {
        ++road;
        seen[which] = true;
      }
    }
  EXPECT_GT(road, total * 6 / 10) << road << " of " << total;
  EXPECT_GE(seen[0] + seen[1] + seen[2] + seen[3], 2) << "the tiles alternate colours";
}

TEST_F(DemoScreenshotTest, SparksShowTheirColour) {
  int spark = 0;
  for (int y = 0; y < Img().height; y += 2)
    for (int x = 0; x < Img().width; x += 2) {
      Rgb c = At(Img(), x, y);
      if (c.r > 0.75f && c.b > 0.55f && c.g < 0.45f) ++spark;
    }
  EXPECT_GT(spark, 50);
}

TEST_F(DemoScreenshotTest, UiPanelIsDrawnOverTheSceneWithReadableText) {
  // The panel fills the upper part of the screen (its top 55% on the 1080×1920 reference);
  // its lilac-white shows between the widgets.
  const eng::Vec3 panel{0.97f, 0.95f, 1.0f};
  int panelPixels = 0, total = 0;
  for (int y = Img().height / 20; y < Img().height / 2; y += 3)
    for (int x = Img().width / 10; x < Img().width * 9 / 10; x += 3) {
      ++total;
      if (Dist2(At(Img(), x, y), panel) < 0.004f) ++panelPixels;
    }
  EXPECT_GT(panelPixels, total / 4) << panelPixels << " of " << total;
  // The title line "Coins 1200 …" is dark text on the panel.
  int dark = 0;
  for (int y = Img().height * 45 / 960; y < Img().height * 85 / 960; ++y)
    for (int x = Img().width * 60 / 540; x < Img().width * 220 / 540; ++x) {
      Rgb c = At(Img(), x, y);
      if (0.3f * c.r + 0.6f * c.g + 0.1f * c.b < 0.35f) ++dark;
    }
  EXPECT_GT(dark, 150) << "no glyph pixels where the title is";
}

TEST(XvfbScreenshotTest, UnderAnXServerTheSameFrameComesOut) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  std::string dir = eng::Paths::MakeTempDir("glow-xvfb");
  std::string png = dir + "/x.png";
  std::string exe = GlowrunPath();
  std::string cmd = "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 540x960x24' '" + exe +
                    "' --demo render --seed 7 --screenshot '" + png + "' --at-frame 30 --data-dir '" + dir +
                    "' >/dev/null 2>&1";
  int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << cmd;
  if (WEXITSTATUS(raw) == 3) GTEST_SKIP() << "no GL context under Xvfb";
  ASSERT_EQ(WEXITSTATUS(raw), 0) << cmd;
  auto img = eng::LoadPng(png);
  ASSERT_TRUE(img.has_value());
  EXPECT_EQ(img->width, 540);
  EXPECT_EQ(img->height, 960);
  Rgb top = At(*img, 270, 4);
  EXPECT_GT(top.b, top.r) << "sky at the top";
  std::filesystem::remove_all(dir);
}

}  // namespace
