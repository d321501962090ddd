#pragma once
// A small game scene around the flow manager: the store, the UI root with its panels, a runner
// on a straight road, the man with his joystick, the base's start point and the cameras.
// The ad facade is a fake that records every interstitial request and can hold its close action.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "base/BaseManager.h"
#include "base/ManController.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GirlsManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/core/World.h"
#include "eng/render/VirtualCamera.h"
#include "eng/ui/FloatingJoystick.h"
#include "support/FreshStore.h"
#include "support/GameManagerRig.h"
#include "eng/ui/FloatingJoystick.h"
#include "level/MasterLevel.h"
#include "progress/Helper.h"
#include "runner/PlayerController.h"
#include "ui/GameRevicePanel.h"
#include "ui/GameWinPanel.h"
#include "ui/InGameUI.h"
#include "ui/LoobyUI.h"
#include "ui/RateUsPanel.h"
#include "ui/UIManager.h"

// The runner, recording what the flow asks of her.
class RecordingRunner : public PlayerController {
 public:
  std::vector<BoolAniParameter> animations;
  int lineFollows = 0;
  int reloads = 0;
  void ActiveAnimation(BoolAniParameter p) override { animations.push_back(p); }
  void LineFollow() override { ++lineFollows; }
  void ReloalRunnerPlayer() override { ++reloads; }
};

// An ad facade whose interstitial either closes at once (no advert) or is held open until the
// test closes it. Its rewarded advert is missing (the notice shows) unless the test scripts one.
class FakeAds : public AdsController {
 public:
  struct Request {
    std::string type;
    std::function<void()> onAdClose;
  };
  bool hold = false;
  std::vector<Request> requests;
  void ShowInterstitial(std::function<void()> onAdClose, std::string type) override {
    requests.push_back({type, onAdClose});
    if (!hold && onAdClose) onAdClose();
  }
  /// Closes the advert of request `i`.
  void Close(std::size_t i) { requests.at(i).onAdClose(); }

  enum class Rewarded { None, Watched, ClosedEarly, Held };
  Rewarded rewarded = Rewarded::None;
  struct RewardedRequest {
    std::string type;
    std::function<void()> onUserEarnedReward, onAdClosed;
  };
  std::vector<RewardedRequest> rewardedRequests;
  void ShowVideoReward(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed,
                       std::string type) override {
    rewardedRequests.push_back({type, onUserEarnedReward, onAdClosed});
    switch (rewarded) {
      case Rewarded::None: AdsController::ShowVideoReward(onUserEarnedReward, onAdClosed, type); break;
      case Rewarded::Watched: onUserEarnedReward(), onAdClosed(); break;
      case Rewarded::ClosedEarly: onAdClosed(); break;
      case Rewarded::Held: isShowReward = true; break;
    }
  }
};

class FlowTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  FlowTest() {
    hp = Make<Helper>("Helper");
    ads = Make<FakeAds>("Ads");
    girls = Make<GirlsManager>("Girls");
    ui = Make<UIManager>("UI");
    ui->_InGameUI = Make<InGameUI>("InGameUI");
    ui->_InGameUI->_GameWinPanel = MakeHidden<GameWinPanel>("WinPanel");
    ui->_InGameUI->_GameRevicePanel = MakeHidden<GameRevicePanel>("RevivePanel");
    ui->_LoobyUI = MakeHidden<LoobyUI>("Lobby");
    ui->_RateUsPanel = MakeHidden<RateUsPanel>("RateUs");
    ui->HowToMoveGO = Hidden("HowToMove");

    level = Make<MasterLevel>("Level");
    runner = Make<RecordingRunner>("Runner");
    man = Make<ManController>("Man");
    man->SetEnabled(false);
    man->joystick = MakeHidden<eng::ui::FloatingJoystick>("Joystick");
    man->ArrowDir = eng::GameObject::Create("Arrow");
    base = Make<BaseManager>("Base");
    base->TF_BossStart = &eng::GameObject::Create("BossStart")->transform();
    base->TF_BossStart->SetPosition({5, 0, 100});

    cameras = Make<CameraManager>("Cameras");
    cameras->RunnerCamera = Make<eng::VirtualCamera>("RunnerCamera");
    cameras->ChanGaiCamera = MakeHidden<eng::VirtualCamera>("ChanGaiCamera");
    cameras->EventCamera = MakeHidden<eng::VirtualCamera>("EventCamera");

    SetRoad({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}});

    gm = PlaceGameManager([&](GameManager& g) {
      g.helper = hp;
      g._MasterLevel = level;
      g.cameraManager = cameras;
      g.SugarDaddy = man;
      g.playerController = runner;
      g.speedTranDuration = 1.0f;
    });
  }

  template <class T> T* Make(const char* name) { return eng::GameObject::Create(name)->AddComponent<T>(); }
  // Hidden from the start, as an author leaves a closed panel: its activation hook has not run
  // (a panel's hook reads the managers, which do not all exist yet).
  template <class T> T* MakeHidden(const char* name) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->SetActive(false);
    return go->AddComponent<T>();
  }
  static eng::GameObject* Hidden(const char* name) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->SetActive(false);
    return go;
  }

  // The main road's path points, and the runner standing on the first.
  void SetRoad(const std::vector<eng::Vec3>& points) { level->PathPos = Points(points); }
  std::vector<eng::Ref<eng::Transform>> Points(const std::vector<eng::Vec3>& points) {
    std::vector<eng::Ref<eng::Transform>> out;
    for (eng::Vec3 p : points) {
      eng::Transform& t = eng::GameObject::Create("Point")->transform();
      t.SetPosition(p);
      out.emplace_back(&t);
    }
    if (!points.empty()) runner->transform().SetPosition(points.front());
    return out;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kDt);
  }
  static bool Active(const eng::Component* c) { return c && c->gameObject().activeSelf(); }
  static bool Active(const eng::GameObject* go) { return go && go->activeSelf(); }

  FreshStore store;
  eng::World world;
  Helper* hp = nullptr;
  FakeAds* ads = nullptr;
  GirlsManager* girls = nullptr;
  UIManager* ui = nullptr;
  MasterLevel* level = nullptr;
  RecordingRunner* runner = nullptr;
  ManController* man = nullptr;
  BaseManager* base = nullptr;
  CameraManager* cameras = nullptr;
  GameManager* gm = nullptr;
};
