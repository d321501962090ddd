// The authored data files: the shipped ones load cleanly, and every kind of bad file gives one
// error line naming the file and the entry, then a safe default.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "content/DataLoader.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/World.h"
#include "support/FreshStore.h"

namespace {

// Gives each test a store folder for its own data files and a world for the objects it creates.
// The store is declared first, so it is destroyed after the world.
class DataLoaderTest : public ::testing::Test {
 protected:
  // Returns the full path, which the tests also look for in the error line. The stream is a
  // temporary that closes at the end of its statement, so the text is on disk before a loader
  // opens it. A second call with the same name replaces the file.
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = store.dir + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  FreshStore store;
  eng::World world;
};

TEST_F(DataLoaderTest, TheShippedFilesLoadWithoutAComplaint) {
  // The capture has to exist before the first load, as the count below covers the shop, the album
  // and the tunables together.
  eng::LogCapture log;
  ShopData shop = content::LoadShopData();
  ArtCollectionData art = content::LoadArtData();
  auto* gm = eng::GameObject::Create("flow")->AddComponent<GameManager>();
  content::ApplyGameTunables(*gm);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);

  ASSERT_FALSE(shop.HairList.Items.empty());
  ASSERT_FALSE(shop.ClotherList.Items.empty());
  EXPECT_EQ(shop.HairList.Type, ItemType::Hair);
  EXPECT_EQ(shop.ClotherList.Type, ItemType::Suit);
  // Gathered over both lists, so one default item among the hair or the suits is enough.
  bool someDefault = false;
  for (const ItemList* list : {&shop.HairList, &shop.ClotherList})
    for (const Item& item : list->Items) {
      someDefault |= item._isDefaultUnlock;
      EXPECT_FALSE(item.ClotherObject.empty());
    }
  EXPECT_TRUE(someDefault) << "a new player must own something";
  EXPECT_FALSE(art.ArtList.empty());

  EXPECT_GT(gm->speedTranDuration, 0);
  EXPECT_GT(gm->DiameterSpeed, 0);
  EXPECT_EQ(gm->SkinColor.size(), 3u);  // a girl's skin index reaches 2
  EXPECT_EQ(gm->HairColor.size(), 3u);
}

// One row of the bad shop file table. The pointers borrow their text, so the strings behind them
// must outlive the table.
struct BadFile {
  const char* what;
  const char* file;  // nullptr: the file does not exist
  const char* expected;  // in the one error line, after the file's path
  std::function<void(const ShopData&)> check;
};

// Its ID is 0 and an ID must equal its index, so this text is valid just as the first entry of a
// list.
constexpr const char* kGoodItem =
    R"({"ID": 0, "_isDefaultUnlock": true, "IconItem": "i", "ClotherObject": "c"})";

// Puts item texts into a whole shop file. With the second argument left out the suit list has one
// good item, so a row about bad hair also shows that the suits still load.
std::string Shop(const std::string& hairItems, const std::string& suitItems = kGoodItem) {
  return R"({"HairList": {"Type": "Hair", "Items": [)" + hairItems + R"(]}, "ClotherList": {"Type": "Suit", "Items": [)" +
         suitItems + "]}}";
}

