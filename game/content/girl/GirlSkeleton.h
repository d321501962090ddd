#pragma once
// The girl's skeleton: named bones under `avatar`, in a rest pose with every bone unrotated, so
// clips and bind poses work in plain offsets. Outfits, hair and shoes carry their own copy of it,
// named alike, so the stitcher binds them by name. World y up, +z forward; her right is +x.
#include <array>
#include <string>

#include "eng/core/Math.h"

namespace eng {
class Transform;
}

namespace content::girl {

enum class Bone : int {
  hips, spine, chest, neck, head,
  upperArm_L, lowerArm_L, hand_L, upperArm_R, lowerArm_R, hand_R,
  upperLeg_L, lowerLeg_L, foot_L, upperLeg_R, lowerLeg_R, foot_R,
};
inline constexpr int kBoneCount = 17;

/// The bone's name, as the skeleton and every clip use it.
const char* BoneName(Bone bone);
/// Its parent, or nothing for the hips (whose parent is the skeleton root).
bool BoneParent(Bone bone, Bone& parent);
/// Rest position relative to the model's root, metres.
eng::Vec3 RestPosition(Bone bone);
/// Path from the model's root: "avatar/hips/spine/chest".
std::string BonePath(Bone bone);
/// +1 for a bone on her right (+x), -1 on her left, 0 on the middle line.
float BoneSide(Bone bone);
/// The bone of the other side (itself on the middle line).
Bone Mirror(Bone bone);

/// Builds the skeleton under `parent`: a root named `rootName` at the parent's origin with every
/// bone below it at rest. Returns the bones' transforms, indexed by Bone.
std::array<eng::Transform*, kBoneCount> BuildSkeleton(eng::Transform& parent, const std::string& rootName);

}  // namespace content::girl
