// Which camera renders, which virtual camera is live, how the brain blends, and where points land
// on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/core/GameObject.h"
#include "eng/core/World.h"
#include "eng/platform/Screen.h"
#include "eng/render/Camera.h"
#include "eng/render/CameraBrain.h"
#include "eng/render/RenderModule.h"
#include "eng/render/VirtualCamera.h"

namespace {

using eng::GameObject;
using eng::Vec3;

// These tests build small scenes of cameras and check which one is chosen, how the lens moves
// between them and how points map to pixels. Virtual cameras only describe a shot; the brain picks
// the live one and writes its pose and field of view onto the real camera beside it. Two ways of
// advancing are used: World::Frame runs a whole frame including follow placement, while calling
// Step directly moves the blend by an exact amount of time. Each test owns a World, declared
// before the objects it creates.
eng::VirtualCamera* MakeVcam(const std::string& name, int priority, Vec3 position) {
  GameObject* g = GameObject::Create(name);
  g->transform().SetPosition(position);
  auto* v = g->AddComponent<eng::VirtualCamera>();
  v->priority = priority;
  return v;
}

struct LiveCase {
  std::string name;
  std::vector<int> priorities;     // created (and enabled) in this order
  // Switching an object off and on renews its place in the enabling order, which is what decides
  // between equal priorities.
  std::vector<int> thenReenable;   // indices switched off and on again, in order
  std::vector<int> thenDisable;    // indices switched off
  int expected;                    // index of the live one, -1 for none
};

class LiveChoiceTest : public ::testing::TestWithParam<LiveCase> {};

TEST_P(LiveChoiceTest, HighestPriorityThenMostRecentlyEnabled) {
  const LiveCase& c = GetParam();
  eng::World world;
  std::vector<eng::VirtualCamera*> cams;
  for (size_t i = 0; i < c.priorities.size(); ++i) {
    std::string name = "v";  // (g++ 12 warns falsely on "v" + to_string in release builds)
    name += std::to_string(i);
    cams.push_back(MakeVcam(name, c.priorities[i], {0, 0, 0}));
  }
  // Re-enabling runs before disabling, so a case that used both lists would end with the disabled
  // cameras off.
  for (int i : c.thenReenable) {
    cams[static_cast<size_t>(i)]->gameObject().SetActive(false);
    cams[static_cast<size_t>(i)]->gameObject().SetActive(true);
  }
  // This switches off the component alone, whereas the loop above switches the whole object; both
  // must take a camera out of the choice.
  for (int i : c.thenDisable) cams[static_cast<size_t>(i)]->SetEnabled(false);
  // The sign is tested before the cast, because -1 turned into size_t would index far outside the
  // vector.
  eng::VirtualCamera* want = c.expected < 0 ? nullptr : cams[static_cast<size_t>(c.expected)];
  EXPECT_EQ(eng::CameraBrain::ChooseLive(), want);
}

// In PriorityBeatsRecency camera 1 is re-enabled and so is the newest, yet camera 0 stays live
// because 50 beats 10. Recency counts only in a tie, as in ReenablingMakesItTheNewest, where index
// 0 overtakes 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, LiveChoiceTest,
    ::testing::Values(LiveCase{"HigherPriorityWins", {10, 30, 20}, {}, {}, 1},
                      LiveCase{"TieGoesToTheLastEnabled", {10, 10, 10}, {}, {}, 2},
                      LiveCase{"ReenablingMakesItTheNewest", {10, 10, 10}, {0}, {}, 0},
                      LiveCase{"DisabledOnesDoNotCount", {10, 30, 20}, {}, {1}, 2},
                      LiveCase{"NoneEnabled", {10}, {}, {0}, -1},
                      LiveCase{"PriorityBeatsRecency", {50, 10}, {1}, {}, 0}),
    [](const auto& info) { return info.param.name; });

class BrainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lens = GameObject::Create("lens");
    cam = lens->AddComponent<eng::Camera>();
    brain = lens->AddComponent<eng::CameraBrain>();
    // The expected numbers in the blend tests are worked out from this half second; changing it
    // shifts every progress value.
    brain->blendSeconds = 0.5f;
    a = MakeVcam("a", 10, {0, 0, 0});
    a->fieldOfView = 60;
  }
  eng::World world;
  GameObject* lens = nullptr;
  eng::Camera* cam = nullptr;
  eng::CameraBrain* brain = nullptr;
  eng::VirtualCamera* a = nullptr;
};

