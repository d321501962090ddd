// The real road content and data: every segment template fits the assembler and carries the
// volumes its event needs, the shipped plans and tables load and build cleanly, bad data files
// give one clear error and a safe default, and drawn plans build into valid roads.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "content/DataLoader.h"
#include "content/level/LevelContent.h"
#include "content/level/LevelScene.h"
#include "content/level/LevelTables.h"
#include "eng/physics/Collider.h"
#include "game/level/LevelFixture.h"
#include "level/GlassModul.h"
#include "level/JumpModul.h"
#include "level/Obstacle.h"
#include "runner/Food.h"
#include "runner/Gate.h"
#include "runner/HairColorMachine.h"
#include "runner/HairModul.h"
#include "runner/ItemWearModul.h"

namespace {

using R = RoadClass;
using U = UpperRoadClass;
using eng::GameObject;
using eng::Vec3;

// The road with the shipped content and data.
class RealRoadTest : public LevelTest {
 protected:
  // Notes which resource paths exist before the content is registered, so that added_ holds just
  // the new ones. The order matters: the prefabs for the level can be loaded only once their paths
  // are registered.
  RealRoadTest() {
    const auto before = eng::Resources::Paths();
    content::RegisterLevelContent();
    for (const std::string& p : eng::Resources::Paths())
      if (std::find(before.begin(), before.end(), p) == before.end()) added_.push_back(p);
    const content::LevelTables& tables = content::ShippedLevelTables();
    // Puts the shipped weights and plans into the generator and level that LevelTest made, so that
    // LoadRoad works as it does with the shipped data.
    content::ApplyGeneratorTables(*generator, tables.generator);
    level->_LevelData = tables.plans;
    level->Suit = eng::Resources::Load("Suit");
    level->Hair = eng::Resources::Load("Hair");
    level->HairColor = eng::Resources::Load("HairColor");
    level->Gate = eng::Resources::Load("Gate");
    level->Umbrella = eng::Resources::Load("Umbrella");
  }
  // Takes out just the paths this fixture added. What was registered before stays for the tests
  // that follow in the same process.
  ~RealRoadTest() override {
    for (const std::string& p : added_) eng::Resources::Unregister(p);
  }
  // Uses EXPECT because a function that returns a value can't use ASSERT. Callers that go on to
  // use the object check it for null themselves.
  GameObject* Build(const std::string& path) {
    eng::Prefab prefab = eng::Resources::Load(path);
    EXPECT_TRUE(prefab) << path;
    return eng::Instantiate(prefab);
  }
  template <class T> static std::vector<T*> All(GameObject& root) { return root.GetComponentsInChildren<T>(true); }
  // Compares the tag of the collider's own object, not that of a parent. The pointers are good as
  // long as root lives.
  static std::vector<eng::Collider*> Tagged(GameObject& root, const std::string& tag) {
    std::vector<eng::Collider*> out;
    for (eng::Collider* c : All<eng::Collider>(root))
      if (c->gameObject().tag == tag) out.push_back(c);
    return out;
  }
  // z grows along the road and, in spite of its name, start lies beyond the flag: the flag stands
  // kFinishFlagBack before it.
  float FlagZ() const { return start->position().z - content::level::kFinishFlagBack; }

