#pragma once
// The scene around a road: sun, water and sky, the store, the generator and the assembler with
// the authored data, the flow manager, the finish flag and a main camera.
namespace eng {
class Camera;
class GameObject;
class Transform;
}  // namespace eng
class GameManager;
class Helper;
class MasterLevel;
class PlayerController;
class RandomDataLevel;

namespace content {

struct LevelScene {
  Helper* helper = nullptr;
  GameManager* gameManager = nullptr;
  MasterLevel* masterLevel = nullptr;
  RandomDataLevel* randomDataLevel = nullptr;
  eng::Transform* startPos = nullptr;  // where the finish straight ends
  eng::Transform* lastPos = nullptr;   // the last path point, past the finish
  eng::GameObject* finishFlag = nullptr;
  eng::Camera* camera = nullptr;
};

/// Builds the objects into the scene being built (or the active one). The road prefabs must be
/// registered (RegisterLevelContent). The flow manager is made inactive, given its fields and
/// then activated, so the road is built on its first frame; `runner` (may be null) is the girl
/// it puts on the road.
LevelScene BuildLevelScene(PlayerController* runner = nullptr);

}  // namespace content
