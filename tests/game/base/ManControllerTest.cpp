// The man: walking by the stick, turning, the feeding loop's throws, the group and the gate.
#include <cmath>

#include "game/base/BaseFixture.h"

namespace {

float Yaw(const eng::Transform& t) {
  const eng::Vec3 f = t.rotation() * eng::Vec3{0, 0, 1};
  return std::atan2(f.x, f.z) * eng::kRad2Deg;
}

TEST_F(BaseTest, TheStickGivesTheDirectionAndTheSpeedIsAlwaysMoveSpeed) {
  struct Case {
    const char* name;
    float x, y;
    float speed;
    bool walking;
  } cases[] = {
      {"pushed all the way", 1, 0, 4, true},
      {"pushed halfway", 0.5f, 0, 4, true},
      {"a light diagonal", 0.1f, 0.1f, 4, true},
      {"released", 0, 0, 0, false},
  };
  EnterBase();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stick(c.x, c.y);
    Steps(2);  // read in one frame, applied at the next physics step
    EXPECT_NEAR(eng::Magnitude(man->rb->velocity()), c.speed, 1e-3f);
    EXPECT_EQ(man->animator->GetBool("IsWalking"), c.walking);
  }
}

TEST_F(BaseTest, ReleasingStopsHimInTheSameStepAndHeKeepsHisFacing) {
  EnterBase();
  Stick(1, 0);
  Steps(40);
  const float facing = Yaw(man->transform());
  const eng::Vec3 at = man->transform().position();
  Stick(0, 0);
  // Frame by frame until the release is applied: from the step that clears the walk bool on, he
  // does not move another millimetre.
  int frames = 0;
  while (man->animator->GetBool("IsWalking") && frames < 4) Steps(1), ++frames;
  ASSERT_FALSE(man->animator->GetBool("IsWalking"));
  const eng::Vec3 stopped = man->transform().position();
  Steps(3);
  EXPECT_LT(eng::Distance(man->transform().position(), stopped), 1e-3f);
  EXPECT_NEAR(Yaw(man->transform()), facing, 0.01f);
  EXPECT_LT(eng::Distance(man->transform().position(), at), 0.2f);
}

TEST_F(BaseTest, AHalfTurnTakesHalfASecond) {
  EnterBase();
  Stick(0, 1);
  Steps(2);
  Stick(0, -1);
  Steps(25);  // read, then 24 steps (0.48 s) at 360 degrees a second: not round yet
  EXPECT_GT(std::abs(std::abs(Yaw(man->transform())) - 180), 5.0f);
  Steps(1);
  EXPECT_NEAR(std::abs(Yaw(man->transform())), 180, 0.5f);
}

class FeedingTest : public BaseTest {
 protected:
  // A locked spot 10 m ahead; he walks into it and stands there.
  void WalkIn(SpeenCoinModul* spot) {
    Steps(101);  // the base's own first reload, 2 s after the scene starts, shows the spot
    ASSERT_TRUE(spot->gameObject().activeSelf());
    EnterBase();
    Stick(0, 1);
    for (int i = 0; i < 200 && !man->currentCoinModul; ++i) Steps(1);
    Stick(0, 0);
    ASSERT_EQ(man->currentCoinModul.Get(), spot);
  }
};

TEST_F(FeedingTest, ABalanceOfSevenPaysSevenAndThenNothingMore) {
  man->CoinPerJump = 10;
  man->fireRate = 0.5f;
  man->CoinJumpDuration = 0.3f;
  hp->AddCoin(7 - hp->GetCoin());
  SpeenCoinModul* spot = MakeSpot(PLayGirlGame::Bar1, {0, 0, 4}, 100);
  WalkIn(spot);
  Steps(100);  // two seconds: one throw, then the loop only calls the spot
  EXPECT_EQ(hp->GetCoin(), 0);
  EXPECT_EQ(spot->CurrenPrice, 93);
  EXPECT_EQ(spot->CurrentState, StateSpeenCoin::Lock);
  EXPECT_TRUE(man->_isUsing);
}

