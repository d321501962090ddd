/*
 * Turns short pose functions into keyframed clips and assembles them into animator controllers for
 * the man, the girls and the moving scene pieces. Clip() samples a pose over one pass and writes
 * the keys, and the table in Actions() pairs one pose for him with one for her under a shared bool
 * and length. The man's controller, the girls' extra states and DateMotions() all read that table,
 * so a new action belongs there. Hook events of an action sit on the man's clip alone, while the
 * kayak, bed and cabin clips carry the events that end their own actions. The man's controller and
 * the piece controllers are built once and shared by later callers; AddGirlDateStates() instead
 * extends the controller it is given, which needs states called Idle and IdleB.
 */
#include "content/base/DateClips.h"

#include <cmath>
#include <functional>
#include <map>

#include "content/girl/GirlSkeleton.h"
#include "eng/anim/AnimationClip.h"
#include "eng/anim/AnimatorController.h"

namespace content::base {

namespace {

using content::girl::Bone;
using content::girl::BonePath;
using content::girl::kBoneCount;
using content::girl::Mirror;
using content::girl::RestPosition;
using eng::AnimatorCondition;
using eng::Vec3;

// Bone rotations as the girls' clips write them (Euler degrees; x < 0 swings a limb forward,
// x > 0 bends a knee, x < 0 bends an elbow, z > 0 raises the right arm sideways) and the hips'
// offset from rest. Angles for the left side; Both() mirrors them onto the right.
struct Pose {
  Vec3 rot[kBoneCount] = {};
  Vec3 hips{0};
  Vec3& operator[](Bone b) { return rot[static_cast<int>(b)]; }
  // Mirroring keeps x and flips y and z: {0, 0, -8} on the left becomes {0, 0, 8} on the right, so
  // both arms hang equally far out. Pass the left bone, because the signs used here are those of
  // the left side.
  void Both(Bone left, Vec3 e) {
    (*this)[left] = e;
    (*this)[Mirror(left)] = {e.x, -e.y, -e.z};
  }
};
using PoseFn = std::function<void(Pose&, float)>;

// f runs 0..1 over a pass and k is the number of cycles in it. Keep k whole: the value at f = 1
// then equals the one at f = 0 and a looping clip closes without a jump.
float S(float f, float k = 1) { return std::sin(2 * eng::kPi * f * k); }
float C(float f, float k = 1) { return std::cos(2 * eng::kPi * f * k); }
// 0 at the clip's ends, 1 through its middle: motions settle in and out of the stand.
float Ease(float f) {
  // Each ramp takes 15% of the clip. At f = 0.03 the way in is 0.2, which the curve below softens
  // to about 0.10; from 0.15 to 0.85 the result is 1.
  const float in = std::min(1.0f, f / 0.15f), out = std::min(1.0f, (1 - f) / 0.15f);
  const float e = std::min(in, out);
  // The smoothstep curve has no slope at 0 or 1, so a motion neither starts nor stops with a jerk.
  return e * e * (3 - 2 * e);
}

// Applied before the pose function, so an arm the pose does not mention hangs at the side instead
// of taking the zero rotation. Cheers(), for one, sets the right arm and leaves the left to this.
void ArmsDown(Pose& p) {
  p.Both(Bone::upperArm_L, {0, 0, -8});
  p.Both(Bone::lowerArm_L, {-12, 0, 0});
}

// Samples a pose at even steps and returns the finished clip. `samples` counts the intervals, so
// the default 16 gives 17 keys: a 3.2 second clip has one every 0.2 seconds, and a four-cycle sine
// is caught at its zeros and its peaks. Event times are in seconds, not in f.
std::shared_ptr<eng::AnimationClip> Clip(const std::string& name, bool loop, float length, const PoseFn& pose,
                                         const std::vector<eng::AnimationEvent>& events = {}, int samples = 16) {
  auto clip = std::make_shared<eng::AnimationClip>(name, loop);
  clip->SetLength(length);
  // The upper bound is included so that the last key lands exactly on the clip's end, at f = 1.
  for (int i = 0; i <= samples; ++i) {
    const float f = float(i) / float(samples);
    // A fresh pose for each sample; nothing carries over from the sample before.
    Pose p;
    ArmsDown(p);
    pose(p, f);
    // Every bone gets a key, even one the pose left at zero. Otherwise it could keep the rotation
    // of the state played before.
    for (int b = 0; b < kBoneCount; ++b) clip->AddEulerKey(BonePath(Bone(b)), f * length, p.rot[b]);
    // The hips are the one bone that also moves. Poses give an offset, so the rest position has to
    // be added here.
    clip->AddPositionKey(BonePath(Bone::hips), f * length, RestPosition(Bone::hips) + p.hips);
  }
  for (const auto& e : events) clip->AddEvent(e);
  return clip;
}

// --- Poses (f: 0..1 over one pass) -----------------------------------------------------------

void Stand(Pose& p, float f) {
  p[Bone::hips] = {0, 0, 2 * S(f)};
  p[Bone::head] = {2, 4 * S(f), 0};
  p.hips = {0, -0.004f * C(f), 0};
}

void Walk(Pose& p, float f) {
  // The legs swing in opposite phase about a lean of -4: at f = 0.25 the left thigh is at -34,
  // forward, and the right at 26, back.
  p[Bone::upperLeg_L] = {-4 - 30 * S(f), 0, 0};
  p[Bone::upperLeg_R] = {-4 + 30 * S(f), 0, 0};
  // A knee bends while its own thigh travels forward, which is when the cosine is positive for the
  // left leg. It reaches 50 at f = 0 and stays at 10 while the leg travels back.
  p[Bone::lowerLeg_L] = {10 + 40 * std::max(0.0f, C(f)), 0, 0};
  p[Bone::lowerLeg_R] = {10 + 40 * std::max(0.0f, -C(f)), 0, 0};
  // Each arm goes against the leg on its own side: at f = 0.25 the left arm is at 24, back, while
  // the left leg is forward.
  p[Bone::upperArm_L] = {24 * S(f), 0, -8};
  p[Bone::upperArm_R] = {-24 * S(f), 0, 8};
  p.Both(Bone::lowerArm_L, {-20, 0, 0});
  p[Bone::hips] = {0, -6 * S(f), 0};
  p[Bone::chest] = {0, 6 * S(f), 0};
  // The double frequency gives one rise per step, two per pass, between -0.01 and 0.015.
  p.hips = {0, -0.01f + 0.025f * (0.5f - 0.5f * C(f, 2)), 0};
}

void Sit(Pose& p, float) {
  // Also the base for Paddle() and Eat(), which call it first and then overwrite parts of it.
  p.hips = {0, -0.42f, 0.05f};
  p.Both(Bone::upperLeg_L, {-85, 0, -4});
  // The knee's 85 undoes the thigh's -85, so the shins hang straight down from a level seat.
  p.Both(Bone::lowerLeg_L, {85, 0, 0});
  p.Both(Bone::upperArm_L, {-25, 0, -6});
  p.Both(Bone::lowerArm_L, {-45, 0, 0});
}

void Lie(Pose& p, float f) {
  // Reclined on a deck chair: back well down, legs out, hands behind the head.
  p.hips = {0, -0.5f, 0.1f};
  // The thighs hang from the hips and inherit this tilt: -55 and their own -30 make about -85, so
  // the legs lie nearly level.
  p[Bone::hips] = {-55, 0, 0};
  p.Both(Bone::upperLeg_L, {-30, 0, -3});
  p.Both(Bone::lowerLeg_L, {8, 0, 0});
  p.Both(Bone::upperArm_L, {-150, 0, -30});
  p.Both(Bone::lowerArm_L, {-120, 0, 0});
  p[Bone::head] = {20, 5 * S(f), 0};
}

void Cheers(Pose& p, float f) {
  const float up = Ease(f);
  // A bell curve around the middle of the clip: 1 at f = 0.5, about 0.37 at 0.38 and 0.62, and
  // practically nothing at the ends. It lifts the upper arm from -55 to -90 for the moment the
  // glasses meet.
  const float clink = std::exp(-std::pow((f - 0.5f) / 0.12f, 2.0f));
  p[Bone::upperArm_R] = {-55 * up - 35 * clink, 0, 12};
  p[Bone::lowerArm_R] = {-70 * up, -10, 0};
  p[Bone::head] = {-4 * clink, 6 * S(f), 0};
  p[Bone::spine] = {4 * clink, 0, 0};
}

void Dance(Pose& p, float f) {
  // Set one by one instead of through Both(), because the arms sway to the same side. When the
  // left is lowest at -90 the right is highest at 150; mirrored, they would rise and fall
  // together.
  p[Bone::upperArm_L] = {-20, 0, -120 + 30 * S(f, 2)};
  p[Bone::upperArm_R] = {-20, 0, 120 + 30 * S(f, 2)};
  p.Both(Bone::lowerArm_L, {-40 + 20 * S(f, 4), 0, 0});
  p[Bone::hips] = {0, 14 * S(f, 2), 10 * S(f, 4)};
  // Spine and head turn against the hips, which keeps the upper body from swinging away with them.
  p[Bone::spine] = {0, -8 * S(f, 2), -6 * S(f, 4)};
  p[Bone::head] = {0, 0, -8 * S(f, 4)};
  p.Both(Bone::lowerLeg_L, {12 + 10 * std::abs(S(f, 4)), 0, 0});
  p.hips = {0, -0.03f + 0.03f * std::abs(S(f, 4)), 0};
}

void Talk(Pose& p, float f) {
  p[Bone::upperArm_R] = {-30 - 15 * S(f, 3), 0, 14};
  p[Bone::lowerArm_R] = {-70, 20 * S(f, 2), 0};
  p[Bone::head] = {4 * S(f, 3), 8 * S(f), 5 * S(f, 2)};
  p[Bone::hips] = {0, 0, 3};
}

void Paddle(Pose& p, float f) {
  // Must come first: poses assign and do not add, so calling it later would undo the arms and hips
  // set below. The legs are kept as it leaves them.
  Sit(p, f);
  p.hips = {0, -0.48f, 0};
  p.Both(Bone::upperArm_L, {-60, 0, -10});
  p.Both(Bone::lowerArm_L, {-40, 0, 0});
  // Three strokes per pass. The arms stay fixed and the twist of spine and chest carries the
  // paddle from side to side.
  p[Bone::spine] = {8, 25 * S(f, 3), 0};
  p[Bone::chest] = {0, 10 * S(f, 3), 0};
}

void Cast(Pose& p, float f) {
  // Casting: back, out, then holding the rod up and reeling in.
  const float back = std::exp(-std::pow((f - 0.1f) / 0.06f, 2.0f));
  // The throw peaks at f = 0.1, with the arm at -160, and has faded by about 0.28. From there the
  // arm holds the rod at -70.
  p[Bone::upperArm_R] = {-70 - 90 * back, 0, 10};
  p[Bone::lowerArm_R] = {-40 - 40 * back, 0, 0};
  p[Bone::upperArm_L] = {-50, 0, 0};
  p[Bone::lowerArm_L] = {-70 + 15 * S(f, 8), 0, 0};
  p[Bone::spine] = {-10 * back + 6, 0, 0};
  p[Bone::upperLeg_R] = {-15, 0, 0};
  p[Bone::lowerLeg_R] = {15, 0, 0};
}

void Photo(Pose& p, float f) {
  const float up = Ease(f);
  // The positive z turns the left arm inwards, the opposite way from its hanging -8, and Both()
  // does the same to the right, bringing the hands together at the camera.
  p.Both(Bone::upperArm_L, {-60 * up, 0, 20 * up});
  p.Both(Bone::lowerArm_L, {-110 * up, 30 * up, 0});
  p[Bone::head] = {0, 0, 4 * S(f, 2)};
  p[Bone::upperLeg_L] = {-10, 0, 0};
  p[Bone::lowerLeg_L] = {20, 0, 0};
}

void Phone(Pose& p, float f) {
  const float up = Ease(f);
  p[Bone::upperArm_R] = {-40 * up, 0, 10};
  p[Bone::lowerArm_R] = {-100 * up, -20 * up, 0};
  p[Bone::head] = {14 * up, 6 * S(f), 0};
  p[Bone::hips] = {0, 0, 3 * S(f)};
}

void Offer(Pose& p, float f) {
  const float out = Ease(f);
  p[Bone::upperArm_R] = {-80 * out, 0, 6};
  p[Bone::lowerArm_R] = {-15 * out, 0, 0};
  p[Bone::spine] = {14 * out, 0, 0};
  // Tipped back against the spine's 14 so that the face stays up while the body leans forward.
  p[Bone::head] = {-8 * out, 0, 0};
  p[Bone::upperLeg_R] = {-20 * out, 0, 0};
}

void Kiss(Pose& p, float f) {
  // A peck on the cheek: lean in, hands behind the back.
  const float in = Ease(f);
  // The arms are not eased; the transition into the state blends them behind the back, and only
  // the lean follows Ease().
  p.Both(Bone::upperArm_L, {25, 0, -10});
  p.Both(Bone::lowerArm_L, {-30, 0, 0});
  p[Bone::spine] = {12 * in, 0, 0};
  p[Bone::head] = {6 * in, 0, 12 * in};
  p[Bone::upperLeg_L] = {-8 * in, 0, 0};
  p[Bone::foot_R] = {20 * in, 0, 0};
}

void Eat(Pose& p, float f) {
  Sit(p, f);
  // Cutting off the negative half gives three bites with a rest after each. At the top of a bite
  // the elbow is at -120, against -60 between bites.
  const float bite = std::max(0.0f, S(f, 3));
  p[Bone::upperArm_R] = {-40 - 20 * bite, 0, 14};
  p[Bone::lowerArm_R] = {-60 - 60 * bite, -20, 0};
  p[Bone::head] = {6 - 6 * bite, 0, 0};
}

void Hug(Pose& p, float f) {
  const float in = Ease(f);
  p.Both(Bone::upperArm_L, {-70 * in, 0, -10});
  p.Both(Bone::lowerArm_L, {-50 * in, 40 * in, 0});
  p[Bone::head] = {0, 0, 10 * in};
}

void Clap(Pose& p, float f) {
  p.Both(Bone::upperArm_L, {-45, 0, 12});
  p.Both(Bone::lowerArm_L, {-80, 30 + 15 * std::abs(S(f, 6)), 0});
  // The absolute value keeps the offset at or above rest, so the figure hops and never sinks.
  p.hips = {0, 0.02f * std::abs(S(f, 3)), 0};
}

void Swing(Pose& p, float f) {
  // Address, backswing, strike, follow-through.
  const float turn = f < 0.45f ? -70 * std::sin(eng::kPi * f / 0.9f) : -70 + 180 * std::min(1.0f, (f - 0.45f) / 0.25f);
  // The turn winds back to -70 at f = 0.45, sweeps on to 110 by 0.7 and stays there. Nothing in
  // its formula returns it to zero; this factor does, over the last 15% of the clip.
  const float t = Ease(f);
  // Spine and chest share the turn, 0.5 and 0.3 of it: at 110 that is 55 and 33 degrees.
  p[Bone::spine] = {20 * t, turn * 0.5f * t, 0};
  p[Bone::chest] = {0, turn * 0.3f * t, 0};
  p.Both(Bone::upperArm_L, {-50 * t, 0, 18 * t});
  p.Both(Bone::lowerArm_L, {-15 * t, 0, 0});
  p.Both(Bone::upperLeg_L, {-12 * t, 0, -6});
  p.Both(Bone::lowerLeg_L, {18 * t, 0, 0});
  p.hips = {0, -0.04f * t, 0};
}

void Wave(Pose& p, float f) {
  // The arm stays up for the whole pass without easing, because this pose also loops as a waiting
  // pose and would otherwise drop at each repeat.
  p[Bone::upperArm_R] = {-10, 0, 140};
  p[Bone::lowerArm_R] = {-20, 0, 25 * S(f, 3)};
  p[Bone::hips] = {0, 0, 4 * S(f)};
}

void Serve(Pose& p, float f) {
  // Behind a counter: wipe, lift a glass, set it down.
  p[Bone::upperArm_R] = {-45 - 25 * std::max(0.0f, S(f)), 0, 12};
  p[Bone::lowerArm_R] = {-60, 10 * S(f, 3), 0};
  p[Bone::upperArm_L] = {-35, 0, -10 - 10 * S(f, 2)};
  p[Bone::lowerArm_L] = {-50, 0, 0};
  p[Bone::head] = {8, 10 * S(f), 0};
}

// --- The actions ------------------------------------------------------------------------------

struct ActionDef {
  // The bool's name also names the man's state, and the length is used for both partners' clips so
  // that they stay in step.
  DateMotion motion;
  PoseFn man, girl;
  std::vector<eng::AnimationEvent> events;  // on the man's clip
};

// The time is in seconds from the start of the clip.
eng::AnimationEvent At(float t, const char* hook) { return {.time = t, .function = hook}; }

// Where an action ends itself, CompleteAction sits 0.1 seconds before the end of the clip; keep it
// inside the length when changing either. The actions ended by a scene piece have a length with
// room to spare: the man's ride pose lasts 7 seconds, while the kayak's clip sends its end event
// at 5.4.
const std::vector<ActionDef>& Actions() {
  static const std::vector<ActionDef> defs = {
      {{"Toast", 2.8f}, Cheers, Cheers, {At(0.15f, "ActiveGlassBar"), At(2.5f, "ActiveGlassBar"), At(2.7f, "CompleteAction")}},
      {{"BarDance", 3.2f}, Dance, Dance, {At(3.1f, "CompleteAction")}},
      {{"Cocktail", 3.0f}, Cheers, Cheers, {At(0.1f, "OffGlass"), At(2.6f, "OnGlassMove"), At(2.9f, "CompleteAction")}},
      {{"Chat", 2.6f}, Talk, Talk, {At(2.5f, "CompleteAction")}},
      // The kayak's own clip ends the ride (UnActiveKayalk); the man's holds his pose until then.
      {{"KayakRide", 7.0f}, Paddle, Sit, {At(0.1f, "ActiveKayalkAnim")}},
      {{"Fishing", 4.2f}, Cast, Clap, {At(0.2f, "StartFishing"), At(1.6f, "ActiveFish"), At(3.8f, "DoneFishing"), At(4.1f, "CompleteAction")}},
      {{"Photo", 3.0f}, Photo, Wave, {At(0.2f, "ActiveMayAnh"), At(2.7f, "ActiveMayAnh"), At(2.9f, "CompleteAction")}},
      {{"Sunbathe", 3.6f}, Lie, Lie, {At(0.4f, "ActivePhone"), At(3.0f, "UnActivePhone"), At(3.5f, "CompleteAction")}},
      {{"Selfie", 3.0f}, Phone, Photo, {At(0.2f, "ActivePhone"), At(2.7f, "UnActivePhone"), At(2.9f, "CompleteAction")}},
      {{"GiveRose", 3.0f}, Offer, Hug, {At(0.2f, "ActiveRose"), At(2.7f, "ActiveRose"), At(2.9f, "CompleteAction")}},
      {{"Kiss", 2.8f}, Kiss, Kiss, {At(2.7f, "CompleteAction")}},
      {{"Shopping", 3.0f}, Phone, Clap, {At(0.2f, "ActivePhone"), At(2.6f, "UnActivePhone"), At(2.9f, "CompleteAction")}},
      // The changing cabin's clip ends it (UnActiveCarbinAnim).
      {{"TryOn", 5.0f}, Clap, Wave, {At(0.2f, "ActiveCarbinAnim")}},
      {{"Dinner", 3.2f}, Eat, Eat, {At(3.1f, "CompleteAction")}},
      // The pair is hidden while the bed plays; the bed's clip ends it (UnActiveBed).
      {{"Cuddle", 5.0f}, Hug, Hug, {At(0.6f, "ActiveBed")}},
      {{"BedDance", 3.2f}, Dance, Dance, {At(0.1f, "StartDanceOnBed"), At(3.0f, "StopDanceOnBed"), At(3.1f, "CompleteAction")}},
      {{"Coffee", 3.4f}, Eat, Eat, {At(0.3f, "ActiveCaffe"), At(3.0f, "UnactiveCaffe"), At(3.3f, "CompleteAction")}},
      {{"Golf", 3.0f}, Clap, Swing, {At(2.9f, "CompleteAction")}},
      {{"Putt", 2.6f}, Swing, Clap, {At(2.5f, "CompleteAction")}},
  };
  return defs;
}

// State and parameter are separate because the girls' states carry a prefix: the bool Kiss drives
// the state DateKiss.
void AddActionTransitions(eng::AnimatorController& c, const std::string& state, const std::string& parameter,
                          const char* back) {
  c.AddTransition({.from = "", .to = state, .conditions = {AnimatorCondition::If(parameter)}, .duration = 0.2f});
  // Leaving depends on the bool alone, not on the clip reaching its end, so whoever set the bool
  // has to clear it.
  c.AddTransition({.from = state, .to = back, .conditions = {AnimatorCondition::IfNot(parameter)}, .duration = 0.2f});
}

}  // namespace

// Copied out of the action table once, so names and lengths cannot drift apart from the clips. The
// names point at string literals and stay valid for the whole run.
const std::vector<DateMotion>& DateMotions() {
  static const std::vector<DateMotion> motions = [] {
    std::vector<DateMotion> out;
    for (const ActionDef& d : Actions()) out.push_back(d.motion);
    return out;
  }();
  return motions;
}

// Everyone gets the same controller object, so a change made to it reaches all its users.
std::shared_ptr<eng::AnimatorController> ManAnimatorController() {
  static std::shared_ptr<eng::AnimatorController> controller = [] {
    auto c = std::make_shared<eng::AnimatorController>("Man");
    c->AddBool("IsWalking");
    c->AddBool("LetDanceInBed");  // the bed's dance hook writes it; his clip does the dancing
    c->AddState({.name = "Idle", .clip = Clip("ManIdle", true, 2.8f, Stand)});
    // One pass is two steps, so a step takes 0.31 seconds.
    c->AddState({.name = "Walk", .clip = Clip("ManWalk", true, 0.62f, Walk)});
    c->SetDefaultState("Idle");
    c->AddTransition({.from = "Idle", .to = "Walk", .conditions = {AnimatorCondition::If("IsWalking")}, .duration = 0.12f});
    c->AddTransition({.from = "Walk", .to = "Idle", .conditions = {AnimatorCondition::IfNot("IsWalking")}, .duration = 0.15f});
    for (const ActionDef& d : Actions()) {
      c->AddBool(d.motion.parameter);
      // Not looped, so the events are passed once per action.
      c->AddState({.name = d.motion.parameter, .clip = Clip(std::string("Man") + d.motion.parameter, false, d.motion.length, d.man, d.events)});
      AddActionTransitions(*c, d.motion.parameter, d.motion.parameter, "Idle");
    }
    return c;
  }();
  return controller;
}

// Nothing here checks whether the states are already there, so call it once for a controller.
void AddGirlDateStates(eng::AnimatorController& c) {
  for (const ActionDef& d : Actions()) {
    c.AddBool(d.motion.parameter);
    const std::string state = std::string("Date") + d.motion.parameter;
    // Looped and without events: she keeps moving until the bool is cleared, and the hooks run
    // from the man's clip alone instead of twice.
    c.AddState({.name = state, .clip = Clip(state, true, d.motion.length, d.girl)});
    AddActionTransitions(c, state, d.motion.parameter, "Idle");
  }
  c.AddBool("Bed");
  c.AddBool("LetDanceInBed");
  // The same dance as BarDance but in 1.6 seconds instead of 3.2, so twice as fast.
  c.AddState({.name = "DanceOnBed", .clip = Clip("DanceOnBed", true, 1.6f, Dance)});
  AddActionTransitions(c, "DanceOnBed", "LetDanceInBed", "Idle");
  // Waiting poses and background loops start from standing, so an action always wins over them.
  const std::pair<const char*, PoseFn> waits[] = {
      {kWaitIdle, Stand}, {kSitIdle, Sit}, {kLieIdle, Lie}, {"Bed", Wave},
      {kNpcServe, Serve}, {kNpcChat, Talk}, {kNpcSit, Sit},
  };
  for (const auto& [name, pose] : waits) {
    // The bool Bed was already added above, before this loop.
    if (std::string(name) != "Bed") c.AddBool(name);
    const std::string state = std::string("Base") + name;
    std::vector<eng::AnimationEvent> events;
    // Serve() has the right arm at the top of its lift a quarter of the way in, which is 0.8
    // seconds of this 3.2 second clip and the time of the first event.
    if (std::string(name) == kNpcServe)
      events = {At(0.8f, "ActiveBarGlass"), At(2.6f, "UnActiveBarGlass"), At(1.0f, "ActiveCaffeNPC"), At(2.8f, "UnacticCaffeNPC")};
    // The names are compared as strings, since comparing two char pointers would compare
    // addresses.
    c.AddState({.name = state, .clip = Clip(state, true, name == std::string(kLieIdle) ? 4.0f : 3.2f, pose, events)});
    // Waiting starts only from these two states, never from an action. When an action ends she
    // returns to Idle, and a waiting bool that is still set takes her back into the pose from
    // there.
    for (const char* from : {"Idle", "IdleB"})
      c.AddTransition({.from = from, .to = state, .conditions = {AnimatorCondition::If(name)}, .duration = 0.3f});
    c.AddTransition({.from = state, .to = "Idle", .conditions = {AnimatorCondition::IfNot(name)}, .duration = 0.3f});
  }
}

namespace {

// Wraps a clip in a two-state controller. Run must be cleared before the piece can play again,
// because that is the only way back to Rest.
std::shared_ptr<eng::AnimatorController> Piece(const std::string& name, std::shared_ptr<eng::AnimationClip> run) {
  auto c = std::make_shared<eng::AnimatorController>(name);
  c->AddBool("Run");
  auto rest = std::make_shared<eng::AnimationClip>(name + "Rest", true);
  // The rest clip has no keys, so its length has to be given.
  rest->SetLength(1);
  c->AddState({.name = "Rest", .clip = rest});
  c->AddState({.name = "Run", .clip = std::move(run)});
  c->SetDefaultState("Rest");
  // No blend either way: the motion starts on the clip's first key.
  c->AddTransition({.from = "Rest", .to = "Run", .conditions = {AnimatorCondition::If("Run")}, .duration = 0});
  c->AddTransition({.from = "Run", .to = "Rest", .conditions = {AnimatorCondition::IfNot("Run")}, .duration = 0});
  return c;
}

}  // namespace

// Controllers are cached by name, so pieces with the same name share one. A name other than Kayak,
// Bed or Cabin still yields a controller, but its run clip has no keys and no end event.
std::shared_ptr<eng::AnimatorController> PieceController(const std::string& name) {
  static std::map<std::string, std::shared_ptr<eng::AnimatorController>> made;
  // A reference into the map, so the assignment at the end fills the cache entry itself.
  auto& c = made[name];
  if (c) return c;
  auto clip = std::make_shared<eng::AnimationClip>(name + "Run", false);
  if (name == "Kayak") {
    // Out from the jetty in a loop and back, turning along the way (local to its mooring).
    const float length = 5.5f;
    clip->SetLength(length);
    for (int i = 0; i <= 24; ++i) {
      const float f = float(i) / 24, a = 2 * eng::kPi * f;
      // A circle of radius 2.2 that begins and ends at zero: a quarter in it is at x 2.2, z 2.2,
      // and halfway at x 0, z 4.4. Six small bobs run along it, also zero at both ends.
      clip->AddPositionKey("", f * length, {2.2f * std::sin(a), 0.04f * std::sin(a * 6), 2.2f - 2.2f * std::cos(a)});
      clip->AddEulerKey("", f * length, {0, 360 * f, 3 * std::sin(a * 4)});
    }
    clip->AddEvent(At(length - 0.1f, "UnActiveKayalk"));
  } else if (name == "Bed") {
    // The quilt puffs and wobbles over the pair; hearts rise from the action's effect.
    const float length = 4.0f;
    clip->SetLength(length);
    for (int i = 0; i <= 16; ++i) {
      const float f = float(i) / 16, w = std::sin(eng::kPi * f);
      // w is 0 at both ends and 1 in the middle, so the quilt grows to 2.6 times its height and
      // comes back to exactly 1, wherever the wobble's own sine happens to stand.
      clip->AddScaleKey("Quilt", f * length, {1 + 0.04f * w * std::sin(f * 40), 1 + 1.6f * w, 1});
      clip->AddEulerKey("Quilt", f * length, {0, 0, 3 * w * std::sin(f * 30)});
    }
    clip->AddEvent(At(length - 0.1f, "UnActiveBed"));
  } else if (name == "Cabin") {
    // The curtain closes, the cabin shakes while she changes, the curtain opens.
    const float length = 4.2f;
    clip->SetLength(length);
    // Pairs of time and width. The curtain is fully drawn from 0.6 to 3.4 seconds and open again
    // at 4.1, just when the end event fires.
    const std::pair<float, float> curtain[] = {{0, 0.15f}, {0.6f, 1}, {3.4f, 1}, {4.1f, 0.15f}};
    for (auto [t, s] : curtain) clip->AddScaleKey("Curtain", t, {s, 1, 1});
    for (int i = 0; i <= 12; ++i) {
      // Thirteen keys from 0.8 to 3.2 seconds, 0.2 apart, all while the curtain is closed.
      const float t = 0.8f + 2.4f * float(i) / 12;
      clip->AddEulerKey("Box", t, {0, 0, i % 2 ? 2.5f : -2.5f});
    }
    // The last shake leaves the box tilted at -2.5, so this key sets it level again as the curtain
    // starts to open.
    clip->AddEulerKey("Box", 3.4f, {0, 0, 0});
    clip->AddEvent(At(length - 0.1f, "UnActiveCarbinAnim"));
  }
  c = Piece(name, clip);
  return c;
}

}  // namespace content::base