  // What every built road must satisfy; "" when it does.
  std::string CheckRoad() const {
    // Walks the path in order. Writing the test as "not greater" also turns down two points at the
    // same z, where the runner would have no way forward.
    const auto zs = Zs(level->PathPos);
    for (std::size_t i = 1; i < zs.size(); ++i)
      if (!(zs[i] > zs[i - 1])) return "path point " + std::to_string(i) + " does not lie ahead of the one before";
    // The plan is the reference: there must be an upper road exactly when its ground platforms
    // hold a ToTheMoon.
    bool ramp = false;
    for (R c : level->GetCurrentLevelDesign().platforms) ramp |= c == R::ToTheMoon;
    if (level->HasUper != ramp) return "HasUper disagrees with the plan";
    // Without a ramp the check ends here, since the rejoin point read below belongs to an upper
    // road.
    if (!ramp) return level->PathPosSecond.empty() ? "" : "an upper road without a ramp";
    if (level->PathPosSecond.size() < 3) return "an upper road of fewer than three points";
    const float rejoin = level->LastUpperPos->position().z;
    // The upper road must come down more than 2 before the flag, which leaves her some ground to
    // finish on.
    if (rejoin >= FlagZ() - 2) return "the upper road comes down at z " + std::to_string(rejoin) + ", past the finish flag";
    const int c = level->ConnectIndexPos;
    // The index must be at least 1, as the next check also reads the point before it.
    if (c <= 0 || c >= int(zs.size())) return "the rejoin index is off the road";
    // ConnectIndexPos has to be the first ground point at or after the rejoin, within 0.001. With
    // a rejoin at z 50 and points at 48 and 52 it is the index of 52: an earlier index would send
    // her back, a later one would skip a point.
    if (zs[std::size_t(c)] < rejoin - 1e-3f || zs[std::size_t(c) - 1] > rejoin + 1e-3f)
      return "the runner does not go on from the point after the rejoin";
    return {};
  }

