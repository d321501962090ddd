// The order of component hooks that every game component relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/core/GameObject.h"
#include "eng/core/World.h"

namespace {

// Checks the order in which the engine calls component hooks, by having a probe component write
// each hook's name into a string log. The fixture points gLog at its own log for the length of a
// test, tests drive the world one frame at a time, and Take hands back what was logged since the
// last call. Expectations compare whole sequences, so a missing, extra or swapped hook fails. The
// module test at the end uses no log and counts Render calls instead.
std::vector<std::string>* gLog = nullptr;

class Recorder : public eng::Behaviour {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    // Runs after the note, so whatever the callback triggers, such as another component's Awake,
    // is logged after this Update.
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  std::function<void(Recorder&)> onUpdate;

 private:
  void Note(const char* hook) {
    // An empty id logs the bare hook name, which suits tests with a single recorder; id "p" gives
    // "p.OnDisable". With gLog null the hook is dropped.
    if (gLog) gLog->push_back(id_.empty() ? hook : id_ + "." + hook);
  }
  std::string id_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gLog = &log; }
  // Runs before the fixture's members are destroyed, so hooks fired while the world is torn down
  // find a null gLog and write nothing.
  void TearDown() override { gLog = nullptr; }
  // One frame of exactly one fixed step, so FixedUpdate shows up once per frame.
  void Frame() { world.Frame(0.02f); }
  // Empties the log in place; gLog points at the vector object itself and stays valid across
  // calls.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  std::vector<std::string> log;
  eng::World world;
};

using Hooks = std::vector<std::string>;

TEST_F(LifecycleTest, CreatedActiveRunsAwakeEnableAtOnceThenStartBeforeFirstUpdate) {
  auto* go = eng::GameObject::Create("a");
  go->AddComponent<Recorder>("");
  // No frame has run yet, so both hooks must have come from inside AddComponent.
  EXPECT_EQ(Take(), (Hooks{"Awake", "OnEnable"}));
  Frame();
  // FixedUpdate waits for Start: the first frame's fixed step ran before Start.
  EXPECT_EQ(Take(), (Hooks{"Start", "Update", "LateUpdate"}));
  Frame();
  EXPECT_EQ(Take(), (Hooks{"FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, CreatedInactiveWakesOnlyWhenActivated) {
  auto* go = eng::GameObject::Create("a");
  // Must come before AddComponent, which would otherwise run Awake and OnEnable at once.
  go->SetActive(false);
  go->AddComponent<Recorder>("");
  Frame();
  EXPECT_EQ(Take(), Hooks{});
  go->SetActive(true);
  EXPECT_EQ(Take(), (Hooks{"Awake", "OnEnable"}));
  Frame();
  EXPECT_EQ(Take(), (Hooks{"Start", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledAndReenabledCallsEnableHooksButNeverAwakeOrStartAgain) {
  auto* go = eng::GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>("");
  Frame();
  Take();
  r->SetEnabled(false);
  Frame();
  EXPECT_EQ(Take(), (Hooks{"OnDisable"}));
  r->SetEnabled(true);
  Frame();
  // Start already ran in the first frame, so the fixed step reaches the component again in the
  // same frame it is re-enabled.
  EXPECT_EQ(Take(), (Hooks{"OnEnable", "FixedUpdate", "Update", "LateUpdate"}));
  go->SetActive(false);
  go->SetActive(true);
  // No frame separates the two SetActive calls, yet both hooks appear: a quick off and on is not
  // merged away.
  EXPECT_EQ(Take(), (Hooks{"OnDisable", "OnEnable"}));
}

TEST_F(LifecycleTest, DestroyedMidFrameFinishesTheFrameThenDisablesAndDestroys) {
  auto* go = eng::GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>("");
  Frame();
  Take();
  r->onUpdate = [](Recorder& self) { eng::Destroy(&self.gameObject()); };
  // The frame below ends the recorder's life, so its fate is read through a Ref and not through
  // the raw pointer r.
  eng::Ref<Recorder> ref(r);
  Frame();
  EXPECT_EQ(Take(), (Hooks{"FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, EnabledFalseBeforeActivationSkipsEnableAndStart) {
  auto* go = eng::GameObject::Create("a");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>("");
  r->SetEnabled(false);
  go->SetActive(true);
  Frame();
  // Awake follows the object's activation even though the component is disabled; OnEnable and
  // Start wait for the component itself.
  EXPECT_EQ(Take(), (Hooks{"Awake"}));
  r->SetEnabled(true);
  Frame();
  EXPECT_EQ(Take(), (Hooks{"OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndDestroyTakesTheSubtree) {
  auto* parent = eng::GameObject::Create("p");
  auto* child = eng::GameObject::Create("c", &parent->transform());
  parent->AddComponent<Recorder>("p");
  child->AddComponent<Recorder>("c");
  Frame();
  Take();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // Deactivating the parent changes the child's effective state and leaves the child's own flag
  // set.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(Take(), (Hooks{"p.OnDisable", "c.OnDisable"}));
  parent->SetActive(true);
  // Throws away the hooks of the reactivation, which are not under test here.
  Take();
  eng::Ref<eng::GameObject> childRef(child);
  eng::Destroy(parent);
  EXPECT_TRUE(childRef);  // deferred to the end of the frame
  Frame();
  EXPECT_FALSE(childRef);
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  auto* go = eng::GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>("a");
  Frame();
  Take();
  r->onUpdate = [](Recorder& self) {
    self.gameObject().AddComponent<Recorder>("b");
    self.onUpdate = nullptr;
  };
  Frame();
  // b wakes inside a's Update but has no Start, Update or LateUpdate until the next frame.
  EXPECT_EQ(Take(), (Hooks{"a.FixedUpdate", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
  Frame();
  // Hooks run phase by phase across components, not component by component, and b starts after a's
  // fixed step but before a's Update.
  EXPECT_EQ(Take(), (Hooks{"a.FixedUpdate", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  auto* go = eng::GameObject::Create("a");
  eng::Ref<eng::GameObject> ref(go);
  // Four frames reach 0.08 s, short of the delay, and six reach 0.12 s. The fifth lands on 0.1 s,
  // where float rounding could tip either way, so it is not checked.
  eng::Destroy(go, 0.1f);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_TRUE(ref);
  for (int i = 0; i < 2; ++i) Frame();
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheObject) {
  auto* go = eng::GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>("");
  Frame();
  Take();
  eng::Destroy(r);
  // Destruction is deferred, so the component can still be looked up until the frame ends.
  EXPECT_EQ(go->GetComponent<Recorder>(), r);
  Frame();
  EXPECT_EQ(Take(), (Hooks{"FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  eng::Ref<eng::GameObject> alive(go);
  EXPECT_TRUE(alive);
}

}  // namespace

namespace {

struct LateModule : eng::WorldModule {
  int renders = 0;
  void Render() override { ++renders; }
};
struct SpawningModule : eng::WorldModule {
  // Adds a module while the world is in the middle of calling its modules' AfterUpdate.
  void AfterUpdate() override { eng::World::Current().Module<LateModule>(); }
};

TEST(WorldModuleTest, AModuleCreatedInsideAHookJoinsFromTheNextPhase) {
  eng::World world;
  world.Module<SpawningModule>();
  world.Frame(0.02f);  // under AddressSanitizer a walk over the live list would fail here
  ASSERT_NE(world.FindModule<LateModule>(), nullptr);
  // Render comes later in the same frame than AfterUpdate, so the new module is already called
  // once.
  EXPECT_EQ(world.FindModule<LateModule>()->renders, 1);
}

}  // namespace
