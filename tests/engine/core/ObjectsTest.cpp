// Refs, hierarchy, queries and transforms.
#include <gtest/gtest.h>

#include "eng/core/GameObject.h"
#include "eng/core/Scene.h"
#include "eng/core/World.h"

namespace {

// Exercises object references, component lookups, tags and the transform hierarchy on small
// hand-built trees. Creation calls take no world argument, so every test constructs its World
// before its first object. Destruction is deferred to the end of a frame, which is why the
// reference test looks at its Refs both before and after running one. The two empty-handed
// behaviours exist only to be told apart by type in lookups.
class Marker : public eng::Behaviour {
 public:
  int value = 0;
};
class OtherMarker : public eng::Behaviour {};

// Absolute tolerance per component, in world units; it absorbs the float error of composing
// rotations and scales.
constexpr float kTol = 1e-4f;

void ExpectVec(eng::Vec3 a, eng::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, kTol);
  EXPECT_NEAR(a.y, b.y, kTol);
  EXPECT_NEAR(a.z, b.z, kTol);
}

TEST(RefTest, GoesNullOnlyAtTheEndOfTheFrameOfDestroy) {
  eng::World world;
  auto* go = eng::GameObject::Create("x");
  eng::Ref<Marker> marker(go->AddComponent<Marker>());
  eng::Ref<eng::GameObject> object(go);
  eng::Ref<eng::Transform> transform(&go->transform());
  eng::Destroy(go);
  // Destroying the object leaves its component and transform reachable too until the frame ends.
  EXPECT_TRUE(marker && object && transform);
  world.Frame(0.016f);
  EXPECT_FALSE(marker);
  EXPECT_FALSE(object);
  EXPECT_FALSE(transform);
  EXPECT_EQ(marker.Get(), nullptr);
  // A Ref copied from one that has already gone null is null as well.
  eng::Ref<Marker> copy = marker;
  EXPECT_TRUE(copy == nullptr);
}

TEST(RefTest, SurvivesTheWorldItPointedInto) {
  // Declared outside the block so that it is still there to be read after the world's destructor
  // has run.
  eng::Ref<eng::GameObject> outlives;
  {
    eng::World world;
    outlives = eng::GameObject::Create("x");
    EXPECT_TRUE(outlives);
  }
  EXPECT_FALSE(outlives);
}

TEST(QueryTest, ComponentLookupsFollowHierarchyAndActivity) {
  eng::World world;
  auto* root = eng::GameObject::Create("root");
  auto* mid = eng::GameObject::Create("mid", &root->transform());
  auto* leaf = eng::GameObject::Create("leaf", &mid->transform());
  auto* m = leaf->AddComponent<Marker>();
  mid->AddComponent<OtherMarker>();

  EXPECT_EQ(root->GetComponentInChildren<Marker>(), m);
  // The search climbs from leaf, which has no OtherMarker, and stops at mid.
  EXPECT_EQ(leaf->GetComponentInParent<OtherMarker>(), mid->GetComponent<OtherMarker>());
  EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
  // Find follows a path from the object's direct children; a bare name does not search deeper
  // levels.
  EXPECT_EQ(root->transform().Find("leaf"), nullptr);

  mid->SetActive(false);
  // The leaf's own flag is still on, but its inactive parent hides it from lookups unless inactive
  // objects are asked for.
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), m);
  EXPECT_EQ(eng::FindObjectOfType<Marker>(), nullptr);
  mid->SetActive(true);
  EXPECT_EQ(eng::FindObjectOfType<Marker>(), m);
  // The count includes root itself besides mid and leaf, because the search begins at the object
  // it is called on.
  EXPECT_EQ(root->GetComponentsInChildren<eng::Transform>().size(), 3u);
}

TEST(TagTest, TagsAreExactAndCaseSensitive) {
  eng::World world;
  auto* go = eng::GameObject::Create("x");
  go->tag = "Force";
  EXPECT_TRUE(go->CompareTag("Force"));
  EXPECT_FALSE(go->CompareTag("force"));
  EXPECT_FALSE(go->CompareTag("Force "));
}

TEST(TransformTest, SetParentKeepsWorldOrLocal) {
  eng::World world;
  auto* parent = eng::GameObject::Create("p");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  auto* child = eng::GameObject::Create("c");
  child->transform().SetPosition({10, 0, 5});

  child->transform().SetParent(&parent->transform(), true);
  ExpectVec(child->transform().position(), {10, 0, 5});
  // +z in the world is -x in a parent turned 90° about y, halved by its scale.
  ExpectVec(child->transform().localPosition(), {-2.5f, 0, 0});

  // Passing false keeps the local values instead of the world ones, so the local {-2.5, 0, 0}
  // becomes the world position once there is no parent.
  child->transform().SetParent(nullptr, false);
  ExpectVec(child->transform().position(), {-2.5f, 0, 0});
  EXPECT_EQ(child->transform().parent(), nullptr);
}

TEST(TransformTest, ParentMovesPropagateToCachedChildren) {
  eng::World world;
  auto* parent = eng::GameObject::Create("p");
  auto* child = eng::GameObject::Create("c", &parent->transform());
  child->transform().SetLocalPosition({0, 0, 1});
  // Reads the world position before the parent moves, so that a cached value exists which the
  // later moves must invalidate.
  ExpectVec(child->transform().position(), {0, 0, 1});
  parent->transform().SetPosition({0, 5, 0});
  ExpectVec(child->transform().position(), {0, 5, 1});
  parent->transform().SetEulerAngles({0, 180, 0});
  // Half a turn about y sends the local {0, 0, 1} to {0, 0, -1}, and the parent's height of 5 is
  // added.
  ExpectVec(child->transform().position(), {0, 5, -1});
  ExpectVec(child->transform().forward(), {0, 0, -1});
}

TEST(TransformTest, LookAtFacesTheTarget) {
  eng::World world;
  auto* go = eng::GameObject::Create("x");
  go->transform().SetPosition({1, 1, 1});
  go->transform().LookAt(eng::Vec3{1, 1, 5});
  ExpectVec(go->transform().forward(), {0, 0, 1});
  // LookAt takes a point, not a direction: {4, 1, 1} minus the position {1, 1, 1} is {3, 0, 0},
  // which points along +x.
  go->transform().LookAt(eng::Vec3{4, 1, 1});
  ExpectVec(go->transform().forward(), {1, 0, 0});
  ExpectVec(go->transform().up(), {0, 1, 0});
}

TEST(TransformTest, RefusesToParentUnderItsOwnDescendant) {
  eng::World world;
  auto* a = eng::GameObject::Create("a");
  auto* b = eng::GameObject::Create("b", &a->transform());
  b->transform().SetParent(nullptr);
  // Reverses the original order legally, since b was detached first. From here b is the ancestor,
  // and the next call has to leave both parents untouched.
  a->transform().SetParent(&b->transform());
  b->transform().SetParent(&a->transform());  // would make a cycle
  EXPECT_EQ(b->transform().parent(), nullptr);
  EXPECT_EQ(a->transform().parent(), &b->transform());
}

TEST(TransformTest, SiblingOrder) {
  eng::World world;
  auto* p = eng::GameObject::Create("p");
  auto* a = eng::GameObject::Create("a", &p->transform());
  auto* b = eng::GameObject::Create("b", &p->transform());
  EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
  // Moving b to the front shifts a from index 0 to 1.
  b->transform().SetSiblingIndex(0);
  EXPECT_EQ(p->transform().GetChild(0), &b->transform());
  a->transform().SetAsLastSibling();
  EXPECT_EQ(p->transform().GetChild(1), &a->transform());
}

}  // namespace
