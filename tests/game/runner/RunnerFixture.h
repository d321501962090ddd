#pragma once
// The real runner rig standing still in a small scene: the store, the flow manager, a level
// assembler without a road (its flags and path lists are set by the tests), the UI root with a
// lobby panel and the cameras. Tagged volumes are put where she stands; a step of the world
// then reports them to her as the road's volumes would.
#include <gtest/gtest.h>

#include <string>

#include "content/runner/RunnerData.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Math.h"
#include "eng/core/Transform.h"
#include "eng/core/World.h"
#include "support/FreshStore.h"
#include "runner/PlayerController.h"

namespace eng {
class BoxCollider;
}
class Helper;
class LoobyUI;
class MasterLevel;
class UIManager;
class CameraManager;

namespace runnertest {

class RunnerTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  RunnerTest();
  explicit RunnerTest(const content::RunnerTunables& tunables);

  void Frames(int n, float dt = kDt);
  void Seconds(float s) { Frames(int(s / kDt + 0.5f)); }
  /// Her weight now and as the target.
  void SetWeight(float w);
  /// Starts the run as the lobby's play action does.
  void Run();

  /// A box volume tagged `tag` around her steering child (or at `at` when given), a root object
  /// unless `parent` is given.
  eng::BoxCollider* Volume(const std::string& tag, eng::Vec3 size = {2, 3, 2}, bool trigger = true,
                           eng::Transform* parent = nullptr);
  /// Takes a volume far from her: she leaves it at the next step.
  static void Away(eng::Component& c);

  // Touch 0 on the screen, in pixels.
  void Down(eng::Vec2 at);
  void Move(eng::Vec2 at);
  void Up(eng::Vec2 at);

  bool AnimBool(const char* name) const;
  float Child() const { return runner->TF_Player->localPosition().x; }

  FreshStore store;
  eng::World world;
  Helper* hp = nullptr;
  UIManager* ui = nullptr;
  LoobyUI* lobby = nullptr;
  CameraManager* cameras = nullptr;
  MasterLevel* level = nullptr;
  GameManager* gm = nullptr;
  PlayerController* runner = nullptr;
};

/// The shipped values with smaller, rounder numbers where a test counts on them.
content::RunnerTunables TestTunables();

}  // namespace runnertest