// A list is kept up to its first bad entry, and the other list is not touched by it. So a bad
// second hair leaves sizes 1 and 1, while a bad first hair leaves 0 and 1. In each row there must
// be exactly one error line.
TEST_F(DataLoaderTest, ABadShopFileIsOneClearLineAndASafeDefault) {
  // The first hair is good and the second has no ID, so one hair survives.
  const std::string missingId = Shop(std::string(kGoodItem) + R"(, {"_isDefaultUnlock": false, "IconItem": "i", "ClotherObject": "c"})");
  const std::string wrongType = Shop(R"({"ID": 0, "_isDefaultUnlock": "yes", "IconItem": "i", "ClotherObject": "c"})");
  const std::string idMismatch = Shop(kGoodItem, R"({"ID": 3, "_isDefaultUnlock": true, "IconItem": "i", "ClotherObject": "c"})");
  // The third item has ID 2 at index 2 and would pass by itself. It is dropped with the second,
  // whose ID 2 stands at index 1, and it must not bring an error line of its own.
  const std::string gap = Shop(std::string(kGoodItem) + R"(, {"ID": 2, "_isDefaultUnlock": true, "IconItem": "i", "ClotherObject": "c"}, {"ID": 2, "_isDefaultUnlock": true, "IconItem": "i", "ClotherObject": "c"})");
  const std::string noClothes = R"({"HairList": {"Type": "Hair", "Items": [)" + std::string(kGoodItem) + "]}}";
  // The Type of the hair list is wrong and both lists are empty, so the message is what tells this
  // row from the others with sizes 0 and 0.
  const std::string swapped = R"({"HairList": {"Type": "Suit", "Items": []}, "ClotherList": {"Type": "Suit", "Items": []}})";
  const std::string hugeId = Shop(kGoodItem, R"({"ID": 4294967296, "_isDefaultUnlock": true, "IconItem": "i", "ClotherObject": "c"})");

  // Makes the check for one row. The inner lambda copies both numbers, because it runs after this
  // call has returned and its parameters are gone.
  auto sizes = [](std::size_t hair, std::size_t suits) {
    return [=](const ShopData& d) {
      EXPECT_EQ(d.HairList.Items.size(), hair);
      EXPECT_EQ(d.ClotherList.Items.size(), suits);
    };
  };
  const BadFile cases[] = {
      {"missing file", nullptr, "(file): cannot be read", sizes(0, 0)},
      {"not JSON", "{\"HairList\": [", "(file): is not valid JSON", sizes(0, 0)},
      {"not an object", "[1, 2]", "(file): the top level is not an object", sizes(0, 0)},
      {"missing field", missingId.c_str(), "HairList.Items[1]: missing field \"ID\"", sizes(1, 1)},
      {"wrong type", wrongType.c_str(), "HairList.Items[0]: field \"_isDefaultUnlock\" is not true or false",
       sizes(0, 1)},
      {"ID not its index", idMismatch.c_str(), "ClotherList.Items[0]: ID 3 is not its index 0", sizes(1, 0)},
      // Keeping the entries after a bad one would shift them off their IDs.
      {"ID skips one", gap.c_str(), "HairList.Items[1]: ID 2 is not its index 1", sizes(1, 1)},
      {"list missing", noClothes.c_str(), "ClotherList: missing", sizes(1, 0)},
      {"wrong kind", swapped.c_str(), "HairList: \"Type\" is \"Suit\", expected \"Hair\"", sizes(0, 0)},
      // 2^32 once read as ID 0, its index.
      {"ID too big for 32 bits", hugeId.c_str(), "ClotherList.Items[0]: field \"ID\" is not a whole number that fits",
       sizes(1, 0)},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    // For the missing file nothing is written; the path names a file that no row creates.
    std::string path = c.file ? Write("shop.json", c.file) : store.dir + "/absent.json";
    // A new capture for each row, so the count of 1 is about this file alone.
    eng::LogCapture log;
    ShopData data = content::LoadShopData(path);
    // Stops here on any other count, since the next line reads the first log line.
    ASSERT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_NE(log.Lines()[0].text.find(path + ": " + c.expected), std::string::npos) << log.Lines()[0].text;
    c.check(data);
  }
}

// The album follows the rule of the shop lists: entry 1 has no ArtIcon, so entry 2 is dropped too
// although it is complete, and just a0 is left.
TEST_F(DataLoaderTest, ABadAlbumEntryEndsTheAlbumThere) {
  std::string path = Write("art.json", R"({"ArtList": [
      {"ID": 0, "ArtSprite": "a0", "ArtIcon": "i0"},
      {"ID": 1, "ArtSprite": "a1"},
      {"ID": 2, "ArtSprite": "a2", "ArtIcon": "i2"}]})");
  eng::LogCapture log;
  ArtCollectionData art = content::LoadArtData(path);
  ASSERT_EQ(log.Count(eng::LogLevel::Error), 1);
  EXPECT_EQ(log.Count(path + ": ArtList[1]: missing field \"ArtIcon\""), 1);
  ASSERT_EQ(art.ArtList.size(), 1u);
  EXPECT_EQ(art.ArtList[0].ArtSprite, "a0");
}

