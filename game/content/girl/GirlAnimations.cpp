/*
 * Builds the animator controller the girls share, with its clips computed from formulas and
 * hand-set keyframes. Each motion function fills Pose objects, which ClipMaker turns into keys for
 * every bone plus the hips position. Build then declares the parameters, adds one state per motion
 * and wires the transitions. Bools hold a motion for as long as they are on, triggers play a
 * reaction once, and the Walk, Weight and Flower parameters decide which run or stand she returns
 * to. The controller is built on the first request and kept, and clip lookups read its state list.
 */
#include "content/girl/GirlAnimations.h"

#include <cmath>
#include <functional>
#include <vector>

#include "content/base/DateClips.h"
#include "content/girl/GirlSkeleton.h"
#include "eng/anim/AnimationClip.h"
#include "eng/anim/AnimatorController.h"

namespace content::girl {

namespace {

using eng::AnimatorCondition;
using eng::Vec3;

// Bone rotations (Euler degrees, applied z, x, y) and the hips' offset from rest. Angles for
// the left side; Both() mirrors them onto the right. With every bone at rest unrotated:
//   x < 0 swings a leg or an arm forward, x > 0 bends a knee, x < 0 bends an elbow,
//   x > 0 leans the spine or nods the head forward, y > 0 turns to her right,
//   z > 0 tilts toward her left and raises the right arm sideways (z < 0 the left).
struct Pose {
  // Indexed by Bone and zeroed at the start, so a bone that a motion doesn't mention stays at its
  // rest rotation.
  Vec3 rot[kBoneCount] = {};
  Vec3 hips{0};
  Vec3& operator[](Bone b) { return rot[static_cast<int>(b)]; }
  // Takes the left bone's angles and writes both sides. Mirroring across the body keeps x and
  // flips y and z: {-10, 6, 14} on the left arm becomes {-10, -6, -14} on the right.
  void Both(Bone left, Vec3 e) {
    (*this)[left] = e;
    (*this)[Mirror(left)] = {e.x, -e.y, -e.z};
  }
};

// Sine of a phase counted in whole cycles, not radians: S(0.25) is 1 and S(0.75) is -1. A whole k
// fits k waves into the clip and still meets itself at phase 1, which a looping clip needs.
float S(float phase, float k = 1) { return std::sin(2 * eng::kPi * phase * k); }
float C(float phase, float k = 1) { return std::cos(2 * eng::kPi * phase * k); }
// Keeps only the positive half of a wave, so a movement happens during one half of the cycle and
// rests in the other.
float Pos(float v) { return v > 0 ? v : 0; }

// Chained builder for one clip. Cycle and At run the pose function at once and keep no reference
// to it, and each call returns the maker so that Done can end the chain.
class ClipMaker {
 public:
  ClipMaker(std::string name, bool loop, float length) : clip_(std::make_shared<eng::AnimationClip>(std::move(name), loop)) {
    clip_->SetLength(length);
    length_ = length;
  }
  // Samples a pose of the phase (0..1) `samples` times over the clip; a looping pose should
  // come back to where it started.
  ClipMaker& Cycle(int samples, const std::function<void(Pose&, float)>& pose) {
    // The bound is inclusive, so a cycle of 8 samples writes 9 keys, with phase 0 and phase 1 both
    // keyed. For the 0.56 s Walk they lie 0.07 s apart, and the last one repeats the first to
    // close the loop.
    for (int i = 0; i <= samples; ++i) {
      float phase = static_cast<float>(i) / static_cast<float>(samples);
      Pose p;
      pose(p, phase);
      Key(phase * length_, p);
    }
    return *this;
  }
  // Keys one hand-set pose at a time in seconds. Keep the times rising and the last one equal to
  // the clip's length, as the one-shot clips here do.
  ClipMaker& At(float time, const std::function<void(Pose&)>& pose) {
    // Every keyframe starts from a fresh rest pose, not from the one before. A bone bent in one At
    // and left out of the next moves back to rest between the two.
    Pose p;
    pose(p);
    Key(time, p);
    return *this;
  }
  ClipMaker& Event(eng::AnimationEvent e) {
    clip_->AddEvent(std::move(e));
    return *this;
  }
  // Hands out shared ownership, so the clip outlives the temporary maker it was built in.
  std::shared_ptr<eng::AnimationClip> Done() { return clip_; }

