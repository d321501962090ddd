/*
 * Assembles the playable base in the world and hands its parts to the managers that run it.
 * BuildBase places the island first, then fills it with scenery, spots, gate and advert badge, and
 * adds the man, his chain of followers and the coin pool. Objects that move freely are positioned
 * relative to the island and then detached. The game manager, the two cameras and the UI are
 * connected towards the end, because they need the man and the spots to exist.
 */
#include "content/base/BaseScene.h"

#include "appearance/GirlFriendAppearance.h"
#include "base/AnimEvent.h"
#include "base/BaseManager.h"
#include "base/Fishing.h"
#include "base/GirlFollow.h"
#include "eng/anim/Animator.h"
#include "base/ManController.h"
#include "base/NavMeshAgent.h"
#include "base/ObjectPooler.h"
#include "base/SpeenCoinModul.h"
#include "base/Tutorial.h"
#include "content/base/BaseKit.h"
#include "content/base/BaseSpots.h"
#include "content/base/BaseUi.h"
#include "content/base/ManModel.h"
#include "content/base/StillGirl.h"
#include "content/girl/GirlContent.h"
#include "content/level/LevelKit.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GirlsManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/LineRenderer.h"
#include "eng/render/MeshBuilder.h"
#include "eng/render/ParticleSystem.h"
#include "eng/render/VirtualCamera.h"
#include "eng/resources/Resources.h"
#include "eng/tween/Tween.h"
#include "ui/UIManager.h"

