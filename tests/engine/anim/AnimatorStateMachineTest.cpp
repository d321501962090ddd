// Parameters, conditions, triggers and transitions choose the state; the pose follows it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AnimatorFixture.h"
#include "eng/core/Log.h"

namespace {

using animtest::AnimatorTest;
using animtest::HoldPose;
using animtest::Ramp;
using eng::AnimatorCondition;
using eng::AnimatorController;
using eng::AnimatorTransition;

// Each state holds hips x at its index, so the pose shows which state wrote it.
std::shared_ptr<AnimatorController> Locomotion() {
  // Idle is added first and nothing else names a default state, and the tests expect the machine
  // to start there, so keep it first.
  auto c = std::make_shared<AnimatorController>("Locomotion");
  c->AddBool("Walk");
  c->AddFloat("Speed");
  c->AddInt("Mode");
  const char* names[] = {"Idle", "Walk", "Run", "Dance", "Sit"};
  for (int i = 0; i < 5; ++i) c->AddState({.name = names[i], .clip = HoldPose(names[i], float(i), 0)});
  auto add = [&](const char* from, const char* to, AnimatorCondition cond) {
    // The duration is zero, so a taken edge switches state without a blend and hips x is a whole
    // number after it.
    c->AddTransition({.from = from, .to = to, .conditions = {std::move(cond)}, .duration = 0});
  };
  add("Idle", "Walk", AnimatorCondition::If("Walk"));
  add("Walk", "Idle", AnimatorCondition::IfNot("Walk"));
  // At exactly 0.5 this edge stays shut, and a case in the test below depends on that: Speed 0.5
  // stops at Walk.
  add("Walk", "Run", AnimatorCondition::Greater("Speed", 0.5f));
  add("Run", "Walk", AnimatorCondition::Less("Speed", 0.5f));
  // An empty source state means any state, so Run can go straight to Dance without passing back
  // through Walk and Idle.
  add("", "Dance", AnimatorCondition::Equals("Mode", 2));
  // This is the exact opposite of the edge into Dance, so the two can't both hold and the machine
  // can't bounce between them.
  add("Dance", "Idle", AnimatorCondition::NotEquals("Mode", 2));
  add("Idle", "Sit", AnimatorCondition::Less("Mode", 0));
  // Over the integers, below 0 and above -1 split every value with no overlap. Mode 0 passes this
  // edge and then fails Idle -> Sit, so Idle holds.
  add("Sit", "Idle", AnimatorCondition::Greater("Mode", -1));
  return c;
}

// Each case gets a fresh rig, but its phases share that rig, so a phase starts from the state and
// parameters the one before it left. All rigs share one controller, and a case such as Mode 3
// ending in Idle also shows that Walk, set true on an earlier rig, did not carry over.
TEST_F(AnimatorTest, ParameterConditionsPickTheState) {
  using Set = std::function<void(eng::Animator&)>;
  struct Phase {
    Set set;
    const char* expected;
    float hipsX;
  };
  struct Case {
    const char* what;
    std::vector<Phase> phases;
  };
  auto walk = [](bool v) { return [v](eng::Animator& a) { a.SetBool("Walk", v); }; };
  // Walk is set as well because Run can only be entered from Walk; with Speed alone the machine
  // would stay in Idle.
  auto speed = [](float v) {
    return [v](eng::Animator& a) {
      a.SetBool("Walk", true);
      a.SetFloat("Speed", v);
    };
  };
  auto mode = [](int v) { return [v](eng::Animator& a) { a.SetInteger("Mode", v); }; };
  const std::vector<Case> cases = {
      {"nothing set stays in the default state", {{[](eng::Animator&) {}, "Idle", 0}}},
      {"bool true", {{walk(true), "Walk", 1}}},
      {"bool false again", {{walk(true), "Walk", 1}, {walk(false), "Idle", 0}}},
      {"float above the threshold, through Walk", {{speed(0.8f), "Run", 2}}},
      {"float at the threshold is not above it", {{speed(0.5f), "Walk", 1}}},
      {"float below the threshold", {{speed(0.8f), "Run", 2}, {speed(0.2f), "Walk", 1}}},
      {"int equals, from any state", {{speed(0.8f), "Run", 2}, {mode(2), "Dance", 3}}},
      {"int not equals", {{mode(2), "Dance", 3}, {mode(3), "Idle", 0}}},
      {"int less, then greater", {{mode(-1), "Sit", 4}, {mode(0), "Idle", 0}}},
  };
  auto controller = Locomotion();
  for (const Case& c : cases) {
    auto rig = MakeRig(controller, c.what);
    for (const Phase& p : c.phases) {
      p.set(*rig.animator);
      // The longest chain in the table, Idle -> Walk -> Run, takes two edges, so one frame may not
      // be enough; three leave room to spare.
      Frames(3);
      EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo().name, p.expected) << c.what;
      // The name comes from the state machine and hips x from the clip that wrote the pose, so the
      // two together catch a state change that the pose did not follow.
      EXPECT_FLOAT_EQ(rig.hips->localPosition().x, p.hipsX) << c.what;
    }
    eng::DestroyImmediate(rig.root);
  }
}

