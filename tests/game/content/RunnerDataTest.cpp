// The runner's data file and the pickups of the stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/DataLoader.h"
#include "content/runner/RunnerData.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/World.h"
#include "eng/platform/Paths.h"
#include "eng/resources/Resources.h"
#include "runner/ItemWearAble.h"

namespace {

using Json = nlohmann::json;

// Parses the game's own data file afresh on every call, so a test can spoil its copy without
// touching another's. A file that can't be opened or isn't valid JSON makes parse throw, which
// fails the calling test.
Json Shipped() {
  std::ifstream in(content::DataPath("runner.json"));
  return Json::parse(in);
}

// Gives each test a temporary directory of its own, made in the constructor and removed with its
// contents in the destructor. Tests hand the loader a path inside it, so the shipped file is never
// written to.
class RunnerData : public ::testing::Test {
 protected:
  RunnerData() : dir(eng::Paths::MakeTempDir("glow-runner-data")) {}
  ~RunnerData() override {
    // The overload taking an error code reports a failed removal there instead of throwing. An
    // exception leaving a destructor would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::string Write(const Json& doc) {
    const std::string path = dir + "/runner.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The
    // file is therefore complete before the caller passes the returned path to the loader.
    std::ofstream(path) << doc.dump(2);
    return path;
  }
  const std::string dir;
};

TEST_F(RunnerData, TheShippedFileLoadsCleanly) {
  // The capture has to exist before the load, or the lines logged by the loader would not be
  // counted.
  eng::LogCapture log;
  const content::RunnerTunables t = content::LoadRunnerTunables();
  EXPECT_EQ(log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error), 0);
  const Json doc = Shipped();
  // Numbers that get tuned are compared with the file itself, so changing them there keeps this
  // test passing. The fall ease and the curve's value at 0.6 are fixed here instead, and changing
  // those in the data means changing this test too.
  EXPECT_FLOAT_EQ(t.TurnLimit, doc["TurnLimit"].get<float>());
  EXPECT_FLOAT_EQ(t.JumpTime, doc["JumpTime"].get<float>());
  EXPECT_EQ(t.typeFall, eng::Ease::InQuad);
  EXPECT_FLOAT_EQ(t.Curve.Evaluate(0.6f), 1);
  EXPECT_FLOAT_EQ(t.cameraFieldOfView, doc["RunnerCamera"]["fieldOfView"].get<float>());
}

// One way to break the shipped file: spoil changes a single key, and keptDefault then checks the
// matching field of the loaded result. A nested key is written with a dot, as in
// RunnerCamera.followOffset.
struct BadCase {
  const char* name;
  const char* key;  // as the error line names it
  std::function<void(Json&)> spoil;
  std::function<bool(const content::RunnerTunables&)> keptDefault;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// The built-in values every fallback is compared with. It lives at namespace scope, so the lambdas
// in the table can use it without a capture.
const content::RunnerTunables kDefaults;

class BadValue : public RunnerData, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadValue, IsOneLineNamingFileAndKeyAndKeepsTheDefault) {
  const BadCase& c = GetParam();
  Json doc = Shipped();
  c.spoil(doc);
  const std::string path = Write(doc);
  eng::LogCapture log;
  const content::RunnerTunables t = content::LoadRunnerTunables(path);
  // The first count allows one error in total, the second requires that same line to carry the
  // path and key. Together they show that a bad value neither goes unnamed nor sets off a second
  // complaint about another key.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, path + ": " + c.key + ":"), 1) << "the line names the file and key";
  EXPECT_TRUE(c.keptDefault(t));
}

