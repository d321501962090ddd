#pragma once
// A small road scene: the store, the flow manager, the assembler with its fixed points and the
// generator; helpers for plain fixture segments registered only for the test's life.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Transform.h"
#include "eng/core/World.h"
#include "eng/resources/Resources.h"
#include "eng/storage/Preferences.h"
#include "support/FreshStore.h"
#include "support/GameManagerRig.h"
#include "level/MasterLevel.h"
#include "level/Platform.h"
#include "level/RandomDataLevel.h"
#include "progress/Helper.h"

// Registers prefabs for the test and removes them again at its end.
class ScopedPrefabs {
 public:
  ScopedPrefabs() = default;
  ScopedPrefabs(const ScopedPrefabs&) = delete;
  ScopedPrefabs& operator=(const ScopedPrefabs&) = delete;
  ~ScopedPrefabs() {
    for (const std::string& p : paths_) eng::Resources::Unregister(p);
  }
  void Add(const std::string& path, eng::PrefabBuilder build) {
    eng::Resources::Register(path, std::move(build));
    paths_.push_back(path);
  }

 private:
  std::vector<std::string> paths_;
};

// A plain segment: ends at ±half on the forward axis, path points at the given local positions.
template <class P = Platform>
P* FixtureSegment(eng::GameObject& root, RoadClass cls, float half, std::vector<eng::Vec3> path, int layouts = 0) {
  auto* p = root.AddComponent<P>();
  p->ThisRoadClass = cls;
  p->RearPos = &eng::GameObject::Create("RearPos", &root.transform())->transform();
  p->RearPos->SetLocalPosition({0, 0, -half});
  p->FrontPos = &eng::GameObject::Create("FrontPos", &root.transform())->transform();
  p->FrontPos->SetLocalPosition({0, 0, half});
  for (eng::Vec3 at : path) {
    eng::Transform& t = eng::GameObject::Create("Path", &root.transform())->transform();
    t.SetLocalPosition(at);
    p->Path.emplace_back(&t);
  }
  p->NumberLayout = layouts;
  return p;
}

class LevelTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  LevelTest() {
    helper = eng::GameObject::Create("Helper")->AddComponent<Helper>();
    start = &eng::GameObject::Create("Start")->transform();
    start->SetPosition({0, 0, 100});
    last = &eng::GameObject::Create("Last")->transform();
    last->SetPosition({0, 0, 110});
    holder = &eng::GameObject::Create("Holder")->transform();
    generator = eng::GameObject::Create("Generator")->AddComponent<RandomDataLevel>();

    eng::GameObject* levelObject = eng::GameObject::Create("MasterLevel");
    levelObject->SetActive(false);
    level = levelObject->AddComponent<MasterLevel>();
    level->randomDataLevel = generator;
    level->TF_StartPosFromBase = start;
    level->TF_LastPosPath = last;
    level->HolderRoad = holder;
    level->_LevelData = plans;
    levelObject->SetActive(true);

    // The flow manager is only what the assembler and the generator reach the level through;
    // no frame is stepped unless a test does, so its own first-frame build does not run.
    gm = PlaceGameManager([&](GameManager& g) {
      g.helper = helper;
      g._MasterLevel = level;
    });
  }

  void SetLevel(int stored) { eng::Preferences::SetInt(Helper::LEVEL, stored); }

  /// The authored plan for stored level 0 is `plan`, and level 0 is the stored one.
  void Authored(LevelDesign plan) {
    plans->levelDesigns = {std::move(plan)};
    SetLevel(0);
  }

  std::vector<float> Zs(const std::vector<eng::Ref<eng::Transform>>& points) const {
    std::vector<float> out;
    for (const auto& p : points) out.push_back(p ? p->position().z : -1e9f);
    return out;
  }

  FreshStore store;
  eng::World world;
  ScopedPrefabs prefabs;
  std::shared_ptr<LevelData> plans = std::make_shared<LevelData>();
  Helper* helper = nullptr;
  eng::Transform* start = nullptr;
  eng::Transform* last = nullptr;
  eng::Transform* holder = nullptr;
  RandomDataLevel* generator = nullptr;
  MasterLevel* level = nullptr;
  GameManager* gm = nullptr;
};