 private:
  // Every clip keys every bone, so no pose is left over from the clip before.
  void Key(float time, Pose& p) {
    for (int b = 0; b < kBoneCount; ++b) clip_->AddEulerKey(BonePath(static_cast<Bone>(b)), time, p.rot[b]);
    // The pose holds only an offset, while the key is a full position, so the rest position has to
    // be added. Without it the hips would drop to their parent's origin.
    clip_->AddPositionKey(BonePath(Bone::hips), time, RestPosition(Bone::hips) + p.hips);
  }
  std::shared_ptr<eng::AnimationClip> clip_;
  float length_ = 1;
};

// Arms relaxed at her sides.
void ArmsDown(Pose& p, float out = 8) {
  // A negative z lifts the left arm outward and Both flips it for the right, so `out` is the angle
  // away from the body on both sides. This overwrites both arms entirely, so any change to a
  // single arm must come after the call.
  p.Both(Bone::upperArm_L, {0, 0, -out});
  p.Both(Bone::lowerArm_L, {-12, 0, 0});
}

// A run: long strides, bent arms pumping against the legs, a small bounce.
std::shared_ptr<eng::AnimationClip> Run(const char* name, float length, float stride, float knee, float arm,
                                        float elbow, float lean) {
  return ClipMaker(name, true, length)
      .Cycle(8, [=](Pose& p, float f) {
        // The legs swing in opposite phase around a slightly forward centre. For Walk, with a
        // stride of 40, the left thigh goes from -48 at phase 0.25 (forward) to 32 at 0.75 (back).
        p[Bone::upperLeg_L] = {-8 - stride * S(f), -4, 0};
        p[Bone::upperLeg_R] = {-8 + stride * S(f), 4, 0};
        // The cosine peaks at phase 0, just as the left leg passes under her on its way forward,
        // so the knee folds then and the foot clears the ground. Walk's knee reaches 14 + 60 = 74
        // degrees. Pos must come before pow, because a negative base with the exponent 1.2 gives
        // NaN.
        p[Bone::lowerLeg_L] = {14 + knee * std::pow(Pos(C(f)), 1.2f), 0, 0};
        p[Bone::lowerLeg_R] = {14 + knee * std::pow(Pos(-C(f)), 1.2f), 0, 0};
        p[Bone::foot_L] = {-8 * S(f), 0, 0};
        p[Bone::foot_R] = {8 * S(f), 0, 0};
        // The sign is opposite to the thigh on the same side, so the left arm goes back while the
        // left leg goes forward.
        p[Bone::upperArm_L] = {arm * S(f), 0, -10};
        p[Bone::upperArm_R] = {-arm * S(f), 0, 10};
        p[Bone::lowerArm_L] = {-elbow - 10 * S(f), 8, 0};
        p[Bone::lowerArm_R] = {-elbow + 10 * S(f), -8, 0};
        // The turns of hips, spine, chest and head add up to zero at every phase (-7 + 6 + 5 - 4),
        // which keeps her face forward while the body twists. Change one and another has to make
        // up for it.
        p[Bone::hips] = {0, -7 * S(f), 0};
        p[Bone::spine] = {lean, 6 * S(f), 0};
        p[Bone::chest] = {2, 5 * S(f), 0};
        // Takes back part of the spine's lean so that she looks ahead: a lean of 9 gives the head
        // -5.4.
        p[Bone::head] = {-lean * 0.6f, -4 * S(f), 0};
        // Two bounces per cycle, one for each step. The offset runs from -0.02 as the legs pass
        // each other to 0.01 at full stride.
        p.hips = {0, -0.02f + 0.03f * (0.5f - 0.5f * C(f, 2)), 0};
      })
      .Done();
}

std::shared_ptr<eng::AnimationClip> HeavyRun() {
  return ClipMaker("WalkHeavy", true, 0.72f)
      .Cycle(8, [](Pose& p, float f) {
        // Shorter strides than Walk (26 degrees against 40) with the legs held apart, and a slower
        // cycle of 0.72 s.
        p[Bone::upperLeg_L] = {-6 - 26 * S(f), 0, -4};
        p[Bone::upperLeg_R] = {-6 + 26 * S(f), 0, 4};
        p[Bone::lowerLeg_L] = {12 + 38 * Pos(C(f)), 0, 0};
        p[Bone::lowerLeg_R] = {12 + 38 * Pos(-C(f)), 0, 0};
        p[Bone::upperArm_L] = {22 * S(f), 0, -24};
        p[Bone::upperArm_R] = {-22 * S(f), 0, 24};
        p.Both(Bone::lowerArm_L, {-38, 0, 0});
        // The hips roll from side to side while spine and head lean the other way, so the sway
        // stays mostly in the hips.
        p[Bone::hips] = {0, -5 * S(f), 7 * S(f)};
        p[Bone::spine] = {6, 0, -5 * S(f)};
        p[Bone::head] = {-4, 0, -3 * S(f)};
        p.hips = {0, -0.015f + 0.02f * (0.5f - 0.5f * C(f, 2)), 0};
      })
      .Done();
}

std::shared_ptr<eng::AnimationClip> Idle() {
  return ClipMaker("Idle", true, 2.6f)
      .Cycle(8, [](Pose& p, float f) {
        ArmsDown(p, 7 + 2 * C(f));
        // Only x is set here, after ArmsDown, so the breathing change in the arms' outward angle
        // survives.
        p[Bone::upperArm_L].x = 3 * S(f);
        p[Bone::upperArm_R].x = -3 * S(f);
        p[Bone::hips] = {0, 0, 2.5f * S(f)};
        p[Bone::spine] = {0, 0, -2 * S(f)};
        p[Bone::chest] = {1.5f * C(f), 0, 0};
        p[Bone::head] = {2, 5 * S(f), 4 * C(f)};
        p.Both(Bone::lowerLeg_L, {3, 0, 0});
        p.hips = {0, -0.004f * C(f), 0};
      })
      .Done();
}

// Shy: hands held together in front, weight on one leg, head tilted.
std::shared_ptr<eng::AnimationClip> IdleShy() {
  return ClipMaker("IdleB", true, 3.0f)
      .Cycle(8, [](Pose& p, float f) {
        p.Both(Bone::upperArm_L, {-10, 6, 14});
        p.Both(Bone::lowerArm_L, {-46, 38, 0});
        // The roll swings around 4 degrees rather than 0, so her weight stays on one side through
        // the whole loop; the right leg is the bent one.
        p[Bone::hips] = {0, 0, 4 + 1.5f * S(f)};
        p[Bone::spine] = {2, 0, -3 - S(f)};
        p[Bone::upperLeg_R] = {-7, 0, 2};
        p[Bone::lowerLeg_R] = {15, 0, 0};
        p[Bone::foot_R] = {-6, 0, 0};
        p[Bone::head] = {5, 4 * S(f), 8 + 2 * S(f)};
        p.hips = {0, -0.008f, 0};
      })
      .Done();
}

std::shared_ptr<eng::AnimationClip> Jumping() {
  return ClipMaker("Jumping", true, 0.6f)
      .Cycle(6, [](Pose& p, float f) {
        // The airborne loop: a held tuck that only trembles by 8 degrees, with the arms raised.
        // The hips offset is constant, so the clip itself adds no rise or fall.
        p.Both(Bone::upperLeg_L, {-55 + 8 * S(f), 0, -6});
        p.Both(Bone::lowerLeg_L, {85 + 8 * S(f), 0, 0});
        p.Both(Bone::foot_L, {20, 0, 0});
        p.Both(Bone::upperArm_L, {-10, 0, -150 + 10 * S(f)});
        p.Both(Bone::lowerArm_L, {-20, 0, 0});
        p[Bone::spine] = {-6, 0, 0};
        p[Bone::head] = {-10, 0, 0};
        p.hips = {0, 0.02f, 0};
      })
      .Done();
}

std::shared_ptr<eng::AnimationClip> JumpOnce() {
  auto stand = [](Pose& p) { ArmsDown(p, 9); };
  return ClipMaker("Jump", false, 0.55f)
      .At(0.0f, stand)
      .At(0.10f, [](Pose& p) {
        // Crouch before the leap: hips down, knees bent and arms drawn back. The next key
        // stretches her out, and the one after tucks the legs.
        p.hips = {0, -0.08f, 0};
        p.Both(Bone::upperLeg_L, {-40, 0, 0});
        p.Both(Bone::lowerLeg_L, {70, 0, 0});
        p.Both(Bone::foot_L, {-20, 0, 0});
        p[Bone::spine] = {18, 0, 0};
        p.Both(Bone::upperArm_L, {30, 0, -12});
      })
      .At(0.22f, [](Pose& p) {
        p.hips = {0, 0.05f, 0};
        p.Both(Bone::upperLeg_L, {5, 0, 0});
        p.Both(Bone::lowerLeg_L, {5, 0, 0});
        p.Both(Bone::foot_L, {25, 0, 0});
        p.Both(Bone::upperArm_L, {0, 0, -160});
        p[Bone::spine] = {-5, 0, 0};
      })
      .At(0.38f, [](Pose& p) {
        p.Both(Bone::upperLeg_L, {-60, 0, 0});
        p.Both(Bone::lowerLeg_L, {90, 0, 0});
        p.Both(Bone::upperArm_L, {0, 0, -120});
      })
      .At(0.55f, [](Pose& p) {
        // Ends in a soft landing with bent knees instead of the standing pose; the blend into the
        // next state straightens her.
        p.hips = {0, -0.03f, 0};
        p.Both(Bone::upperLeg_L, {-20, 0, 0});
        p.Both(Bone::lowerLeg_L, {35, 0, 0});
        ArmsDown(p, 20);
      })
      .Done();
}

std::shared_ptr<eng::AnimationClip> Slide() {
  return ClipMaker("Slide", true, 0.8f)
      .Cycle(8, [](Pose& p, float f) {
        // Lowers the hips by 0.55 so that the legs, swung almost level in front, come near the
        // ground while the spine leans back.
        p.hips = {0, -0.55f, 0};
        p.Both(Bone::upperLeg_L, {-82 + 3 * S(f), 0, -5});
        p.Both(Bone::lowerLeg_L, {12, 0, 0});
        p.Both(Bone::foot_L, {-20, 0, 0});
        p[Bone::spine] = {-22, 0, 0};
        p[Bone::head] = {12, 0, 4 * S(f)};
        // Both arms add the same 12 * S(f) without flipping the sign, so they sway to the same
        // side together. Both() would make them open and close instead.
        p[Bone::upperArm_L] = {-20, 0, -135 + 12 * S(f)};
        p[Bone::upperArm_R] = {-20, 0, 135 + 12 * S(f)};
        p.Both(Bone::lowerArm_L, {-25 + 10 * S(f), 0, 0});
      })
      .Done();
}

std::shared_ptr<eng::AnimationClip> RopeWalk() {
  return ClipMaker("RopeWalk", true, 1.3f)
      .Cycle(8, [](Pose& p, float f) {
        // Balancing arms: the shared sign raises one as the other sinks. At phase 0.25 the left is
        // at 77 degrees and the right at 91.
        p[Bone::upperArm_L] = {0, 0, -84 + 7 * S(f)};
        p[Bone::upperArm_R] = {0, 0, 84 + 7 * S(f)};
        p.Both(Bone::lowerArm_L, {-8, 0, -6});
        p.Both(Bone::hand_L, {0, 0, -12});
        p[Bone::upperLeg_L] = {-4 - 18 * S(f), -10, 0};
        p[Bone::upperLeg_R] = {-4 + 18 * S(f), 10, 0};
        p[Bone::lowerLeg_L] = {8 + 22 * Pos(C(f)), 0, 0};
        p[Bone::lowerLeg_R] = {8 + 22 * Pos(-C(f)), 0, 0};
        p.Both(Bone::foot_L, {-5, 0, 0});
        p[Bone::spine] = {4, 0, 3 * S(f)};
        p[Bone::head] = {6, 0, -2 * S(f)};
        p.hips = {0, -0.03f, 0};
      })
      .Done();
}

std::shared_ptr<eng::AnimationClip> Win() {
  return ClipMaker("Win", true, 1.0f)
      .Cycle(8, [](Pose& p, float f) {
        p[Bone::upperArm_L] = {-10, 0, -150 + 18 * S(f)};
        p[Bone::upperArm_R] = {-10, 0, 150 + 18 * S(f)};
        // Twice the frequency gives two waves of the forearms per sway. With 8 samples each of
        // these waves still gets 4 steps, enough to hit its peaks at -10 and -50.
        p.Both(Bone::lowerArm_L, {-30 + 20 * S(f, 2), 0, 0});
        p[Bone::hips] = {0, 6 * S(f), 8 * S(f)};
        p[Bone::spine] = {0, 8 * S(f), -4 * S(f)};
        p[Bone::head] = {-5, 0, -8 * S(f)};
        p[Bone::upperLeg_L] = {-12 * Pos(S(f)), 0, -3};
        p[Bone::upperLeg_R] = {-12 * Pos(-S(f)), 0, 3};
        p[Bone::lowerLeg_L] = {8 + 25 * Pos(S(f)), 0, 0};
        p[Bone::lowerLeg_R] = {8 + 25 * Pos(-S(f)), 0, 0};
        p.hips = {0, -0.015f + 0.035f * (0.5f - 0.5f * C(f, 2)), 0};
      })
      .Done();
}

std::shared_ptr<eng::AnimationClip> Patin() {
  return ClipMaker("Patin", true, 1.1f)
      .Cycle(8, [](Pose& p, float f) {
        // Each leg gets its own half of the cycle, so one pushes while the other holds the glide.
        float left = Pos(S(f)), right = Pos(-S(f));
        p.hips = {0, -0.06f, 0};
        p[Bone::hips] = {0, 10 * S(f), 0};
        p[Bone::spine] = {22, 0, 0};
        p[Bone::head] = {-16, -6 * S(f), 0};
        // At full push the thigh goes from -12 to 14 degrees, behind her, and from 4 to 26 out to
        // the side, while the knee opens from 34 to 16.
        p[Bone::upperLeg_L] = {-12 + 26 * left, 0, -4 - 22 * left};
        p[Bone::upperLeg_R] = {-12 + 26 * right, 0, 4 + 22 * right};
        p[Bone::lowerLeg_L] = {34 - 18 * left, 0, 0};
        p[Bone::lowerLeg_R] = {34 - 18 * right, 0, 0};
        p[Bone::upperArm_L] = {-30 * S(f), 0, -18};
        p[Bone::upperArm_R] = {30 * S(f), 0, 18};
        p.Both(Bone::lowerArm_L, {-35, 0, 0});
      })
      .Done();
}

std::shared_ptr<eng::AnimationClip> PatinOn() {
  return ClipMaker("PatinOn", false, 0.6f)
      .At(0.0f, [](Pose& p) { ArmsDown(p, 9); })
      .At(0.15f, [](Pose& p) {
        p.hips = {0, -0.07f, 0};
        p.Both(Bone::upperLeg_L, {-35, 0, 0});
        p.Both(Bone::lowerLeg_L, {60, 0, 0});
        p.Both(Bone::upperArm_L, {-40, 0, -10});
        p[Bone::spine] = {16, 0, 0};
      })
      .At(0.30f, [](Pose& p) {
        p.hips = {0, 0.06f, 0};
        p.Both(Bone::foot_L, {20, 0, 0});
        p.Both(Bone::upperArm_L, {0, 0, -100});
      })
      .At(0.45f, [](Pose& p) {
        p.hips = {0, -0.04f, 0};
        p.Both(Bone::upperLeg_L, {-16, 0, -4});
        p.Both(Bone::lowerLeg_L, {35, 0, 0});
        p.Both(Bone::upperArm_L, {0, 0, -75});
        p[Bone::spine] = {10, 0, 8};
      })
      .At(0.60f, [](Pose& p) {
        // Apart from the head, this last pose equals Patin at phase 0: hips -0.06, spine 22,
        // thighs -12, knees 34, arms 18 out. Change them together or the hand-over will show a
        // jolt.
        p.hips = {0, -0.06f, 0};
        p.Both(Bone::upperLeg_L, {-12, 0, -4});
        p.Both(Bone::lowerLeg_L, {34, 0, 0});
        p.Both(Bone::upperArm_L, {0, 0, -18});
        p.Both(Bone::lowerArm_L, {-35, 0, 0});
        p[Bone::spine] = {22, 0, 0};
      })
      .Event({.time = 0.30f, .function = kLetsDiameterEvent})
      .Event({.time = 0.55f, .function = kActiveAnimationEvent, .intParameter = kPatinParameter, .stringParameter = "Patin"})
      .Done();
}

std::shared_ptr<eng::AnimationClip> PatinOff() {
  return ClipMaker("PatinOff", false, 0.5f)
      .At(0.0f, [](Pose& p) {
        // Opens in the skating crouch, so the blend out of Patin starts from a similar pose.
        p.hips = {0, -0.06f, 0};
        p[Bone::spine] = {22, 0, 0};
        p.Both(Bone::lowerLeg_L, {34, 0, 0});
      })
      .At(0.12f, [](Pose& p) {
        p.Both(Bone::upperArm_L, {0, 0, -130});
        p[Bone::spine] = {-15, 0, 0};
        p[Bone::upperLeg_R] = {-25, 0, 0};
      })
      .At(0.28f, [](Pose& p) {
        p.Both(Bone::upperArm_L, {-60, 0, -20});
        p[Bone::spine] = {25, 0, 0};
        p[Bone::upperLeg_L] = {-20, 0, 0};
        p[Bone::lowerLeg_R] = {30, 0, 0};
      })
      .At(0.5f, [](Pose& p) { ArmsDown(p, 9); })
      .Done();
}

std::shared_ptr<eng::AnimationClip> SneakyWalk() {
  return ClipMaker("Sneaky_Walk", true, 1.5f)
      .Cycle(8, [](Pose& p, float f) {
        // The hips stay low, between -0.095 at full stride and -0.065 as the legs pass, and never
        // come up to rest height.
        p.hips = {0, -0.08f + 0.015f * C(f, 2), 0};
        p[Bone::spine] = {22, 0, 0};
        // Looks 18 degrees to each side once per cycle, while the negative x lifts the face
        // against the bent spine.
        p[Bone::head] = {-12, 18 * S(f), 0};
        p[Bone::upperLeg_L] = {-25 - 28 * S(f), 0, -3};
        p[Bone::upperLeg_R] = {-25 + 28 * S(f), 0, 3};
        p[Bone::lowerLeg_L] = {45 + 30 * Pos(C(f)), 0, 0};
        p[Bone::lowerLeg_R] = {45 + 30 * Pos(-C(f)), 0, 0};
        p.Both(Bone::foot_L, {25, 0, 0});
        p.Both(Bone::upperArm_L, {-35, 0, -14});
        p.Both(Bone::lowerArm_L, {-115, 0, 0});
        p.Both(Bone::hand_L, {-30, 0, 0});
      })
      .Done();
}

std::shared_ptr<eng::AnimationClip> UmbrellaDown() {
  return ClipMaker("UmbrellaDown", true, 1.6f)
      .Cycle(8, [](Pose& p, float f) {
        // The right arm points almost straight up and doesn't move; the left arm and the legs do
        // the swaying.
        p[Bone::upperArm_R] = {-5, 0, 172};
        p[Bone::upperArm_L] = {0, 0, -55 + 10 * S(f)};
        p[Bone::lowerArm_L] = {-30, 0, 0};
        p[Bone::upperLeg_L] = {-22 - 12 * S(f), 0, -3};
        p[Bone::upperLeg_R] = {-22 + 12 * S(f), 0, 3};
        // The knees use the whole cosine, without Pos, so they pedal evenly between 20 and 50
        // degrees, one bending as the other straightens.
        p[Bone::lowerLeg_L] = {35 + 15 * C(f), 0, 0};
        p[Bone::lowerLeg_R] = {35 - 15 * C(f), 0, 0};
        p.Both(Bone::foot_L, {25, 0, 0});
        p[Bone::spine] = {0, 0, 4 * S(f)};
        p[Bone::head] = {10, 0, -3 * S(f)};
      })
      .Done();
}

std::shared_ptr<eng::AnimationClip> Fly() {
  return ClipMaker("Fly", true, 0.7f)
      .Cycle(8, [](Pose& p, float f) {
        // The signs are mirrored here, unlike in RopeWalk, so both arms flap together, from 55 to
        // 145 degrees out from her sides.
        p[Bone::upperArm_L] = {-20, 0, -100 + 45 * S(f)};
        p[Bone::upperArm_R] = {-20, 0, 100 - 45 * S(f)};
        p.Both(Bone::lowerArm_L, {-20 - 20 * S(f), 0, 0});
        p[Bone::upperLeg_L] = {-35 - 30 * S(f), 0, -4};
        p[Bone::upperLeg_R] = {-35 + 30 * S(f), 0, 4};
        p[Bone::lowerLeg_L] = {50 + 30 * C(f), 0, 0};
        p[Bone::lowerLeg_R] = {50 - 30 * C(f), 0, 0};
        p[Bone::spine] = {-10, 0, 0};
        p[Bone::head] = {-15, 0, 0};
      })
      .Done();
}

// Delight: a hop with the hands at her cheeks.
std::shared_ptr<eng::AnimationClip> Happy() {
  // The shared hand position for the three middle keys. Each key sets only its head tilt and hop
  // on top, so the hands stay in place between them.
  auto cheeks = [](Pose& p) {
    p.Both(Bone::upperArm_L, {-35, 0, 26});
    p.Both(Bone::lowerArm_L, {-140, 22, 0});
  };
  return ClipMaker("Happy", false, 0.9f)
      .At(0.0f, [](Pose& p) { ArmsDown(p, 9); })
      .At(0.15f, [cheeks](Pose& p) {
        cheeks(p);
        p.hips = {0, 0.04f, 0};
        p[Bone::head] = {0, 0, 10};
        p.Both(Bone::lowerLeg_L, {25, 0, 0});
      })
      .At(0.45f, [cheeks](Pose& p) {
        cheeks(p);
        p[Bone::head] = {0, 0, -10};
        p[Bone::hips] = {0, 0, 5};
      })
      .At(0.7f, [cheeks](Pose& p) {
        cheeks(p);
        p.hips = {0, 0.03f, 0};
        p[Bone::head] = {0, 0, 6};
      })
      .At(0.9f, [](Pose& p) { ArmsDown(p, 9); })
      .Done();
}

// Disappointment: head down, shoulders slumped, a small shake of the head.
std::shared_ptr<eng::AnimationClip> Sad() {
  // The shared slump, used by every key but the first and last. It leaves the head alone, because
  // the head's turn is what makes the shake.
  auto slump = [](Pose& p) {
    p[Bone::spine] = {12, 0, 0};
    p.Both(Bone::upperArm_L, {-8, 0, -3});
    p.Both(Bone::lowerArm_L, {-5, 0, 0});
    p.Both(Bone::lowerLeg_L, {12, 0, 0});
    p.hips = {0, -0.02f, 0};
  };
  return ClipMaker("Sad", false, 0.9f)
      .At(0.0f, [](Pose& p) { ArmsDown(p, 9); })
      .At(0.25f, [slump](Pose& p) {
        slump(p);
        p[Bone::head] = {25, 0, 0};
      })
      .At(0.5f, [slump](Pose& p) {
        slump(p);
        p[Bone::head] = {25, 14, 0};
      })
      .At(0.7f, [slump](Pose& p) {
        slump(p);
        p[Bone::head] = {25, -14, 0};
      })
      .At(0.9f, [](Pose& p) { ArmsDown(p, 9); })
      .Done();
}

// Bumping into glass too strong to break: a recoil, then rubbing her head.
std::shared_ptr<eng::AnimationClip> Bump() {
  return ClipMaker("Bump", false, 0.8f)
      .At(0.0f, [](Pose& p) { ArmsDown(p, 9); })
      .At(0.1f, [](Pose& p) {
        // The recoil: spine and head thrown back, arms flung forward and the right leg stepping
        // behind her.
        p[Bone::spine] = {-28, 0, 0};
        p[Bone::head] = {-25, 0, 0};
        p.Both(Bone::upperArm_L, {-80, 0, -8});
        p[Bone::upperLeg_R] = {25, 0, 0};
        p.hips = {0, -0.02f, 0};
      })
      .At(0.35f, [](Pose& p) {
        p[Bone::upperArm_R] = {-150, 0, 30};
        p[Bone::lowerArm_R] = {-90, 0, 0};
        p[Bone::head] = {10, 0, -8};
        ArmsDown(p, 9);
        p[Bone::upperArm_R] = {-150, 0, 30};
        p[Bone::lowerArm_R] = {-90, 0, 0};
      })
      .At(0.6f, [](Pose& p) {
        // ArmsDown writes both arms, so it comes first and the raised right arm then replaces its
        // half. The small changes from the key before make the rubbing motion.
        ArmsDown(p, 9);
        p[Bone::upperArm_R] = {-140, 0, 34};
        p[Bone::lowerArm_R] = {-100, 0, 0};
        p[Bone::head] = {10, 0, 6};
      })
      .At(0.8f, [](Pose& p) { ArmsDown(p, 9); })
      .Done();
}

// States are added before the transitions that name them. Transitions with an empty `from` apply
// from any state, the others only from the one they name.
std::shared_ptr<eng::AnimatorController> Build() {
  auto c = std::make_shared<eng::AnimatorController>("Girl");
  // Each of these names is also the name of a state, and the loop over the bool motions below
  // relies on that. Renaming one means renaming both.
  const std::vector<std::string> bools = {"Walk", "Running", "Jumping", "Slide", "RopeWalk", "Idle",
                                          "Win", "Patin", "Sneaky_Walk", "UmbrellaDown", "Fly"};
  for (const std::string& b : bools) c->AddBool(b);
  for (const char* t : {"UpButt", "DownButt", "UpChest", "DownChest", "Jump", "PatinActive", "PatinUnActive", "CantPassGlass"})
    c->AddTrigger(t);
  c->AddFloat("Speed", 1.0f);  // playback direction of the run
  // With these starting values settle picks the light run and the Idle stand, not WalkHeavy or
  // IdleB.
  c->AddFloat("Weight", 0.0f);
  c->AddFloat("Flower", 1.0f);

  c->AddState({.name = "Idle", .clip = Idle()});
  c->AddState({.name = "IdleB", .clip = IdleShy()});
  // Walk and Running share one generator. Running has the shorter cycle, longer stride, higher
  // knees and deeper lean.
  c->AddState({.name = "Walk", .clip = Run("Walk", 0.56f, 40, 60, 38, 75, 9), .speedParameter = "Speed"});
  c->AddState({.name = "WalkHeavy", .clip = HeavyRun(), .speedParameter = "Speed"});
  c->AddState({.name = "Running", .clip = Run("Running", 0.42f, 52, 85, 55, 95, 16), .speedParameter = "Speed"});
  c->AddState({.name = "Jumping", .clip = Jumping()});
  c->AddState({.name = "Slide", .clip = Slide()});
  c->AddState({.name = "RopeWalk", .clip = RopeWalk()});
  c->AddState({.name = "Win", .clip = Win()});
  c->AddState({.name = "Patin", .clip = Patin()});
  c->AddState({.name = "Sneaky_Walk", .clip = SneakyWalk()});
  c->AddState({.name = "UmbrellaDown", .clip = UmbrellaDown()});
  c->AddState({.name = "Fly", .clip = Fly()});
  c->AddState({.name = "Jump", .clip = JumpOnce()});
  c->AddState({.name = "PatinOn", .clip = PatinOn()});
  c->AddState({.name = "PatinOff", .clip = PatinOff()});
  c->AddState({.name = "Happy", .clip = Happy()});
  c->AddState({.name = "Sad", .clip = Sad()});
  c->AddState({.name = "Bump", .clip = Bump()});
  c->SetDefaultState("Idle");

  using Cond = std::vector<AnimatorCondition>;
  // Takes the first list by value, so the target's own conditions stay unchanged when the extra
  // ones are appended.
  auto with = [](Cond a, const Cond& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Back to the run or to standing, whichever the bools and the weight ask for.
  auto settle = [&](const std::string& from, const Cond& extra, bool exitTime, float exit = 0.95f) {
    // One target fits at a time: Walk chooses running or standing, Weight the kind of run and the
    // sign of Flower the kind of stand. The limit 59.999 lets a weight of exactly 60 match the
    // heavy run, since Less 60 doesn't.
    const std::pair<const char*, Cond> targets[] = {
        {"Walk", {AnimatorCondition::If("Walk"), AnimatorCondition::Less("Weight", 60)}},
        {"WalkHeavy", {AnimatorCondition::If("Walk"), AnimatorCondition::Greater("Weight", 59.999f)}},
        {"Idle", {AnimatorCondition::IfNot("Walk"), AnimatorCondition::Greater("Flower", 0)}},
        {"IdleB", {AnimatorCondition::IfNot("Walk"), AnimatorCondition::Less("Flower", 0)}},
    };
    // Skips the state she is already in. Called for Idle, for example, it adds transitions to
    // Walk, WalkHeavy and IdleB only.
    for (const auto& [to, cond] : targets)
      if (from != to) c->AddTransition({.from = from, .to = to, .conditions = with(cond, extra), .hasExitTime = exitTime, .exitTime = exit});
  };

  // The bool motions win over the run from wherever she is; `Walk` stays on under them.
  for (const char* b : {"Running", "Jumping", "Slide", "RopeWalk", "Win", "Patin", "Sneaky_Walk", "UmbrellaDown", "Fly"}) {
    c->AddTransition({.from = "", .to = b, .conditions = {AnimatorCondition::If(b)}});
    // No exit time: she leaves as soon as the bool goes off, at whatever point of the loop she is.
    settle(b, {AnimatorCondition::IfNot(b)}, false);
  }
  c->AddTransition({.from = "", .to = "Idle", .conditions = {AnimatorCondition::If("Idle"), AnimatorCondition::Greater("Flower", 0)}});
  c->AddTransition({.from = "", .to = "IdleB", .conditions = {AnimatorCondition::If("Idle"), AnimatorCondition::Less("Flower", 0)}});

  // The reactions play once and settle.
  const std::pair<const char*, const char*> triggers[] = {
      {"Jump", "Jump"},     {"PatinActive", "PatinOn"}, {"PatinUnActive", "PatinOff"}, {"UpButt", "Happy"},
      {"UpChest", "Happy"}, {"DownButt", "Sad"},        {"DownChest", "Sad"},          {"CantPassGlass", "Bump"},
  };
  // Allowing a transition to itself restarts a reaction that is still playing: a second UpButt
  // during Happy begins the hop again.
  for (const auto& [trigger, state] : triggers)
    c->AddTransition({.from = "", .to = state, .conditions = {AnimatorCondition::If(trigger)}, .duration = 0.08f,
                      .canTransitionToSelf = true});
  // Goes into the skating loop at 0.9 of the clip, ahead of the general exit at 0.95 added below,
  // if Patin is on by then.
  c->AddTransition({.from = "PatinOn", .to = "Patin", .conditions = {AnimatorCondition::If("Patin")}, .hasExitTime = true, .exitTime = 0.9f});
  // With no extra conditions these leave on time alone, at 0.95 of the clip: Happy, 0.9 s long,
  // starts to blend out at about 0.86 s.
  for (const char* state : {"Jump", "PatinOn", "PatinOff", "Happy", "Sad", "Bump"}) settle(state, {}, true);

  // Standing and running between themselves.
  settle("Idle", {AnimatorCondition::IfNot("Idle")}, false);
  // While the Idle bool is on, these exits stay shut and she keeps standing even if Walk is on.
  settle("IdleB", {AnimatorCondition::IfNot("Idle")}, false);
  // Doesn't ask for the Idle bool, so the stand also changes with Flower while that bool holds her
  // in place. The longer blend softens the change of pose.
  c->AddTransition({.from = "Idle", .to = "IdleB", .conditions = {AnimatorCondition::Less("Flower", 0)}, .duration = 0.4f});
  c->AddTransition({.from = "IdleB", .to = "Idle", .conditions = {AnimatorCondition::Greater("Flower", 0)}, .duration = 0.4f});
  // The gap between 62 and 58 stops the two runs from flickering around one limit. Growing from 55
  // to 61 she keeps the light run; past 62 she turns heavy and stays so until she is below 58.
  c->AddTransition({.from = "Walk", .to = "WalkHeavy", .conditions = {AnimatorCondition::Greater("Weight", 62)}, .duration = 0.3f});
  c->AddTransition({.from = "WalkHeavy", .to = "Walk", .conditions = {AnimatorCondition::Less("Weight", 58)}, .duration = 0.3f});
  // Written out instead of calling settle, which would also link the two runs at 60 and undo the
  // gap above.
  for (const char* run : {"Walk", "WalkHeavy"}) {
    c->AddTransition({.from = run, .to = "Idle", .conditions = {AnimatorCondition::IfNot("Walk"), AnimatorCondition::Greater("Flower", 0)}});
    c->AddTransition({.from = run, .to = "IdleB", .conditions = {AnimatorCondition::IfNot("Walk"), AnimatorCondition::Less("Flower", 0)}});
  }
  content::base::AddGirlDateStates(*c);  // the base's waiting poses and date actions
  return c;
}

}  // namespace

std::shared_ptr<eng::AnimatorController> GirlAnimatorController() {
  // Built once, on the first call, and kept for the rest of the program. All callers get the same
  // object, so a change to its states or transitions reaches every girl.
  static std::shared_ptr<eng::AnimatorController> controller = Build();
  return controller;
}

// Searches by state name, not clip name, and builds the controller if nobody has yet. An unknown
// name gives null, so callers must check.
std::shared_ptr<const eng::AnimationClip> GirlClip(const std::string& state) {
  const auto& states = GirlAnimatorController()->states();
  for (const eng::AnimatorState& s : states)
    if (s.name == state) return s.clip;
  return nullptr;
}

}  // namespace content::girl
