// The UI root: the coin counter's short form, the coin-collect animation, the no-advert notices,
// the connection check and the panel base.
#include <gtest/gtest.h>

#include <cmath>

#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/ui/CanvasGroup.h"
#include "game/ui/UiFixture.h"
#include "ui/DisplayCoin.h"
#include "ui/UIController.h"

namespace {

TEST(DisplayCoin, ShortFormRoundsTheFloatQuotientHalfToEven) {
  struct Case {
    int coin;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},         {999, "999"},         {1000, "1K"},        {1499, "1K"},
      {1500, "2K"},     {2500, "2K"},         {3500, "4K"},        {999999, "1000K"},
      {1000000, "1M"},  {2500000, "2M"},      {12345678, "12M"},   {999999999, "1B"},
      {2147483647, "2B"}, {-5, "-5"},         {-1500, "-1500"},    {-2000000000, "-2000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayCoin::ShortForm(c.coin), c.text) << c.coin;
}

TEST_F(UiTest, TheCounterShowsTheStoredBalanceWithTheCoinSprite) {
  eng::GameObject* go = eng::GameObject::Create("Counter");
  // The object is switched off before the component is added, so CoinText is already set when
  // activation first runs the counter. No frame passes before the label is checked, so activation
  // itself has to write it: 12500 is 12.5 thousand and rounds to the even 12.
  go->SetActive(false);
  auto* counter = go->AddComponent<DisplayCoin>();
  counter->CoinText = NewText(root, "Label");
  eng::Preferences::SetInt(Helper::COIN, 12500);
  go->SetActive(true);
  EXPECT_EQ(DisplayCoin::ins.Get(), counter);
  EXPECT_EQ(counter->CoinText->text(), "12K <sprite name=\"Money\">");
  eng::Preferences::SetInt(Helper::COIN, 3400000);
  Frames(2);  // every physics step rewrites it
  EXPECT_EQ(counter->CoinText->text(), "3M <sprite name=\"Money\">");
}

class CoinCollectTest : public UiTest {
 protected:
  eng::GameObject* popup = Hidden("Popup");
  // Opens the popup first and hands it to CollectEvent, which has to close it at the payout; the
  // tests read the popup's active state to see that happen.
  void Start(int coins, eng::Vec3 from = {0, -300, 0}) {
    popup->SetActive(true);
    ui->CollectEvent(coins, from, popup);
  }
  bool InBase() const { return Active(cameras->ChanGaiCamera.Get()); }
};

TEST_F(CoinCollectTest, TheBurstSendsImageZeroStraightUpAndTheOthersClockwiseBySteps) {
  // With six images the last one, number 5, lies at most at 5 × 44 = 220 degrees, so no angle
  // wraps past a full turn and each can be compared with its own range.
  AddCoins(6);
  const eng::Vec3 from{50, -300, 0};
  Start(10, from);
  Frames(1);
  for (auto& coin : ui->coinUI) EXPECT_TRUE(coin->activeSelf());
  Seconds(0.18f);  // the burst (0.2 s) is nearly over and no coin has left yet
  for (std::size_t i = 0; i < ui->coinUI.size(); ++i) {
    // The offset is taken in the coin layer's local space, where the burst is centred on the start
    // point. The fixture fixes the radius at 100, so a length above 50 means the coin is more than
    // halfway out.
    const eng::Vec3 d = ui->coinUI[i]->transform().localPosition() - from;
    ASSERT_GT(glm::length(d), 50.0f) << i;
    // Passing x before y puts zero at straight up and makes angles grow clockwise: an offset of
    // (100, 0) gives 90. Coins on the left come out negative, so -140 becomes 220.
    float angle = std::atan2(d.x, d.y) * 180.0f / eng::kPi;  // clockwise from straight up
    if (angle < 0) angle += 360.0f;
    // Image zero is checked by its offset, because a tiny negative x would turn its angle into
    // almost 360 degrees.
    if (i == 0) {
      EXPECT_NEAR(d.x, 0.0f, 1e-3f);
      EXPECT_GT(d.y, 0.0f);
      continue;
    }
    // Six images stay under a full turn: image i lies between 20 × i and 44 × i degrees.
    const bool inside = angle >= 20.0f * float(i) - 0.5f && angle <= 44.0f * float(i) + 0.5f;
    EXPECT_TRUE(inside) << "image " << i << " at " << angle << " degrees";
  }
}

TEST_F(CoinCollectTest, CoinsArePaidWhenTheLastImageHasLeftAndHalfASecondMoreAndTheGameEntersTheBase) {
  struct Case {
    int images;
    float wait;
  };
  for (Case c : {Case{0, 0.1f}, Case{5, 0.1f}, Case{10, 0.05f}}) {
    SCOPED_TRACE(c.images);
    // The three rounds share one scene, so the images of the previous round are removed before the
    // next set is added.
    for (auto& coin : ui->coinUI) eng::Destroy(coin.Get());
    ui->coinUI.clear();
    AddCoins(c.images);
    ui->WaitToCollect = c.wait;
    // The previous round ended in the base, so the game is taken out of it and put back to Win.
    // The balance and reload count are read after this, so that only what the payout changes is
    // compared.
    gm->ExitBase();
    gm->CurrentGameState = GameState::Win;
    const int before = hp->GetCoin(), reloads = runner->reloads;
    // The burst takes 0.2 s, each image adds one wait, and half a second follows: no images pay at
    // 0.7 s, five at 0.1 s and ten at 0.05 s both pay at 1.2 s. The checks fall 0.04 s before and
    // 0.06 s after that moment.
    const float payAt = 0.2f + float(c.images) * c.wait + 0.5f;
    Start(300);
    Seconds(payAt - 0.04f);
    EXPECT_EQ(hp->GetCoin(), before);
    EXPECT_FALSE(InBase());
    EXPECT_TRUE(popup->activeSelf());
    Seconds(0.1f);
    EXPECT_EQ(hp->GetCoin(), before + 300);
    EXPECT_TRUE(InBase());
    EXPECT_FALSE(Active(cameras->RunnerCamera.Get()));
    EXPECT_EQ(runner->reloads, reloads + 1);  // the next level is built behind the base
    EXPECT_FALSE(popup->activeSelf());
  }
}

TEST_F(CoinCollectTest, TheCoinsEndAtTheCounterShrunkAway) {
  AddCoins(3);
  Start(30);
  Seconds(2);
  for (auto& coin : ui->coinUI) {
    EXPECT_TRUE(coin->activeSelf());
    // World positions are compared because the coins and the counter have different parents. The
    // images stay active at the end, so it is the zero scale that makes them disappear.
    EXPECT_NEAR(eng::Distance(coin->transform().position(), ui->CoinPos->position()), 0.0f, 0.5f);
    EXPECT_NEAR(coin->transform().localScale().x, 0.0f, 1e-4f);
  }
}

TEST_F(CoinCollectTest, TheBaseOfferShowsOnlyWhileSomeSpotIsLocked) {
  for (bool full : {false, true}) {
    base->_isUnlockfull = full;
    // A new hidden holder for each round keeps the first round's result from leaking into the
    // second. No images are added, so the payout falls at 0.7 s and one second is enough to pass
    // it.
    base->AdsHolder = Hidden("AdsHolder");
    Start(1);
    Seconds(1);
    EXPECT_EQ(base->AdsHolder->activeSelf(), !full);
  }
}

class NoticeTest : public UiTest {};

TEST_F(NoticeTest, EveryIdleNoticeSlidesInOnRealTimeAndHidesAtItsRestPlace) {
  for (const char* name : {"NoticeA", "NoticeB"}) {
    eng::ui::RectTransform* rt = Rect(root, name, {0, UIManager::kNoticeRestY});
    // An inactive notice counts as idle, and only idle ones may start to slide.
    rt->gameObject().SetActive(false);
    ui->NoAdsAvailableTexts.emplace_back(&rt->gameObject());
  }
  eng::Time::SetTimeScale(0);  // the notice still runs while the game clock is stopped
  ui->ShowNoAdsAvailable();
  Seconds(0.2f);
  // The height is kept before the second call, and no frame runs between them, so a restart that
  // moved the notice back to its rest place would show at once.
  const float halfway = eng::ui::RequireRect(*ui->NoAdsAvailableTexts[0]).anchoredPosition().y;
  EXPECT_GT(halfway, UIManager::kNoticeRestY + 60);
  EXPECT_LT(halfway, -60.0f);
  ui->ShowNoAdsAvailable();  // while they slide: nothing changes
  EXPECT_FLOAT_EQ(eng::ui::RequireRect(*ui->NoAdsAvailableTexts[0]).anchoredPosition().y, halfway);
  for (auto& n : ui->NoAdsAvailableTexts) EXPECT_TRUE(n->activeSelf());
  Seconds(0.3f);
  for (auto& n : ui->NoAdsAvailableTexts) {
    EXPECT_FALSE(n->activeSelf());
    EXPECT_EQ(eng::ui::RequireRect(*n).anchoredPosition(), eng::Vec2(0, UIManager::kNoticeRestY));
  }
  eng::Time::SetTimeScale(1);
}

class ConnectionTest : public UiTest {
 protected:
  // UIManager receives only the panel, so it must reach the message and the waiting sign through
  // the panel's children; keep their names and order when changing this.
  ConnectionTest() {
    ui->NoInternetPanel = Hidden("NoInternet");
    message = eng::GameObject::Create("Message", &ui->NoInternetPanel->transform());
    waiting = eng::GameObject::Create("Waiting", &ui->NoInternetPanel->transform());
  }
  eng::GameObject* message = nullptr;
  eng::GameObject* waiting = nullptr;
};

TEST_F(ConnectionTest, OfflineThePanelBlocksTheRunnerAndTheRetryWaitsTwoRealSecondsBeforeCheckingAgain) {
  // The fixture has already run a frame, so both records are emptied to leave only the calls made
  // by the connection check.
  mediation->calls.clear();
  banners->calls.clear();
  eng::Application::ForceReachability(eng::NetworkReachability::NotReachable);
  ui->CheckInternetConnection();
  EXPECT_TRUE(ui->NoInternetPanel->activeSelf());
  EXPECT_TRUE(gm->_isShowPopup);
  EXPECT_TRUE(message->activeSelf());
  EXPECT_FALSE(waiting->activeSelf());
  EXPECT_TRUE(mediation->calls.empty());  // no advert service starts offline

  eng::Time::SetTimeScale(0);
  ui->OnClickCheckInternetConnection();
  EXPECT_FALSE(message->activeSelf());
  EXPECT_TRUE(waiting->activeSelf());
  // The connection is back right after the click, yet the panel must stay until the wait ends. The
  // checks at 1.9 s and 2.1 s bracket the two seconds, and the stopped game clock proves that they
  // are real time.
  eng::Application::ForceReachability(eng::NetworkReachability::ReachableViaCarrierDataNetwork);
  Seconds(1.9f);
  EXPECT_TRUE(waiting->activeSelf());
  EXPECT_TRUE(ui->NoInternetPanel->activeSelf());
  Seconds(0.2f);
  eng::Time::SetTimeScale(1);
  EXPECT_FALSE(ui->NoInternetPanel->activeSelf());
  EXPECT_FALSE(gm->_isShowPopup);
  EXPECT_TRUE(message->activeSelf());
  EXPECT_FALSE(waiting->activeSelf());
  // Comparing the whole list checks the order as well, and that neither service was started twice.
  EXPECT_EQ(mediation->calls, (std::vector<std::string>{"SetAdsTrackingAndInitIronsource", "ShowBanner"}));
  EXPECT_EQ(banners->Count("InitBanner"), 1);
}

class PanelBaseTest : public UiTest {
 protected:
  UIController* NewPanel(const char* name) {
    eng::ui::RectTransform* rt = Stretch(name);
    // The panel is built inactive so that its canvas group is in place before the first opening,
    // and so that building it does not count as an opening.
    rt->gameObject().SetActive(false);
    auto* panel = rt->gameObject().AddComponent<UIController>();
    panel->canvas = rt->gameObject().AddComponent<eng::ui::CanvasGroup>();
    return panel;
  }
};

TEST_F(PanelBaseTest, ClosingFadesOutThenHidesAndReopeningDuringTheFadeKeepsThePanelUp) {
  UIController* panel = NewPanel("Panel");
  panel->_Active(true);
  EXPECT_TRUE(Active(panel));
  panel->_Active(false);
  // 0.16 s falls inside the fade and 0.36 s after its end, so changing the fade's length means
  // moving these two checks.
  Seconds(0.16f);
  EXPECT_TRUE(Active(panel));
  EXPECT_GT(panel->canvas->alpha, 0.0f);
  EXPECT_LT(panel->canvas->alpha, 1.0f);
  Seconds(0.2f);
  EXPECT_FALSE(Active(panel));
  EXPECT_FLOAT_EQ(panel->canvas->alpha, 0.0f);

  panel->_Active(true);
  EXPECT_FLOAT_EQ(panel->canvas->alpha, 1.0f);  // visible again when it reopens
  panel->_Active(false);
  Seconds(0.1f);
  panel->_Active(true);
  // This outlasts the rest of the interrupted fade, so a hide left pending from the close would be
  // caught here.
  Seconds(0.5f);
  EXPECT_TRUE(Active(panel));
  EXPECT_FLOAT_EQ(panel->canvas->alpha, 1.0f);
}

TEST_F(PanelBaseTest, TheOpenCounterWarnsEveryNthOpening) {
  UIController* panel = NewPanel("Album");
  panel->TimeReOpenShowInter = 3;
  eng::LogCapture log;
  // With a limit of 3, openings three and six warn and restart the count, so seven openings give
  // two warnings and leave the count at 1.
  for (int i = 0; i < 7; ++i) {
    panel->gameObject().SetActive(true);
    panel->gameObject().SetActive(false);
  }
  EXPECT_EQ(log.Count("Need to show inter after 3 open Album"), 2);
  EXPECT_EQ(panel->timeOpen, 1);

  UIController* off = NewPanel("Off");  // 0 turns the counter off
  off->gameObject().SetActive(true);
  EXPECT_EQ(off->timeOpen, 0);
}

}  // namespace
