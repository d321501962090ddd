// Keyframe sampling: linear between keys, slerp for rotations, held past the ends.
#include <gtest/gtest.h>

#include "eng/anim/AnimationClip.h"

namespace {

TEST(AnimationClipTest, SamplesBetweenKeysAddedInAnyOrder) {
  eng::AnimationClip clip("c");
  clip.AddPositionKey("b", 3.0f, {4, 0, 0});
  clip.AddPositionKey("b", 0.0f, {0, 0, 0});
  clip.AddPositionKey("b", 1.0f, {2, 0, 0});
  const auto& keys = clip.FindTrack("b")->position;
  struct Case {
    float time;
    float x;
  };
  // Time 0.5 lies halfway between x = 0 and x = 2, giving 1; time 2 lies halfway between the keys
  // at 1 and 3, giving 3. Times -1 and 9 hold the end keys.
  for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.5f, 1}, Case{1, 2}, Case{2, 3}, Case{3, 4}, Case{9, 4}})
    EXPECT_NEAR(eng::AnimationClip::Sample(keys, c.time).x, c.x, 1e-5f) << "t=" << c.time;
  // The latest key time counts, not the last one added, which was 1.
  EXPECT_FLOAT_EQ(clip.length(), 3.0f);
}

TEST(AnimationClipTest, RotationMidpointIsHalfTheAngleTheShortWay) {
  eng::AnimationClip clip("c");
  clip.AddEulerKey("b", 0, {0, 350, 0});
  clip.AddEulerKey("b", 1, {0, 30, 0});  // 40 degrees the short way, across 0
  eng::Quat mid = eng::AnimationClip::Sample(clip.FindTrack("b")->rotation, 0.5f);
  // 350 plus half of 40 is 370, which is 10; averaging the raw angles would give 190.
  EXPECT_NEAR(eng::EulerFromQuat(mid).y, 10.0f, 1e-3f);
}

TEST(AnimationClipTest, ReplacingAKeyAtTheSameTimeKeepsOneKey) {
  eng::AnimationClip clip("c");
  clip.AddPositionKey("b", 1, {1, 0, 0});
  clip.AddPositionKey("b", 1, {5, 0, 0});
  // The later value replaces the earlier one.
  ASSERT_EQ(clip.FindTrack("b")->position.size(), 1u);
  EXPECT_EQ(clip.FindTrack("b")->position[0].value.x, 5.0f);
}

}  // namespace