TEST_F(AnimatorTest, WritesBeforeTheControllerIsAssignedApplyWhenItBinds) {
  // The capture has to be in place before the first write, so that a complaint about a name set
  // without a controller would be counted at the end.
  eng::LogCapture log;
  auto early = MakeRig(nullptr, "early");
  early.animator->SetInteger("Mode", 2);
  early.animator->SetFloat("Speed", 0.8f);
  // The value can be read back before any controller has declared the parameter.
  EXPECT_EQ(early.animator->GetInteger("Mode"), 2);
  auto played = MakeRig(nullptr, "played");
  played.animator->Play("Run");
  played.animator->SetFloat("Speed", 0.9f);  // keeps Run from falling back to Walk
  Frames(2);  // no controller yet: nothing moves, nothing is lost
  early.animator->controller = Locomotion();
  played.animator->controller = early.animator->controller;
  // One frame must cover both the binding and the first step: the stored Mode 2 opens the
  // any-state edge, and Dance is current when the frame ends.
  Frames(1);
  EXPECT_EQ(early.animator->GetCurrentAnimatorStateInfo().name, "Dance");
  EXPECT_FLOAT_EQ(early.animator->GetFloat("Speed"), 0.8f);
  EXPECT_EQ(played.animator->GetCurrentAnimatorStateInfo().name, "Run");
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

// A has two ways out on the same trigger and B has one, so a trigger that lived too long would
// show up as state C. The way back from C needs both its trigger and the end of its clip.
std::shared_ptr<AnimatorController> TriggerMachine() {
  auto c = std::make_shared<AnimatorController>("Triggers");
  c->AddTrigger("Go");
  c->AddTrigger("Back");
  c->AddState({.name = "A", .clip = HoldPose("a", 0, 0)});
  c->AddState({.name = "B", .clip = HoldPose("b", 1, 0)});
  c->AddState({.name = "C", .clip = HoldPose("c", 2, 0, false, 0.5f)});
  // The order matters: A -> B is added before A -> C, and the test below expects B when Go opens
  // both.
  for (auto [from, to] : {std::pair{"A", "B"}, {"A", "C"}, {"B", "C"}})
    c->AddTransition({.from = from, .to = to, .conditions = {AnimatorCondition::If("Go")}, .duration = 0});
  // The exit time is a fraction of the clip, so 1.0 on C's 0.5 s clip opens this edge after 0.5 s,
  // which is 25 frames of 0.02 s.
  c->AddTransition({.from = "C",
                    .to = "A",
                    .conditions = {AnimatorCondition::If("Back")},
                    .hasExitTime = true,
                    .exitTime = 1.0f,
                    .duration = 0});
  return c;
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheOneTransitionItFires) {
  auto rig = MakeRig(TriggerMachine());
  Frames(1);
  rig.animator->SetTrigger("Go");
  Frames(1);
  // A -> B fired and took the trigger: neither A -> C nor, next step, B -> C sees it.
  EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo().name, "B");
  // The extra frames would expose a trigger left set, since B -> C waits on the same name.
  Frames(5);
  EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo().name, "B");
  EXPECT_FALSE(rig.animator->GetBool("Go"));
  rig.animator->SetTrigger("Go");
  Frames(1);
  EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo().name, "C");
}

