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
class MasterLevel;
class PlayerController;

class Gate : public ComponentCore {
 public:
  GateData data;
  eng::Ref<eng::MeshRenderer> Mesh;  // the frame
  std::vector<eng::Ref<eng::GameObject>> TitleBoard;  // by GateType
  bool _isNeedRandomPos = false;
  bool _isDontNeedRandom = false;
  eng::Ref<eng::ParticleSystem> LeftSmoke;
  eng::Ref<eng::ParticleSystem> RightSmoke;

  /// What touching the gate does to `player`.
  void Achievement(PlayerController& player);
  /// Draws the gate's type, one the level has not had yet. A draw of exactly 0 or 30 keeps the
  /// authored type, and so does a level that has had all three.
  void RandomTypeOfGate();
  int GetIndex() const { return index; }

 protected:
  /// The gate's look is drawn each time it appears.
  void OnEnable() override;

 private:
  MasterLevel* Level() const;

  std::int32_t index = 0;  // the chosen entry of the skin colour table
};
