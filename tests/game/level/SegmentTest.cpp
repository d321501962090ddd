// The segments' own behaviour: jump pad arrangements and their lengths, obstacles spread along
// the skate stretch, the obstacle's hint and weight signs, breaking glass, and layouts (the
// tightrope's lane swap, another folder, a missing layout).
#include <cmath>
#include <set>

#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "game/level/LevelFixture.h"
#include "level/DiameterModul.h"
#include "level/GlassModul.h"
#include "level/JumpModul.h"
#include "level/Obstacle.h"

namespace {

using R = RoadClass;
using eng::GameObject;
using eng::Vec3;

// Tests single road pieces on their own, without assembling a road. Each test builds a piece from
// a small template or by hand, triggers one behaviour directly or by activating the object, and
// reads the result from the transforms, active flags and colliders of the piece and its children.
// Random choices are repeated and gathered in sets, which shows both that nothing unexpected
// appears and that each choice comes up. ObstacleTest and ObstacleHintTest add the templates and
// builders that obstacles need.
class SegmentTest : public LevelTest {
 protected:
  // A built template, like the assembler gets it.
  GameObject* Build(const std::string& path) { return eng::Instantiate(eng::Resources::Load(path)); }
  // Returns the direct children in child order, which the sign test relies on when it compares
  // lists.
  static std::vector<GameObject*> ChildrenNamed(GameObject& go, const std::string& name) {
    std::vector<GameObject*> out;
    for (eng::Transform* child : go.transform().Children())
      if (child->gameObject().name == name) out.push_back(&child->gameObject());
    return out;
  }
};

TEST_F(SegmentTest, AJumpSegmentTakesTheLengthOfTheArrangementItShows) {
  struct Case {
    int forms;
    std::set<float> lengths;
  };
  // Each arrangement adds 8 to a base length of 16: index 0 gives 16, index 1 gives 24 and index 2
  // gives 32.
  for (const Case& c : {Case{1, {16}}, Case{3, {16, 24, 32}}}) {
    SCOPED_TRACE(c.forms);
    // The builder holds the case by reference, so it may run only during this pass of the loop;
    // the next pass registers the path again with its own case.
    prefabs.Add("Test/Jump", [&c](GameObject& root) {
      auto* jump = FixtureSegment<JumpModul>(root, R::Jump, 5, {});
      jump->LimitAxisXJumpad = 2;
      auto* die = GameObject::Create("Die", &root.transform())->AddComponent<eng::BoxCollider>();
      die->size = {12, 2, 10};
      jump->SetDieBox(die);
      std::vector<JumpLayout> forms;
      for (int a = 0; a < c.forms; ++a) {
        JumpLayout form;
        form.Holder = GameObject::Create("Form", &root.transform());
        // Holders start hidden, so the visible one can be counted as the arrangement that was
        // picked.
        form.Holder->SetActive(false);
        for (float z : {-2.0f, 2.0f}) {
          GameObject* pad = GameObject::Create("Pad", &form.Holder->transform());
          pad->transform().SetLocalPosition({0, 0.5f, z});
          form.Jumpads.emplace_back(pad);
        }
        forms.push_back(form);
      }
      jump->SetForm(forms);
    });
    std::set<float> seen;
    for (int i = 0; i < 60; ++i) {
      auto* jump = Build("Test/Jump")->GetComponent<JumpModul>();
      jump->RandomJumpModul();
      const float length = jump->FrontPos->localPosition().z - jump->RearPos->localPosition().z;
      // The segment grows equally to both ends, so its origin stays in the middle, where the
      // assembler expects it.
      EXPECT_FLOAT_EQ(jump->FrontPos->localPosition().z, -jump->RearPos->localPosition().z);
      // The box under the gap must follow the length, or a long arrangement would have uncovered
      // ends. Its width of 12 stays as authored.
      EXPECT_FLOAT_EQ(jump->GetDieBox()->size.z, length);
      EXPECT_FLOAT_EQ(jump->GetDieBox()->size.x, 12);
      seen.insert(length);
      int shown = 0;
      for (const JumpLayout& form : jump->GetForm()) {
        if (!form.Holder->activeSelf()) continue;
        ++shown;
        // The arrangement's index comes from its address in the list, so `form` must be a
        // reference into that list and not a copy.
        EXPECT_FLOAT_EQ(length, 16.0f + 8.0f * float(&form - jump->GetForm().data()));
        for (const auto& pad : form.Jumpads) {
          const Vec3 p = pad->transform().localPosition();
          EXPECT_LE(std::abs(p.x), 2.0f);
          EXPECT_FLOAT_EQ(p.y, 0.5f) << "only the sideways position is drawn";
        }
      }
      EXPECT_EQ(shown, 1);
      eng::DestroyImmediate(&jump->gameObject());
    }
    EXPECT_EQ(seen, c.lengths);
  }
}

class ObstacleTest : public SegmentTest {
 protected:
  ObstacleTest() {
    // Obstacle templates that only say which one they are.
    for (int t : {0, 1})
      prefabs.Add("Obstacles/Obstacles_" + std::to_string(t), [t](GameObject& root) {
        root.tag = t == 0 ? "Centre" : "Side";
      });
  }
  // Nothing here asks for the obstacles: they are placed while the template is being instantiated,
  // so min and max have to be set inside the builder.
  GameObject* Stretch(int min, int max) {
    prefabs.Add("Test/Diameter", [=](GameObject& root) {
      auto* d = FixtureSegment<DiameterModul>(root, R::Diameter, 30, {});
      d->MinNumberObstacle = min;
      d->MaxNumberObstacle = max;
    });
    return Build("Test/Diameter");
  }
};

TEST_F(ObstacleTest, ObstaclesDivideTheStretchIntoEqualGaps) {
  struct Case {
    int count;
    std::vector<float> zs;
  };
  // The stretch runs from -30 to 30, and n obstacles cut its 60 units into n + 1 gaps. Two give
  // gaps of 20, so -10 and 10; three give gaps of 15, so -15, 0 and 15.
  for (const Case& c : {Case{1, {0}}, Case{2, {-10, 10}}, Case{3, {-15, 0, 15}}}) {
    SCOPED_TRACE(c.count);
    std::set<float> sides;
    for (int i = 0; i < 30; ++i) {
      GameObject* stretch = Stretch(c.count, c.count);
      std::vector<float> zs;
      for (eng::Transform* child : stretch->transform().Children()) {
        GameObject& o = child->gameObject();
        if (o.tag != "Centre" && o.tag != "Side") continue;
        const Vec3 p = child->localPosition();
        zs.push_back(p.z);
        EXPECT_FLOAT_EQ(p.y, 0);
        if (o.tag == "Centre")
          EXPECT_FLOAT_EQ(p.x, 0);
        else
          EXPECT_FLOAT_EQ(std::abs(p.x), 3.5f);
        sides.insert(p.x);
      }
      ASSERT_EQ(zs.size(), std::size_t(c.count));
      // Compared in child order, so the obstacles also have to be added from the rear end
      // forwards.
      for (std::size_t k = 0; k < zs.size(); ++k) EXPECT_NEAR(zs[k], c.zs[k], 1e-4f);
      eng::DestroyImmediate(stretch);
    }
    EXPECT_EQ(sides, (std::set<float>{-3.5f, 0, 3.5f})) << "the centre and both sides all come up";
  }
  // With a range of 0 to 0 there is no gap to divide and nothing is added.
  GameObject* none = Stretch(0, 0);
  EXPECT_EQ(none->transform().childCount(), 2) << "only its two ends";
}

class ObstacleHintTest : public SegmentTest {
 protected:
  ObstacleHintTest() {
    prefabs.Add("WeightSign", [](GameObject&) {});
    // A hint layout is registered for the full-width type alone, which leaves the one-lane type to
    // play the missing one.
    prefabs.Add("fullLane\\Layout1", [](GameObject&) {});
  }
  // The object stays inactive until it is fully set up, because activating it is what makes the
  // obstacle decide about its hint. Set up while active, it would decide on default values.
  Obstacle* Make(ObstacleType type, float x, int layouts) {
    GameObject* go = GameObject::Create("Obstacle");
    go->SetActive(false);
    go->transform().SetPosition({x, 0, 0});
    auto* o = go->AddComponent<Obstacle>();
    o->SetObstacleType(type);
    o->SetPos(2.5f);
    o->SetNumberLayout(layouts);
    GameObject* hint = GameObject::Create("TutHitBox", &go->transform());
    hint->SetActive(false);
    o->SetTutHitBox(hint);
    auto* box = go->AddComponent<eng::BoxCollider>();
    o->SetBoxCollider(box);
    go->SetActive(true);
    return o;
  }
};

TEST_F(ObstacleHintTest, TheWeightSignStandsOnTheOuterSideAndOnBothForAFullWidthOne) {
  struct Case {
    ObstacleType type;
    float x;
    std::vector<float> signs;
  };
  // The sign's offset of 2.5 takes the sign of the obstacle's own x. At x 0 there is no outer
  // side, so a full-width one gets both, the positive side first.
  for (const Case& c : {Case{ObstacleType::onelane, 3.5f, {2.5f}}, Case{ObstacleType::onelane, -3.5f, {-2.5f}},
                        Case{ObstacleType::fullLane, 0, {2.5f, -2.5f}}}) {
    Obstacle* o = Make(c.type, c.x, 0);
    o->SignActive();
    std::vector<float> xs;
    for (GameObject* sign : ChildrenNamed(o->gameObject(), "WeightSign")) xs.push_back(sign->transform().localPosition().x);
    EXPECT_EQ(xs, c.signs) << "obstacle at x " << c.x;
  }
}

TEST_F(ObstacleHintTest, TheHintShowsUntilTheSkateTutorialIsDone) {
  Obstacle* shown = Make(ObstacleType::fullLane, 0, 1);
  EXPECT_TRUE(shown->GetTutHitBox()->activeSelf());
  EXPECT_EQ(ChildrenNamed(shown->gameObject(), "Layout1").size(), 1u);

  // A missing hint layout is no fault.
  eng::LogCapture log;
  Obstacle* noLayout = Make(ObstacleType::onelane, 3.5f, 1);
  EXPECT_TRUE(noLayout->GetTutHitBox()->activeSelf());
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);