 private:
  // The paths to take out again in the destructor.
  std::vector<std::string> added_;
};

// The assembler joins segments end to end by RearPos and FrontPos, so both must lie on the z axis
// of the root at height 0. An offset in one template would shift the rest of the road after it.
TEST_F(RealRoadTest, EverySegmentTemplateHasItsEndsOnTheForwardAxisAndItsLayouts) {
  struct Case {
    const char* name;
    const char* folder;
  };
  const Case cases[] = {{"Straight1", "Straight1"}, {"Straight2", "Straight2"}, {"SlopeUp", "SlopeUp"},
                        {"SlopeDown", "SlopeDown"}, {"Line", "Line"},           {"Jump", "Jump"},
                        {"Curve", "Curve"},         {"Diameter", "Diameter"},   {"Glass", "Glass"},
                        {"ToTheMoon", "ToTheMoon"}, {"UpperStraight1", "UpperStraight1"}, {"UpperSlopeUp", "UpperSlopeUp"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = Build(std::string("Platforms/") + c.name);
    ASSERT_NE(go, nullptr);
    auto* p = go->GetComponent<Platform>();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->RearPos && p->FrontPos);
    const Vec3 rear = p->RearPos->localPosition(), front = p->FrontPos->localPosition();
    EXPECT_EQ(rear.x, 0);
    EXPECT_EQ(rear.y, 0);
    EXPECT_EQ(front.x, 0);
    EXPECT_EQ(front.y, 0);
    EXPECT_LT(rear.z, 0);
    // The ends mirror each other: a rear end at -8 needs a front end at 8.
    EXPECT_FLOAT_EQ(front.z, -rear.z) << "the upper road needs the root halfway";
    EXPECT_EQ(p->LayoutFolder(), c.folder);
    // The class is compared just where the name is that of a ground class; other names give no
    // value here and are passed over.
    if (auto cls = RoadClassFromName(c.name)) {
      EXPECT_EQ(p->ThisRoadClass, *cls);
    }
    // z starts at the rear end and follows the path points, each of which must lie further on. The
    // last must also stay short of the front end. With the points strictly inside their segment,
    // no two can share a z at a join, which CheckRoad relies on.
    float z = rear.z;
    for (const auto& point : p->Path) {
      ASSERT_TRUE(point);
      EXPECT_GT(point->localPosition().z, z);
      z = point->localPosition().z;
    }
    EXPECT_LT(z, front.z);
    ASSERT_GT(p->NumberLayout, 0);
    // Layouts are numbered from 1 and found by a key such as Jump\Layout1, with the backslash as
    // part of the key. NumberLayout must match exactly: the next number must not exist, so adding
    // a layout without raising the count fails here.
    for (int n = 1; n <= p->NumberLayout; ++n)
      EXPECT_TRUE(eng::Resources::Exists(std::string(c.folder) + "\\Layout" + std::to_string(n))) << n;
    EXPECT_FALSE(eng::Resources::Exists(std::string(c.folder) + "\\Layout" + std::to_string(p->NumberLayout + 1)));
  }
}

// Events are told apart by the tag of the volume she meets, so a template without its tag would
// build well and do nothing.
TEST_F(RealRoadTest, EachTemplateCarriesTheVolumesOfItsEvent) {
  struct Case {
    const char* prefab;
    const char* tag;
    // Whether the volume lets her through. The same tag can go both ways: Glass is solid in the
    // Glass segment and on the ramp, but a trigger in the floor of Straight2.
    bool trigger;
    // A lower bound, so more pads or side volumes can be added without touching the table.
    int atLeast;
  };
  const Case cases[] = {
      {"Platforms/Jump", "Force", true, 4},         {"Platforms/Jump", "StopForce", true, 1},
      {"Platforms/Jump", "Lose", true, 1},          {"Platforms/Curve", "Curve", true, 1},
      {"Platforms/SlopeUp", "RunningMachine", true, 1}, {"Platforms/SlopeDown", "RoadTwo", true, 1},
      {"Platforms/SlopeDown", "RoadLeft", true, 1}, {"Platforms/SlopeDown", "RoadRight", true, 1},
      {"Platforms/Line", "Line", true, 3},          {"Platforms/Diameter", "Diameter", true, 1},
      {"Platforms/Glass", "Glass", false, 1},       {"Platforms/Straight2", "Glass", true, 1},
      {"Platforms/ToTheMoon", "ToTheMoon", true, 1}, {"Platforms/ToTheMoon", "Glass", false, 1},
      {"Platforms/UpperStraight1", "LeavSecondRoad", true, 1}, {"Obstacles/Obstacles_0", "Obstacle", false, 1},
      {"Obstacles/Obstacles_0", "JumpObstacle", true, 1}, {"Obstacles/Obstacles_0", "TutHit", true, 1},
      {"Obstacles/Obstacles_1", "Obstacle", false, 1}, {"Obstacles/Obstacles_1", "JumpObstacle", true, 1},
      {"Umbrella", "Umbrella", true, 1},             {"FinishFlag", "Finish Flag", true, 1},
      {"Gate", "Gate", true, 1},                     {"HairColor", "HairColor", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefab) + " " + c.tag);
    GameObject* go = Build(c.prefab);
    ASSERT_NE(go, nullptr);
    const auto found = Tagged(*go, c.tag);
    EXPECT_GE(int(found.size()), c.atLeast);
    // Checked on every volume with the tag, since one solid among triggers would block her.
    for (eng::Collider* col : found) EXPECT_EQ(col->isTrigger, c.trigger);
  }
}

