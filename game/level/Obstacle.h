#pragma once
// Obstacle: a block on the roller-skate stretch. A light girl jumps it; a heavy one is stopped.
// Until the skate tutorial is done it shows a hint area and a hint layout.
#include "core/ComponentCore.h"
#include "eng/core/Ref.h"
#include "level/ObstacleType.h"

namespace eng {
class BoxCollider;
class GameObject;
}  // namespace eng

class Obstacle : public ComponentCore {
 public:
  void OnEnable() override;
  /// Shows the weight sign beside the obstacle (both sides for a full-width one).
  void SignActive();
  /// Lets the girl through: switches the blocking box off.
  void UnActiveBox();

  // The template's private parts.
  void SetObstacleType(ObstacleType t) { obstacleType = t; }
  void SetBoxCollider(eng::BoxCollider* box);
  void SetTutHitBox(eng::GameObject* box);
  void SetNumberLayout(int n) { NumberLayout = n; }
  void SetPos(float p) { pos = p; }
  ObstacleType GetObstacleType() const { return obstacleType; }
  eng::BoxCollider* GetBoxCollider() const { return boxCollider.Get(); }
  eng::GameObject* GetTutHitBox() const { return TutHitBox.Get(); }
  float GetPos() const { return pos; }

 private:
  ObstacleType obstacleType = ObstacleType::onelane;
  eng::Ref<eng::BoxCollider> boxCollider;
  eng::Ref<eng::GameObject> TutHitBox;
  int NumberLayout = 0;
  float pos = 0;  // sideways offset of the weight sign
};