  // Four counted skate runs finish the tutorial. Obstacles made earlier are left alone, as the
  // check happens on activation, so a new one is needed to see the change.
  for (int i = 0; i < 4; ++i) helper->AddTutDiameterTime();
  Obstacle* done = Make(ObstacleType::fullLane, 0, 1);
  EXPECT_FALSE(done->GetTutHitBox()->activeSelf());
  EXPECT_TRUE(ChildrenNamed(done->gameObject(), "Layout1").empty());

  done->UnActiveBox();
  EXPECT_FALSE(done->GetBoxCollider()->enabled());
}

TEST_F(SegmentTest, BrokenGlassSwapsThePaneForShardsThatFlyApart) {
  GameObject* go = GameObject::Create("Glass");
  auto* glass = go->AddComponent<GlassModul>();
  glass->MainGlass = GameObject::Create("Pane", &go->transform());
  GameObject* shards = GameObject::Create("Shards", &go->transform());
  shards->transform().SetLocalPosition({0, 2, 0});
  for (float x : {-1.0f, 1.0f}) {
    GameObject* s = GameObject::Create("Shard", &shards->transform());
    s->transform().SetLocalPosition({x, 0, 0.5f});
    auto* body = s->AddComponent<eng::Rigidbody>();
    // Without gravity the blast is the only source of velocity.
    body->useGravity = false;
    s->AddComponent<eng::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    glass->rb_DesGlass.emplace_back(body);
  }
  shards->SetActive(false);
  glass->DesGlass = shards;
  // Equal limits fix the random force. The shards lie about 1.1 from the centre, well within the
  // radius of 10.
  glass->epxlosionMinForce = 100;
  glass->explosionMaxForce = 100;
  glass->explosionForceRadius = 10;

  glass->DestructionGlass();
  EXPECT_FALSE(glass->MainGlass->activeSelf());
  EXPECT_TRUE(shards->activeSelf());
  // The push turns into velocity in the physics step, so a frame has to pass before it can be
  // read.
  world.Frame(kDt);
  for (const auto& body : glass->rb_DesGlass) {
    const Vec3 away = body->transform().position() - shards->transform().position();
    // The dot product is positive only when a shard moves outwards; a blast centred anywhere else
    // could drive one of the two inwards.
    EXPECT_GT(glm::dot(body->velocity(), away), 0.1f) << "pushed away from the shards' centre";
  }
}

