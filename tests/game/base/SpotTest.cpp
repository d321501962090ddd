// Activity spots: prices and rings, unlocking, the girls' stay, the drain, and the reveal of the
// next spot with its advert offer.
#include "game/base/BaseFixture.h"

namespace {

std::string Label(SpeenCoinModul* s) { return s->Text->text(); }

TEST_F(BaseTest, AFreshSpotShowsItsWholePriceAndAnEmptyRing) {
  SpeenCoinModul* s = MakeSpot(PLayGirlGame::Meal, {0, 0, 0}, 500);
  s->Init();
  EXPECT_EQ(hp->GetPriceLeft(PLayGirlGame::Meal), 500);
  EXPECT_EQ(Label(s), "500 <sprite name=\"Money\">");
  EXPECT_EQ(s->Fill(), 0);
}

// Three payments into one locked spot. A coin of 120 against 500 leaves 380, takes the balance
// from 1000 to 880 and fills 120/500 = 0.24 of the ring. A coin of 50 against 30 takes just the 30
// that is owed, so the balance ends at 970 and not 950, and the spot stays Lock. A coin of exactly
// 30 unlocks in the same call.
TEST_F(BaseTest, LandingCoinsLowerThePriceAndFillTheRing) {
  struct Case {
    const char* name;
    int price, balance, coin;
    int left, balanceAfter;
    float fill;
    StateSpeenCoin after;
  } cases[] = {
      {"120 of 500", 500, 1000, 120, 380, 880, 0.24f, StateSpeenCoin::Lock},
      {"a coin of 50 against 30 left", 30, 1000, 50, 0, 970, 0.0f, StateSpeenCoin::Lock},
      {"exactly the rest", 30, 1000, 30, 0, 970, 0.0f, StateSpeenCoin::NeedGirl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpeenCoinModul* s = MakeSpot(PLayGirlGame::Caffe, {0, 0, 0}, c.price);
    // The rows share the key Caffe, so the price and state stored by the row before must go.
    // Otherwise the second row would start from the 380 left by the first and not from its own 30.
    hp->SetPriceLeft(PLayGirlGame::Caffe, -1);
    hp->SetStateOfGame(PLayGirlGame::Caffe, StateSpeenCoin::Lock);
    // AddCoin takes a difference, so this sets the balance to c.balance whatever the row before
    // left: after the first row 880 is stored, and 1000 - 880 = 120 is added.
    hp->AddCoin(c.balance - hp->GetCoin());
    s->Init();
    s->UpProcess(c.coin, 0);
    EXPECT_EQ(s->CurrenPrice, c.left);
    EXPECT_EQ(hp->GetCoin(), c.balanceAfter);
    EXPECT_EQ(s->CurrentState, c.after);
    // The ring is compared just while something is still owed; the 0.0f in the other two rows is
    // not checked.
    if (c.after == StateSpeenCoin::Lock && c.left > 0) {
      EXPECT_NEAR(s->Fill(), c.fill, 1e-5f);
    }
    base->speenCoinModuls.clear();
  }
}

// Follows the overpaying case one step further: nothing is owed after the coin of 50, yet the
// state changes on the next UpProcess call.
TEST_F(BaseTest, ARestPaidWithTooBigACoinUnlocksAtTheNextFeedingStep) {
  SpeenCoinModul* s = MakeSpot(PLayGirlGame::Caffe, {0, 0, 0}, 30);
  hp->AddCoin(1000 - hp->GetCoin());
  s->Init();
  s->UpProcess(50, 0);
  ASSERT_EQ(s->CurrentState, StateSpeenCoin::Lock);
  // A coin of 0 pays nothing, so the unlocking seen below comes from the step itself.
  s->UpProcess(0, 0.05f);
  EXPECT_EQ(s->CurrentState, StateSpeenCoin::NeedGirl);
  EXPECT_EQ(Label(s), "x1 <sprite name=\"Girl\">");
  EXPECT_EQ(hp->GetStateOfGame(PLayGirlGame::Caffe), int(StateSpeenCoin::NeedGirl));
}

// Five spots in a row with a chosen number already open, for checking which ones a reload shows
// and where the offer goes.
class RevealTest : public BaseTest {
 protected:
  std::vector<SpeenCoinModul*> spots;
  eng::GameObject* offer = nullptr;
  // Opens the first `open` spots and locks the rest. They stand 10 apart so that a position tells
  // which spot the offer moved to: spot 3 is at x 30. It appends to spots, so a second call in one
  // test needs spots emptied first.
  void Five(int open) {
    for (int i = 0; i < 5; ++i) {
      const auto g = PLayGirlGame(i);
      spots.push_back(MakeSpot(g, {float(i) * 10, 0, 0}, 100));
      hp->SetStateOfGame(g, i < open ? StateSpeenCoin::NeedGirl : StateSpeenCoin::Lock);
    }
    offer = Hidden("AdsUnlock");
    base->AdsUnlock = offer;
  }
  std::vector<bool> Shown() {
    std::vector<bool> out;
    for (SpeenCoinModul* s : spots) out.push_back(s->gameObject().activeSelf());
    return out;
  }
};

TEST_F(RevealTest, UnlockingTheThirdOfFiveRevealsTheFourthWithTheOffer) {
  Five(2);
  base->ReloadOnNextLevel();
  // lastUnlock counts the spots shown and is not an index: with two open, the third is on show as
  // the next to buy, which gives 3.
  ASSERT_EQ(base->lastUnlock, 3);
  hp->AddCoin(1000);
  spots[2]->UpProcess(100, 0);  // paid: unlocks and reloads from the spot after the last one shown
  EXPECT_EQ(base->lastUnlock, 4);
  EXPECT_FALSE(base->_isUnlockfull);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true, false}));
  EXPECT_EQ(spots[3]->CurrentState, StateSpeenCoin::Lock);
  EXPECT_TRUE(offer->activeSelf());
  EXPECT_EQ(offer->transform().position(), spots[3]->transform().position());
  // Standing at the right place is not enough; the spot must also hold the offer as its button.
  EXPECT_EQ(spots[3]->AdsButton.Get(), offer);
  EXPECT_EQ(spots[0]->CurrentState, StateSpeenCoin::NeedGirl);
  EXPECT_EQ(spots[2]->CurrentState, StateSpeenCoin::NeedGirl);
}