// Each case breaks one rule: type, presence, range, known name, rising curve times (0.5 then 0.2),
// list length, or a limit against another field. The name becomes part of the test's name, so it
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, BadValue,
    ::testing::Values(
        BadCase{"TextForANumber", "TurnLimit", [](Json& d) { d["TurnLimit"] = "wide"; },
                [](const auto& t) { return t.TurnLimit == kDefaults.TurnLimit; }},
        BadCase{"MissingKey", "smothTime", [](Json& d) { d.erase("smothTime"); },
                [](const auto& t) { return t.smothTime == kDefaults.smothTime; }},
        BadCase{"GrowthThatNeverEnds", "UpPerStep", [](Json& d) { d["UpPerStep"] = 0; },
                [](const auto& t) { return t.UpPerStep == kDefaults.UpPerStep; }},
        BadCase{"BlendOutsideZeroToOne", "smoothTimeRotate", [](Json& d) { d["smoothTimeRotate"] = 1.5; },
                [](const auto& t) { return t.smoothTimeRotate == kDefaults.smoothTimeRotate; }},
        BadCase{"UnknownEase", "typeJump", [](Json& d) { d["typeJump"] = "Wobbly"; },
                [](const auto& t) { return t.typeJump == kDefaults.typeJump; }},
        BadCase{"CurveGoingBack", "Curve", [](Json& d) { d["Curve"] = Json::parse("[[0.5, 1], [0.2, 0]]"); },
                [](const auto& t) { return t.Curve.keys().size() == kDefaults.Curve.keys().size(); }},
        BadCase{"MaxBelowMin", "MaxWeight", [](Json& d) { d["MaxWeight"] = -5; },
                [](const auto& t) { return t.MaxWeight == kDefaults.MaxWeight; }},
        BadCase{"BlockPastTheRoad", "TurnBlockOnWay", [](Json& d) { d["TurnBlockOnWay"] = 9; },
                [](const auto& t) { return t.TurnBlockOnWay == kDefaults.TurnBlockOnWay; }},
        // A swipe of 1e30 pixels never starts the run; a jump of 1e39 became infinity.
        BadCase{"SwipeNobodyCanMake", "minDisToPlay", [](Json& d) { d["minDisToPlay"] = 1e30; },
                [](const auto& t) { return t.minDisToPlay == kDefaults.minDisToPlay; }},
        BadCase{"JumpPastTheFloatRange", "JumpHeight", [](Json& d) { d["JumpHeight"] = 1e39; },
                [](const auto& t) { return t.JumpHeight == kDefaults.JumpHeight; }},
        BadCase{"NegativeWeight", "MinWeight", [](Json& d) { d["MinWeight"] = -10; },
                [](const auto& t) { return t.MinWeight == kDefaults.MinWeight; }},
        BadCase{"CameraOffsetNotThreeNumbers", "RunnerCamera.followOffset",
                [](Json& d) { d["RunnerCamera"]["followOffset"] = Json::parse("[0, 6]"); },
                [](const auto& t) { return t.cameraOffset == kDefaults.cameraOffset; }},
        BadCase{"CameraDriftPastHer", "RunnerCamera.followSideways", [](Json& d) { d["RunnerCamera"]["followSideways"] = 1.5; },
                [](const auto& t) { return t.cameraFollowSideways == kDefaults.cameraFollowSideways; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerData, AMissingFileIsOneLineAndTheBuiltInValues) {
  eng::LogCapture log;
  const content::RunnerTunables t = content::LoadRunnerTunables(dir + "/none.json");
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "none.json"), 1);
  // One field is enough as a sample here, since nothing could be read from a file that doesn't
  // exist.
  EXPECT_EQ(t.TurnLimit, kDefaults.TurnLimit);
}

TEST(RunnerPickups, EveryShopItemHasAPickupThatWearsThatItem) {
  eng::World world;
  content::RegisterAll();
  const ShopData shop = content::LoadShopData();
  // An empty list would let the loop below pass without checking a single item, so both must have
  // entries first.
  ASSERT_FALSE(shop.HairList.Items.empty());
  ASSERT_FALSE(shop.ClotherList.Items.empty());
  for (const ItemList* list : {&shop.HairList, &shop.ClotherList})
    for (const Item& item : list->Items) {
      // The same checks run for every item, so the trace adds the template's name to a failure
      // message.
      SCOPED_TRACE(item.ItemPerfabs);
      eng::GameObject* pickup = eng::Instantiate(eng::Resources::Load(item.ItemPerfabs));
      // ASSERT leaves the test at once, because the next lines dereference the pointer.
      ASSERT_TRUE(pickup) << "no pickup template";
      auto* wear = pickup->GetComponent<ItemWearAble>();
      ASSERT_TRUE(wear);
      // Type and ID are checked together, since an ID is only looked up within its own list.
      EXPECT_EQ(wear->itemType, list->Type);
      EXPECT_EQ(wear->ID, item.ID);
      eng::Destroy(pickup);
    }
}

}  // namespace