TEST_F(SegmentTest, ALayoutComesFromTheSegmentsFolderAndAMissingOneIsNoFault) {
  struct Case {
    std::string folder;  // DifRoadNamePath, or "" for the class name
    bool registered;
  };
  for (const Case& c : {Case{"", true}, Case{"Elsewhere", true}, Case{"", false}}) {
    SCOPED_TRACE(c.folder + (c.registered ? " registered" : " missing"));
    // Lives for one case only. In the fixture's own list the Curve layouts of the first case would
    // still be registered in the last one, which needs them missing.
    ScopedPrefabs layouts;
    const std::string folder = c.folder.empty() ? "Curve" : c.folder;
    if (c.registered)
      for (int n = 1; n <= 3; ++n) layouts.Add(folder + "\\Layout" + std::to_string(n), [](GameObject&) {});
    GameObject* go = GameObject::Create("Segment");
    Platform* p = FixtureSegment(*go, R::Curve, 5, {}, 3);
    p->SetDifRoadNamePath(c.folder);
    eng::LogCapture log;
    std::set<std::string> names;
    for (int i = 0; i < 60; ++i) {
      p->RandomLayout();
      // Layouts are picked out by the start of their name, since the segment's two end points are
      // children as well.
      for (eng::Transform* child : go->transform().Children())
        if (child->gameObject().name.rfind("Layout", 0) == 0) names.insert(child->gameObject().name);
    }
    // Warnings count too: a folder without layouts is a normal state and has to pass silently.
    EXPECT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 0);
    if (c.registered)
      EXPECT_EQ(names, (std::set<std::string>{"Layout1", "Layout2", "Layout3"}));
    else
      EXPECT_TRUE(names.empty());
  }
}