TEST_F(AnimatorTest, TriggerWaitsSetUntilATransitionTakesItOrItIsReset) {
  auto rig = MakeRig(TriggerMachine());
  rig.animator->Play("C");
  rig.animator->SetTrigger("Back");
  Frames(10);  // 0.2 s of a 0.5 s clip: the exit time holds C -> A back
  EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo().name, "C");
  EXPECT_TRUE(rig.animator->GetBool("Back"));
  // That makes 30 frames, or 0.6 s, past the 0.5 s clip. The trigger set at the start is still
  // waiting and lets the edge through.
  Frames(20);
  EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo().name, "A");
  EXPECT_FALSE(rig.animator->GetBool("Back"));

  rig.animator->Play("C");
  rig.animator->SetTrigger("Back");
  rig.animator->ResetTrigger("Back");
  // 40 frames are 0.8 s, well past the exit time, so only the missing trigger can be what keeps
  // the machine in C.
  Frames(40);
  EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo().name, "C");
}

TEST_F(AnimatorTest, AnyStateTriggerReachesTheStateFromEveryStateButDoesNotRestartIt) {
  auto c = std::make_shared<AnimatorController>("Runner");
  c->AddTrigger("Jump");
  for (const char* s : {"Idle", "Walk", "Run"}) c->AddState({.name = s, .clip = HoldPose(s, 0, 0)});
  c->AddState({.name = "Jump", .clip = Ramp("jump", false, 0.4f)});
  // No source is given, so the edge leaves from any state. The 0.1 s fade gives the test a stretch
  // in which Jump is the next state and not yet the current one.
  c->AddTransition({.to = "Jump", .conditions = {AnimatorCondition::If("Jump")}, .duration = 0.1f});
  auto rig = MakeRig(c);
  for (const char* start : {"Idle", "Walk", "Run"}) {
    // From the second pass on, this also takes the machine out of Jump, where the pass before left
    // it.
    rig.animator->Play(start);
    Frames(1);
    rig.animator->SetTrigger("Jump");
    Frames(1);
    EXPECT_TRUE(rig.animator->IsInTransition()) << start;
    EXPECT_EQ(rig.animator->GetNextAnimatorStateInfo().name, "Jump") << start;
    // Five frames of 0.02 s cover the 0.1 s fade, so Jump has become the current state.
    Frames(5);
    EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo().name, "Jump") << start;
    EXPECT_FALSE(rig.animator->IsInTransition()) << start;
  }
  // The loop ended inside Jump, which is what this last part needs. One frame adds 0.02 / 0.4 =
  // 0.05 to the normalized time, whereas a restart would drop it back near zero.
  float before = rig.animator->GetCurrentAnimatorStateInfo().normalizedTime;
  rig.animator->SetTrigger("Jump");
  Frames(1);
  EXPECT_FALSE(rig.animator->IsInTransition());
  EXPECT_GT(rig.animator->GetCurrentAnimatorStateInfo().normalizedTime, before);
}

