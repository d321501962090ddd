/*
 * Sets up a scene that tests drive frame by frame. The constructor creates the managers and panels
 * first, then the coin pool and the man, and last the game manager, which is handed the helper and
 * the man. A test adds its spots, enables the man with EnterBase, sets the stick and advances time
 * with Steps, then reads the results from the objects. The man's controller stays disabled until
 * EnterBase, so a test can change his settings or the stored coins beforehand.
 */
#pragma once
// A small base: the store, the flow manager in the base's state, the UI root with the option
// panel and the rating panel, a coin pool, the man with his body, animator bools and props, and
// spots built on demand with their trigger, ring and labels. The ad facade is a fake whose
// interstitials close at once and whose rewarded adverts pay or not as the test says.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "appearance/GirlFriendAppearance.h"
#include "base/BaseManager.h"
#include "base/ManController.h"
#include "base/NavMeshAgent.h"
#include "base/ObjectPooler.h"
#include "base/SpeenCoinModul.h"
#include "base/Tutorial.h"
#include "core/GameManager.h"
#include "core/GirlsManager.h"
#include "eng/anim/Animator.h"
#include "eng/anim/AnimatorController.h"
#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/core/World.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/LineRenderer.h"
#include "eng/render/ParticleSystem.h"
#include "eng/resources/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Text.h"
#include "progress/Helper.h"
#include "support/FreshStore.h"
#include "support/GameManagerRig.h"
#include "ui/InGameUI.h"
#include "ui/OptionButton.h"
#include "ui/OptionPanel.h"
#include "ui/RateUsPanel.h"
#include "ui/UIManager.h"

// Records the advert type before running any callback, and runs the callbacks inside the call, so
// a test sees the whole outcome as soon as the press returns.
class BaseAds : public AdsController {
 public:
  bool rewardPays = true;
  std::vector<std::string> interstitials, rewarded;
  void ShowInterstitial(std::function<void()> onAdClose, std::string type) override {
    interstitials.push_back(type);
    if (onAdClose) onAdClose();
  }
  void ShowVideoReward(std::function<void()> earned, std::function<void()> closed, std::string type) override {
    rewarded.push_back(type);
    // Earned comes before closed, and closed runs even when nothing was earned, so a caller that
    // pays out on closing would be caught with rewardPays set to false.
    if (rewardPays && earned) earned();
    if (closed) closed();
  }
};

class BaseTest : public ::testing::Test {
 protected:
  // One frame's length in seconds: 50 steps make one second.
  static constexpr float kDt = 0.02f;

  BaseTest() {
    hp = Make<Helper>("Helper");
    ads = Make<BaseAds>("Ads");
    // Keeps the rating panel out of tests that do not ask for it; a test that does sets this and
    // rating_location itself.
    ads->rating_popup = false;
    Make<GirlsManager>("Girls")->currentGirlList.resize(4);
    ui = Make<UIManager>("UI");
    ui->_InGameUI = Make<InGameUI>("InGameUI");
    ui->_RateUsPanel = Hidden("RateUs")->AddComponent<RateUsPanel>();
    panel = Hidden("OptionPanel")->AddComponent<OptionPanel>();
    for (int i = 0; i < 3; ++i) panel->Buttons.emplace_back(MakeButton(panel->transform()));
    ui->_InGameUI->optionPanel = panel;
    base = Make<BaseManager>("Base");
    gate = &eng::GameObject::Create("Gate")->transform();
    // Far beyond the spots, which the tests place between z = 0 and z = 4, so walking to one does
    // not reach the gate.
    gate->SetPosition({0, 0, 50});
    base->TF_NextLevelGate = gate;
    MakePool();
    man = MakeMan();
    // The man must be built before this call, since the lambda reads the man member when it runs.
    gm = PlaceGameManager([&](GameManager& g) {
      g.helper = hp;
      g.SugarDaddy = man;
    });
    gm->CurrentGameState = GameState::Win;
  }

