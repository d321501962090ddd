#pragma once
// The whole game in-process: a fresh save, the game scene as the app loads it, the headless
// frame loop at 60 frames a second, and the bot playing it.
#include <map>
#include <string>
#include <vector>

#include "bot/Bot.h"
#include "content/Content.h"
#include "content/scenes/SplashScene.h"
#include "eng/core/Random.h"
#include "eng/core/Scene.h"
#include "eng/core/World.h"
#include "eng/platform/Platform.h"
#include "eng/storage/Preferences.h"
#include "support/FreshStore.h"
#include "progress/Helper.h"

struct GameRun {
  FreshStore store;
  eng::World world;
  eng::HeadlessPlatform platform{1.0 / 60};

  /// The game at `level` (as the player counts) from its start-up screen, as the app opens it,
  /// the random generator seeded. The bot waits the loading bar out.
  GameRun(int level, std::uint32_t seed) {
    eng::Random::InitState(seed);
    eng::Preferences::SetInt(Helper::LEVEL, level - 1);
    content::RegisterAll();
    eng::SceneManager::LoadScene(content::kSplashScene);
  }

  /// Plays until the bot is done (or `maxFrames`); the bot's results.
  std::vector<bot::LevelResult> Play(const bot::BotOptions& options, long maxFrames) {
    bot::Bot player(options);
    eng::RunLoop(world, platform,
                 {.maxFrames = maxFrames,
                  .beforeFrame = [&](eng::World& w, long f) { player.BeforeFrame(w, f); },
                  .afterFrame = [&](eng::World& w, long f) { return player.AfterFrame(w, f); }});
    summary = player.Summarise(0);
    taps = player.taps();
    return player.results();
  }

  bot::Summary summary;
  std::map<std::string, int> taps;  // the panel controls the bot tapped
};
