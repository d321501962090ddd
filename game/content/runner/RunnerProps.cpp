// The gate props: a pair of water melons (or oranges, for a shrinking chest) held at her chest
// with a glowing heart in front of it, and a big hand that slaps her bottom. Each plays its
// clip when shown; the heart's and the hand's clips start the growth at their event.
#include <memory>
#include <string>

#include "content/level/LevelKit.h"
#include "content/runner/PropClip.h"
#include "content/runner/RunnerParts.h"
#include "eng/anim/AnimationClip.h"
#include "eng/anim/Animator.h"
#include "eng/anim/AnimatorController.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "runner/PlayerController.h"

namespace content::runner {

namespace {

using eng::Vec3;
using eng::Vec4;
namespace lv = content::level;

constexpr const char* kGrowthEvent = "RunUpSizePLayerAnim";

struct Key {
  float time;
  Vec3 scale;
  Vec3 euler{0, 0, 0};
};

// A controller with one state that plays `keys` on the prop's own transform once, with the
// growth event at `eventTime` (none when negative).
std::shared_ptr<eng::AnimatorController> Controller(const std::string& name, const std::vector<Key>& keys,
                                                    float eventTime) {
  auto clip = std::make_shared<eng::AnimationClip>(name, false);
  for (const Key& k : keys) {
    clip->AddScaleKey("", k.time, k.scale);
    clip->AddEulerKey("", k.time, k.euler);
  }
  if (eventTime >= 0) clip->AddEvent(eventTime, kGrowthEvent);
  auto c = std::make_shared<eng::AnimatorController>(name);
  c->AddState({.name = "Play", .clip = clip});
  return c;
}

eng::GameObject* Prop(const char* name, eng::Transform& bone, Vec3 at, const lv::Visual& look,
                      std::shared_ptr<eng::AnimatorController> controller, float hideAfter, PlayerController& runner) {
  eng::GameObject* go = eng::GameObject::Create(name, &bone);
  go->transform().SetLocalPosition(at);
  go->transform().SetLocalScale({0, 0, 0});  // grows in from nothing
  lv::Show(*go, look);
  auto* animator = go->AddComponent<eng::Animator>();
  animator->controller = std::move(controller);
  eng::Ref<PlayerController> self(&runner);
  animator->AddEventHook(
      kGrowthEvent, [self] { if (self) self->RunAnimUpDown(self->indexUpSize); }, &runner);
  auto* clip = go->AddComponent<PropClip>();
  clip->animator = animator;
  clip->hideAfter = hideAfter;
  go->SetActive(false);
  return go;
}

lv::Visual Fruit(float radius, Vec4 skin, Vec4 stripe) {
  lv::Kit k;
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 c{side * (radius + 0.015f), 0, 0};
    k.Sphere(lv::Paint::Prop, c, radius, skin);
    k.Torus(lv::Paint::Prop, c, radius * 0.98f, radius * 0.08f, stripe, {0, 0, 90});
    k.Torus(lv::Paint::Prop, c, radius * 0.98f, radius * 0.08f, stripe, {0, 60, 90});
  }
  return k.Build();
}

lv::Visual Heart() {
  lv::Kit k;
  const Vec4 pink{1.0f, 0.45f, 0.75f, 1};
  k.Sphere(lv::Paint::Glow, {-0.07f, 0.04f, 0}, 0.085f, pink);
  k.Sphere(lv::Paint::Glow, {0.07f, 0.04f, 0}, 0.085f, pink);
  k.Cone(lv::Paint::Glow, {0, -0.06f, 0}, 0.15f, 0.16f, pink, {180, 0, 0}, 16);
  k.Torus(lv::Paint::Glow, {0, 0, -0.02f}, 0.26f, 0.012f, {1.0f, 0.85f, 0.95f, 1}, {90, 0, 0});
  return k.Build();
}

lv::Visual Hand() {
  lv::Kit k;
  const Vec4 glove{1.0f, 0.86f, 0.74f, 1};
  k.Rounded(lv::Paint::Prop, {0, 0, 0}, {0.06f, 0.26f, 0.22f}, 0.03f, glove);
  for (int i = 0; i < 4; ++i)
    k.Rounded(lv::Paint::Prop, {0, 0.19f, -0.075f + 0.05f * float(i)}, {0.05f, 0.14f, 0.045f}, 0.02f, glove);
  k.Rounded(lv::Paint::Prop, {0, 0.02f, -0.14f}, {0.05f, 0.05f, 0.12f}, 0.02f, glove, {-30, 0, 0});
  k.Box(lv::Paint::Glow, {0.04f, -0.14f, 0}, {0.02f, 0.04f, 0.24f}, {1.0f, 0.5f, 0.75f, 1});  // a cuff
  return k.Build();
}

}  // namespace

GateProps AddGateProps(const girl::GirlModel& model, PlayerController& runner) {
  auto bone = [&model](girl::Bone b) -> eng::Transform& { return *model.bones[static_cast<std::size_t>(b)]; };
  static const lv::Visual melon = Fruit(0.12f, {0.35f, 0.72f, 0.32f, 1}, {0.16f, 0.42f, 0.18f, 1});
  static const lv::Visual orange = Fruit(0.075f, {1.0f, 0.6f, 0.18f, 1}, {0.95f, 0.5f, 0.12f, 1});
  static const lv::Visual heart = Heart();
  static const lv::Visual hand = Hand();

  // Held at her chest: they pop up, stay while she grows, and shrink away.
  static const auto fruitClip = Controller("FruitPlay",
                                           {{0, {0, 0, 0}}, {0.15f, {1.25f, 1.25f, 1.25f}}, {0.3f, {1, 1, 1}},
                                            {0.8f, {1, 1, 1}}, {1.0f, {0, 0, 0}}},
                                           -1);
  // The heart beats once, and with the beat the growth begins.
  static const auto heartClip = Controller("HeartPlay",
                                           {{0, {0, 0, 0}}, {0.1f, {1.4f, 1.4f, 1.4f}}, {0.25f, {1, 1, 1}},
                                            {0.45f, {1.2f, 1.2f, 1.2f}}, {0.6f, {1, 1, 1}}, {0.8f, {0, 0, 0}}},
                                           0.1f);
  // The hand swings in from behind, slaps (the growth begins), and swings away.
  static const auto slapClip = Controller("SlapPlay",
                                          {{0, {0, 0, 0}, {0, -70, 0}}, {0.1f, {1, 1, 1}, {0, -55, 0}},
                                           {0.22f, {1.1f, 1.1f, 1.1f}, {0, 15, 0}}, {0.45f, {1, 1, 1}, {0, -30, 0}},
                                           {0.7f, {0, 0, 0}, {0, -60, 0}}},
                                          0.22f);

  GateProps p;
  p.WaterMelon = Prop("WaterMelon", bone(girl::Bone::chest), {0, 0.03f, 0.16f}, melon, fruitClip, 1.0f, runner);
  p.Orange = Prop("Orange", bone(girl::Bone::chest), {0, 0.03f, 0.13f}, orange, fruitClip, 1.0f, runner);
  p.ChestObject = Prop("ChestObject", bone(girl::Bone::chest), {0, 0.05f, 0.42f}, heart, heartClip, 0.8f, runner);
  p.SlapHand = Prop("SlapHand", bone(girl::Bone::hips), {0.3f, -0.02f, -0.28f}, hand, slapClip, 0.7f, runner);
  return p;
}

}  // namespace content::runner
