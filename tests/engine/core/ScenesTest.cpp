// Scene builders, held activation, additive loads, unloads and objects that outlive loads.
#include <gtest/gtest.h>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Scene.h"
#include "eng/core/World.h"

namespace {

// Follows scenes from a registered builder through loading, activation and unloading, counting
// Awake calls to tell when objects really wake. The fixture resets the counter and registers two
// builders before each test. Additive loads pass true and keep the other scenes, while a load
// without it replaces them. Asynchronous work is carried out as frames run, so tests look at the
// state before and after a frame.
int gAwakes = 0;
class Waker : public eng::Behaviour {
 public:
  void Awake() override { ++gAwakes; }
};

class ScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gAwakes = 0;
    eng::SceneManager::RegisterBuilder("TestA", [](eng::Scene& s) {
      auto* go = eng::GameObject::CreateIn(s, "a-root");
      go->AddComponent<Waker>();
      eng::GameObject::Create("a-child", &go->transform());
    });
    eng::SceneManager::RegisterBuilder("TestB", [](eng::Scene&) {
      auto* go = eng::GameObject::Create("b-root");  // lands in the scene being built
      go->AddComponent<Waker>();
    });
  }
  eng::World world;
};

TEST_F(ScenesTest, HeldActivationKeepsObjectsAsleepUntilAllowed) {
  eng::AsyncOperation op = eng::SceneManager::LoadSceneAsync("TestA", true);
  // Has to be set before the first frame, in which the load would otherwise activate the scene.
  op.SetAllowSceneActivation(false);
  for (int i = 0; i < 5; ++i) world.Frame(0.02f);
  EXPECT_EQ(gAwakes, 0);
  EXPECT_FALSE(op.isDone());
  // A held load stops at 0.9; the rest is reached only with activation.
  EXPECT_NEAR(op.progress(), 0.9f, 1e-6f);
  eng::Scene* a = eng::SceneManager::GetSceneByName("TestA");
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->isActivated());
  EXPECT_FALSE(a->GetRootGameObjects()[0]->activeInHierarchy());

  op.SetAllowSceneActivation(true);
  world.Frame(0.02f);
  EXPECT_TRUE(op.isDone());
  // The builder makes two objects, but only a-root carries a Waker, so a single Awake is expected.
  EXPECT_EQ(gAwakes, 1);
  EXPECT_TRUE(a->GetRootGameObjects()[0]->activeInHierarchy());
}

TEST_F(ScenesTest, SingleLoadUnloadsOthersButKeepsPersistentObjects) {
  eng::SceneManager::LoadScene("TestA");
  auto* keeper = eng::GameObject::Create("keeper");
  eng::SceneManager::DontDestroyOnLoad(keeper);
  eng::Ref<eng::GameObject> keeperRef(keeper);
  // LoadScene has finished by the time it returns: the scene's roots are available without running
  // a frame.
  eng::Ref<eng::GameObject> aRoot(eng::SceneManager::GetSceneByName("TestA")->GetRootGameObjects()[0]);

  eng::SceneManager::LoadSceneAsync("TestB");
  world.Frame(0.02f);
  EXPECT_FALSE(aRoot);
  EXPECT_TRUE(keeperRef);
  EXPECT_EQ(eng::SceneManager::GetActiveScene()->name(), "TestB");
  EXPECT_EQ(eng::SceneManager::GetSceneByName("TestA"), nullptr);
}

TEST_F(ScenesTest, AdditiveLoadKeepsTheActiveSceneAndUnloadDestroysAtFrameEnd) {
  eng::SceneManager::LoadScene("TestA");
  eng::SceneManager::LoadSceneAsync("TestB", true);
  world.Frame(0.02f);
  EXPECT_EQ(eng::SceneManager::GetActiveScene()->name(), "TestA");
  EXPECT_EQ(eng::SceneManager::sceneCount(), 2);

  eng::Ref<eng::GameObject> aRoot(eng::SceneManager::GetSceneByName("TestA")->GetRootGameObjects()[0]);
  eng::AsyncOperation op = eng::SceneManager::UnloadSceneAsync("TestA");
  // Unloading has only been requested here; the objects live on until the frame ends.
  EXPECT_TRUE(aRoot);
  world.Frame(0.02f);
  EXPECT_TRUE(op.isDone());
  EXPECT_FALSE(aRoot);
  // The active scene was the one unloaded, so the remaining scene takes over.
  EXPECT_EQ(eng::SceneManager::GetActiveScene()->name(), "TestB");
}

TEST_F(ScenesTest, UnknownSceneLoadsEmptyWithAnError) {
  // Created before the load so that the error is captured when it is logged.
  eng::LogCapture log;
  eng::SceneManager::LoadScene("NoSuchScene");
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "NoSuchScene"), 1);
  EXPECT_EQ(eng::SceneManager::GetActiveScene()->rootCount(), 0);
}

}  // namespace