// The two ends of the range. _isUnlockfull is expected true in both rows, even with nothing
// unlocked, so it can't be read as "every spot is open".
TEST_F(RevealTest, AllOpenOrNoneOpen) {
  struct Case {
    int open;
    int lastUnlock;
    std::vector<bool> shown;
    bool offerShown;
  } cases[] = {
      {5, 5, {true, true, true, true, true}, false},
      {0, 1, {true, false, false, false, false}, true},  // the offer stands at spot 0 but is not wired
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    // The fixture's one base serves both rows, so its list and its Inited mark are put back by
    // hand before five new spots are made.
    spots.clear();
    base->speenCoinModuls.clear();
    base->Inited = 0;
    Five(c.open);
    base->ReloadOnNextLevel();
    EXPECT_EQ(base->lastUnlock, c.lastUnlock);
    EXPECT_TRUE(base->_isUnlockfull);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(offer->activeSelf(), c.offerShown);
  }
}

TEST_F(BaseTest, AStayOfOneEndsAtTheNextReload) {
  SpeenCoinModul* s = MakeSpot(PLayGirlGame::Bed, {0, 0, 0}, 100);
  gm->PerfabNPCModel = nullptr;  // the author placed her
  eng::GameObject* girl = Hidden("Girl");
  s->Girl = girl->AddComponent<GirlFriendAppearance>();
  // Ready means a girl is staying; the loop then counts her stay down to 1, so that the reload
  // below uses up the last one.
  hp->SetStateOfGame(PLayGirlGame::Bed, StateSpeenCoin::Ready);
  while (hp->GetTimePlayGirlLeft(PLayGirlGame::Bed) > 1) hp->CountDownTimeLeftPlayGirl(PLayGirlGame::Bed);
  base->Inited = 0;
  base->ReloadOnNextLevel();
  EXPECT_EQ(s->CurrentState, StateSpeenCoin::NeedGirl);
  EXPECT_EQ(Label(s), "x1 <sprite name=\"Girl\">");
  // The count is full again at 10, ready for the next girl.
  EXPECT_EQ(hp->GetTimePlayGirlLeft(PLayGirlGame::Bed), 10);
  EXPECT_FALSE(girl->activeSelf());
}

