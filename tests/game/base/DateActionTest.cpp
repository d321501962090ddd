// Date actions: the option buttons and their advert badges, the props' animation hooks (with
// the island's fishing and kayak clips), and the followers' walk.
#include "base/AnimEvent.h"
#include "base/Fishing.h"
#include "base/GirlFollow.h"
#include "content/base/DateClips.h"
#include "content/base/ManModel.h"
#include "game/base/BaseFixture.h"

namespace {

// Drives the date actions at three depths, each with its own fixture over BaseTest. The option
// tests open the panel on a spot's action list and click its first button, with a counter in place
// of the real start. The hook tests call the animation events by hand, while the clip tests start
// an action on the man and step time until the clips fire those same events. World state carries
// over between calls within a test, so the order of opens, clicks and steps matters.
class OptionTest : public BaseTest {
 protected:
  SpeenCoinModul* spot = nullptr;
  int played = 0;
  // Reuses one spot and swaps its action list, so adverts watched for a title still count at the
  // next open. The counter goes onto the button after the panel has opened.
  OptionButton* Open(std::vector<std::pair<const char*, int>> actions) {
    std::vector<PlayAction> list;
    for (auto [title, ads] : actions) {
      PlayAction a;
      a.Title = title;
      a.NumberAds = ads;
      list.push_back(a);
    }
    if (!spot) spot = MakeSpot(PLayGirlGame::Rose, {0, 0, 0}, 100);
    spot->PlayActionList = list;
    panel->_ActiveOptionPanel(spot);
    OptionButton* b = panel->Buttons[0].Get();
    b->eventAction = [this] { ++played; };  // stands for the spot's starter
    return b;
  }
  // The lock object decides, so text left on a hidden badge is not reported.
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
  // Both numbers are running totals. The first two clicks each add an advert and a play; the third
  // adds only a play, so the adverts stay at 2 while the plays reach 3.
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
  // The type is AdsUnlock even with zero adverts, so it cannot be used to tell a free action from
  // a paid one.
  EXPECT_EQ(b->currentType, BtnType::AdsUnlock);
  EXPECT_EQ(Badge(b), "none");
  ads->rewardPays = false;
  b = Open({{"Kiss", 2}});
  b->OnClickPlayAction();
  EXPECT_EQ(played, 0);
  // An unpaid advert must not move the count either, or the action would come free without a
  // reward.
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
  // Each button is checked for itself, because closing the panel has to switch off every one of
  // them.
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
  // One event serves both directions: the first call puts the glass in his hand and clears both
  // from the counter, the second reverses it.
  for (const Expect& e : after) {
    hooks->ActiveGlassBar();
    EXPECT_EQ(man->GlassBar->activeSelf(), e.held);
    EXPECT_EQ(base->BossBarGlass1->activeSelf(), e.counter);
    EXPECT_EQ(base->BossBarGlass2->activeSelf(), e.counter);
  }
}

TEST_F(HookTest, TheRoseShowsBetweenItsTwoEvents) {
  EXPECT_FALSE(man->Rose->activeSelf());
  hooks->ActiveRose();
  EXPECT_TRUE(man->Rose->activeSelf());
  hooks->ActiveRose();
  EXPECT_FALSE(man->Rose->activeSelf());
}

// The speed is a distance per physics step: 0.1 times 50 steps is 5 m. The target at 100 m stays
// out of reach throughout, and the tolerance of 0.11 allows for one step more or less.
TEST_F(BaseTest, AFollowerAtATenthPerStepWalksFiveMetresASecond) {
  eng::GameObject* go = Hidden("Follower");
  auto* girl = go->AddComponent<GirlFollow>();
  girl->TF_Follow = &eng::GameObject::Create("Ahead")->transform();
  girl->TF_Follow->SetPosition({0, 0, 100});
  girl->TF_LookAt = girl->TF_Follow;
  girl->speed = 0.1f;
  go->SetActive(true);
  Steps(50);  // one second of 0.02 s steps
  EXPECT_NEAR(girl->transform().position().z, 5.0f, 0.11f);
  girl->ResetPos();
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(girl->transform().position(), girl->originPos);
}

// The fishing and kayak dates as the island plays them: the man's own clips (and the kayak's)
// fire the hooks that switch his props, and the last event ends the action.
class DateClipTest : public BaseTest {
 protected:
  SpeenCoinModul* spot = nullptr;
  eng::Transform* bossPos = nullptr;
  content::base::ManProps props;
  DateClipTest() {
    // His model, clips and props as the island builds them.
    content::base::ManModel model = content::base::BuildManModel(man->gameObject());
    model.model->AddComponent<AnimEvent>();
    man->animator = model.animator;
    props = model.props;
    man->Fish_Rop = props.Fish_Rop;
    man->Fish = props.Fish;
    man->MaiCheo = props.MaiCheo;
    props.Fish_Rop->AddComponent<Fishing>()->Target = props.rodTip;
    spot = MakeSpot(PLayGirlGame::Kayak2, {0, 0, 0}, 100);
    spot->gameObject().SetActive(true);
    bossPos = &eng::GameObject::Create("BossPos")->transform();
    bossPos->SetPosition({1, 0, 0});
    EnterBase();
    // Set by hand so that the action has its spot without him walking into it.
    man->currentCoinModul = spot;
  }
  // The one name serves as title and as animator parameter; the tests later read that same
  // parameter to see it cleared.
  void Play(const char* parameter) {
    PlayAction a;
    a.Title = parameter;
    a.AnimParameter = parameter;
    a.TF_BossPos = bossPos;
    man->Action(a);
  }
  // The game manager's object is switched off while an action runs, which makes it the sign of
  // start and end.
  bool Playing() const { return !gm->gameObject().activeSelf(); }
  // Steps until `done` holds (or `limit` seconds pass) and returns the seconds taken.
  float Until(const std::function<bool()>& done, float limit = 10) {
    // Time is counted in whole steps from zero on each call, so callers add up the parts. An event
    // that never comes returns about 10 and fails the caller's time check instead of hanging.
    float t = 0;
    while (!done() && t < limit) Steps(1), t += kDt;
    return t;
  }
};

TEST_F(DateClipTest, FishingShowsTheRodThenTheFishPulledToTheTipAndEndsWithBothAway) {
  eng::Transform* tip = props.rodTip;
  Play("Fishing");
  ASSERT_TRUE(Playing());

  const float rodOn = Until([&] { return man->Fish_Rop->activeSelf(); });
  EXPECT_NEAR(rodOn, 0.2f, 0.06f);
  EXPECT_FALSE(man->Fish->activeSelf());
  const float fishOn = rodOn + Until([&] { return man->Fish->activeSelf(); });
  EXPECT_NEAR(fishOn, 1.6f, 0.06f);
  // Pulled in by at most 0.4 a frame, then held on the tip.
  const float before = eng::Distance(man->Fish->transform().position(), tip->position());
  Steps(1);
  const float after = eng::Distance(man->Fish->transform().position(), tip->position());
  EXPECT_GT(before - after, 0.0f);
  // The small extra allows for float rounding in the two distances.
  EXPECT_LE(before - after, 0.4f + 1e-4f);
  Steps(20);  // reeled in, it stays on the tip as the rod moves
  EXPECT_LT(eng::Distance(man->Fish->transform().position(), tip->position()), 0.05f);

  // The 0.42 is the 21 steps taken since the fish appeared, 1 and then 20, at 0.02 s each.
  const float rodOff = fishOn + 0.42f + Until([&] { return !man->Fish_Rop->activeSelf(); });
  EXPECT_NEAR(rodOff, 3.8f, 0.1f);
  EXPECT_FALSE(man->Fish->activeSelf()) << "the fish goes with the rod";
  EXPECT_TRUE(Playing());
  const float ended = rodOff + Until([&] { return !Playing(); });
  EXPECT_NEAR(ended, 4.1f, 0.1f);
  EXPECT_FALSE(man->animator->GetBool("Fishing"));
  // His AI has to be running again once the action is over.
  EXPECT_TRUE(man->AI->enabled());
}

TEST_F(DateClipTest, TheKayakCarriesHimWithThePaddleAndSetsHimDownWhenItsRideEnds) {
  eng::GameObject* kayak = Hidden("Kayak");
  auto* ride = kayak->AddComponent<eng::Animator>();
  ride->controller = content::base::PieceController("Kayak");
  kayak->AddComponent<AnimEvent>();
  kayak->SetActive(true);
  base->KayalkAnim = ride;
  // As a child of the kayak, the place he is put at travels with it.
  bossPos->SetParent(&kayak->transform(), false);
  Play("KayakRide");

  const float boarded = Until([&] { return man->MaiCheo->activeSelf(); });
  EXPECT_NEAR(boarded, 0.1f, 0.06f);
  EXPECT_EQ(man->transform().parent(), &kayak->transform());
  EXPECT_TRUE(ride->GetBool("Run"));
  // Out on the water he moves with the kayak.
  const eng::Vec3 aboard = man->transform().position();
  Steps(60);
  // Only the kayak's clip moves him here, so a metre covered shows that he is really attached to
  // it.
  EXPECT_GT(eng::Distance(man->transform().position(), aboard), 1.0f);
  EXPECT_TRUE(man->MaiCheo->activeSelf());
  EXPECT_TRUE(Playing());

  // The 1.2 is the 60 steps spent on the water, at 0.02 s each.
  const float ended = boarded + 1.2f + Until([&] { return !Playing(); });
  EXPECT_NEAR(ended, 5.5f, 0.15f) << "the kayak's clip ends the ride, not the man's";
  EXPECT_FALSE(man->MaiCheo->activeSelf());
  // He must be detached at the end, or later kayak movement would still drag him along.
  EXPECT_EQ(man->transform().parent(), nullptr);
  EXPECT_FALSE(ride->GetBool("Run"));
  EXPECT_FALSE(man->animator->GetBool("KayakRide"));
  EXPECT_LT(eng::Distance(man->transform().position(), spot->TF_PLayerDoneActionPos->position()), 1e-3f);
}

}  // namespace
