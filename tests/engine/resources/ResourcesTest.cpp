// Prefabs by path: a missing path is an ordinary nothing; instances are fresh trees.
#include <gtest/gtest.h>

#include "eng/core/GameObject.h"
#include "eng/core/World.h"
#include "eng/resources/Resources.h"

namespace {

// Running total of the children seen by each Part's Awake. It lives outside the world, so the test
// sets it back to 0 before it instantiates anything.
int gAwakeChildren = 0;
class Part : public eng::Behaviour {
 public:
  void Awake() override { gAwakeChildren += transform().childCount(); }
};

TEST(ResourcesTest, MissingPathGivesNothing) {
  eng::World world;
  EXPECT_EQ(eng::Resources::Load("Platforms/NoSuchThing"), nullptr);
  EXPECT_EQ(eng::Instantiate(eng::Resources::Load("Platforms/NoSuchThing")), nullptr);
}

TEST(ResourcesTest, InstancesAreFreshAndAwakeOnlyOnceComplete) {
  eng::World world;
  eng::Resources::Register("Test/Piece", [](eng::GameObject& root) {
    // Part goes on before the children exist. An Awake run at this point would count 0 children,
    // so the total of 4 below (2 instances with 2 children each) shows that Awake waits for the
    // finished tree.
    root.AddComponent<Part>();
    eng::GameObject::Create("RearPos", &root.transform());
    eng::GameObject::Create("FrontPos", &root.transform())->transform().SetLocalPosition({0, 0, 10});
  });
  gAwakeChildren = 0;
  auto* holder = eng::GameObject::Create("Road Holder");
  auto prefab = eng::Resources::Load("Test/Piece");
  auto* a = eng::Instantiate(prefab, {0, 0, 5}, eng::kQuatIdentity, &holder->transform());
  auto* b = eng::Instantiate(prefab, &holder->transform());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name, "Piece");
  EXPECT_EQ(gAwakeChildren, 4);  // Awake saw both children each time
  EXPECT_NE(a->transform().Find("FrontPos"), b->transform().Find("FrontPos"));
  // The instance sits at z = 5 under an unmoved holder and FrontPos is 10 further on, hence 15.
  EXPECT_FLOAT_EQ(a->transform().Find("FrontPos")->position().z, 15);
  EXPECT_EQ(holder->transform().childCount(), 2);
  eng::Resources::Unregister("Test/Piece");
  EXPECT_FALSE(eng::Resources::Exists("Test/Piece"));
}

}  // namespace