TEST_F(RealRoadTest, EachPadArrangementLandsPastItsLastPadAndUpToTheFrontEnd) {
  // A landing volume reaching back over the last pad drops her into that pad again, and the
  // hop it starts comes down off the end of the segment, under the road.
  GameObject* go = Build("Platforms/Jump");
  auto* jump = go->GetComponent<JumpModul>();
  // The stretch of z that a box covers, as {from, to}. It adds the box centre to the object's
  // position and goes half the size each way, so it holds for boxes that are neither turned nor
  // scaled. The cast is not checked, so pass it box colliders only.
  auto span = [](eng::Collider& c) {
    const auto* box = static_cast<eng::BoxCollider*>(&c);
    const float z = c.transform().position().z + box->center.z;
    return std::pair{z - box->size.z * 0.5f, z + box->size.z * 0.5f};
  };
  for (std::size_t a = 0; a < jump->GetForm().size(); ++a) {
    SCOPED_TRACE("arrangement " + std::to_string(a));
    // Looks inside one arrangement at a time, because pads and landing volumes of the other
    // arrangements lie in the same segment.
    GameObject& holder = *jump->GetForm()[a].Holder;
    const auto stops = Tagged(holder, "StopForce");
    ASSERT_EQ(stops.size(), 1u);
    const auto [stopFrom, stopTo] = span(*stops[0]);
    // Gives 8, 12 and 16 for arrangements 0, 1 and 2. The segment stands at the origin, so world z
    // can be compared with it directly.
    const float half = 4.0f * float(a) + 8.0f;  // the arrangement's half length
    EXPECT_NEAR(stopTo, half, 1e-3f) << "the landing runs to the front end";
    // Starts far behind the segment, so the first pad replaces it; what remains is the front edge
    // of the pad that reaches furthest.
    float lastPad = -1e9f;
    for (eng::Collider* pad : Tagged(holder, "Force")) lastPad = std::max(lastPad, span(*pad).second);
    // The gap between the last pad and the landing must be more than 0 and less than 0.5: touching
    // would launch her again, and a wide gap would leave her in the air over the deck.
    EXPECT_GT(stopFrom, lastPad);
    EXPECT_LT(stopFrom - lastPad, 0.5f) << "she is lowered onto the deck right after the last pad";
  }
}

