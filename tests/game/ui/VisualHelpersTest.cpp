// The small helpers: the frame-rate counter's average and label, the drag area's per-frame
// movement, and the billboard that faces the camera in the base.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/core/World.h"
#include "eng/input/Input.h"
#include "eng/render/Camera.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Text.h"
#include "support/FreshStore.h"
#include "support/GameManagerRig.h"
#include "progress/Helper.h"
#include "ui/CameraFacingBillboardUpdate.h"
#include "ui/FPSCounter.h"
#include "ui/FixedTouchField.h"
#include "ui/UIManager.h"

namespace {

struct FrameRun {
  int frames;
  float seconds;  // real seconds each frame took
};

// The average is the sum of the per-frame rates over thirty samples, not frames over elapsed time:
// 15 frames at 61 and 15 at 60 give 60.5, and the tie goes to 60. A single frame at 60 gives 60 /
// 30 = 2, as the other samples are still zero. Two-second frames run at 0.5, which rounds to 0.
TEST(FPSCounterTest, AveragesTheLastThirtyFramesRoundingHalvesToEven) {
  struct Case {
    const char* name;
    std::vector<FrameRun> runs;
    int average;
    const char* label;
  };
  const Case cases[] = {
      {"steady 60", {{30, 1.0f / 60}}, 60, "60"},
      {"warming up: the empty samples count as 0", {{1, 1.0f / 60}}, 2, "2"},
      {"60.5 rounds down to the even 60", {{15, 1.0f / 61}, {15, 1.0f / 60}}, 60, "60"},
      {"61.5 rounds up to the even 62", {{15, 1.0f / 62}, {15, 1.0f / 61}}, 62, "62"},
      {"only the last thirty count", {{30, 1.0f / 20}, {30, 1.0f / 90}}, 90, "90"},
      {"exactly the cache size", {{30, 1.0f / 300}}, 300, "-1"},
      {"above the cache", {{30, 1.0f / 480}}, 480, "> 300"},
      {"stalled frames", {{30, 2.0f}}, 0, "-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world and counter for every case start with empty samples, which the warming-up case
    // depends on.
    eng::World world;
    eng::GameObject* go = eng::GameObject::Create("FPS");
    go->SetActive(false);
    auto* counter = go->AddComponent<FPSCounter>();
    counter->Text = eng::ui::CreateUiObject("Label", static_cast<eng::ui::RectTransform*>(nullptr))
                        ->gameObject()
                        .AddComponent<eng::ui::Text>();
    go->SetActive(true);
    // Runs are played in order, so in the case with sixty frames the later thirty push out all the
    // slow ones.
    for (const FrameRun& r : c.runs)
      for (int i = 0; i < r.frames; ++i) world.Frame(r.seconds);
    EXPECT_EQ(counter->GetCurrentAveraged(), c.average);
    EXPECT_EQ(counter->Text->text(), c.label);
  }
}

TEST(FixedTouchFieldTest, ReportsThePressedPointersMovementEachFrameAndNothingOnceReleased) {
  eng::World world;
  auto* field = eng::GameObject::Create("Field")->AddComponent<FixedTouchField>();
  // The input must know the pointer for a frame before the field is pressed, so that the first
  // movement is measured from (100, 100).
  world.input().PointerDown(0, {100, 100});
  world.Frame(0.02f);
  eng::ui::PointerEventData press;
  press.pointerId = 0;
  press.position = {100, 100};
  field->OnPointerDown(press);
  struct Step {
    eng::Vec2 to, dist;
  };
  // Targets are absolute, while the expected distance is the change since the frame before: from
  // (130, 90) to (100, 150) gives (-30, 60), and a pointer that rests gives zero instead of
  // repeating the last value.
  for (Step s : {Step{{130, 90}, {30, -10}}, Step{{130, 90}, {0, 0}}, Step{{100, 150}, {-30, 60}}}) {
    world.input().PointerMove(0, s.to);
    world.Frame(0.02f);
    EXPECT_EQ(field->TouchDist, s.dist);
  }
  // Only the field is told of the release; the input's pointer stays down and goes on moving, so
  // the zero must come from the field's own state.
  field->OnPointerUp(press);
  world.input().PointerMove(0, {200, 200});
  world.Frame(0.02f);
  EXPECT_FALSE(field->Pressed);
  EXPECT_EQ(field->TouchDist, (eng::Vec2{0, 0}));
}

TEST(CameraFacingBillboardTest, TurnsWithTheCameraOnlyWhileTheBaseIsShown) {
  FreshStore store;
  eng::World world;
  auto* hp = eng::GameObject::Create("Helper")->AddComponent<Helper>();
  auto* ui = eng::GameObject::Create("UI")->AddComponent<UIManager>();
  GameManager* gm = PlaceGameManager([hp](GameManager& g) { g.helper = hp; });
  auto* cam = eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
  cam->transform().SetEulerAngles({30, 45, 0});
  ui->mainCam = cam;
  eng::GameObject* sign = eng::GameObject::Create("Sign");
  // The sign stands away from the origin on purpose: it has to copy the camera's direction, not
  // turn towards the camera's position, so its place must not matter.
  sign->transform().SetPosition({3, 0, 7});
  sign->AddComponent<CameraFacingBillboardUpdate>();

  // The sign starts unrotated and the camera is tilted and turned, so any early update would show
  // as a changed forward direction.
  world.Frame(0.02f);
  EXPECT_NEAR(eng::Distance(sign->transform().forward(), eng::kVec3Forward), 0, 1e-4f) << "turned in the lobby";
  gm->CurrentGameState = GameState::Win;
  world.Frame(0.02f);
  EXPECT_NEAR(eng::Distance(sign->transform().forward(), cam->transform().forward()), 0, 1e-4f);
  // Matching forward directions alone would still allow a roll around that axis, so the up
  // directions are compared too.
  EXPECT_NEAR(eng::Distance(sign->transform().up(), cam->transform().up()), 0, 1e-4f);
}

}  // namespace
