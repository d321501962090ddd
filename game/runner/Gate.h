#pragma once
// Gate: a frame on the road ("Gate" volume) that changes the skin colour, bottom or chest.
#include <cstdint>
#include <vector>

#include "core/ComponentCore.h"
#include "eng/core/Ref.h"
#include "runner/GateData.h"

namespace eng {
class GameObject;
class MeshRenderer;
class ParticleSystem;
}  // namespace eng

class Gate : public ComponentCore {
 public:
  GateData data;
  eng::Ref<eng::MeshRenderer> Mesh;  // the frame
  std::vector<eng::Ref<eng::GameObject>> TitleBoard;  // by GateType
  bool _isNeedRandomPos = false;
  bool _isDontNeedRandom = false;
  eng::Ref<eng::ParticleSystem> LeftSmoke;
  eng::Ref<eng::ParticleSystem> RightSmoke;

 private:
  std::int32_t index = 0;  // the chosen entry of the skin colour table
};