// An event starts from the collider she met and climbs or looks sideways from there to the
// component it changes. Each block builds one template and follows that way for its volumes, so
// that moving a volume to another place in the hierarchy shows here.
TEST_F(RealRoadTest, TheEventsFindWhatTheyActOnFromTheirVolumes) {
  {
    SCOPED_TRACE("jump pads");
    GameObject* go = Build("Platforms/Jump");
    auto* jump = go->GetComponent<JumpModul>();
    ASSERT_TRUE(jump->BottomJumpModul);
    EXPECT_LT(jump->BottomJumpModul->localPosition().y, 0);
    ASSERT_EQ(jump->GetForm().size(), 3u);
    // Counts the pads whose object is named RearPos; the name is the mark, so it can't be changed
    // freely.
    int rear = 0;
    for (eng::Collider* c : Tagged(*go, "Force")) {
      // Each pad must lead to this one component, whichever arrangement holds it.
      EXPECT_EQ(c->GetComponentInParent<JumpModul>(true), jump);
      rear += c->gameObject().name == "RearPos";
    }
    EXPECT_EQ(rear, 1) << "one launch without feedback, at the rear end";
    EXPECT_NE(jump->GetDieBox(), nullptr);
    EXPECT_EQ(jump->GetDieBox()->gameObject().tag, "Lose");
  }
  {
    SCOPED_TRACE("two-sided road");
    GameObject* go = Build("Platforms/SlopeDown");
    auto* p = go->GetComponent<Platform>();
    ASSERT_TRUE(p->LeftLane && p->RightLane);
    // The volumes hang under the lane they stand for, so switching a lane off takes its volumes
    // with it.
    for (eng::Collider* c : Tagged(*go, "RoadLeft")) EXPECT_TRUE(c->transform().IsChildOf(p->LeftLane->transform()));
    for (eng::Collider* c : Tagged(*go, "RoadRight")) EXPECT_TRUE(c->transform().IsChildOf(p->RightLane->transform()));
  }
  {
    SCOPED_TRACE("tightrope");
    GameObject* go = Build("Platforms/Line");
    auto* p = go->GetComponent<Platform>();
    // On the rope the lane objects carry the box and the tag themselves, not a child of theirs.
    for (const auto& lane : p->LineLane) {
      ASSERT_TRUE(lane);
      EXPECT_NE(lane->GetComponent<eng::BoxCollider>(), nullptr);
      EXPECT_EQ(lane->tag, "Line");
    }
  }
  {
    SCOPED_TRACE("glass wall and glass floor");
    GameObject* wall = Build("Platforms/Glass");
    // For a wall the component is looked up on the collider's own object. DesGlass starts switched
    // off and rb_DesGlass has bodies in it, so there is something to show and throw when the wall
    // breaks.
    for (eng::Collider* c : Tagged(*wall, "Glass")) {
      auto* glass = c->GetComponent<GlassModul>();
      ASSERT_NE(glass, nullptr) << "a wall breaks through the glass component on itself";
      EXPECT_FALSE(glass->rb_DesGlass.empty());
      EXPECT_FALSE(glass->DesGlass->activeSelf());
    }
    GameObject* floor = Build("Platforms/Straight2");
    // For a floor pane the component sits further up. The volume must lie under MainGlass, so that
    // she is not caught a second time by a pane that has been hidden.
    for (eng::Collider* c : Tagged(*floor, "Glass")) {
      auto* glass = c->GetComponentInParent<GlassModul>(true);
      ASSERT_NE(glass, nullptr);
      EXPECT_TRUE(c->transform().IsChildOf(glass->MainGlass->transform())) << "the floor's volume goes with the pane";
    }
  }
  {
    SCOPED_TRACE("launch ramp");
    GameObject* go = Build("Platforms/ToTheMoon");
    auto* p = go->GetComponent<Platform>();
    ASSERT_TRUE(p->GlassBox);
    EXPECT_EQ(p->GlassBox->gameObject().tag, "Glass");
    EXPECT_NE(p->GlassBox->GetComponent<GlassModul>(), nullptr);
    for (eng::Collider* c : Tagged(*go, "ToTheMoon")) EXPECT_EQ(c->GetComponentInParent<Platform>(true), p);
    // At least 1 lies between the launch volume and the booth, so the launch is met first.
    EXPECT_LT(Tagged(*go, "ToTheMoon")[0]->transform().position().z + 1, p->GlassBox->transform().position().z)
        << "the launch comes before the booth";
  }
  {
    SCOPED_TRACE("obstacles");
    for (const char* path : {"Obstacles/Obstacles_0", "Obstacles/Obstacles_1"}) {
      GameObject* go = Build(path);
      auto* o = go->GetComponent<Obstacle>();
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(o->GetBoxCollider()->gameObject().tag, "Obstacle");
      // The last character of the path picks the expected type: 0 is fullLane and 1 is onelane.
      EXPECT_EQ(o->GetObstacleType(), std::string(path).back() == '0' ? ObstacleType::fullLane : ObstacleType::onelane);
      for (const char* tag : {"JumpObstacle", "TutHit"})
        for (eng::Collider* c : Tagged(*go, tag)) EXPECT_EQ(c->GetComponentInParent<Obstacle>(true), o);
    }
  }
  {
    SCOPED_TRACE("pickups");
    GameObject* gate = Build("Gate");
    auto* g = gate->GetComponent<Gate>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->TitleBoard.size(), 3u);
    // Big and Small hold two entries each and TitleBoard three; the sizes are fixed here because
    // they are read from a prefab and not set in code that could adapt.
    EXPECT_EQ(g->data.Big.size(), 2u);
    EXPECT_EQ(g->data.Small.size(), 2u);
    EXPECT_TRUE(g->Mesh);
    GameObject* dye = Build("HairColor");
    auto* modul = dye->GetComponent<HairModul>();
    ASSERT_TRUE(modul && modul->Blue && modul->Pink);
    // The two machines must differ in colour, or the choice between them would be none.
    EXPECT_NE(modul->Blue->GetComponent<HairColorMachine>()->colorTag, modul->Pink->GetComponent<HairColorMachine>()->colorTag);
    for (const char* path : {"Hair", "Suit"}) {
      auto* stand = Build(path)->GetComponent<ItemWearModul>();
      ASSERT_TRUE(stand && stand->left && stand->right) << path;
      // Both stands use the same component, and this flag is what tells the suit stand from the
      // hair stand.
      EXPECT_EQ(stand->_isSuit, std::string(path) == "Suit");
    }
  }
}

