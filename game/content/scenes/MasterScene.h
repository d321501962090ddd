#pragma once
// The game scene "MasterScene": the level scene (store, generator, assembler, flow manager,
// finish flag, light, water, sky), the runner, the cameras and the HUD.
namespace eng {
class GameObject;
class Scene;
class VirtualCamera;
}  // namespace eng
class CameraManager;

namespace content {

inline constexpr const char* kMasterScene = "MasterScene";

/// Registers the scene builders of the game. Called by RegisterAll.
void RegisterScenes();

/// Builds the game scene into `scene` (the one being built). The road prefabs and the girl must
/// be registered.
void BuildMasterScene(eng::Scene& scene);

/// The camera holder: the main camera (with a brain following the live virtual camera), the
/// shop camera and the runner's, the base's and the date actions' virtual cameras.
CameraManager* BuildCameras(eng::GameObject& mainCamera, eng::VirtualCamera& runnerCamera);

}  // namespace content
