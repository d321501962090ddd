#pragma once
// The pieces the runner's rig is made of, shared by the files of this folder.
#include "content/girl/GirlContent.h"

namespace eng {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace eng
class PlayerController;

namespace content::runner {

/// The effects she carries, hidden until played.
struct Effects {
  eng::ParticleSystem* junkFood = nullptr;
  eng::ParticleSystem* healthyFood = nullptr;
  eng::ParticleSystem* jumpFeedBack = nullptr;
  eng::ParticleSystem* smokePop = nullptr;
  eng::ParticleSystem* buttUp = nullptr;
  eng::ParticleSystem* speedFullScreen = nullptr;
};
/// `root` follows the path, `player` steers, `body` carries the girl.
Effects AddEffects(eng::Transform& root, eng::Transform& player, eng::Transform& body);

/// The gate props, hidden, on the girl's bones; their clips call the runner's growth.
struct GateProps {
  eng::GameObject* ChestObject = nullptr;
  eng::GameObject* WaterMelon = nullptr;
  eng::GameObject* Orange = nullptr;
  eng::GameObject* SlapHand = nullptr;
};
GateProps AddGateProps(const girl::GirlModel& model, PlayerController& runner);

/// The pickups "Items/<name>" for every outfit and hair style.
void RegisterPickups();

}  // namespace content::runner