TEST_F(RealRoadTest, EveryLayoutIsFoodWithItsComponentAndAVolume) {
  int pieces = 0;
  // Goes over the registered paths and not a fixed list, so a new layout is covered as soon as it
  // is registered.
  for (const std::string& path : eng::Resources::Paths())
    if (path.find("\\Layout") != std::string::npos) {
      SCOPED_TRACE(path);
      GameObject* go = Build(path);
      for (Food* f : All<Food>(*go)) {
        ++pieces;
        EXPECT_EQ(f->gameObject().tag, "Food");
        auto* volume = f->GetComponent<eng::Collider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger);
        EXPECT_GT(f->Calories, 0);
      }
      // Removed at once, so that the layouts already looked at do not pile up in the world.
      eng::DestroyImmediate(go);
    }
  // Without this the test would pass when no path matched or the layouts were empty.
  EXPECT_GT(pieces, 100);
}

// Builds the seven stored levels in order and wants no log line of warning or error from any, the
// stored plan unchanged, and a road that passes CheckRoad.
TEST_F(RealRoadTest, TheAuthoredLevelsBuildCleanly) {
  ASSERT_EQ(level->_LevelData->levelDesigns.size(), 7u);
  level->LoadRoad();  // the first build's notes about the music and the loading screen
  for (int stored = 0; stored < 7; ++stored) {
    SCOPED_TRACE(stored);
    SetLevel(stored);
    // Opened after the level is set and just before the build, so the count belongs to this level
    // alone.
    eng::LogCapture log;
    level->LoadRoad();
    EXPECT_EQ(log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error), 0);
    EXPECT_EQ(level->GetCurrentLevelDesign().platforms, level->_LevelData->levelDesigns[std::size_t(stored)].platforms);
    EXPECT_EQ(CheckRoad(), "");
    // A frame between two builds lets the old road go before the next one is made.
    world.Frame(kDt);
  }
}

// Builds many drawn plans one after another and checks each road, to reach joins and ramp places
// that seven stored levels do not have.
TEST_F(RealRoadTest, TenThousandDrawnPlansBuildIntoValidRoads) {
  // The stored levels are 0 to 6, so 7 is the first that has no plan of its own and gets a drawn
  // one.
  SetLevel(7);
  level->LoadRoad();
  eng::LogCapture log;
  int ramps = 0, upperDraws = 0;
  // Collects each class that was drawn, for the check after the loop that none is shut out by the
  // weights or the connection table.
  std::set<R> classes;
  for (int plan = 0; plan < 10000; ++plan) {
    level->LoadRoad();
    const LevelDesign& d = level->GetCurrentLevelDesign();
    ASSERT_EQ(int(d.platforms.size()), generator->ModulCount);
    for (std::size_t i = 0; i < d.platforms.size(); ++i) {
      classes.insert(d.platforms[i]);
      // A ramp may stand from the third to the sixth place of a plan. Nearer the end the upper
      // road would not have room to come down before the flag.
      if (d.platforms[i] == R::ToTheMoon) {
        ASSERT_TRUE(i >= 2 && i <= 5) << "plan " << plan;
      }
    }
    ramps += level->HasUper;
    // Counts the plans whose upper road has more than two pieces, so that the longer ones are
    // known to have been tried.
    upperDraws += d.UpperPlatform.size() > 2;
    const std::string problem = CheckRoad();
    // Stops at the first bad road; going on could give thousands of failures for one cause, and
    // the plan number says how far it got.
    ASSERT_EQ(problem, "") << "plan " << plan;
    if (plan % 50 == 49) world.Frame(kDt);  // let the old roads go
  }
  // The text after << is worked out only when the check fails, and then the log has a line, so
  // front() is not called on an empty list.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error), 0) << log.Lines().front().text;
  EXPECT_EQ(classes.size(), std::size_t(kRoadClassCount)) << "every class comes up";
  // The two lower limits keep the run meaningful: with hardly any ramps, the checks on upper roads
  // would have passed without being used.
  EXPECT_GT(ramps, 1000);
  EXPECT_GT(upperDraws, 100);
}