// A bad speed leaves its own default in place and a bad colour ends its table there, while the
// other values of the file are still taken.
TEST_F(DataLoaderTest, ABadTunableKeepsItsDefault) {
  struct Case {
    const char* what;
    const char* json;
    const char* expected;
    std::function<void(const GameManager&)> check;
  };
  // The part that the rows share, without braces and without NormalSpeed and SkinColor. Each row
  // adds those two with one of them wrong, so one error is all that may come. A tunable that must
  // be present has to be added here, or each row would report it as well.
  const char* speeds = R"("speedTranDuration": 0.4, "RunningSpeed": 4, "JumpingSpeed": 5.9,
                          "SlideSpeed": 7, "DiameterSpeed": 10, "HairColor": [])";
  const std::string badSpeed = std::string("{") + speeds + R"(, "NormalSpeed": "fast", "SkinColor": []})";
  // The first colour is good and must be kept; the second has a tag the loader does not know.
  const std::string badTag = std::string("{") + speeds + R"(, "NormalSpeed": 9, "SkinColor": [
      {"colorTag": "Dark", "VFXColor": [1, 0, 0, 1]}, {"colorTag": "Tanned", "VFXColor": [1, 0, 0, 1]}]})";
  const std::string shortColour = std::string("{") + speeds + R"(, "NormalSpeed": 9, "SkinColor": [
      {"colorTag": "Dark", "VFXColor": [1, 0, 0]}]})";
  const std::string zeroSpeed = std::string("{") + speeds + R"(, "NormalSpeed": 0, "SkinColor": []})";
  const std::string negativeSpeed = std::string("{") + speeds + R"(, "NormalSpeed": -3, "SkinColor": []})";
  // 1e39 fits a double but is above the largest float, about 3.4e38, so the range has to be
  // checked before the value is narrowed.
  const std::string hugeSpeed = std::string("{") + speeds + R"(, "NormalSpeed": 1e39, "SkinColor": []})";
  // Four numbers as required, but the third is 2 and so lies outside 0 to 1.
  const std::string brightColour = std::string("{") + speeds + R"(, "NormalSpeed": 9, "SkinColor": [
      {"colorTag": "Dark", "VFXColor": [1, 0, 2, 1]}]})";
  const Case cases[] = {
      {"speed not a number", badSpeed.c_str(), "NormalSpeed: field \"NormalSpeed\" is not a number",
       [](const GameManager& gm) {
         EXPECT_FLOAT_EQ(gm.NormalSpeed, 8.0f);
         // 0.4 comes from the same file, which shows that the bad NormalSpeed did not stop the
         // rest from being applied.
         EXPECT_FLOAT_EQ(gm.speedTranDuration, 0.4f);
       }},
      {"unknown skin tag", badTag.c_str(), "SkinColor[1]: colorTag \"Tanned\"",
       [](const GameManager& gm) {
         EXPECT_FLOAT_EQ(gm.NormalSpeed, 9.0f);
         ASSERT_EQ(gm.SkinColor.size(), 1u);
         EXPECT_EQ(gm.SkinColor[0].colorTag, SkinColorTag::Dark);
       }},
      {"colour of three numbers", shortColour.c_str(), "SkinColor[0]: field \"VFXColor\" is not four numbers",
       [](const GameManager& gm) { EXPECT_TRUE(gm.SkinColor.empty()); }},
      // A speed of 0 or below stops her; one past the float range became infinity.
      {"speed of 0", zeroSpeed.c_str(), "NormalSpeed: field \"NormalSpeed\" is 0, not a number from 0.5 to 100",
       [](const GameManager& gm) { EXPECT_FLOAT_EQ(gm.NormalSpeed, 8.0f); }},
      {"speed below 0", negativeSpeed.c_str(), "NormalSpeed: field \"NormalSpeed\" is -3",
       [](const GameManager& gm) { EXPECT_FLOAT_EQ(gm.NormalSpeed, 8.0f); }},
      {"speed past the float range", hugeSpeed.c_str(), "NormalSpeed: field \"NormalSpeed\" is 1e+39",
       [](const GameManager& gm) { EXPECT_FLOAT_EQ(gm.NormalSpeed, 8.0f); }},
      {"colour past 1", brightColour.c_str(), "SkinColor[0]: field \"VFXColor\" is not four numbers (r, g, b, a) from 0 to 1",
       [](const GameManager& gm) { EXPECT_TRUE(gm.SkinColor.empty()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new component for each row, so that a default seen afterwards is the built-in one and not
    // a value applied by the row before.
    auto* gm = eng::GameObject::Create("flow")->AddComponent<GameManager>();
    std::string path = Write("game.json", c.json);
    eng::LogCapture log;
    content::ApplyGameTunables(*gm, path);
    ASSERT_EQ(log.Count(eng::LogLevel::Error), 1);
    // The expected text may stop in the middle of the message, as with "is -3"; it needs to hold
    // the path, the entry and the reason.
    EXPECT_EQ(log.Count(path + ": " + c.expected), 1) << log.Lines()[0].text;
    c.check(*gm);
  }
}

// Without game.json the scene author's values stand: the roller skates (DiameterSpeed) once
// stopped her for ever, and the colour tables were empty.
TEST_F(DataLoaderTest, WithoutTheFileTheBuiltInValuesStand) {
  auto* gm = eng::GameObject::Create("flow")->AddComponent<GameManager>();
  eng::LogCapture log;
  content::ApplyGameTunables(*gm, store.dir + "/absent.json");
  // The absent file is reported once, not once for each value it would have set.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  for (float speed : {gm->NormalSpeed, gm->RunningSpeed, gm->JumpingSpeed, gm->SlideSpeed, gm->DiameterSpeed})
    EXPECT_GT(speed, 0.0f);
  EXPECT_GT(gm->speedTranDuration, 0.0f);
  EXPECT_EQ(gm->SkinColor.size(), 3u);
  EXPECT_EQ(gm->HairColor.size(), 3u);
}

}  // namespace