TEST_F(SegmentTest, TheTightropeSwapsTheWalkedRopeWithARandomLaneAndPutsTheLayoutOnIt) {
  prefabs.Add("Line\\Layout1", [](GameObject&) {});
  std::set<float> walked;
  for (int i = 0; i < 60; ++i) {
    // A new rope for each pass, so each swap starts from lanes in the order -3, 0, 3.
    GameObject* go = GameObject::Create("Rope");
    Platform* p = FixtureSegment(*go, R::Line, 10, {}, 1);
    const float xs[] = {-3, 0, 3};
    for (int lane = 0; lane < 3; ++lane) {
      GameObject* l = GameObject::Create("Lane", &go->transform());
      l->transform().SetLocalPosition({xs[lane], 0.2f, 0});
      p->LineLane[std::size_t(lane)] = l;
    }
    p->RandomLayout();
    // Index 1 is the rope that is walked. Swapped with lane 0 it moves to x -3 while lane 0 takes
    // x 0; swapped with itself it stays in the middle.
    const Vec3 rope = p->LineLane[1]->transform().localPosition();
    walked.insert(rope.x);
    // The three lanes still stand at the three places, one each.
    std::set<float> places;
    for (const auto& l : p->LineLane) places.insert(l->transform().localPosition().x);
    // A lane that moved without its partner would share a place with another, and the set would
    // hold two values instead of three.
    EXPECT_EQ(places, (std::set<float>{-3, 0, 3}));
    for (const auto& l : p->LineLane) EXPECT_FLOAT_EQ(l->transform().localPosition().y, 0.2f);
    auto layouts = ChildrenNamed(*go, "Layout1");
    ASSERT_EQ(layouts.size(), 1u);
    const Vec3 at = layouts[0]->transform().localPosition();
    // The layout takes the rope's x after the swap, but not its height: it stays at y 0 while the
    // rope is at 0.2.
    EXPECT_FLOAT_EQ(at.x, rope.x);
    EXPECT_FLOAT_EQ(at.y, 0);
    eng::DestroyImmediate(go);
  }
  EXPECT_EQ(walked, (std::set<float>{-3, 0, 3}));
}

}  // namespace
