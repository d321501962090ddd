// How managers are found, created, replaced and kept across scene loads.
#include <gtest/gtest.h>

#include "ads/AdsController.h"
#include "ads/IronsourceAdsController.h"
#include "core/ComponentCore.h"
#include "core/GameManager.h"
#include "core/SoundLightManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Scene.h"
#include "eng/core/World.h"
#include "ui/UIManager.h"

namespace {

// Reaches the protected accessors the way every game component does.
class Probe : public ComponentCore {
 public:
  GameManager* gm() const { return GM(); }
  UIManager* uim() const { return UIM(); }
  SoundLightManager* sm() const { return SM(); }
  AdsController* ads() const { return ADS(); }
  IronsourceAdsController* iron() const { return IRONSOURCEADS(); }
};

class SingletonTest : public ::testing::Test {
 protected:
  SingletonTest() {
    auto* go = eng::GameObject::Create("probe");
    eng::SceneManager::DontDestroyOnLoad(go);  // scene loads below must not take the probe
    probe = go->AddComponent<Probe>();
  }
  // A member, so it exists before the constructor body creates the probe's object in it.
  eng::World world;
  Probe* probe;
};

// GM() makes a missing manager itself: one new object, with no name and the manager as its only
// component. The count before and after shows that no other object came with it.
TEST_F(SingletonTest, ReadingGMWithoutOneCreatesItOnANewEmptyObject) {
  size_t before = world.ObjectCount();
  GameManager* gm = probe->gm();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(world.ObjectCount(), before + 1);
  EXPECT_TRUE(gm->gameObject().name.empty());
  EXPECT_EQ(gm->gameObject().components().size(), 1u);
  EXPECT_EQ(probe->gm(), gm);  // found again, not made again
}

TEST_F(SingletonTest, TheSceneSingletonCreatedLastWins) {
  auto* first = eng::GameObject::Create("ui1")->AddComponent<UIManager>();
  EXPECT_EQ(probe->uim(), first);
  // Asking between the two creations shows that an accessor which has already answered with the
  // first manager still moves on to the second.
  auto* second = eng::GameObject::Create("ui2")->AddComponent<UIManager>();
  EXPECT_EQ(probe->uim(), second);
}

TEST_F(SingletonTest, GMIsFoundByLookupSinceItsCreationHookDoesNotRegister) {
  // GM() has not been read before this, so the lookup happens with both managers present and its
  // choice is visible.
  auto* placed = eng::GameObject::Create("flow")->AddComponent<GameManager>();
  auto* later = eng::GameObject::Create("flow2")->AddComponent<GameManager>();
  (void)later;
  EXPECT_EQ(probe->gm(), placed);  // the first active one in the scene, not the newest
}

TEST_F(SingletonTest, CrossSceneManagersAreNullUntilMade) {
  // Unlike GM(), reading these makes nothing, so a caller has to allow for null until something
  // has created the manager.
  EXPECT_EQ(probe->sm(), nullptr);
  EXPECT_EQ(probe->ads(), nullptr);
  auto* sm = eng::GameObject::Create("sound")->AddComponent<SoundLightManager>();
  EXPECT_EQ(probe->sm(), sm);
}

TEST_F(SingletonTest, ASecondCrossSceneCopyDestroysItsWholeObject) {
  eng::SceneManager::RegisterBuilder("SingletonSplash", [](eng::Scene& s) {
    eng::GameObject::CreateIn(s, "sound")->AddComponent<SoundLightManager>();
    eng::GameObject::CreateIn(s, "iron")->AddComponent<IronsourceAdsController>();
  });
  eng::SceneManager::RegisterBuilder("SingletonMaster", [](eng::Scene& s) {
    auto* copy = eng::GameObject::CreateIn(s, "sound-copy");
    copy->AddComponent<SoundLightManager>();
    // The child shows that the copy's object goes with everything under it, not just the
    // SoundLightManager on it.
    eng::GameObject::Create("child", &copy->transform());
    eng::GameObject::CreateIn(s, "iron-copy")->AddComponent<IronsourceAdsController>();
  });
  eng::SceneManager::LoadScene("SingletonSplash");
  SoundLightManager* first = probe->sm();
  IronsourceAdsController* firstIron = probe->iron();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(firstIron, nullptr);

  eng::SceneManager::LoadSceneAsync("SingletonMaster", true);
  world.Frame(0.02f);  // built and activated at this frame's end
  world.Frame(0.02f);  // the copies' deferred destroys have run
  eng::Scene* master = eng::SceneManager::GetSceneByName("SingletonMaster");
  ASSERT_NE(master, nullptr);
  // Removing only the duplicate components would leave two roots, sound-copy and iron-copy; a
  // count of 0 means that the objects themselves went.
  EXPECT_EQ(master->rootCount(), 0);
  EXPECT_EQ(probe->sm(), first);
  EXPECT_EQ(probe->iron(), firstIron);
}

TEST_F(SingletonTest, AfterItsSceneUnloadsTheNextAccessFindsTheNewScenesInstance) {
  eng::SceneManager::RegisterBuilder("SingletonUiScene", [](eng::Scene& s) {
    eng::GameObject::CreateIn(s, "ui")->AddComponent<UIManager>();
  });
  eng::SceneManager::LoadScene("SingletonUiScene");
  UIManager* old = probe->uim();
  // The old pointer must not be read after the next load, and the new manager may even get the
  // same address, so comparing pointers would prove nothing; the Ref tells whether the old one
  // died.
  eng::Ref<UIManager> oldRef(old);
  eng::SceneManager::LoadScene("SingletonUiScene");  // a single load replaces the scene
  EXPECT_FALSE(oldRef);
  UIManager* fresh = probe->uim();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->gameObject().name, "ui");
}

}  // namespace
