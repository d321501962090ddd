// Glow Run: flags, the platform backend, content registration, the loop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/World.h"
#include "eng/platform/Platform.h"

int main(int argc, char** argv) {
  long frames = 600;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) frames = std::atol(argv[++i]);
  }
  eng::World world;
  eng::HeadlessPlatform platform;
  eng::Log::Info("Glow Run: no window yet, running the headless loop for ", frames, " frames");
  long ran = eng::RunLoop(world, platform, {.maxFrames = frames});
  std::printf("{\"frames\": %ld, \"time\": %.2f}\n", ran, eng::Time::time());
  return 0;
}