// If the ticks are even, nine of them for 0.7 put one tick between 0.7/9, about 0.078, and 0.7/8 =
// 0.0875.
TEST_F(BaseTest, ARingLeftAtSevenTenthsDrainsInNineTicks) {
  SpeenCoinModul* s = MakeSpot(PLayGirlGame::Golf, {0, 0, 0}, 100);
  hp->SetStateOfGame(PLayGirlGame::Golf, StateSpeenCoin::NeedGirl);
  s->Init();
  s->ProcessImage->SetFillAmount(0.7f);
  s->DownProcess();
  int ticks = 0;
  float last = s->Fill();
  // The bound of 60 steps ends the test even if the ring stops draining.
  for (int i = 0; i < 60 && s->Fill() > 0; ++i) {
    Steps(1);
    // Counts just the steps on which the ring fell, so frames between two ticks do not add to the
    // nine.
    if (s->Fill() < last) ++ticks, last = s->Fill();
  }
  EXPECT_EQ(s->Fill(), 0);
  EXPECT_EQ(ticks, 9);
}

TEST_F(BaseTest, AFullRingStartsTheOnlyActionOrOpensThePanelForSeveral) {
  eng::Transform* boss = &eng::GameObject::Create("BossPos")->transform();
  auto action = [&](const char* title, const char* param) {
    PlayAction a;
    a.Title = title;
    a.AnimParameter = param;
    a.TF_BossPos = boss;
    return a;
  };
  struct Case {
    const char* name;
    std::vector<PlayAction> actions;
    bool panel;
  } cases[] = {
      {"one action", {action("Toast", "Toast")}, false},
      {"two actions", {action("Toast", "Toast"), action("Dance", "Dance")}, true},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The panel and the list of shown adverts outlive a row, so both are reset before the next one
    // is judged.
    panel->gameObject().SetActive(false);
    ads->interstitials.clear();
    SpeenCoinModul* s = MakeSpot(PLayGirlGame::Bar2, {0, 0, 0}, 100, c.actions);
    hp->SetStateOfGame(PLayGirlGame::Bar2, StateSpeenCoin::Ready);
    s->Girl = Hidden("Girl")->AddComponent<GirlFriendAppearance>();
    s->Init();
    // Puts the man into the spot by hand, in use, so that the full ring has someone to release.
    man->currentCoinModul = s;
    man->_isUsing = true;
    // 21 steps of 0.05 come to 1.05, one step more than a full 1.0, so float rounding can't leave
    // the ring just short.
    for (int i = 0; i < 21; ++i) s->UpProcess(0, 0.05f);
    EXPECT_FALSE(man->_isUsing);
    EXPECT_EQ(panel->gameObject().activeSelf(), c.panel);
    EXPECT_EQ(man->animator->GetBool("Toast"), !c.panel);
    EXPECT_EQ(ads->interstitials, c.panel ? std::vector<std::string>{} : std::vector<std::string>{"Inter_af_complete_level"});
    // Holds the first row to the mark; with the panel open the condition passes whatever is
    // stored.
    EXPECT_TRUE(hp->IsHasMakeLove(PLayGirlGame::Bar2) || c.panel);
    // An action was started just in the row without the panel, so just there one has to be ended
    // before the next row.
    if (!c.panel) man->DoneAction();
    gm->gameObject().SetActive(true);
  }
}

}  // namespace
