// The ad facade: the interstitial timer's pacing, what each request does online and offline,
// the counted interstitials and their attribution events, rewarded adverts watched or closed
// early, shows that fail, and the resume advert's conditions.
#include <algorithm>
#include <cmath>

#include "eng/input/Input.h"
#include "eng/storage/Preferences.h"
#include "game/ads/AdsFixture.h"

namespace {

// Both times in a case count from the first start, so a case with a restart has to include the
// stretch before it and the 3 s stop in the times it expects.
struct TimerCase {
  const char* name;
  int interval;
  double restartAfter;  // seconds after the start at which the timer is restarted (-1: never)
  std::vector<double> asksAt;  // seconds after the (first) start, while no interstitial is ready
};

class TimerTest : public AdsTest, public ::testing::WithParamInterface<TimerCase> {};

// Runs the timer on simulated frames and compares the moments RecordingAds noted with the expected
// ones. The SDKs are never started here, so no request can put up an advert and the countdown is
// free to ask again.
TEST_P(TimerTest, AsksOnItsNthTick) {
  const TimerCase& c = GetParam();
  ads->ads_interval = c.interval;
  const double start = eng::Time::timeAsDouble();
  ads->StartCountDownShowInter();
  if (c.restartAfter >= 0) {
    Seconds(c.restartAfter);
    ads->CancelCountDownShowInter();
    Seconds(3);  // stopped: no ticks meanwhile
    ads->StartCountDownShowInter();
  }
  // Runs to half a second past the last expected request. For RestartKeepsCount, 12.5 s are
  // already spent (9.5 + 3), which leaves 26.5 + 0.5 - 12.5 = 14.5 s.
  Seconds(c.asksAt.back() + 0.5 - (c.restartAfter >= 0 ? c.restartAfter + 3 : 0));
  // Has to be an ASSERT: the loop below indexes asks by the expected count and would read past the
  // end if a request were missing.
  ASSERT_GE(ads->asks.size(), c.asksAt.size());
  for (size_t i = 0; i < c.asksAt.size(); ++i) {
    // Frames are 0.02 s long, so a tick lands on a frame boundary; the tolerance allows about two
    // frames.
    EXPECT_NEAR(ads->asks[i].at - start, c.asksAt[i], 0.05) << "request " << i;
    EXPECT_EQ(ads->asks[i].type, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pacing, TimerTest,
    ::testing::Values(
        // 25 ticks: the first at once, the 25th 24 s later; with nothing loaded the next 24 s on.
        TimerCase{"Every25", 25, -1, {24, 48}},
        // Restarted when the count stands at 10 (ticks at 0..9 s): it keeps them, and asks on
        // the 15th tick after the restart, 14 s later (9.5 + 3 + 14).
        TimerCase{"RestartKeepsCount", 25, 9.5, {26.5}},
        TimerCase{"ZeroAsksOnFirstTick", 0, -1, {0.02}},
        TimerCase{"OneAsksOnFirstTick", 1, -1, {0.02}}),
    [](const auto& info) { return std::string(info.param.name); });

// The count must survive the stop and gain nothing from it. Ticks at 0, 1 and 2 s make three; the
// 10 s at time scale 0 add none; the next 2 s bring the fourth and the fifth, and the fifth asks.
TEST_F(AdsTest, TimerHaltsWhileTheGameClockIsStopped) {
  ads->ads_interval = 5;
  ads->StartCountDownShowInter();
  Seconds(2.1);
  eng::Time::SetTimeScale(0);
  Seconds(10);
  EXPECT_TRUE(ads->asks.empty());
  eng::Time::SetTimeScale(1);
  Seconds(2);
  EXPECT_EQ(ads->asks.size(), 1u);
}

// With an interval of 3 the ticks at 0, 1 and 2 s reach the count, so the advert is up by 2.2 s.
// The countdown stays off while it shows, and only the close starts it again.
TEST_F(AdsTest, TimedInterstitialRestartsTheTimerWhenItCloses) {
  StartSdks();
  ads->ads_interval = 3;
  ads->StartCountDownShowInter();
  Seconds(2.2);
  ASSERT_NE(Showing(), nullptr);
  EXPECT_FALSE(ads->countDownRunning());
  Seconds(1);
  CloseShowing();
  Seconds(0.2);  // the close reaches the facade 0.1 s later
  EXPECT_TRUE(ads->countDownRunning());
}

// Interstitials 5, 10 and 15 send a numbered event just before the plain one, so 20 adverts give
// 23 names. Each numbered event shifts the later ones by one place: the fifth advert fills places
// 4 and 5, the tenth 10 and 11, the fifteenth 16 and 17.
TEST_F(AdsTest, InterstitialsFiveTenAndFifteenSendTheirOwnEvent) {
  StartSdks();
  for (int n = 1; n <= 20; ++n) {
    bool closed = false;
    ads->ShowInterstitial([&] { closed = true; }, "Inter_nextLevel");
    ASSERT_NE(Showing(), nullptr) << "interstitial " << n;
    EXPECT_FALSE(closed);
    Seconds(0.6);
    CloseShowing();
    EXPECT_FALSE(closed) << "the close reaches the caller 0.1 s after the SDK's";
    Seconds(0.12);
    EXPECT_TRUE(closed);
    // Showing uses up the loaded interstitial and the close does not fetch another, so the test
    // loads the next one itself. The 0.6 s wait outlasts the fixture's 0.5 s load delay; without
    // it the next round would find nothing to show.
    sdk().LoadInterstitial();
    Seconds(0.6);
  }
  EXPECT_EQ(eng::Preferences::GetInt("countInter"), 20);
  std::vector<std::string> displayed;
  for (const std::string& name : AttributionNames())
    if (name.rfind("af_inters_displayed", 0) == 0) displayed.push_back(name);
  ASSERT_EQ(displayed.size(), 23u);
  EXPECT_EQ(displayed[4], "af_inters_displayed_5_times");
  EXPECT_EQ(displayed[5], "af_inters_displayed");
  EXPECT_EQ(displayed[10], "af_inters_displayed_10_times");
  EXPECT_EQ(displayed[16], "af_inters_displayed_15_times");
  for (size_t i = 17; i < displayed.size(); ++i) EXPECT_EQ(displayed[i], "af_inters_displayed");
}

struct RequestCase {
  const char* name;
  bool online, sdkStarted, adsOn;
  bool closeRunsAtOnce;  // the interstitial's close action ran before the call returned
  bool rewardedShown;
};

class RequestTest : public AdsTest, public ::testing::WithParamInterface<RequestCase> {};

// The two kinds of advert differ when nothing can be shown: an interstitial request runs its close
// action before returning, so the game carries on, while a rewarded request runs neither of its
// actions.
TEST_P(RequestTest, ShowsOrCompletesAtOnce) {
  const RequestCase& c = GetParam();
  if (c.sdkStarted) StartSdks();
  ads->hien_qc = c.adsOn;
  // Goes offline only after the SDKs have started and loaded, since they refuse to start offline.
  // The Offline case therefore has adverts ready and still must not show them.
  if (!c.online) Offline();
  store.attribution->Clear();

  bool closed = false;
  ads->ShowInterstitial([&] { closed = true; }, "Inter_retry");
  EXPECT_EQ(closed, c.closeRunsAtOnce);
  // The stored count moves only for an interstitial that was really shown, not for one that
  // completed at once.
  EXPECT_EQ(eng::Preferences::GetInt("countInter"), c.closeRunsAtOnce ? 0 : 1);
  // The interstitial has to be gone before the rewarded request, because Showing() reports
  // whichever full-screen advert is up and the checks below read it.
  if (Showing()) {
    Seconds(0.6);
    CloseShowing();
    Seconds(0.2);
    EXPECT_TRUE(closed);
  }

  int rewards = 0, closes = 0;
  ads->ShowVideoReward([&] { ++rewards; }, [&] { ++closes; }, "XCoin");
  EXPECT_EQ(ads->isShowReward, c.rewardedShown);
  EXPECT_EQ(Showing() != nullptr, c.rewardedShown);
  if (!c.rewardedShown) {
    Seconds(1);
    EXPECT_EQ(rewards + closes, 0) << "with no advert neither action runs";
  }
  const auto names = AttributionNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "af_rewarded_ad_displayed"), c.rewardedShown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestTest,
                         ::testing::Values(RequestCase{"Ready", true, true, true, false, true},
                                           RequestCase{"Offline", false, true, true, true, false},
                                           RequestCase{"AdvertsOff", true, true, false, true, false},
                                           RequestCase{"NothingLoaded", true, false, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RewardCase {
  const char* name;
  bool watch;  // to the end of the countdown
  int rewards;
};

class RewardTest : public AdsTest, public ::testing::WithParamInterface<RewardCase> {};

// The close action copies earned into granted, so granted is true only if the reward action ran
// before the close action. Swapping the two callbacks would fail the watched case.
TEST_P(RewardTest, PaysOnlyWhenWatchedToTheEnd) {
  StartSdks();
  bool earned = false, granted = false;
  int rewards = 0;
  ads->ShowVideoReward([&] { earned = true, ++rewards; }, [&] { granted = earned; }, "RewardCoin");
  services::AdOverlay* video = Showing();
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(eng::Time::timeScale(), 0) << "a full-screen advert stops the game clock";
  // The fixture's rewarded adverts last 2 s, so 2.1 s passes the end and 0.5 s does not. The
  // advert's countdown has to run on while the game clock is stopped.
  if (GetParam().watch) Seconds(2.1);
  else Seconds(0.5);
  video->Close();
  // No frame runs between Close() and these checks, so both actions and the restored time scale
  // must happen inside the close itself.
  EXPECT_EQ(rewards, GetParam().rewards);
  EXPECT_EQ(granted, GetParam().rewards > 0);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  // The flag outlives the advert on purpose of the resume check: while it is set, coming back to
  // the game shows no resume advert.
  EXPECT_TRUE(ads->isShowReward);
  Seconds(1.05);
  EXPECT_FALSE(ads->isShowReward) << "cleared 1 s of real time after the close";
}

INSTANTIATE_TEST_SUITE_P(Rewarded, RewardTest,
                         ::testing::Values(RewardCase{"WatchedToTheEnd", true, 1}, RewardCase{"ClosedEarly", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// An advert that was ready but failed to show is treated as closed: the close action runs for both
// kinds and no reward is paid. This differs from a rewarded request with nothing loaded, where
// neither action runs.
TEST_F(AdsTest, AFailedShowStillRunsTheWaitingAction) {
  StartSdks();
  network().ScriptShow(services::AdFormat::Interstitial, services::ShowOutcome::Fail);
  network().ScriptShow(services::AdFormat::Rewarded, services::ShowOutcome::Fail);
  bool closed = false;
  ads->ShowInterstitial([&] { closed = true; }, "Inter_af_complete_level");
  EXPECT_EQ(Showing(), nullptr);
  Seconds(0.2);
  EXPECT_TRUE(closed) << "the win panel, the base reset or the timer must not wait forever";

  int rewards = 0, closes = 0;
  ads->ShowVideoReward([&] { ++rewards; }, [&] { ++closes; }, "Unlock_Image");
  Seconds(0.1);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(closes, 1);
}

// Each case that shows nothing differs from AllClear in exactly one field, so every condition is
// proved to block the advert by itself.
struct ResumeCase {
  const char* name;
  bool isShowReward, resume_ads, canShowResumeAppAds, bannerClicked;
  bool shown;
};

class ResumeTest : public AdsTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeTest, ShowsAnUncountedInterstitialOnReturn) {
  const ResumeCase& c = GetParam();
  StartSdks();
  ads->isShowReward = c.isShowReward;
  ads->resume_ads = c.resume_ads;
  ads->canShowResumeAppAds = c.canShowResumeAppAds;
  ads->bannerClicked = c.bannerClicked;
  store.attribution->Clear();
  world.SendApplicationPause(true);
  Seconds(0.2);
  EXPECT_EQ(Showing(), nullptr) << "going to the background shows nothing";
  world.SendApplicationPause(false);
  // Two frames are 0.04 s, still inside the 0.1 s wait; the 0.2 s that follow take it past.
  Frames(2);
  EXPECT_EQ(Showing(), nullptr) << "the check waits 0.1 s";
  Seconds(0.2);
  EXPECT_EQ(Showing() != nullptr, c.shown);
  // The return clears both flags even when they blocked the advert, so each of them holds back one
  // return and not the next.
  EXPECT_FALSE(ads->isShowReward);
  EXPECT_FALSE(ads->bannerClicked);
  if (c.shown) {
    Seconds(0.6);
    CloseShowing();
    Seconds(0.2);
    EXPECT_EQ(eng::Time::timeScale(), 1);
  }
  // A resume advert must leave the count and its attribution events alone, or it would bring the
  // fifth, tenth and fifteenth events forward.
  EXPECT_EQ(eng::Preferences::GetInt("countInter"), 0);
  for (const std::string& name : AttributionNames()) EXPECT_EQ(name.find("af_inters_displayed"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Resume, ResumeTest,
                         ::testing::Values(ResumeCase{"AllClear", false, true, true, false, true},
                                           ResumeCase{"RightAfterARewardedAdvert", true, true, true, false, false},
                                           ResumeCase{"SwitchedOff", false, false, true, false, false},
                                           ResumeCase{"StillLoading", false, true, false, false, false},
                                           ResumeCase{"BackFromABannerClick", false, true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The finger is never lifted: the count drops to 0 under the advert and returns to 1 after the
// close without a new PointerDown, so the touch is hidden and not lost.
TEST_F(AdsTest, FullScreenAdvertsHoldTheGamesPointer) {
  StartSdks();
  world.input().PointerDown(0, {270, 300});
  Frames(1);
  EXPECT_EQ(eng::Input::touchCount(), 1);
  ads->ShowInterstitial(nullptr, "Inter_afk");
  Frames(1);
  EXPECT_EQ(eng::Input::touchCount(), 0) << "the game sees no finger under an advert";
  Seconds(0.6);
  CloseShowing();
  Frames(1);
  EXPECT_EQ(eng::Input::touchCount(), 1);
}

}  // namespace