// The one-second ramp moves hips x from 0 to 1, so x is the clip position that was sampled, while
// the normalized time is the running count behind it. For a looping state that count is not
// wrapped: 25 frames of 0.05 s at speed -1 give -1.25, and x is read at 0.75.
TEST_F(AnimatorTest, NegativeSpeedParameterPlaysBackwards) {
  auto c = std::make_shared<AnimatorController>("Speeds");
  c->AddFloat("Speed", 1.0f);
  c->AddState({.name = "Loop", .clip = Ramp("loop", true), .speedParameter = "Speed"});
  c->AddState({.name = "Once", .clip = Ramp("once", false), .speedParameter = "Speed"});
  struct Case {
    const char* state;
    float start;  // normalized
    float speed;
    int frames;  // of 0.05 s
    float hipsX;
    float normalized;
  };
  const Case cases[] = {
      {"Loop", 0, -1, 5, 0.75f, -0.25f},   // wraps to the end
      {"Loop", 0, -1, 25, 0.75f, -1.25f},  // and again
      {"Loop", 0, 0.5f, 10, 0.25f, 0.25f},
      {"Once", 0, -1, 5, 0, 0},            // stops at its start
      {"Once", 0.5f, -1, 5, 0.25f, 0.25f},
  };
  auto rig = MakeRig(c);
  for (const Case& k : cases) {
    // All cases share one rig, so Play must put the clock back to the start value even when the
    // state is already the current one, as in the second row.
    rig.animator->Play(k.state, k.start);
    rig.animator->SetFloat("Speed", k.speed);
    Frames(k.frames, 0.05f);
    auto info = rig.animator->GetCurrentAnimatorStateInfo();
    EXPECT_NEAR(rig.hips->localPosition().x, k.hipsX, 1e-4f) << k.state << " speed " << k.speed;
    EXPECT_NEAR(info.normalizedTime, k.normalized, 1e-4f) << k.state << " speed " << k.speed;
    EXPECT_FLOAT_EQ(info.speed, k.speed);
  }
}

TEST_F(AnimatorTest, CrossFadeIsHalfwayAtHalfTheFade) {
  auto c = std::make_shared<AnimatorController>("Fade");
  c->AddBool("Go");
  // The clip is copied so that the scale key goes on this test's own clip.
  auto b = std::make_shared<eng::AnimationClip>(*HoldPose("b", 2, 90));
  b->AddScaleKey(animtest::kHips, 0, {3, 3, 3});  // only B scales: A's side holds the bind scale
  c->AddState({.name = "A", .clip = HoldPose("a", 0, 0)});
  c->AddState({.name = "B", .clip = b});
  c->AddTransition({.from = "A", .to = "B", .conditions = {AnimatorCondition::If("Go")}, .duration = 0.2f});
  auto rig = MakeRig(c);
  Frames(1);
  rig.animator->SetBool("Go", true);
  // The frame that starts the fade still shows A alone, at weight 0, so the fade's 0.2 s are
  // counted from the frames after it.
  Frames(1);
  ASSERT_TRUE(rig.animator->IsInTransition());
  EXPECT_NEAR(rig.hips->localPosition().x, 0.0f, 1e-5f);
  Frames(5);  // 0.1 s of 0.2
  EXPECT_NEAR(rig.hips->localPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(Yaw(rig.spine), 45.0f, 1e-2f);
  // A has no scale key and contributes the bind scale of 1, so halfway to B's 3 is (1 + 3) / 2 =
  // 2.
  EXPECT_NEAR(rig.hips->localScale().x, 2.0f, 1e-4f);
  Frames(5);
  EXPECT_FALSE(rig.animator->IsInTransition());
  EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo().name, "B");
  EXPECT_NEAR(rig.hips->localPosition().x, 2.0f, 1e-5f);
  EXPECT_NEAR(Yaw(rig.spine), 90.0f, 1e-2f);
}