// Building the scene only wires it up. The path is empty until the first frame has run, so code
// that needs the road must wait for that frame.
TEST_F(RealRoadTest, TheLevelSceneBuildsItsRoadOnTheFirstFrame) {
  SetLevel(6);
  content::LevelScene scene = content::BuildLevelScene();
  ASSERT_NE(scene.masterLevel, nullptr);
  EXPECT_TRUE(scene.masterLevel->PathPos.empty());
  world.Frame(kDt);
  EXPECT_FALSE(scene.masterLevel->PathPos.empty());
  // The scene's own lastPos must close the path.
  EXPECT_EQ(scene.masterLevel->PathPos.back(), scene.lastPos);
  EXPECT_EQ(scene.gameManager->_MasterLevel, scene.masterLevel);
  EXPECT_GT(scene.gameManager->GetTotalS(), 100);
  ASSERT_NE(scene.finishFlag, nullptr);
  // The flag must lie between the third point from the end and startPos, so she passes it with
  // road still ahead.
  EXPECT_LT(scene.finishFlag->transform().position().z, scene.startPos->position().z);
  EXPECT_GT(scene.finishFlag->transform().position().z, scene.masterLevel->PathPos[scene.masterLevel->PathPos.size() - 3]->position().z);
}

// --- The data file ---------------------------------------------------------------------------

class LevelTablesTest : public ::testing::Test {
 protected:
  // Uses one fixed name, so each call replaces the file of the row before.
  std::string Write(const std::string& text) {
    const std::string path = store.dir + "/levels.json";
    std::ofstream(path) << text;
    return path;
  }
  FreshStore store;
};

TEST_F(LevelTablesTest, TheShippedFileLoadsWithoutAComplaint) {
  eng::LogCapture log;
  content::LevelTables t = content::LoadLevelTables(content::DataPath("levels.json"));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  EXPECT_EQ(t.plans->levelDesigns.size(), 7u);
  // One entry for each road class, as the generator's lists are read side by side.
  EXPECT_EQ(t.generator.Class.size(), std::size_t(kRoadClassCount));
  EXPECT_GT(t.generator.ModulCount, 5);
  EXPECT_TRUE(t.plans->levelDesigns[6].UpperPlatform.size() > 0) << "the last authored level teaches the ramp";
}

