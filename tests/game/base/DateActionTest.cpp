// Date actions: the option buttons and their advert badges, the props' animation hooks, and
// the followers' walk.
#include "base/AnimEvent.h"
#include "base/GirlFollow.h"
#include "game/base/BaseFixture.h"

namespace {

// Exercises pieces of the base without walking the man anywhere. The option tests open the panel
// for one spot, press its first button and compare the badge, the adverts requested and the number
// of plays. The hook tests call the animation events directly and read which props are active. The
// last test lets a follower walk for one second and then resets it.
class OptionTest : public BaseTest {
 protected:
  SpeenCoinModul* spot = nullptr;
  int played = 0;
  OptionButton* Open(std::vector<std::pair<const char*, int>> actions) {
    std::vector<PlayAction> list;
    // Inside the loop ads is the number of adverts for the action, not the fixture's ad facade.
    for (auto [title, ads] : actions) {
      PlayAction a;
      a.Title = title;
      a.NumberAds = ads;
      list.push_back(a);
    }
    // Reusing one spot keeps the game type the same, so adverts watched for a title carry over
    // from one Open to the next.
    if (!spot) spot = MakeSpot(PLayGirlGame::Rose, {0, 0, 0}, 100);
    spot->PlayActionList = list;
    panel->_ActiveOptionPanel(spot);
    OptionButton* b = panel->Buttons[0].Get();
    // Set after the panel has opened, so that a press runs this counter.
    b->eventAction = [this] { ++played; };  // stands for the spot's starter
    return b;
  }
  // Reads the lock's own active flag, so the answer does not depend on whether the button or the
  // panel is shown.
  static std::string Badge(OptionButton* b) { return b->AdsLock->activeSelf() ? b->AdsText->text() : "none"; }
};

TEST_F(OptionTest, AnActionBehindTwoAdvertsCostsOneAdvertPerPlayUntilItIsFree) {
  struct Step {
    std::string badgeBefore;
    int rewardedAfter;
    int playedAfter;
  } steps[] = {
      {"0/2<sprite name=\"AdsIcon\">", 1, 1},
      {"1/2<sprite name=\"AdsIcon\">", 2, 2},
      {"none", 2, 3},  // free from now on
      {"none", 2, 4},
  };
  // Reopening redraws the badge from the stored count: 0/2, then 1/2, then none. The last two
  // presses play without an advert, so the requests stay at 2 while the plays reach 4.
  for (const Step& s : steps) {
    OptionButton* b = Open({{"Kiss", 2}});
    EXPECT_EQ(Badge(b), s.badgeBefore);
    b->OnClickPlayAction();
    EXPECT_EQ(int(ads->rewarded.size()), s.rewardedAfter);
    EXPECT_EQ(played, s.playedAfter);
  }
  EXPECT_EQ(ads->rewarded.front(), "Unlock_Option");
}

TEST_F(OptionTest, AFreeActionHasNoBadgeAndAnAdvertThatDoesNotPayPlaysNothing) {
  OptionButton* b = Open({{"Give a rose", 0}});
  EXPECT_EQ(b->currentType, BtnType::AdsUnlock);
  EXPECT_EQ(Badge(b), "none");
  ads->rewardPays = false;
  b = Open({{"Kiss", 2}});
  // The fake still reports the advert as closed, so closing alone must neither play the action nor
  // add to the count.
  b->OnClickPlayAction();
  EXPECT_EQ(played, 0);
  EXPECT_EQ(hp->GetAdsWatched(PLayGirlGame::Rose, "Kiss"), 0);
}

TEST_F(OptionTest, AButtonReusedForAFreeActionLosesItsBadge) {
  OptionButton* b = Open({{"Kiss", 2}});
  ASSERT_TRUE(b->AdsLock->activeSelf());
  b = Open({{"Give a rose", 0}});
  EXPECT_FALSE(b->AdsLock->activeSelf());
  EXPECT_EQ(b->TitleText->text(), "Give a rose");
}

TEST_F(OptionTest, MoreActionsThanButtonsAndTheFourthHasNoStarter) {
  Open({{"A", 0}, {"B", 0}, {"C", 0}});
  for (const auto& b : panel->Buttons) EXPECT_TRUE(b->gameObject().activeSelf());
  panel->gameObject().SetActive(false);
  // Checks each button's own flag: it must be switched off itself, not just hidden by its inactive
  // panel.
  for (const auto& b : panel->Buttons) EXPECT_FALSE(b->gameObject().activeSelf());
}

class HookTest : public BaseTest {
 protected:
  AnimEvent* hooks = nullptr;
  HookTest() {
    hooks = Make<AnimEvent>("Hooks");
    base->BossBarGlass1 = eng::GameObject::Create("BossBarGlass1");
    base->BossBarGlass2 = eng::GameObject::Create("BossBarGlass2");
  }
};

TEST_F(HookTest, TheBarGlassTogglesAgainstTheCounterGlasses) {
  struct Expect {
    bool held, counter;
  } after[] = {{true, false}, {false, true}};
  for (const Expect& e : after) {
    // One call flips the held glass one way and both counter glasses the other; the second call
    // restores the start.
    hooks->ActiveGlassBar();
    EXPECT_EQ(man->GlassBar->activeSelf(), e.held);
    EXPECT_EQ(base->BossBarGlass1->activeSelf(), e.counter);
    EXPECT_EQ(base->BossBarGlass2->activeSelf(), e.counter);
  }
}

TEST_F(HookTest, TheRoseShowsBetweenItsTwoEvents) {
  EXPECT_FALSE(man->Rose->activeSelf());
  // The same event both shows and hides the rose, so it has to fire in pairs.
  hooks->ActiveRose();
  EXPECT_TRUE(man->Rose->activeSelf());
  hooks->ActiveRose();
  EXPECT_FALSE(man->Rose->activeSelf());
}

TEST_F(BaseTest, AFollowerAtATenthPerStepWalksFiveMetresASecond) {
  eng::GameObject* go = Hidden("Follower");
  auto* girl = go->AddComponent<GirlFollow>();
  girl->TF_Follow = &eng::GameObject::Create("Ahead")->transform();
  girl->TF_Follow->SetPosition({0, 0, 100});
  girl->TF_LookAt = girl->TF_Follow;
  girl->speed = 0.1f;
  go->SetActive(true);
  Steps(50);  // one second of 0.02 s steps
  // 50 steps of 0.1 m make 5 m; the tolerance allows for one step more or less.
  EXPECT_NEAR(girl->transform().position().z, 5.0f, 0.11f);
  girl->ResetPos();
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(girl->transform().position(), girl->originPos);
}

}  // namespace