TEST_F(AnimatorTest, RebindReturnsToTheDefaultStateParametersAndBindPose) {
  auto c = std::make_shared<AnimatorController>("Girl");
  c->AddBool("Walk");
  c->AddFloat("Weight", 3.0f);
  c->AddState({.name = "Idle", .clip = HoldPose("idle", 0, 0)});
  c->AddState({.name = "Walk", .clip = HoldPose("walk", 2, 90)});
  c->AddTransition({.from = "Idle", .to = "Walk", .conditions = {AnimatorCondition::If("Walk")}, .duration = 0});
  auto rig = MakeRig(c);
  rig.animator->SetBool("Walk", true);  // binds: the bind pose is the pose now
  rig.animator->SetFloat("Weight", 7.0f);
  Frames(3);
  // The machine must really have left its defaults first, or the checks after Rebind would pass
  // without it doing anything.
  ASSERT_EQ(rig.animator->GetCurrentAnimatorStateInfo().name, "Walk");
  ASSERT_NEAR(rig.hips->localPosition().x, 2.0f, 1e-5f);
  // A ragdoll throws the bones about, including channels no clip animates.
  rig.spine->SetLocalPosition({5, 5, 5});
  rig.hips->SetLocalScale({2, 2, 2});

  // No frame is stepped before the checks, so Rebind itself has to restore the state, the
  // parameters and the bones.
  rig.animator->Rebind();

  EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo().name, "Idle");
  EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
  EXPECT_FALSE(rig.animator->GetBool("Walk"));
  EXPECT_FLOAT_EQ(rig.animator->GetFloat("Weight"), 3.0f);
  EXPECT_EQ(rig.hips->localPosition(), eng::Vec3(0, 1, 0));
  EXPECT_EQ(rig.hips->localScale(), eng::Vec3(1, 1, 1));
  EXPECT_EQ(rig.spine->localPosition(), eng::Vec3(0, 0.3f, 0));
  EXPECT_NEAR(eng::Angle(rig.spine->localRotation(), eng::kQuatIdentity), 0.0f, 1e-3f);
  // Had Walk stayed true inside the machine, these frames would take it out of Idle again.
  Frames(2);
  EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo().name, "Idle");
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesThePoseAndItsClockAlone) {
  auto c = std::make_shared<AnimatorController>("Ramp");
  c->AddState({.name = "Run", .clip = Ramp("run", true)});
  auto rig = MakeRig(c);
  Frames(5);
  ASSERT_NEAR(rig.hips->localPosition().x, 0.1f, 1e-5f);
  rig.animator->SetEnabled(false);
  // The value is far from anything the ramp writes, so a single pose write while disabled would
  // show.
  rig.hips->SetLocalPosition({9, 9, 9});
  Frames(10);
  EXPECT_EQ(rig.hips->localPosition(), eng::Vec3(9, 9, 9));
  EXPECT_NEAR(rig.animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f, 1e-5f);
  rig.animator->SetEnabled(true);
  Frames(1);
  // The clock goes on from 0.1 by one frame of 0.02. Had the ten disabled frames counted, x would
  // be 0.32.
  EXPECT_NEAR(rig.hips->localPosition().x, 0.12f, 1e-5f);
}

TEST_F(AnimatorTest, MisuseLogsOneWarningPerNameAndChangesNothing) {
  eng::LogCapture log;
  auto c = std::make_shared<AnimatorController>("Girl");
  c->AddBool("Walk");
  auto clip = HoldPose("idle", 0, 0);
  auto withTail = std::make_shared<eng::AnimationClip>(*clip);
  // The rig has no such bone, so this key can't be bound, while the keys copied from the plain
  // clip still can.
  withTail->AddPositionKey("avatar/tail", 0, {1, 1, 1});
  c->AddState({.name = "Idle", .clip = withTail});
  auto rig = MakeRig(c);
  // The same mistakes are made on three passes with frames between them, yet each name may be
  // logged only once.
  for (int i = 0; i < 3; ++i) {
    rig.animator->SetBool("Nope", true);
    rig.animator->SetFloat("Walk", 1.0f);  // a bool, not a float
    rig.animator->Play("Nowhere");
    Frames(2);
  }
  // Binding a second time meets the missing bone again and must not repeat its warning.
  rig.animator->Rebind();
  Frames(2);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "'Nope'"), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "'Walk' is a bool"), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "'Nowhere'"), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "avatar/tail"), 1);
  // The float 1.0 written to this bool was dropped, not converted to true.
  EXPECT_FALSE(rig.animator->GetBool("Walk"));
  EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo().name, "Idle");
  EXPECT_FLOAT_EQ(rig.hips->localPosition().y, 1.0f);  // the bones that exist still animate
}

}  // namespace
