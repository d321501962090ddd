// The roster of at most four girls and the girl records behind it.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/World.h"
#include "support/FreshStore.h"
#include "progress/Helper.h"

using eng::Preferences;

namespace {

// Plays girls joining the roster and leaving for activity spots, with Helper and GameManager
// working on one shared Preferences store. AddGirl and SendOldestTo fix the order of calls, and
// the tests then compare what must stay in step: the queue in hangdoi, the girl count, the next
// slot and the seven keys of a record. Both helpers read the front of the queue, so it is loaded
// before a test body runs.
class RosterTest : public ::testing::Test {
 protected:
  // The body runs after all member initialisers, so hp is already set although it is declared
  // further down.
  RosterTest() { hp->Load(); }

  // A won level's girl joining the base, as the man's controller does it with these operations.
  void AddGirl(const GirlBodyInformation& girl) {
    int s = hp->GetNextNewGirl();
    // Slots are reused in a ring: after 3 comes 0. The slot for this girl was read first, so
    // advancing here does not affect where she is saved.
    hp->SetNextNewGirl((s + 1) % 4);
    gm->SaveGirlData(std::to_string(s), girl);
    // Checked before the count goes up, so the fourth girl (total 3 at this point) leaves the
    // queue alone and the fifth is the first to move the front slot to the back.
    if (hp->GetTotalGirls() == 4) hp->SwapHangDoi(hp->hangdoi[0]);
    hp->CountGirls(1);
  }
  // The oldest roster girl moving to an activity spot.
  void SendOldestTo(const std::string& activity) {
    std::string h = std::to_string(hp->hangdoi[0]);
    // The record must be copied before DeleteGirl, which removes the keys it is read from.
    GirlBodyInformation record = gm->ReadGirlData(h);
    gm->SaveGirlData(activity, record);
    hp->DeleteGirl(h);
  }
  static GirlBodyInformation Girl(float weight) {
    return {.GirlDressIndex = 2, .GirlHairIndex = 3, .GirlButtSize = 1, .GirlChestSize = 2,
            .GirlFriendWeight = weight, .GirlSkinIndex = 0, .GirlHairColorIndex = 1};
  }
  // A record is seven keys that are written and removed together. A partial set is reported as a
  // failure here, whatever the caller expects.
  bool SlotHasKeys(const std::string& key) const {
    int present = 0;
    for (const char* word : {"DressOfGirl_", "HairOfGirl_", "ButtSizeOfGirl_", "ChestSizeOfGirl_", "WeightOfGirl_",
                             "SkinColorOfGirl_", "HairColorOfGirl_"})
      present += Preferences::HasKey(word + key);
    EXPECT_TRUE(present == 0 || present == 7) << "slot " << key << " is half deleted";
    return present == 7;
  }

