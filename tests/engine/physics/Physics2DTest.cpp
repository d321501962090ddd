// 2D triggers in UI space: a pointer sliding over tagged zones, an icon scrolled into an area.
#include <gtest/gtest.h>

#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/core/World.h"
#include "eng/physics/Physics2D.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using Lines = std::vector<std::string>;

// Notes the tag of whatever enters, as the multiplier bar does.
class TagReader final : public eng::Behaviour {
 public:
  Lines* log = nullptr;
  // Writes the receiver's name, then the other side's tag. There is no null check, so `log` must
  // be set before a message can arrive.
  void OnTriggerEnter2D(eng::Collider2D& other) override { log->push_back(gameObject().name + " " + other.gameObject().tag); }
};

// The position is set in world space after parenting, so a child lands at `at` whatever its
// parent's position. No body is added: a rectangle moves as a body only if the caller, or a
// parent, brings a Rigidbody2D.
eng::GameObject* Rect(const std::string& name, const std::string& tag, Vec3 at, Vec2 size, bool trigger,
                      eng::Transform* parent = nullptr) {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  go->tag = tag;
  go->transform().SetPosition(at);
  auto* box = go->AddComponent<eng::BoxCollider2D>();
  box->size = size;
  box->isTrigger = trigger;
  return go;
}

// A moving trigger area whose `Handler` acts on whatever enters it.
template <class Handler> eng::GameObject* MovingArea() {
  // The area brings both the trigger and the body, so whatever enters needs neither. Tests make it
  // before the coin, and its handler runs first.
  eng::GameObject* area = Rect("area", "Area", {0, 0, 0}, {100, 100}, true);
  area->AddComponent<eng::Rigidbody2D>();
  area->AddComponent<Handler>();
  return area;
}

// A coin inside `area` that notes what it enters.
eng::GameObject* CoinOver(const eng::GameObject* area, Lines& log) {
  // Centred on the area, so the overlap exists from the first frame.
  eng::GameObject* coin = Rect("coin", "Coin", area->transform().position(), {10, 10}, false);
  coin->AddComponent<TagReader>()->log = &log;
  return coin;
}

class Bar : public ::testing::Test {
 protected:
  // Zones of 80 px side by side, and a 10 px pointer that slides across them.
  void Build(bool pointerBody, bool pointerTrigger) {
    // Zone centres are -100, 0 and 100, tagged x2, x3 and x4. The first covers -140 to -60, and
    // the pointer, 5 px either side of its centre, touches it from -145 to -55. The 20 px gaps are
    // wider than the pointer, so it leaves one zone before it reaches the next.
    for (int i = 0; i < 3; ++i)
      Rect("zone", "x" + std::to_string(i + 2), {-100.0f + 100.0f * static_cast<float>(i), 0, 0}, {80, 40}, false);
    pointer = Rect("pointer", "Pointer", {-200, 0, 0}, {10, 40}, pointerTrigger);
    if (pointerBody) pointer->AddComponent<eng::Rigidbody2D>();
    pointer->AddComponent<TagReader>()->log = &log;
  }
  // The sign of the step picks the comparison, and both ends are visited. A step pointing away
  // from `to` runs no frames, and the step must not be zero. A frame runs at each stop, so
  // overlaps are sampled every `stepPx` pixels.
  void Slide(float from, float to, float stepPx) {
    for (float x = from; stepPx > 0 ? x <= to : x >= to; x += stepPx) {
      pointer->transform().SetPosition({x, 0, 0});
      world.Frame(0.016f);
    }
  }
  eng::World world;
  eng::GameObject* pointer = nullptr;
  Lines log;
};

// The pass ends at 200, clear of the last zone, so the way back starts outside and meets the zones
// in reverse order.
TEST_F(Bar, PointerEntersEachZoneOncePerPass) {
  Build(true, true);
  Slide(-200, 200, 5);
  Slide(200, -200, -5);
  EXPECT_EQ(log, (Lines{"pointer x2", "pointer x3", "pointer x4", "pointer x4", "pointer x3", "pointer x2"}));
}

// Each pass leaves out one condition: first there is a trigger but no body, then a body but no
// trigger. The pointer rests clear of the zones in between, so no overlap carries over.
TEST_F(Bar, NeedsATriggerAndAMovingBody) {
  Build(false, true);
  Slide(-200, 200, 5);
  EXPECT_EQ(log, Lines{}) << "no Rigidbody2D on either side";
  pointer->AddComponent<eng::Rigidbody2D>();
  pointer->GetComponent<eng::BoxCollider2D>()->isTrigger = false;
  Slide(200, -200, -5);
  EXPECT_EQ(log, Lines{}) << "neither side a trigger";
}