TEST_F(FeedingTest, CoinsInTheAirEachPayWhatTheBalanceHoldsAtTheirLanding) {
  man->CoinPerJump = 10;
  man->fireRate = 0.04f;  // several coins in the air at once
  man->CoinJumpDuration = 0.3f;
  hp->AddCoin(25 - hp->GetCoin());
  SpeenCoinModul* spot = MakeSpot(PLayGirlGame::Bar1, {0, 0, 4}, 100);
  WalkIn(spot);
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    ASSERT_GE(hp->GetCoin(), 0) << "step " << i;
  }
  EXPECT_EQ(hp->GetCoin(), 0);
  EXPECT_EQ(spot->CurrenPrice, 75);  // 10 + 10 + 5, and the later coins paid nothing
}

TEST_F(FeedingTest, LeavingBeforeTheSpotHasGrownStopsTheLoop) {
  man->waitTimeToSpeep = 0.5f;
  hp->AddCoin(100);
  SpeenCoinModul* spot = MakeSpot(PLayGirlGame::Bar1, {0, 0, 4}, 100);
  WalkIn(spot);
  Stick(0, -1);
  for (int i = 0; i < 100 && man->currentCoinModul; ++i) Steps(1);
  Stick(0, 0);
  ASSERT_FALSE(man->currentCoinModul);
  Steps(40);
  EXPECT_FALSE(man->_isUsing);
  EXPECT_EQ(spot->CurrenPrice, 100);
  EXPECT_EQ(hp->GetCoin(), 100);
  EXPECT_NEAR(spot->transform().localScale().x, spot->originSize.x, 1e-4f);
}

TEST_F(BaseTest, TheFifthGirlTakesTheNextSlotAndQueuesLast) {
  GirlsManager* girls = Singleton<GirlsManager>::Instance();
  for (int i = 0; i < 4; ++i) {
    eng::GameObject* go = Hidden("Follower");
    girls->Perfabs.emplace_back(go->AddComponent<GirlFriendAppearance>());
  }
  auto* runner = Make<GirlFriendAppearance>("Runner");
  for (int w = 0; w < 5; ++w) {
    runner->bodyInfor.GirlFriendWeight = float(10 * (w + 1));
    man->AddNewGirl(runner);
  }
  EXPECT_EQ(hp->GetTotalGirls(), 4);
  EXPECT_EQ(gm->ReadGirlData("0").GirlFriendWeight, 50);  // the fifth overwrote the oldest
  EXPECT_EQ(hp->GetNextNewGirl(), 1);
  EXPECT_EQ(hp->hangdoi, (std::vector<int>{1, 2, 3, 0}));
}

TEST_F(BaseTest, TheTutorialShowsBelowLevelFour) {
  for (auto [level, shown] : {std::pair{3, true}, {4, false}}) {
    SCOPED_TRACE(level);
    eng::Preferences::SetInt(std::string(Helper::LEVEL), level);
    man->SetEnabled(false);
    man->SetEnabled(true);
    EXPECT_EQ(man->_isShowTut, shown);
    EXPECT_EQ(man->tut->lineRenderer->gameObject().activeSelf(), shown);
  }
}

TEST_F(BaseTest, TheRatingPanelOpensAFifthOfASecondAfterTheGateWhenTheNextLevelIsTheOneSet) {
  struct Case {
    int level;
    bool expect;
  } cases[] = {{1, true}, {2, false}};
  ads->rating_popup = true;
  ads->rating_location = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    eng::Preferences::SetInt(std::string(Helper::LEVEL), c.level);
    ui->_RateUsPanel->gameObject().SetActive(false);
    EnterBase();
    gm->CurrentGameState = GameState::Win;
    eng::GameObject* g = eng::GameObject::Create("GateTrigger", gate);
    g->tag = "NextLevel";
    auto* box = g->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    man->transform().SetPosition(gate->position());
    Steps(2);  // through the gate: the base resets
    ASSERT_EQ(gm->CurrentGameState, GameState::Lobby);
    Steps(8);  // 0.16 s
    EXPECT_FALSE(ui->_RateUsPanel->gameObject().activeSelf());
    Steps(4);
    EXPECT_EQ(ui->_RateUsPanel->gameObject().activeSelf(), c.expect);
    g->SetActive(false);
  }
}

}  // namespace