  FreshStore store;
  eng::World world;
  Helper* hp = eng::GameObject::Create("store")->AddComponent<Helper>();
  GameManager* gm = eng::GameObject::Create("flow")->AddComponent<GameManager>();
};

TEST_F(RosterTest, FiveGirlsOverwriteTheOldestSlot) {
  // Weights of 10 to 50 identify the girls. The first four fill slots 0 to 3, and the fifth wraps
  // round to slot 0 and replaces the 10 with 50.
  for (int n = 1; n <= 5; ++n) AddGirl(Girl(float(n * 10)));
  EXPECT_EQ(hp->GetTotalGirls(), 4);
  EXPECT_EQ(hp->GetNextNewGirl(), 1);
  EXPECT_FLOAT_EQ(gm->ReadGirlData("0").GirlFriendWeight, 50.0f);  // the fifth took slot 0
  EXPECT_FLOAT_EQ(gm->ReadGirlData("1").GirlFriendWeight, 20.0f);
  EXPECT_EQ(hp->hangdoi, (std::vector<int>{1, 2, 3, 0}));
  hp->Load();  // the queue was written back
  EXPECT_EQ(hp->hangdoi, (std::vector<int>{1, 2, 3, 0}));
}

TEST_F(RosterTest, AGirlLeavingForASpotFreesHerSlot) {
  AddGirl(Girl(10));
  AddGirl(Girl(20));
  SendOldestTo("Golf");
  // The freed slot goes to the back of the queue rather than out of it, so hangdoi keeps four
  // entries even with one girl left.
  EXPECT_EQ(hp->hangdoi, (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(hp->GetTotalGirls(), 1);
  EXPECT_FALSE(SlotHasKeys("0"));
  EXPECT_TRUE(SlotHasKeys("1"));
  // Leaving does not rewind the ring: the next girl goes to slot 2, not to the freed slot 0.
  EXPECT_EQ(hp->GetNextNewGirl(), 2);
  GirlBodyInformation atSpot = gm->ReadGirlData("Golf");
  EXPECT_FLOAT_EQ(atSpot.GirlFriendWeight, 10.0f);
  EXPECT_EQ(atSpot.GirlHairIndex, 3);
  EXPECT_EQ(atSpot.GirlHairColorIndex, 1);
}

TEST_F(RosterTest, ARecordSurvivesTheStoreAndAnUnwrittenOneReadsZero) {
  GirlBodyInformation girl{.GirlDressIndex = 4, .GirlHairIndex = -1, .GirlButtSize = 12.5f, .GirlChestSize = 7,
                           .GirlFriendWeight = 61.25f, .GirlSkinIndex = 2, .GirlHairColorIndex = 2};
  gm->SaveGirlData("Bar2", girl);
  GirlBodyInformation back = gm->ReadGirlData("Bar2");
  EXPECT_EQ(back.GirlDressIndex, 4);
  // A stored -1 must come back as it is and not turn into the 0 that an unwritten record gives.
  EXPECT_EQ(back.GirlHairIndex, -1);
  EXPECT_FLOAT_EQ(back.GirlButtSize, 12.5f);
  EXPECT_FLOAT_EQ(back.GirlChestSize, 7);
  EXPECT_FLOAT_EQ(back.GirlFriendWeight, 61.25f);
  EXPECT_EQ(back.GirlSkinIndex, 2);
  EXPECT_EQ(back.GirlHairColorIndex, 2);

  // Store defaults, not the record's own: no outfit reads as outfit 0, skin as 0.
  GirlBodyInformation never = gm->ReadGirlData("3");
  EXPECT_EQ(never.GirlDressIndex, 0);
  EXPECT_EQ(never.GirlHairIndex, 0);
  EXPECT_EQ(never.GirlSkinIndex, 0);
  EXPECT_FLOAT_EQ(never.GirlFriendWeight, 0);
}

TEST_F(RosterTest, LoadingTwiceKeepsFourSlots) {
  // The constructor has loaded once already, so a Load that appended instead of replacing would
  // leave eight entries.
  hp->Load();
  EXPECT_EQ(hp->hangdoi, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RosterTest, CountGirlsStopsAtFour) {
  hp->CountGirls(3);
  hp->CountGirls(3);
  EXPECT_EQ(hp->GetTotalGirls(), 4);
}

TEST_F(RosterTest, DeleteGirlRefusesAKeyThatIsNoSlot) {
  // Several of these would turn into a valid slot under lenient number parsing, such as 03 or a 1
  // with a space beside it. The key has to match the slot's exact text.
  for (const char* key : {"Golf", "-1", "4", "7", "03", "", " 1", "1 "}) {
    SCOPED_TRACE(std::string("key \"") + key + "\"");
    gm->SaveGirlData(key, Girl(30));
    // Brings the count to 2: the first pass adds 2, later ones add 0. Starting above zero lets a
    // wrong decrement show.
    hp->CountGirls(2 - hp->GetTotalGirls());
    eng::LogCapture log;
    hp->DeleteGirl(key);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "is not a roster slot"), 1);
    EXPECT_TRUE(SlotHasKeys(key));
    EXPECT_EQ(hp->GetTotalGirls(), 2);
    EXPECT_EQ(hp->hangdoi, (std::vector<int>{0, 1, 2, 3}));
  }
}

}  // namespace
