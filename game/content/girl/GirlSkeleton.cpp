/*
 * Keeps one table of bones, each with a name, parent index and model-space rest position, and
 * answers name, parent, path, side and mirror queries from it. The same table drives the building
 * of the transform hierarchy, so lookups and built skeletons agree. Nothing here changes after
 * start-up except the objects a build creates.
 */
#include "content/girl/GirlSkeleton.h"

#include "eng/core/GameObject.h"

namespace content::girl {

namespace {

// Rows follow the order of Bone, because the enum value is the index, and a parent must stand
// before its children.
struct BoneDef {
  const char* name;
  int parent;  // -1: the skeleton root
  eng::Vec3 rest;
};

// About 1.7 m with hair: a large head and long legs read well from the runner's camera.
constexpr BoneDef kBones[kBoneCount] = {
    {"hips", -1, {0, 0.93f, 0}},
    {"spine", 0, {0, 1.05f, 0}},
    {"chest", 1, {0, 1.20f, 0}},
    {"neck", 2, {0, 1.38f, 0}},
    {"head", 3, {0, 1.45f, 0}},
    {"upperArm_L", 2, {-0.166f, 1.355f, 0}},
    {"lowerArm_L", 5, {-0.184f, 1.10f, 0}},
    {"hand_L", 6, {-0.197f, 0.87f, 0}},
    {"upperArm_R", 2, {0.166f, 1.355f, 0}},
    {"lowerArm_R", 8, {0.184f, 1.10f, 0}},
    {"hand_R", 9, {0.197f, 0.87f, 0}},
    {"upperLeg_L", 0, {-0.088f, 0.875f, 0}},
    {"lowerLeg_L", 11, {-0.093f, 0.48f, 0}},
    {"foot_L", 12, {-0.095f, 0.085f, 0}},
    {"upperLeg_R", 0, {0.088f, 0.875f, 0}},
    {"lowerLeg_R", 14, {0.093f, 0.48f, 0}},
    {"foot_R", 15, {0.095f, 0.085f, 0}},
};

const BoneDef& Def(Bone bone) { return kBones[static_cast<int>(bone)]; }

}  // namespace

const char* BoneName(Bone bone) { return Def(bone).name; }

// Leaves `parent` untouched when it returns false.
bool BoneParent(Bone bone, Bone& parent) {
  int p = Def(bone).parent;
  if (p < 0) return false;
  parent = static_cast<Bone>(p);
  return true;
}

eng::Vec3 RestPosition(Bone bone) { return Def(bone).rest; }

// Walks up to the hips, prepending each name; the leading "avatar" is fixed, whatever rootName a
// skeleton was built with.
std::string BonePath(Bone bone) {
  std::string path = BoneName(bone);
  Bone b = bone, parent;
  while (BoneParent(b, parent)) {
    path = std::string(BoneName(parent)) + "/" + path;
    b = parent;
  }
  return "avatar/" + path;
}

float BoneSide(Bone bone) {
  float x = RestPosition(bone).x;
  return x > 0.01f ? 1.0f : x < -0.01f ? -1.0f : 0.0f;
}

// Swaps the final L or R and searches by name, so upperArm_L (5) gives upperArm_R (8); side bones
// must keep that suffix.
Bone Mirror(Bone bone) {
  if (BoneSide(bone) == 0) return bone;
  std::string name = BoneName(bone);
  char& side = name.back();
  side = side == 'L' ? 'R' : 'L';
  for (int i = 0; i < kBoneCount; ++i)
    if (name == kBones[i].name) return static_cast<Bone>(i);
  return bone;
}

std::array<eng::Transform*, kBoneCount> BuildSkeleton(eng::Transform& parent, const std::string& rootName) {
  std::array<eng::Transform*, kBoneCount> bones{};
  eng::GameObject* root = eng::GameObject::Create(rootName, &parent);
  for (int i = 0; i < kBoneCount; ++i) {
    const BoneDef& d = kBones[i];
    eng::Transform* up = d.parent < 0 ? &root->transform() : bones[static_cast<size_t>(d.parent)];
    eng::Vec3 upRest = d.parent < 0 ? eng::Vec3(0) : kBones[d.parent].rest;
    eng::GameObject* bone = eng::GameObject::Create(d.name, up);
    // Rest positions are model-space, so the parent's is subtracted: lowerArm_L gets y 1.10 -
    // 1.355 = -0.255.
    bone->transform().SetLocalPosition(d.rest - upRest);
    bones[static_cast<size_t>(i)] = &bone->transform();
  }
  return bones;
}

}  // namespace content::girl
