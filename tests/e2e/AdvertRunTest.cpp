// The whole game with adverts that do not always come: a network that fills half its loads and
// fails a third of its shows, a device that drops off the network for a while now and then
// (sometimes while an advert is up), and the consent form asked for. The bot plays through it
// all with taps; every level must end won or lost and none get stuck.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameRun.h"
#include "eng/platform/Application.h"
#include "eng/platform/Paths.h"
#include "eng/platform/Settings.h"
#include "services/ads/AdNetwork.h"
#include "services/ads/AdOverlay.h"
#include "services/consent/Consent.h"

namespace {

// The settings a player's own file would overlay, loaded before the game starts.
struct FlakyAdverts {
  explicit FlakyAdverts(const std::string& dir) {
    const std::string user = dir + "/flaky-settings.json";
    std::ofstream(user) << R"({"ads": {"fillRate": 0.5, "showFailureRate": 0.3, "loadDelaySeconds": 0.5,
                               "rewardedSeconds": 2, "interstitialCloseSeconds": 0.5},
                               "consent": {"region": "EEA"},
                               "remoteConfig": {"minimumFetchIntervalSeconds": 0}})";
    eng::Settings::LoadFiles(eng::Paths::DataFile("settings.json"), user);
  }
  ~FlakyAdverts() {
    eng::Settings::Load();
    eng::Application::ClearForcedReachability();
  }
};

class AdvertRun : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(AdvertRun, EveryFlowGoesOnWhateverTheAdvertsDo) {
  const std::string dir = eng::Paths::MakeTempDir("glow-flaky");
  FlakyAdverts settings(dir);
  GameRun game(1, GetParam());
  bot::BotOptions options;
  options.levels = 24;
  bot::Bot player(options);
  int offlineSpells = 0, flipsUnderAnAdvert = 0;
  const void* lastAdvert = nullptr;
  long backOnline = -1;
  int adverts = 0;
  eng::RunLoop(game.world, game.platform,
               {.maxFrames = 24 * 60 * 240,
                .beforeFrame =
                    [&](eng::World& w, long f) {
                      // Off the network for 4 s out of every 25.
                      const long phase = f % 1500;
                      const services::AdOverlay* advert = services::AdNetwork::Current().showingFullScreen();
                      if (phase == 1200) {
                        eng::Application::ForceReachability(eng::NetworkReachability::NotReachable);
                        ++offlineSpells;
                        flipsUnderAnAdvert += advert != nullptr;
                      } else if (phase == 1440 || f == backOnline) {
                        eng::Application::ForceReachability(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
                      }
                      // Every other advert loses the network while it is up, for two seconds.
                      if (advert && advert != lastAdvert && (++adverts % 2) == 0) {
                        eng::Application::ForceReachability(eng::NetworkReachability::NotReachable);
                        ++flipsUnderAnAdvert;
                        backOnline = f + 120;
                      }
                      lastAdvert = advert;
                      player.BeforeFrame(w, f);
                    },
                .afterFrame = [&](eng::World& w, long f) { return player.AfterFrame(w, f); }});

  const auto& results = player.results();
  ASSERT_EQ(results.size(), 24u) << "the run ended early" << (results.empty() ? "" : "; last: " + bot::ToJson(results.back()));
  for (const bot::LevelResult& r : results) EXPECT_TRUE(r.result == "win" || r.result == "lose") << bot::ToJson(r);

  const services::AdNetwork::Counts& net = services::AdNetwork::Current().counts();
  const bot::AdCounts& bot = player.adCounts();
  std::printf("{\"seed\": %u, \"filled\": %d, \"no_fill\": %d, \"shown\": %d, \"show_failed\": %d, "
              "\"interstitials_closed\": %d, \"rewarded_watched\": %d, \"rewarded_closed_early\": %d, "
              "\"app_open\": %d, \"consent_yes\": %d, \"consent_no\": %d, "
              "\"offline_spells\": %d, \"flips_under_an_advert\": %d}\n",
              GetParam(), net.filled, net.noFill, net.shown, net.showFailed, bot.interstitials, bot.rewardedWatched,
              bot.rewardedClosedEarly, bot.appOpens,
              bot.consentAccepted, bot.consentDeclined, offlineSpells, flipsUnderAnAdvert);
  EXPECT_GE(bot.interstitials, 3);
  EXPECT_GE(bot.rewardedWatched + bot.rewardedClosedEarly, 1) << "the win panel's multiplied coins";
  EXPECT_GE(net.noFill, 3);
  EXPECT_GE(net.showFailed, 1);
  EXPECT_EQ(bot.consentAccepted + bot.consentDeclined, 1) << "the form is asked for once and its answer kept";
  EXPECT_GE(offlineSpells, 5);
  EXPECT_GE(flipsUnderAnAdvert, 2);
  EXPECT_EQ(services::AdNetwork::Current().showingFullScreen(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AdvertRun, ::testing::Values(1u, 2u, 3u));

}  // namespace