TEST_F(Bar, WorksWhileTheGameClockIsStopped) {
  Build(true, true);
  // Frames still run with a real 0.016 s while scaled time stands still; the 2D messages must not
  // depend on the latter.
  eng::Time::SetTimeScale(0);
  Slide(-200, -90, 5);
  EXPECT_EQ(log, (Lines{"pointer x2"}));
}

TEST_F(Bar, ZoneSwitchedOffAndOnUnderThePointerIsEnteredAgain) {
  Build(true, true);
  Slide(-200, -100, 5);
  ASSERT_EQ(log, (Lines{"pointer x2"}));
  // The search could return any box, so the next line rules out the pointer. The repeated "x2" at
  // the end also needs it to be the zone under the pointer, the first one made.
  auto* zone = eng::FindObjectOfType<eng::BoxCollider2D>();
  ASSERT_NE(zone->gameObject().tag, "Pointer");
  zone->SetEnabled(false);
  world.Frame(0.016f);
  zone->SetEnabled(true);
  world.Frame(0.016f);
  EXPECT_EQ(log, (Lines{"pointer x2", "pointer x2"}));
}

// The body sits on the content, which has no collider; the icons beneath it have colliders but no
// body. A hit on an icon is therefore told to the area, the icon and then the content, as owner of
// the body.
TEST(Area, IconScrolledIntoTheAreaTellsTheAreaTheIconAndTheContent) {
  eng::World world;
  Lines log;
  eng::GameObject* area = Rect("area", "Area", {0, 0, 0}, {100, 100}, true);
  area->AddComponent<TagReader>()->log = &log;
  eng::GameObject* content = eng::GameObject::Create("content");
  content->AddComponent<eng::Rigidbody2D>();
  content->AddComponent<TagReader>()->log = &log;
  for (int i = 0; i < 3; ++i) {
    // Icons start at x = -600, -300 and 0. An icon touches the area within 50 + 25 = 75 px of its
    // centre, so with 300 px between them only one is inside at a time.
    eng::GameObject* icon = Rect("icon", "Icon" + std::to_string(i), {300.0f * static_cast<float>(i) - 600, 0, 0}, {50, 50},
                                 false, &content->transform());
    icon->AddComponent<TagReader>()->log = &log;
  }
  // The content scrolls right by 300 px a frame; each icon passes the area in turn, last first.
  for (int f = 0; f <= 2; ++f) {
    // Frame 0 leaves the content in place, with Icon2 already over the area; at 300 Icon1 reaches
    // x = 0, and at 600 Icon0 does.
    content->transform().SetPosition({300.0f * static_cast<float>(f), 0, 0});
    world.Frame(0.016f);
  }
  EXPECT_EQ(log, (Lines{"area Icon2", "icon Area", "content Area", "area Icon1", "icon Area", "content Area", "area Icon0",
                        "icon Area", "content Area"}));
}

TEST(Area, HandlerThatHidesTheOtherSideIsSafe) {
  eng::World world;
  Lines log;
  struct Hider final : eng::Behaviour {
    // Destroy is deferred, so the coin is still there when its own message goes out after this
    // one.
    void OnTriggerEnter2D(eng::Collider2D& other) override { eng::Destroy(&other.gameObject()); }
  };
  eng::GameObject* area = MovingArea<Hider>();
  eng::GameObject* coin = CoinOver(area, log);
  eng::Ref<eng::GameObject> coinRef(coin);
  world.Frame(0.016f);
  world.Frame(0.016f);
  EXPECT_FALSE(coinRef);
  EXPECT_EQ(log, (Lines{"coin Area"})) << "both sides heard of the overlap that began";
}

TEST(Area, AReceiverAnEarlierHandlerSwitchedOffHearsNoMore) {
  eng::World world;
  Lines log;
  struct Switcher final : eng::Behaviour {
    // Unlike Destroy, SetActive takes effect at once, before the coin's turn to be told.
    void OnTriggerEnter2D(eng::Collider2D& other) override { other.gameObject().SetActive(false); }
  };
  eng::GameObject* area = MovingArea<Switcher>();
  eng::GameObject* coin = CoinOver(area, log);
  world.Frame(0.016f);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_EQ(log, Lines{}) << "the coin was switched off before its own message went out";
}

}  // namespace