// Reads the whole shipped file as text, for the bad rows to change one place in it. If it can't be
// opened the text is empty, and Replace then reports that its pattern is not there.
std::string Shipped() {
  std::ifstream in(content::DataPath("levels.json"));
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Changes the first place where `from` occurs. The pattern must match to the last space, so a new
// layout of the shipped file fails here with the pattern shown, and not later as a row whose file
// was never made bad.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Plans and generator fall back separately. A bad plan ends the list there, so an error in plan 1
// keeps 1 and one in plan 6 keeps 6, with the generator still from the file. A bad generator entry
// replaces the whole generator and keeps the 7 plans.
TEST_F(LevelTablesTest, ABadEntryIsOneErrorNamingItThenASafeDefault) {
  struct Case {
    const char* what;
    std::string text;
    const char* entry;  // in the one error line
    // For the file that is not JSON the 7 are built-in plans, so the count alone does not show
    // where they came from.
    std::size_t plans;  // plans kept
    bool fallbackGenerator;
  };
  // Each row but the first starts from the good text, so the one changed place is the one thing
  // that can be reported.
  const std::string good = Shipped();
  const Case cases[] = {
      {"not JSON", "{ levels", "(file)", 7, true},  // the built-in plans
      {"an unknown class", Replace(good, "\"Jump\", \"Straight1\", \"Curve\"", "\"Jumpp\", \"Straight1\", \"Curve\""),
       "levelDesigns[1]", 1, false},
      {"a ramp without an upper road", Replace(good, "\"UpperPlatform\": [\"UpperStraight1\", \"Jump\", \"UpperStraight1\"]", "\"UpperPlatform\": []"),
       "levelDesigns[6]", 6, false},
      {"a weight list of the wrong length", Replace(good, "\"Ratio\": [4, 2,", "\"Ratio\": [2,"), "generator.Ratio", 7, true},
      {"a negative limit", Replace(good, "\"RepeatTimeLeft\": [3,", "\"RepeatTimeLeft\": [-3,"), "generator.RepeatTimeLeft", 7, true},
      {"a short connection row", Replace(good, "\"Glass\":     \"1111111101\"", "\"Glass\": \"11\""), "generator.RoadConnectAble", 7, true},
      {"too few uses for the plan", Replace(good, "\"ModulCount\": 8", "\"ModulCount\": 40"), "generator.RepeatTimeLeft", 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Write(c.text);
    eng::LogCapture log;
    content::LevelTables t = content::LoadLevelTables(path);
    ASSERT_EQ(log.Count(eng::LogLevel::Error), 1);
    // The line must start its reason with the path and the entry, so that someone editing the file
    // can find the place.
    EXPECT_EQ(log.Count(eng::LogLevel::Error, path + ": " + c.entry), 1) << log.Lines().back().text;
    EXPECT_EQ(t.plans->levelDesigns.size(), c.plans);
    const content::GeneratorTables safe = content::FallbackGeneratorTables();
    // Compared with the row's flag in both directions: the safe table must be in use where
    // expected and must not be where the file's own generator is good. Class and ModulCount stand
    // for the whole table.
    EXPECT_EQ(t.generator.Class == safe.Class && t.generator.ModulCount == safe.ModulCount, c.fallbackGenerator);
  }
}

// The plans played without the file are the shipped ones, so a player without it (or a
// tester pointing --data at an empty folder) meets the same seven levels.
TEST_F(LevelTablesTest, TheBuiltInPlansAreTheShippedOnes) {
  // Both sides are read anew here. A change to levels.json therefore needs the same change in
  // BuiltInPlans.
  const content::LevelTables shipped = content::LoadLevelTables(content::DataPath("levels.json"));
  const LevelData builtIn = content::BuiltInPlans();
  // Stops on different sizes, since the loop uses one index for both lists.
  ASSERT_EQ(builtIn.levelDesigns.size(), shipped.plans->levelDesigns.size());
  for (std::size_t i = 0; i < builtIn.levelDesigns.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(builtIn.levelDesigns[i].platforms, shipped.plans->levelDesigns[i].platforms);
    EXPECT_EQ(builtIn.levelDesigns[i].UpperPlatform, shipped.plans->levelDesigns[i].UpperPlatform);
  }
}

TEST_F(LevelTablesTest, TheSafeTableDrawsAPlainRoad) {
  // This fixture has no world of its own, and the generator is a component that needs one.
  eng::World world;
  auto* gen = eng::GameObject::Create("Generator")->AddComponent<RandomDataLevel>();
  content::ApplyGeneratorTables(*gen, content::FallbackGeneratorTables());
  eng::LogCapture log;
  // The ratios are worked out from the applied tables before the first draw. The safe table then
  // leaves no choice: five pieces, each Straight1, and no warning from a draw that found nothing
  // to put next.
  gen->ReloadRatio();
  const LevelDesign d = gen->GetLevelRandomData();
  EXPECT_EQ(d.platforms, std::vector<R>(5, R::Straight1));
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

}  // namespace
