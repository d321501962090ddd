#pragma once
// GameManager: the scene's game flow manager.
#include "core/Singleton.h"

class GameManager : public Singleton<GameManager> {
 public:
 protected:
  // Replaces the singleton's creation hook without calling it: the instance is found by the
  // lookup on first use instead.
  void Awake() override;
};
