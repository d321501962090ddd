#pragma once
// The runner's tunables (data/runner.json): steering, jumps, growth, weight and her camera.
// A bad or missing value is one error line naming the file and the key, and keeps the value
// below.
#include <string>

#include "eng/core/Math.h"
#include "eng/tween/Ease.h"

class PlayerController;
namespace eng {
class VirtualCamera;
}

namespace content {

struct RunnerTunables {
  // Steering. The road is 10 wide with rails at ±5; side lanes are at ±3 and ±3.5.
  float TurnLimit = 4;
  float RotateLimit = 30;        // degrees of tilt on the tightrope
  float TurnBlockOnWay = 1.2f;   // a two-sided road's halves start past its divider at ±0.35
  float AddToLimitTurnRoadTwo = 0;
  float AddToLimitCurve = 0;
  float minDisToPlay = 40;  // pixels of a lobby swipe
  // A drag counts in pixels of a screen this wide: the road's full width is then a drag of
  // about a third of the screen's width, whatever the window's size.
  float dragReferenceWidth = 1700;
  float smothTime = 0.1f;
  float smoothTimeRotate = 0.2f;
  // Jump pads are one hop (6 units) apart.
  float JumpHeight = 2.5f;
  float JumpTime = 0.6f;
  eng::Ease typeJump = eng::Ease::OutQuad;
  eng::Ease typeFall = eng::Ease::InQuad;
  // Growth at a gate: six steps of 0.1 s along the curve.
  float Step = 0.1f;
  float UpPerStep = 0.1f;
  eng::AnimationCurve Curve{{{0, 0, 0, 5}, {0.35f, 1.15f, 0, 0}, {0.6f, 1, -1, 0}}};
  // Weight.
  float UpWeightSpeed = 0.5f;
  float MinWeight = 0;
  float MaxWeight = 100;
  float DownWeightSpeed = 50;
  float weightCanJump = 70;
  // Her camera: behind and above the root, looking ahead of her.
  eng::Vec3 cameraOffset{0, 6, -9.5f};
  eng::Vec3 cameraLookAhead{0, 1.2f, 12};
  float cameraFieldOfView = 60;
  float cameraDamping = 0.1f;  // seconds
  float cameraFollowSideways = 0.7f;  // share of her sideways offset the camera drifts with
};

/// The tunables in `path` over the defaults above.
RunnerTunables LoadRunnerTunables(const std::string& path);
/// From runner.json in the data folder, read once per folder.
RunnerTunables LoadRunnerTunables();

/// Sets the runner's author values.
void ApplyRunnerTunables(PlayerController& runner, const RunnerTunables& t);
void ApplyRunnerCamera(eng::VirtualCamera& camera, const RunnerTunables& t);

/// The ease of `name` ("OutQuad"), or false when there is none of that name.
bool EaseByName(const std::string& name, eng::Ease& out);

}  // namespace content
