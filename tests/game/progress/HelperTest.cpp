// The progress store: what a fresh install reads, the exact keys every operation writes, the
// level-up and the coin balance.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <functional>
#include <string>
#include <variant>

#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/World.h"
#include "support/FreshStore.h"
#include "progress/Helper.h"

using eng::Preferences;

namespace {

// Runs the progress store through a live Helper and checks results from two sides: the component's
// own getters, and the raw Preferences entries addressed by literal key text. A typical test seeds
// a state with SetInt or SetFloat, calls an operation and reads the outcome back. Tests that
// concern the coin base also put a GameManager into the same world, because LevelUp stores the
// base it finds in that component's Bn. The level-up test reads the analytics and attribution
// recorders that belong to the store fixture as well.
class HelperTest : public ::testing::Test {
 protected:
  FreshStore store;
  eng::World world;
  // Members are built in declaration order, so this must stay below store and world: the object is
  // created in that world and reads from that store.
  Helper* hp = eng::GameObject::Create("store")->AddComponent<Helper>();
};

// SpotKeysSpliceEachActivityByItsDeclaredName pairs this list by index with its own list of names
// and loops to a written-out 13, so a new spot must be added in the same position in both and the
// bound raised.
constexpr PLayGirlGame kAllSpots[] = {PLayGirlGame::Bar1,     PLayGirlGame::Bar2,   PLayGirlGame::Kayak1,
                                      PLayGirlGame::Kayak2,   PLayGirlGame::LongChair, PLayGirlGame::Sunflower,
                                      PLayGirlGame::Tulip,    PLayGirlGame::Rose,   PLayGirlGame::Shopping,
                                      PLayGirlGame::Meal,     PLayGirlGame::Bed,    PLayGirlGame::Caffe,
                                      PLayGirlGame::Golf};

TEST_F(HelperTest, AFreshInstallReadsTheDefaults) {
  EXPECT_EQ(hp->GetCoin(), 0);
  EXPECT_EQ(hp->GetLevel(), 0);
  EXPECT_FLOAT_EQ(hp->GetBVariable(), 210.0f);
  EXPECT_FLOAT_EQ(hp->GetVariableC(), 1.05f);
  // The getters above work on an unloaded component. The queue in hangdoi is the part that has to
  // be filled by Load before it can be compared.
  hp->Load();
  EXPECT_EQ(hp->hangdoi, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(hp->GetTotalGirls(), 0);
  EXPECT_EQ(hp->GetNextNewGirl(), 0);
  // A setting that was never stored reads as on, so sound, music and haptics work before the
  // player has touched a switch.
  for (const char* setting : {"Sound", "Music", "Haptic"}) EXPECT_TRUE(hp->IsSettingOn(setting)) << setting;
  for (PLayGirlGame spot : kAllSpots) {
    EXPECT_EQ(hp->GetStateOfGame(spot), int(StateSpeenCoin::Lock)) << PLayGirlGameName(spot);
    // Unset reads as -1, which keeps it distinct from a stored price of 0.
    EXPECT_EQ(hp->GetPriceLeft(spot), -1) << PLayGirlGameName(spot);
    // The countdown starts from 10 without being stored, which is why one
    // CountDownTimeLeftPlayGirl on an untouched spot writes 9 in the key table below.
    EXPECT_EQ(hp->GetTimePlayGirlLeft(spot), 10) << PLayGirlGameName(spot);
    EXPECT_FALSE(hp->IsHasMakeLove(spot));
  }
  EXPECT_FALSE(hp->IsFinishTutDiameter());
  EXPECT_FALSE(hp->IsItemUnlock("Hair", 0));
  EXPECT_FALSE(hp->IsArtUnlocked(0));
  EXPECT_EQ(hp->GetPercentArtUnlock(0), 0);
}

// Each operation and the one key it must write, read back from the store by its exact text.
struct KeyCase {
  const char* what;
  // Takes the Helper as an argument, so the lambdas capture nothing and the table can be written
  // without reference to the fixture.
  std::function<void(Helper&)> op;
  const char* key;
  // The type held here matters as much as the number: it selects GetInt or GetFloat for the read
  // back, so 1 and 1.0f are different expectations.
  std::variant<int, float> value;
};

TEST_F(HelperTest, EveryOperationWritesItsKeyByteForByte) {
  // Rows start from an empty store, so the numbers are one step from the defaults: the level goes
  // 0 to 1, an art percentage 0 to 25. The component itself is shared, so the two queue rows call
  // Load to reset hangdoi. SwapHangDoi(0) then turns 0, 1, 2, 3 into 1, 2, 3, 0, which puts 1
  // under Index_0.
  const KeyCase cases[] = {
      {"AddCoin", [](Helper& h) { h.AddCoin(5); }, "COIN", 5},
      {"LevelUp", [](Helper& h) { h.LevelUp(); }, "LEVEL", 1},
      {"LevelUp factor", [](Helper& h) { h.LevelUp(); }, "CoinCounterVariable", 1.0f},
      {"SetBVariable", [](Helper& h) { h.SetBVariable(300); }, "BBaseVariable", 300.0f},
      {"CountGirls", [](Helper& h) { h.CountGirls(1); }, "TOTAlGIRLS", 1},
      {"SetNextNewGirl", [](Helper& h) { h.SetNextNewGirl(2); }, "LASTNEWGIRL", 2},
      {"Save", [](Helper& h) { h.Load(); h.Save(); }, "Index_3", 3},
      {"SwapHangDoi", [](Helper& h) { h.Load(); h.SwapHangDoi(0); }, "Index_0", 1},
      {"SetGirlHair", [](Helper& h) { h.SetGirlHair("2", 7); }, "HairOfGirl_2", 7},
      {"SetGirlHairColor", [](Helper& h) { h.SetGirlHairColor("Golf", 2); }, "HairColorOfGirl_Golf", 2},
      {"SetGirlDress", [](Helper& h) { h.SetGirlDress("0", 3); }, "DressOfGirl_0", 3},
      {"SetGirlSkinColor", [](Helper& h) { h.SetGirlSkinColor("1", 2); }, "SkinColorOfGirl_1", 2},
      {"SetGirlWeight", [](Helper& h) { h.SetGirlWeight("3", 42.5f); }, "WeightOfGirl_3", 42.5f},
      {"SetButtSize", [](Helper& h) { h.SetButtSize("Bar1", 1.5f); }, "ButtSizeOfGirl_Bar1", 1.5f},
      {"SetChestSize", [](Helper& h) { h.SetChestSize("Kayak2", 2.5f); }, "ChestSizeOfGirl_Kayak2", 2.5f},
      {"SetPriceLeft", [](Helper& h) { h.SetPriceLeft(PLayGirlGame::LongChair, 120); }, "LongChairPriceLeft_", 120},
      {"SetStateOfGame", [](Helper& h) { h.SetStateOfGame(PLayGirlGame::Sunflower, StateSpeenCoin::Ready); },
       "StateOfGame_Sunflower", 2},
      {"ResetCountDownTime", [](Helper& h) { h.ResetCountDownTime(PLayGirlGame::Tulip); }, "TimeLeftToPlayGirl_Tulip",
       10},
      {"CountDownTimeLeftPlayGirl", [](Helper& h) { h.CountDownTimeLeftPlayGirl(PLayGirlGame::Rose); },
       "TimeLeftToPlayGirl_Rose", 9},
      {"HasMakeLove", [](Helper& h) { h.HasMakeLove(PLayGirlGame::Shopping); }, "MakeLoveShopping", 1},
      {"UpAdsWatched", [](Helper& h) { h.UpAdsWatched(PLayGirlGame::Meal, "Dinner Date"); },
       "AdsUnlockAction_Meal_Dinner Date", 1},
      {"UnlockItem hair", [](Helper& h) { h.UnlockItem("Hair", 4); }, "ItemTypeHair4", 1},
      {"UnlockItem suit", [](Helper& h) { h.UnlockItem("Suit", 12); }, "ItemTypeSuit12", 1},
      {"UnlockArtID", [](Helper& h) { h.UnlockArtID(3); }, "ID3", 1},
      {"AddPercentArtUnlock", [](Helper& h) { h.AddPercentArtUnlock(5); }, "ArtIdUnlock5", 25},
      {"UnlockPice", [](Helper& h) { h.UnlockPice(2, 7); }, "ID2PiceUnlock7", 1},
      {"ToggleSetting", [](Helper& h) { h.ToggleSetting("Music", false); }, "Music", 0},
      {"AddTutDiameterTime", [](Helper& h) { h.AddTutDiameterTime(); }, "TutDiameterTime", 1},
      {"SetNextLevelTutDone", [](Helper& h) { h.SetNextLevelTutDone(); }, "NextLevelTut", 1},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this a key left by an earlier row could pass for this one. Both LevelUp rows run the
    // same operation, so the first would already have written the factor the second looks for.
    Preferences::DeleteAll();
    c.op(*hp);
    // Stops the whole test at the first missing key, since the typed read after it could then show
    // nothing but the -999 fallback.
    ASSERT_TRUE(Preferences::HasKey(c.key)) << c.key;
    // A read with the other type gives the default, so this also checks the stored type.
    if (const int* i = std::get_if<int>(&c.value))
      EXPECT_EQ(Preferences::GetInt(c.key, -999), *i);
    else
      EXPECT_FLOAT_EQ(Preferences::GetFloat(c.key, -999.0f), std::get<float>(c.value));
  }
}

// These key strings are save data: a spot whose spelling changed would lose the state stored under
// the old text.
TEST_F(HelperTest, SpotKeysSpliceEachActivityByItsDeclaredName) {
  const char* names[] = {"Bar1", "Bar2", "Kayak1", "Kayak2", "LongChair", "Sunflower", "Tulip",
                         "Rose", "Shopping", "Meal", "Bed", "Caffe", "Golf"};
  for (int i = 0; i < 13; ++i) {
    hp->SetStateOfGame(kAllSpots[i], StateSpeenCoin::NeedGirl);
    // NeedGirl is stored as 1, and the fallback of -1 cannot be mistaken for it.
    EXPECT_EQ(Preferences::GetInt(std::string("StateOfGame_") + names[i], -1), 1) << names[i];
  }
}

TEST_F(HelperTest, NestedReadsDoNotClobberTheKeyBeingWritten) {
  // These three compose a key, then read through another operation that reuses the builder.
  hp->SetPriceLeft(PLayGirlGame::Bed, 40);  // leaves another key in the builder
  // The first call must read 0 and write 1, the second read 1 and write 2. If the nested read
  // replaced the key, the new count would land under another key and the total would not reach 2.
  hp->UpAdsWatched(PLayGirlGame::Caffe, "Latte");
  hp->UpAdsWatched(PLayGirlGame::Caffe, "Latte");
  EXPECT_EQ(hp->GetAdsWatched(PLayGirlGame::Caffe, "Latte"), 2);
  hp->CountDownTimeLeftPlayGirl(PLayGirlGame::Bed);
  hp->CountDownTimeLeftPlayGirl(PLayGirlGame::Bed);
  // Two steps from the unset value: 10, 9, 8.
  EXPECT_EQ(hp->GetTimePlayGirlLeft(PLayGirlGame::Bed), 8);
  // The price was written before the other calls, so finding 40 here shows that none of them wrote
  // under its key.
  EXPECT_EQ(hp->GetPriceLeft(PLayGirlGame::Bed), 40);
}

TEST_F(HelperTest, CountersStopAtTheirBounds) {
  struct Case {
    int stored;
    int expected;
  };
  // A step adds 25 and the sum is cut at 100: 75 lands exactly on the cap, 80 would give 105 and
  // is stored as 100, and 100 stays put.
  for (Case c : {Case{0, 25}, Case{75, 100}, Case{80, 100}, Case{100, 100}}) {
    Preferences::SetInt("ArtIdUnlock1", c.stored);
    hp->AddPercentArtUnlock(1);
    EXPECT_EQ(hp->GetPercentArtUnlock(1), c.expected) << "from " << c.stored;
  }
  // A stored 0 is a real value and must not be taken for a missing one, which would restart the
  // countdown at 10 and leave 9.
  Preferences::SetInt("TimeLeftToPlayGirl_Golf", 0);
  hp->CountDownTimeLeftPlayGirl(PLayGirlGame::Golf);
  EXPECT_EQ(hp->GetTimePlayGirlLeft(PLayGirlGame::Golf), 0);
  for (int times : {3, 4, 5}) {
    Preferences::SetInt("TutDiameterTime", times);
    // The tutorial counts as finished at exactly 4, so 3 and 5 both read as unfinished.
    EXPECT_EQ(hp->IsFinishTutDiameter(), times == 4) << times;
  }
  Preferences::SetInt("Sound", 2);  // only 1 reads as on
  EXPECT_FALSE(hp->IsSettingOn("Sound"));
}

TEST_F(HelperTest, LevelUpReportsTheLevelAndSetsTheCoinFactor) {
  struct Case {
    int before;
    const char* attribution;  // nullptr: none
    // Names the level reached, padded to at least three digits: 19 gives 020, while 1233 gives
    // 1234 uncut. The attribution name carries the same number without padding.
    const char* analytics;
    // Chosen by the level before the win: a win from 29 still stores 1.0, one from 30 stores 1.03
    // and one from 60 stores 1.01.
    float factor;
  };
  const Case cases[] = {
      {19, "complete_level_20", "win_level_020", 1.0f}, {20, nullptr, "win_level_021", 1.0f},
      {29, nullptr, "win_level_030", 1.0f},             {30, nullptr, "win_level_031", 1.03f},
      {59, nullptr, "win_level_060", 1.03f},            {60, nullptr, "win_level_061", 1.01f},
      {0, "complete_level_1", "win_level_001", 1.0f},   {1233, nullptr, "win_level_1234", 1.01f},
      {INT_MAX - 1, nullptr, "win_level_2147483647", 1.01f},
      {INT_MAX, nullptr, "win_level_2147483647", 1.01f},  // held at the top instead of wrapping
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    // Both recorders are emptied per row because the checks below count the events of a single
    // LevelUp.
    store.analytics->Clear();
    store.attribution->Clear();
    Preferences::SetInt("LEVEL", c.before);
    hp->LevelUp();
    // The test must avoid before + 1 for INT_MAX too, since signed overflow is undefined.
    EXPECT_EQ(hp->GetLevel(), c.before == INT_MAX ? INT_MAX : c.before + 1);
    EXPECT_FLOAT_EQ(hp->GetVariableC(), c.factor);
    if (c.attribution) {
      ASSERT_EQ(store.attribution->entries().size(), 1u);
      EXPECT_EQ(store.attribution->entries()[0].name, c.attribution);
      EXPECT_TRUE(store.attribution->entries()[0].values.empty());
    } else {
      EXPECT_TRUE(store.attribution->entries().empty());
    }
    ASSERT_EQ(store.analytics->entries().size(), 1u);
    const auto& event = store.analytics->entries()[0];
    EXPECT_EQ(event.name, c.analytics);
    ASSERT_EQ(event.params.size(), 1u);
    EXPECT_EQ(event.params[0].name, "percent");
    // The value starts as a float and is widened, so an exact comparison with the double 0.4 would
    // fail.
    EXPECT_EQ(std::get<double>(event.params[0].value), double(0.4f));  // 0.4000000059604645
  }
}

TEST_F(HelperTest, LevelUpStoresTheLastCoinBaseOnlyWhenThereIsOne) {
  auto* gm = eng::GameObject::Create("flow")->AddComponent<GameManager>();
  // A base of 0 means no coin base has been worked out yet. LevelUp must then leave the key
  // absent, so that reads keep falling back to 210.
  gm->Bn = 0;
  hp->LevelUp();
  EXPECT_FALSE(Preferences::HasKey("BBaseVariable"));
  gm->Bn = 231.5f;
  hp->LevelUp();
  EXPECT_FLOAT_EQ(hp->GetBVariable(), 231.5f);
}

TEST_F(HelperTest, StoredFloatsTheGameCannotProduceReadAsNeverWritten) {
  struct Key {
    const char* key;
    std::function<float(Helper&)> read;
    // The same value an absent key gives, so a bad entry and a missing one look alike to callers.
    float fallback;
  };
  const Key keys[] = {
      {"BBaseVariable", [](Helper& h) { return h.GetBVariable(); }, 210.0f},
      {"CoinCounterVariable", [](Helper& h) { return h.GetVariableC(); }, 1.05f},
      {"WeightOfGirl_0", [](Helper& h) { return h.GetGirlWeight("0"); }, 0.0f},
      {"ButtSizeOfGirl_Bar1", [](Helper& h) { return h.GetButtSize("Bar1"); }, 0.0f},
      {"ChestSizeOfGirl_3", [](Helper& h) { return h.GetChestSize("3"); }, 0.0f},
  };
  // The value -1e30 is finite, so a check for NaN and infinity alone would let it through.
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1e30f,
                       -std::numeric_limits<float>::infinity()};
  for (const Key& k : keys) {
    SCOPED_TRACE(k.key);
    eng::LogCapture log;
    for (float value : bad) {
      Preferences::SetFloat(k.key, value);
      EXPECT_EQ(k.read(*hp), k.fallback) << value;
    }
    // Four bad reads of one key must produce a single warning, which keeps a value that is read
    // often from flooding the log.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, std::string("\"") + k.key + "\""), 1);
  }
  // What the player would have seen: a win paying nothing for ever, or a balance wiped.
  auto* gm = eng::GameObject::Create("flow")->AddComponent<GameManager>();
  // With the factor at 1.0, the upper bound of 210 below is the fallback base times that factor.
  Preferences::SetInt("LEVEL", 5);
  Preferences::SetFloat("CoinCounterVariable", 1.0f);
  for (float value : bad) {
    Preferences::SetFloat("BBaseVariable", value);
    const int pay = gm->CountCoin();
    EXPECT_GE(pay, 150) << value;
    EXPECT_LE(pay, 210) << value;
  }
}

TEST_F(HelperTest, LevelUpKeepsAGrowingCoinBaseFinite) {
  auto* gm = eng::GameObject::Create("flow")->AddComponent<GameManager>();
  // The largest float times any factor above 1 overflows to infinity, so LevelUp has to store
  // something smaller than what it finds here.
  gm->Bn = std::numeric_limits<float>::max();
  hp->LevelUp();
  // Uses 1.05, the unset factor and the largest one in these tests, rather than the 1.0 this
  // level-up stores.
  EXPECT_TRUE(std::isfinite(hp->GetBVariable() * 1.05f));
  EXPECT_GE(hp->GetBVariable() * hp->GetVariableC(), 5000.0f) << "the top reward is still paid";
}

TEST_F(HelperTest, AddCoinKeepsDebtsButNeverWrapsAround) {
  struct Case {
    int balance;
    int add;
    int expected;
  };
  // The last row has two extreme operands whose true sum, -1, fits in an int. The limit must
  // therefore act on the sum and not on the size of the inputs.
  const Case cases[] = {
      {20, -50, -30},                      // spending more than the balance leaves a debt
      {100, 250, 350},
      {INT_MAX - 10, 100, INT_MAX},        // a huge pay-out stops at the top
      {INT_MIN + 10, -100, INT_MIN},       // and a huge debt at the bottom
      {INT_MAX, INT_MIN, -1},
  };
  for (const Case& c : cases) {
    Preferences::SetInt("COIN", c.balance);
    hp->AddCoin(c.add);
    EXPECT_EQ(hp->GetCoin(), c.expected) << c.balance << " + " << c.add;
  }
}

}  // namespace
