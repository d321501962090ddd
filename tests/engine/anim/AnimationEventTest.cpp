// Animation events reach the hooks registered by name, once per pass, on the frame the clip
// time crosses them.
#include <string>
#include <utility>
#include <vector>

#include "AnimatorFixture.h"
#include "eng/core/Log.h"

namespace {

using animtest::AnimatorTest;
using animtest::Ramp;
using eng::AnimatorController;
using Fired = std::vector<std::pair<std::string, long>>;  // hook, frame

TEST_F(AnimatorTest, EventsFireOncePerPassOnTheCrossingFrame) {
  struct Case {
    const char* what;
    bool loop;
    float speed;
    float dt;
    int frames;
    std::vector<std::pair<float, std::string>> events;
    Fired expected;
  };
  // Expected frames follow from the step. At 0.1 a frame, 0.25 is crossed between 0.2 and 0.3, in
  // frame 3, and again ten frames later. Played backwards from the end, 0.75 comes first, on the
  // way from 0.8 to 0.7. At 0.02 a frame, 0.5 is reached in frame 25 and, one pass of 50 later, in
  // frame 75.
  const std::vector<Case> cases = {
      {"forward loop", true, 1, 0.1f, 20, {{0.25f, "A"}, {0.75f, "B"}}, {{"A", 3}, {"B", 8}, {"A", 13}, {"B", 18}}},
      {"backwards loop", true, -1, 0.1f, 20, {{0.25f, "A"}, {0.75f, "B"}}, {{"B", 3}, {"A", 8}, {"B", 13}, {"A", 18}}},
      {"event at the start: on entry and at every wrap", true, 1, 0.1f, 20, {{0, "S"}}, {{"S", 1}, {"S", 10}, {"S", 20}}},
      {"clip that does not loop: its end once", false, 1, 0.1f, 20, {{1.0f, "E"}}, {{"E", 10}}},
      {"small float steps neither miss nor repeat", true, 1, 0.02f, 75, {{0.5f, "M"}}, {{"M", 25}, {"M", 75}}},
  };
  for (const Case& k : cases) {
    auto clip = Ramp("clip", k.loop);
    for (const auto& [time, name] : k.events) clip->AddEvent(time, name);
    auto c = std::make_shared<AnimatorController>("Events");
    c->AddState({.name = "S", .clip = clip, .speed = k.speed});
    auto rig = MakeRig(c);
    Fired fired;
    for (const auto& [time, name] : k.events)
      rig.animator->AddEventHook(name, [&fired, this, n = name] { fired.emplace_back(n, world.time().frameCount); });
    // Frame numbers run on from case to case in the shared world; subtracting this start makes the
    // first frame of each case 1.
    long first = world.time().frameCount;
    Frames(k.frames, k.dt);
    for (auto& f : fired) f.second -= first;
    EXPECT_EQ(fired, k.expected) << k.what;
    // Removed at once, since its hooks hold a reference to this iteration's `fired` and the next
    // case runs the same world.
    eng::DestroyImmediate(rig.root);
  }
}

TEST_F(AnimatorTest, EventsOfBothStatesFireDuringACrossFade) {
  auto a = Ramp("a", false);
  a->AddEvent(0.95f, "EndA");  // inside the fade that starts at 0.9
  auto b = Ramp("b", true);
  b->AddEvent(0.05f, "StartB");
  auto c = std::make_shared<AnimatorController>("Fade");
  c->AddState({.name = "A", .clip = a});
  c->AddState({.name = "B", .clip = b});
  c->AddTransition({.from = "A", .to = "B", .hasExitTime = true, .exitTime = 0.9f, .duration = 0.2f});
  auto rig = MakeRig(c);
  int endA = 0, startB = 0;
  rig.animator->AddEventHook("EndA", [&] { ++endA; });
  rig.animator->AddEventHook("StartB", [&](const eng::AnimationEvent& e) {
    EXPECT_FLOAT_EQ(e.time, 0.05f);
    ++startB;
  });
  // 48 frames of 0.02 come to 0.96 seconds, inside the fade from 0.9 to about 1.1 and just past
  // EndA at 0.95. Twelve more reach 1.2, when only B is left.
  Frames(48);
  EXPECT_TRUE(rig.animator->IsInTransition());
  Frames(12);
  EXPECT_EQ(endA, 1);
  EXPECT_EQ(startB, 1);
  EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo().name, "B");
}

// An empty component whose only use is to own a hook, so it can be destroyed while the animator
// lives on.
class HookOwner : public eng::Behaviour {};

TEST_F(AnimatorTest, EventWithoutALiveHookLogsOnceAndIsIgnored) {
  eng::LogCapture log;
  auto clip = Ramp("wave", true);
  clip->AddEvent({.time = 0.5f, .function = "Nobody"});
  clip->AddEvent({.time = 0.5f, .function = "Owned", .intParameter = 7});
  auto c = std::make_shared<AnimatorController>("Events");
  c->AddState({.name = "S", .clip = clip});
  auto rig = MakeRig(c);
  auto* owner = rig.root->AddComponent<HookOwner>();
  int owned = 0;
  rig.animator->AddEventHook("Owned", [&](const eng::AnimationEvent& e) { owned += e.intParameter; }, owner);
  Frames(50);  // one pass
  EXPECT_EQ(owned, 7);
  eng::Destroy(owner);
  Frames(100);  // two more passes
  // Still 7, not 21: a hook stops being called once its owner is destroyed, without being taken
  // off.
  EXPECT_EQ(owned, 7);
  // "Nobody" is crossed in three passes and "Owned" in two after its owner went, yet each name
  // warns once.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "'Nobody'"), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "'Owned'"), 1);
}

}  // namespace
