// Every data file the game reads, and its settings file, spoilt three ways (not JSON, a value of
// the wrong type, a key left out): each gives one clear line naming the file and the key, and
// the game goes on with a safe value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/DataLoader.h"
#include "content/level/LevelTables.h"
#include "content/runner/RunnerData.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/World.h"
#include "eng/platform/Paths.h"
#include "eng/platform/Settings.h"
#include "services/ads/AdNetwork.h"
#include "support/FreshStore.h"

namespace {

using Json = nlohmann::json;

enum class Spoil { NotJson, WrongType, Missing };
const char* SpoilName(Spoil s) { return s == Spoil::NotJson ? "not JSON" : s == Spoil::WrongType ? "wrong type" : "missing"; }

struct DataFile {
  const char* file;
  const char* pointer;  // the key spoilt, as a JSON pointer into the shipped file
  const char* named;    // how the line names it
  // Reads the file at the path given as the game does and tells what became of the key.
  std::function<std::string(const std::string&)> read;
  // What the game goes on with, by spoil (the shipped value when nothing was lost).
  std::function<std::string(Spoil)> safe;
  int linesWhenMissing = 1;
};

Json Shipped(const char* file) {
  std::ifstream in(content::DataPath(file));
  return Json::parse(in);
}

std::string Decimal(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// The last entry of a list, as a pointer: spoiling it must cost that entry and no other.
std::string LastOf(const char* file, const char* list) {
  return std::string(list) + "/" + std::to_string(Shipped(file).at(Json::json_pointer(list)).size() - 1);
}

class DataFiles : public ::testing::Test {
 protected:
  FreshStore store;
  eng::World world;
};

TEST_F(DataFiles, EachSpoiltFileIsOneLineNamingFileAndKeyThenASafeValue) {
  const std::string lastHairItem = LastOf("shop.json", "/HairList/Items") + "/IconItem";
  const std::string lastPicture = LastOf("art.json", "/ArtList") + "/ArtIcon";
  const std::size_t hairItems = content::LoadShopData().HairList.Items.size();
  const std::size_t pictures = content::LoadArtData().ArtList.size();
  const auto game = [](const std::string& path) {
    auto* gm = eng::GameObject::Create("flow")->AddComponent<GameManager>();
    content::ApplyGameTunables(*gm, path);
    return Decimal(gm->NormalSpeed);
  };
  const auto hair = [](const std::string& path) { return std::to_string(content::LoadShopData(path).HairList.Items.size()); };
  const auto album = [](const std::string& path) { return std::to_string(content::LoadArtData(path).ArtList.size()); };
  const auto settings = [](const std::string& path) {
    eng::Settings::LoadFiles(path, {});
    const double rate = services::AdNetworkSettings::FromSettings().fillRate;
    eng::Settings::Load();
    return Decimal(rate);
  };
  const std::string lastHairEntry = "HairList.Items[" + std::to_string(hairItems - 1) + "]";
  const std::string lastArtEntry = "ArtList[" + std::to_string(pictures - 1) + "]";
  const DataFile files[] = {
      {"game.json", "/NormalSpeed", "NormalSpeed", game, [](Spoil) { return std::string("8"); }},
      {"runner.json", "/JumpHeight", "JumpHeight",
       [](const std::string& path) { return Decimal(content::LoadRunnerTunables(path).JumpHeight); },
       [](Spoil) { return Decimal(content::RunnerTunables{}.JumpHeight); }},
      {"levels.json", "/generator/ModulCount", "generator",
       [](const std::string& path) { return std::to_string(content::LoadLevelTables(path).generator.ModulCount); },
       [](Spoil) { return std::to_string(content::FallbackGeneratorTables().ModulCount); }},
      {"shop.json", lastHairItem.c_str(), lastHairEntry.c_str(), hair,
       [&](Spoil s) { return std::to_string(s == Spoil::NotJson ? 0 : hairItems - 1); }},
      {"art.json", lastPicture.c_str(), lastArtEntry.c_str(), album,
       [&](Spoil s) { return std::to_string(s == Spoil::NotJson ? 0 : pictures - 1); }},
      // The settings file is a set of overrides: a key it leaves out takes its built-in value
      // without a word, as the player's own partial file does.
      {"settings.json", "/ads/fillRate", "ads.fillRate", settings, [](Spoil) { return std::string("1"); }, 0},
  };

  for (const DataFile& f : files) {
    for (Spoil spoil : {Spoil::NotJson, Spoil::WrongType, Spoil::Missing}) {
      SCOPED_TRACE(std::string(f.file) + ", " + SpoilName(spoil) + " at " + f.pointer);
      Json doc = Shipped(f.file);
      const Json::json_pointer at(f.pointer);
      ASSERT_TRUE(doc.contains(at));
      std::string text;
      if (spoil == Spoil::NotJson) {
        text = doc.dump(2);
        text.resize(text.size() / 2);  // cut off mid-way, as a write that stopped
      } else {
        if (spoil == Spoil::WrongType) {
          // A list where a text is read, a text where a number is.
          Json& v = doc[at];
          v = v.is_string() ? Json::array({1, 2}) : Json("twelve");
        } else {
          doc[at.parent_pointer()].erase(at.back());
        }
        text = doc.dump(2);
      }
      const std::string path = store.dir + "/" + f.file;
      std::ofstream(path) << text;

      eng::LogCapture log;
      const std::string got = f.read(path);
      const int lines = log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error);
      const int expected = spoil == Spoil::Missing ? f.linesWhenMissing : 1;
      ASSERT_EQ(lines, expected) << (log.Lines().empty() ? "no line" : log.Lines()[0].text);
      if (expected) {
        const std::string& line = log.Lines()[0].text;
        EXPECT_NE(line.find(path), std::string::npos) << line;
        if (spoil != Spoil::NotJson) {
          EXPECT_NE(line.find(f.named), std::string::npos) << line;
        }
      }
      EXPECT_EQ(got, f.safe(spoil));
    }
  }
}

}  // namespace