  template <class T> T* Make(const char* name) { return eng::GameObject::Create(name)->AddComponent<T>(); }
  // For components that need their fields filled in before the object becomes active; the caller
  // switches it on when ready.
  static eng::GameObject* Hidden(const char* name) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->SetActive(false);
    return go;
  }

  void MakePool() {
    // Registers the prefab only when loading finds none, so a later test in the same process does
    // not register it again.
    if (!eng::Resources::Load("Test/Coin")) eng::Resources::Register("Test/Coin", [](eng::GameObject&) {});
    eng::GameObject* go = Hidden("Pool");
    pool = go->AddComponent<ObjectPooler>();
    pool->pools.push_back({"Coin", eng::Resources::Load("Test/Coin"), 12});
    go->SetActive(true);
  }

  // The man as the scene has him: a body moved by velocity, an animator with his bools, his props.
  ManController* MakeMan() {
    eng::GameObject* go = Hidden("Man");
    auto* rb = go->AddComponent<eng::Rigidbody>();
    rb->useGravity = false;
    // With gravity off and height and rotation frozen, physics moves him only in the ground plane
    // and never turns him, so a change of facing comes from code.
    rb->constraints = eng::RigidbodyConstraints::FreezeRotation | eng::RigidbodyConstraints::FreezePositionY;
    auto* capsule = go->AddComponent<eng::CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    // Half the height of 1.8, which puts the bottom of the capsule at his origin.
    capsule->center = {0, 0.9f, 0};
    auto* anim = go->AddComponent<eng::Animator>();
    auto controller = std::make_shared<eng::AnimatorController>("TestMan");
    for (const char* b : {"IsWalking", "Toast", "Dance", "LetDanceInBed"}) controller->AddBool(b);
    controller->AddState({.name = "Idle", .clip = std::make_shared<eng::AnimationClip>("Idle", true)});
    controller->SetDefaultState("Idle");
    anim->controller = controller;
    auto* m = go->AddComponent<ManController>();
    // Activating the object at the end of this method leaves the controller itself off, so it does
    // not run until EnterBase.
    m->SetEnabled(false);
    m->rb = rb;
    m->animator = anim;
    m->AI = go->AddComponent<NavMeshAgent>();
    m->ArrowDir = eng::GameObject::Create("Arrow", &go->transform());
    m->tfCoinExitPos = &go->transform();
    m->Rose = Hidden("Rose");
    m->GlassBar = Hidden("GlassBar");
    eng::GameObject* tutGo = eng::GameObject::Create("Tutorial", &go->transform());
    m->tut = tutGo->AddComponent<Tutorial>();
    m->tut->lineRenderer = eng::GameObject::Create("Line", &tutGo->transform())->AddComponent<eng::LineRenderer>();
    // Has no parent, unlike the line, so it does not move along with the man.
    eng::GameObject* marker = eng::GameObject::Create("Marker");
    m->tut->PosArrow = marker->AddComponent<eng::ParticleSystem>();
    m->tut->PosArrow->playOnAwake = false;
    go->SetActive(true);
    return m;
  }

  OptionButton* MakeButton(eng::Transform& parent) {
    eng::GameObject* go = eng::GameObject::Create("Option", &parent);
    go->SetActive(false);
    auto* b = go->AddComponent<OptionButton>();
    b->AdsLock = eng::GameObject::Create("Lock", &go->transform());
    b->AdsText = eng::ui::CreateUiObject("Count", &go->transform())->gameObject().AddComponent<eng::ui::Text>();
    b->TitleText = eng::ui::CreateUiObject("Title", &go->transform())->gameObject().AddComponent<eng::ui::Text>();
    return b;
  }

  // A spot at `at` with a 4 m trigger, its ring and labels, in the base's list.
  SpeenCoinModul* MakeSpot(PLayGirlGame game, eng::Vec3 at, int price, std::vector<PlayAction> actions = {}) {
    // The spot is returned inactive; showing it is left to the base, which gets it in its list
    // below.
    eng::GameObject* go = Hidden("Spot");
    go->transform().SetPosition(at);
    auto* s = go->AddComponent<SpeenCoinModul>();
    s->gameType = game;
    s->Price = price;
    s->PlayActionList = std::move(actions);
    // Hides the UIManager member of the same name for the rest of this method.
    auto ui = [&](const char* name) { return eng::ui::CreateUiObject(name, &go->transform()); };
    s->ProcessImage = ui("Ring")->gameObject().AddComponent<eng::ui::Image>();
    s->BackGroundImage = ui("Back")->gameObject().AddComponent<eng::ui::Image>();
    s->TimePlayLeft = ui("Stay")->gameObject().AddComponent<eng::ui::Image>();
    s->Text = ui("Price")->gameObject().AddComponent<eng::ui::Text>();
    s->PlayTimeLeft = ui("Levels")->gameObject().AddComponent<eng::ui::Text>();
    s->UI = eng::GameObject::Create("Labels", &go->transform());
    s->CoundownPlayTime = eng::GameObject::Create("Countdown", &go->transform());
    s->ReadyPlayImg = eng::GameObject::Create("ReadyIcon", &go->transform());
    s->TF_PLayerDoneActionPos = &go->transform();
    eng::GameObject* trigger = eng::GameObject::Create("Trigger", &go->transform());
    trigger->tag = "SpeenCoin";
    auto* box = trigger->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    // Reaches 2 m from the spot's centre on each side and from the ground up to 2 m. For a spot at
    // z = 4 the trigger starts at z = 2, so the man's 0.3 m capsule touches it at about z = 1.7.
    box->size = {4, 2, 4};
    box->center = {0, 1, 0};
    base->speenCoinModuls.emplace_back(s);
    return s;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kDt);
  }
  // Holds the stick at (x, y) for the next frames (there is no joystick: the axes are read as set).
  void Stick(float x, float y) {
    // The values hold until the next call, so letting go takes an explicit Stick(0, 0).
    man->x = x;
    man->y = y;
  }
  void EnterBase() { man->SetEnabled(true); }

  // Declared before the world so that it is destroyed after it: objects torn down with the world
  // can still reach the store.
  FreshStore store;
  eng::World world;
  // This and the pointers below do not own anything; the objects belong to the world and the
  // pointers are good only while their objects live.
  Helper* hp = nullptr;
  BaseAds* ads = nullptr;
  UIManager* ui = nullptr;
  OptionPanel* panel = nullptr;
  BaseManager* base = nullptr;
  eng::Transform* gate = nullptr;
  ObjectPooler* pool = nullptr;
  ManController* man = nullptr;
  GameManager* gm = nullptr;
};