namespace content::base {

namespace {

namespace lv = content::level;
namespace c = content::level::colour;
using lv::Paint;
using eng::Vec3;

constexpr const char* kCoinPrefab = "Base/Coin";
constexpr Vec3 kStart{0, 0, -4};                 // island-local
constexpr Vec3 kGate{35.6f, 0, 6};

void RegisterCoin() {
  // The prefab registry outlives one build of the base, so a later build finds the coin and keeps
  // it.
  if (eng::Resources::Load(kCoinPrefab)) return;
  eng::Resources::Register(kCoinPrefab, [](eng::GameObject& root) {
    lv::Kit k;
    // Large enough to read in flight from the base's high camera.
    k.Cylinder(Paint::Prop, {0, 0, 0}, 0.28f, 0.06f, c::kGold, {90, 0, 0}, 20);
    // At 0.07 thick against the outer disc's 0.06, the glowing centre stands 0.005 proud on each
    // face, so the two never share a plane.
    k.Cylinder(Paint::Glow, {0, 0, 0}, 0.17f, 0.07f, c::kGlowGold, {90, 0, 0}, 16);
    lv::Show(root, k.Build());
  });
}

ManController* BuildMan(eng::Transform& island, BaseManager& base) {
  eng::GameObject* go = eng::GameObject::Create("Man", &island);
  // He stays inactive until every reference below is set; the activation at the end is what lets
  // his components start with their fields filled.
  go->SetActive(false);
  go->transform().SetLocalPosition(kStart);
  // Created under the island only so that kStart could be read as island-local; detaching with the
  // world pose kept leaves him on the same spot.
  go->transform().SetParent(nullptr, true);  // he walks in world space
  ManModel model = BuildManModel(*go);
  model.model->AddComponent<AnimEvent>();
  auto* rb = go->AddComponent<eng::Rigidbody>();
  rb->useGravity = false;
  rb->mass = 70;
  // Physics may slide him over the ground but not lift, drop or tip him, so his height stays as
  // placed and his turning is left to code.
  rb->constraints = eng::RigidbodyConstraints::FreezeRotation | eng::RigidbodyConstraints::FreezePositionY;
  auto* capsule = go->AddComponent<eng::CapsuleCollider>();
  capsule->radius = 0.36f;
  capsule->height = 1.8f;
  // Half of 1.8 either side of 0.95 makes the capsule span 0.05 to 1.85 above his feet, just clear
  // of the floor.
  capsule->center = {0, 0.95f, 0};
  auto* man = go->AddComponent<ManController>();
  // The controller stays disabled even after the object is activated below; this builder does not
  // enable it.
  man->SetEnabled(false);
  man->rb = rb;
  man->animator = model.animator;
  man->AI = go->AddComponent<NavMeshAgent>();
  man->Fish_Rop = model.props.Fish_Rop;
  man->Fish = model.props.Fish;
  man->MaiCheo = model.props.MaiCheo;
  man->Phone = model.props.Phone;
  man->Caffe = model.props.Caffe;
  man->Rose = model.props.Rose;
  man->MayAnh = model.props.MayAnh;
  man->GlassBar = model.props.GlassBar;
  auto* fishing = model.props.Fish_Rop->AddComponent<Fishing>();
  fishing->Target = model.props.rodTip;
  man->tfCoinExitPos = &lv::Child(go->transform(), "CoinExit", {0.25f, 1.45f, 0.35f})->transform();
  man->CoinJumpPower = 1.6f;
  man->CoinJumpDuration = 0.42f;
  // One throw every 0.08 s is at most 12.5 a second; at 25 coins each that pays off about 312
  // coins a second.
  man->fireRate = 0.08f;
  man->CoinPerJump = 25;
  man->waitTimeToSpeep = 0.25f;
  man->sizeAdd = 0.08f;
  man->type = eng::Ease::OutBack;

  // The arrow over his head that always points at the gate.
  eng::GameObject* arrow = Piece(go->transform(), "ArrowDir", {0, 2.55f, 0}, [](lv::Kit& k) {
    k.Chevron(Paint::Glow, {0, 0, 0.25f}, 0.7f, c::kGlowPink);
    k.Chevron(Paint::Glow, {0, 0, -0.05f}, 0.55f, c::kGlowWhite);
  });
  arrow->SetActive(false);
  man->ArrowDir = arrow;

  // The tutorial: a line from him to what he should walk to, and a marker there.
  eng::GameObject* tutGo = lv::Child(go->transform(), "Tutorial");
  auto* tut = tutGo->AddComponent<Tutorial>();
  eng::GameObject* lineGo = lv::Child(tutGo->transform(), "Line");
  auto* line = lineGo->AddComponent<eng::LineRenderer>();
  line->startWidth = 0.22f;
  line->endWidth = 0.16f;
  line->startColor = {1.0f, 0.88f, 0.40f, 0.95f};
  line->endColor = {1.0f, 0.50f, 0.80f, 0.95f};
  lineGo->SetActive(false);
  tut->lineRenderer = line;
  eng::GameObject* marker = lv::Child(island, "TutMarker");
  // Detached from the island, and not a child of the man, so the marker can stand at a target
  // while he walks.
  marker->transform().SetParent(nullptr, true);
  auto* sparkle = AddSparks(*marker, {.rate = 18, .lifetime = 1.2f, .speed = 2.2f, .size = 0.3f,
                                      .colour = {1.0f, 0.85f, 0.35f, 1}, .spread = 12, .radius = 0.8f});
  Piece(marker->transform(), "Ring", {0, 0.08f, 0}, [](lv::Kit& k) {
    k.Torus(Paint::Glow, {0, 0, 0}, 1.2f, 0.07f, c::kGlowGold);
    k.Chevron(Paint::Glow, {0, 3.8f, 0}, 0.8f, c::kGlowGold);  // above the spots' roofs
  });
  marker->SetActive(false);
  tut->PosArrow = sparkle;
  man->tut = tut;
  (void)base;
  go->SetActive(true);
  return man;
}

void BuildFollowers(ManController& man, Vec3 home) {
  eng::GameObject* holder = eng::GameObject::Create("GirlsManager");
  auto* girls = holder->AddComponent<GirlsManager>();
  eng::Transform* ahead = &man.transform();
  for (int i = 0; i < 4; ++i) {
    // The point is a child of whoever is ahead, so it moves and turns with them and the chain
    // bends round corners. Even steps stand 0.35 to one side and odd ones to the other, which
    // staggers the line.
    eng::Transform& point = lv::Child(*ahead, "FollowPoint", {i % 2 ? 0.35f : -0.35f, 0, -1.25f})->transform();
    eng::GameObject* go = eng::GameObject::Create("Follower " + std::to_string(i + 1), &holder->transform());
    go->SetActive(false);
    auto* girl = content::girl::AddGirl<GirlFollow>(*go);
    // Repeated after AddGirl so that she is inactive while her fields are set, whatever state that
    // call leaves her in.
    go->SetActive(false);
    girl->TF_Follow = &point;
    girl->TF_LookAt = ahead;
    girl->anim = girl->_anim;
    girl->speed = 0.1f;
    girl->originPos = home + Vec3{0, 0, -1.5f - 1.2f * float(i)};
    go->transform().SetPosition(girl->originPos);
    // Stored in chain order, the girl nearest the man first.
    girls->Perfabs.emplace_back(girl);
    ahead = &go->transform();
  }
  // One entry per follower; this count has to change together with the loop's.
  girls->currentGirlList.resize(4);
}

}  // namespace

BaseManager* BuildBase(GameManager& gm, UIManager& ui, CameraManager& cameras) {
  RegisterCoin();
  eng::GameObject* islandGo = eng::GameObject::Create("Base Island");
  // Must come before anything is built on the island: the man and the tutorial marker keep their
  // world pose when detached, so moving the island later would leave them behind.
  islandGo->transform().SetPosition(kIslandCentre);
  eng::Transform& island = islandGo->transform();
  BuildIsland(island);
  BuildBackgroundFigures(island);

  auto* base = eng::GameObject::Create("BaseManager")->AddComponent<BaseManager>();
  // Uses the same kStart as the man, so the start point and his first position coincide.
  eng::GameObject* start = lv::Child(island, "BossStart", kStart);
  base->TF_BossStart = &start->transform();
  eng::GameObject* gate = lv::Child(island, "NextLevelGate", kGate);
  lv::Volume(gate->transform(), "Trigger", "NextLevel", {0, 1, 0}, {2.4f, 2, 4.2f});
  base->TF_NextLevelGate = &gate->transform();
  // The returned list is kept because the UI at the end is built from the same spots.
  std::vector<SpeenCoinModul*> spots = BuildSpots(island, *base);

  // The advert offer: a floating badge that stands at the next spot to pay.
  eng::GameObject* holder = lv::Child(island, "AdsHolder");
  eng::GameObject* offer = lv::Child(holder->transform(), "AdsUnlock");
  Piece(offer->transform(), "Badge", {0, 3.3f, 0}, [](lv::Kit& k) {
    k.Cylinder(Paint::Glow, {0, 0, 0}, 0.42f, 0.08f, {0.45f, 0.95f, 0.55f, 1}, {90, 0, 0}, 24);
    k.Cylinder(Paint::Prop, {0, 0, 0}, 0.48f, 0.06f, c::kWhite, {90, 0, 0}, 24);
  });
  offer->SetActive(false);
  // Badge and holder are both off, so the offer shows only once both have been switched on.
  holder->SetActive(false);
  base->AdsHolder = holder;
  base->AdsUnlock = offer;

  ManController* man = BuildMan(island, *base);
  // The followers are given the start point in world space, since they are not children of the
  // island.
  BuildFollowers(*man, start->transform().position());

  auto* pool = eng::GameObject::Create("ObjectPooler");
  // Inactive while the pool list is filled, because the pooler's Awake would otherwise run with an
  // empty list.
  pool->SetActive(false);
  auto* pooler = pool->AddComponent<ObjectPooler>();
  // A coin flies 0.42 s and one leaves every 0.08 s, so about six are in the air at once; 30
  // leaves ample room before the oldest has to be reused. The prefab must already be registered,
  // which the first call of this function sees to.
  pooler->pools.push_back({"Coin", eng::Resources::Load(kCoinPrefab), 30});
  pool->SetActive(true);

  gm.SugarDaddy = man;
  if (!eng::Resources::Load(kStillGirlPrefab)) RegisterStillGirl();
  gm.PerfabNPCModel = eng::Resources::Load(kStillGirlPrefab);

  // A camera that is not set is skipped and the rest of the base is still built.
  if (eng::VirtualCamera* cam = cameras.ChanGaiCamera.Get()) {
    cam->follow = &man->transform();
    cam->followOffset = {0, 15.5f, -8.5f};
    // The offset is along world axes, so the view does not swing round when he turns. With him
    // facing +z, the look point lies 15 below the camera and 9.5 ahead, a downward tilt of about
    // 58 degrees.
    cam->offsetInTargetSpace = false;
    cam->lookAt = &man->transform();
    cam->lookAtOffset = {0, 0.5f, 1.0f};
    cam->positionDamping = 0.25f;
    cam->fieldOfView = 52;
  }
  if (eng::VirtualCamera* cam = cameras.EventCamera.Get()) {
    // Without a follow target this camera is not carried along by the man.
    cam->follow = nullptr;
    cam->lookAtOffset = {0, 1.0f, 0.3f};
    cam->fieldOfView = 48;
  }
  // Comes last because it takes the finished base, man and spots.
  BuildBaseUi(ui, *base, *man, spots);
  return base;
}

}  // namespace content::base
