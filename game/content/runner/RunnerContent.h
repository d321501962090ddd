#pragma once
// The running girl as a scene author would make her: the root that follows the path (with her
// body and hit collider), the steering child, the girl model as her body with ragdoll limbs on
// its bones, her effects, the gate props, the skates and umbrella templates, and her values
// from data/runner.json. Also her virtual camera and the wearable pickups of the road's stands.
namespace eng {
class Transform;
class VirtualCamera;
}  // namespace eng
class PlayerController;

namespace content {

struct RunnerTunables;

inline constexpr const char* kRunnerPrefab = "Runner/Runner";

/// Builds the runner under `parent` (a root of the scene being built when null) with the values
/// of data/runner.json. The girl content must be registered (RegisterAll does both).
PlayerController* BuildRunner(eng::Transform* parent = nullptr);
PlayerController* BuildRunner(eng::Transform* parent, const RunnerTunables& tunables);

/// The runner's virtual camera (for CameraManager.RunnerCamera): it follows her root from
/// behind and above and looks ahead of her.
eng::VirtualCamera* BuildRunnerCamera(PlayerController& runner, eng::Transform* parent = nullptr);
eng::VirtualCamera* BuildRunnerCamera(PlayerController& runner, eng::Transform* parent, const RunnerTunables& tunables);

/// Registers the runner prefab and the pickups "Items/<wearable>" the stands put out.
void RegisterRunnerContent();

}  // namespace content