TEST_F(BrainTest, FirstLiveCameraIsACutThenSwitchesEaseOver_blendSeconds) {
  world.Frame(0.1f);  // placements happen in LateUpdate, the brain in the render step
  EXPECT_EQ(brain->liveCamera(), a);
  EXPECT_FALSE(brain->isBlending());
  EXPECT_EQ(lens->transform().position(), Vec3(0, 0, 0));

  // Priority 20 beats the 10 of a, so b goes live at the next step without a being touched.
  eng::VirtualCamera* b = MakeVcam("b", 20, {10, 0, 0});
  b->fieldOfView = 40;
  // A step of zero seconds makes the brain notice b and start the blend without advancing it, so
  // the lens must still be at the old place.
  brain->Step(0.0f);
  EXPECT_EQ(brain->liveCamera(), b);
  EXPECT_TRUE(brain->isBlending());
  EXPECT_FLOAT_EQ(brain->blendProgress(), 0.0f);
  EXPECT_NEAR(lens->transform().position().x, 0.0f, 1e-5f);

  brain->Step(0.25f);  // half way in time; the ease is symmetric, so half way in space
  EXPECT_FLOAT_EQ(brain->blendProgress(), 0.5f);
  EXPECT_NEAR(lens->transform().position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(cam->fieldOfView, 50.0f, 1e-3f);

  brain->Step(0.1f);  // eased: past the linear point at 70 % of the time
  EXPECT_GT(lens->transform().position().x, 7.0f);

  // The steps now add up to 0.55 s, more than the 0.5 s blend, so progress must stop at 1 and not
  // overshoot b.
  brain->Step(0.2f);
  EXPECT_FALSE(brain->isBlending());
  EXPECT_FLOAT_EQ(brain->blendProgress(), 1.0f);
  EXPECT_NEAR(lens->transform().position().x, 10.0f, 1e-5f);
  EXPECT_NEAR(cam->fieldOfView, 40.0f, 1e-5f);
}

TEST_F(BrainTest, SwitchingMidBlendStartsFromWhereTheLensIs) {
  world.Frame(0.1f);
  eng::VirtualCamera* b = MakeVcam("b", 20, {10, 0, 0});
  brain->Step(0.0f);
  brain->Step(0.25f);
  // The rest of the test relies on this starting point, so a miss ends it here.
  ASSERT_NEAR(lens->transform().position().x, 5.0f, 1e-4f);
  b->gameObject().SetActive(false);  // back to a, from x = 5
  brain->Step(0.0f);
  EXPECT_EQ(brain->liveCamera(), a);
  EXPECT_NEAR(lens->transform().position().x, 5.0f, 1e-4f);
  // The new blend takes the full 0.5 s again: a quarter second is half of it, and half way from 5
  // to 0 is 2.5.
  brain->Step(0.25f);
  EXPECT_NEAR(lens->transform().position().x, 2.5f, 1e-4f);
}

TEST_F(BrainTest, ZeroBlendTimeCuts) {
  brain->blendSeconds = 0;
  world.Frame(0.1f);
  MakeVcam("b", 20, {10, 0, 0});
  // Even with no time passing, the lens must already be at b after this step.
  brain->Step(0.0f);
  EXPECT_FALSE(brain->isBlending());
  EXPECT_NEAR(lens->transform().position().x, 10.0f, 1e-5f);
}

TEST_F(BrainTest, FollowsAMovingTargetThroughTheFrame) {
  GameObject* runner = GameObject::Create("runner");
  a->follow = &runner->transform();
  // Added to the target position: {2, 0, 20} + {0, 3, -6} gives the {2, 3, 14} expected below.
  a->followOffset = {0, 3, -6};
  a->lookAt = &runner->transform();
  a->lookAtOffset = {0, 0, 0};
  runner->transform().SetPosition({2, 0, 20});
  world.Frame(0.1f);
  Vec3 p = lens->transform().position();
  EXPECT_NEAR(p.x, 2.0f, 1e-4f);
  EXPECT_NEAR(p.y, 3.0f, 1e-4f);
  EXPECT_NEAR(p.z, 14.0f, 1e-4f);
  // Facing the runner: it projects to the middle of the screen.
  Vec3 s = cam->WorldToScreenPoint({2, 0, 20});
  EXPECT_NEAR(s.x, eng::Screen::width() * 0.5f, 0.5f);
  EXPECT_NEAR(s.y, eng::Screen::height() * 0.5f, 0.5f);
}

TEST_F(BrainTest, ADampedCameraTrailsAMovedTargetUnlessSnapped) {
  GameObject* runner = GameObject::Create("runner");
  a->follow = &runner->transform();
  a->followOffset = {0, 3, -6};
  a->positionDamping = 0.2f;
  world.Frame(0.02f);  // the first placement is exact
  runner->transform().SetPosition({0, 0, -200});  // the next road starts elsewhere
  // Undamped, the lens would now be at -200 - 6 = -206. It started at -6, so staying above -100
  // means it covered less than half the way in this frame.
  world.Frame(0.02f);
  EXPECT_GT(lens->transform().position().z, -100) << "damped: still near the old road";
  // Snap affects the next placement only: that one lands exactly on -400 - 6 = -406, and the one
  // after is damped again.
  a->Snap();
  runner->transform().SetPosition({0, 0, -400});
  world.Frame(0.02f);
  EXPECT_NEAR(lens->transform().position().z, -406, 1e-3f) << "snapped: at the target at once";
  // The new goal is -405, so a damped lens must end strictly between -406 and -405.
  runner->transform().SetPosition({0, 0, -399});
  world.Frame(0.02f);
  EXPECT_GT(lens->transform().position().z, -406) << "and damped again after";
  EXPECT_LT(lens->transform().position().z, -405);
}

TEST(CameraChoiceTest, ActiveCameraWithTheHighestDepthRenders) {
  eng::World world;
  GameObject* mainObject = GameObject::Create("main");
  mainObject->tag = "MainCamera";
  auto* mainCam = mainObject->AddComponent<eng::Camera>();
  GameObject* shopObject = GameObject::Create("shop");
  auto* shopCam = shopObject->AddComponent<eng::Camera>();
  shopCam->depth = 1;
  shopObject->SetActive(false);
  auto& render = eng::RenderModule::Get();

  EXPECT_EQ(render.RenderingCamera(), mainCam);
  shopObject->SetActive(true);
  EXPECT_EQ(render.RenderingCamera(), shopCam);
  EXPECT_EQ(eng::Camera::main(), mainCam);  // the tag, not the depth
  // With the tagged camera inactive, main() falls back to an active camera that carries no tag.
  mainObject->SetActive(false);
  EXPECT_EQ(eng::Camera::main(), shopCam);
  shopObject->SetActive(false);
  EXPECT_EQ(render.RenderingCamera(), nullptr);
  EXPECT_FALSE(render.BuildPlan().hasCamera);
  mainObject->SetActive(true);
  // Destruction waits for the end of a frame, so the Frame call must come before the check.
  eng::Destroy(mainObject);
  world.Frame(0.02f);
  EXPECT_EQ(eng::Camera::current(), nullptr);
}

TEST(CameraProjectionTest, ScreenAxesPointRightAndUp) {
  eng::World world;
  // Fixes the centre at (270, 480), the values the comparisons below use.
  eng::Screen::Set(540, 960);
  GameObject* g = GameObject::Create("cam");
  auto* cam = g->AddComponent<eng::Camera>();  // at the origin looking along +z
  struct Case {
    Vec3 world;
    bool right, up;
  };
  for (Case c : {Case{{1, 0, 10}, true, false}, Case{{-1, 0, 10}, false, false}, Case{{0, 1, 10}, false, true}}) {
    Vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.z, 10.0f, 1e-4f);
    // A point with a zero coordinate lies on the centre line of that axis, where left or right is
    // undecided, so that flag is not read.
    if (c.world.x != 0) {
      EXPECT_EQ(s.x > 270, c.right) << c.world.x;
    }
    if (c.world.y != 0) {
      EXPECT_EQ(s.y > 480, c.up) << c.world.y;
    }
  }
  // Screen to world and back, from a turned camera.
  g->transform().SetPositionAndRotation({3, 2, 1}, eng::QuatFromEuler({20, 35, 0}));
  // The third component is the depth along the view direction, not a distance from the camera;
  // WorldToScreenPoint returns it in the same form.
  Vec3 w = cam->ScreenToWorldPoint({100, 700, 12});
  Vec3 s = cam->WorldToScreenPoint(w);
  EXPECT_NEAR(s.x, 100, 1e-2f);
  EXPECT_NEAR(s.y, 700, 1e-2f);
  EXPECT_NEAR(s.z, 12, 1e-3f);
  eng::Ray ray = cam->ScreenPointToRay({100, 700});
  // Walks along the ray by the distance from its own origin to w. This holds wherever on the line
  // the ray starts, but needs a direction of unit length.
  Vec3 onRay = ray.origin + ray.direction * glm::length(w - ray.origin);
  EXPECT_NEAR(glm::length(onRay - w), 0.0f, 1e-3f);
}

}  // namespace
