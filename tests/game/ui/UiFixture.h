/*
 * Prepares the scene in which the interface tests run and the tools to drive it. The UiTest
 * constructor forces a network state, places the recording fakes, builds the canvas and gives the
 * UI manager fixed timings, then runs one frame so that tests start with a built level. Tests add
 * widgets and coin images through the helpers, move time on with Seconds, and then read the scene,
 * the fakes' call lists or the attribution entries.
 */
#pragma once
// The flow scene with the interface's pieces that the panels work with: a canvas holding the
// coin images, the counter they fly to and the no-advert notices; fake banner and mediation
// controllers that record what they are asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/GoogleMobileAdsController.h"
#include "ads/IronsourceAdsController.h"
#include "eng/platform/Application.h"
#include "eng/storage/Preferences.h"
#include "eng/ui/Image.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Text.h"
#include "game/core/FlowFixture.h"
#include "services/attribution/Attribution.h"

// The overrides note their own name and do not call the base class, so its banner code never runs;
// the list keeps the order of the calls.
class FakeBanners : public GoogleMobileAdsController {
 public:
  std::vector<std::string> calls;
  void InitBanner() override { calls.push_back("InitBanner"); }
  void InitMrecBanner(eng::Transform*) override { calls.push_back("InitMrecBanner"); }
  void HideMrecBanner() override { calls.push_back("HideMrecBanner"); }
  int Count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
};

class FakeMediation : public IronsourceAdsController {
 public:
  // Tests set this to false to act as if no rewarded video were loaded. Asking for it is not
  // recorded, so it cannot disturb a comparison of the whole call list.
  bool ready = true;
  std::vector<std::string> calls;
  bool IsRewardedVideoAdReady() override { return ready; }
  void SetAdsTrackingAndInitIronsource() override { calls.push_back("SetAdsTrackingAndInitIronsource"); }
  void ShowBanner() override { calls.push_back("ShowBanner"); }
};

class UiTest : public FlowTest {
 protected:
  UiTest() {
    // Set before any object exists or any frame runs, so start-up code already sees a connection.
    // The setting is static, which is why the destructor clears it for the next test.
    eng::Application::ForceReachability(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
    banners = Make<FakeBanners>("Banners");
    mediation = Make<FakeMediation>("Mediation");
    eng::GameObject* canvasObject = eng::GameObject::Create("Canvas");
    canvasObject->AddComponent<eng::ui::Canvas>();
    root = &eng::ui::RequireRect(*canvasObject);
    coinLayer = Stretch("Coins");
    ui->CoinPos = &Rect(root, "Counter", {400, 800})->transform();
    ui->WaitToCollect = 0.1f;
    // Equal limits leave no room for a random spread, here and in the radius below, so positions
    // and times can be predicted.
    ui->MinSpeed = ui->MaxSpeed = 0.4f;
    ui->SpeedMoveOut = 0.2f;
    ui->MinRadius = ui->MaxRadius = 100;
    Frames(1);  // the flow manager's first frame builds the level
  }
  ~UiTest() override { eng::Application::ClearForcedReachability(); }

  eng::ui::RectTransform* Stretch(const char* name) {
    eng::ui::RectTransform* rt = eng::ui::CreateUiObject(name, root);
    // Anchors at opposite corners with no extra size make the element always cover its parent.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    return rt;
  }
  static eng::ui::RectTransform* Rect(eng::ui::RectTransform* parent, const char* name, eng::Vec2 at) {
    eng::ui::RectTransform* rt = eng::ui::CreateUiObject(name, parent);
    rt->SetAnchoredPosition(at);
    return rt;
  }
  eng::ui::Button* NewButton(eng::ui::RectTransform* parent, const char* name, eng::Vec2 at) {
    eng::ui::RectTransform* rt = Rect(parent, name, at);
    rt->gameObject().AddComponent<eng::ui::Image>();
    return rt->gameObject().AddComponent<eng::ui::Button>();
  }
  eng::ui::Text* NewText(eng::ui::RectTransform* parent, const char* name) {
    return Rect(parent, name, {0, 0})->gameObject().AddComponent<eng::ui::Text>();
  }
  // Adds to the list rather than replacing it, so a test that wants a new set must clear the old
  // one first. The images start hidden, and the collect animation has to show them.
  void AddCoins(int n) {
    for (int i = 0; i < n; ++i) {
      eng::GameObject& coin = Rect(coinLayer, "Coin", {0, 0})->gameObject();
      coin.SetActive(false);
      ui->coinUI.emplace_back(&coin);
    }
  }
  int AttributionCount(const std::string& name) const {
    int n = 0;
    for (const auto& e : store.attribution->entries()) n += e.name == name;
    return n;
  }
  static void SetLevel(int stored) { eng::Preferences::SetInt(Helper::LEVEL, stored); }
  // Rounds to the nearest frame: with a step of 0.02, a quotient of 14.9999 for 0.3 s still runs
  // 15 frames, where plain truncation would run 14.
  void Seconds(float s) { Frames(int(s / kDt + 0.5f)); }

  FakeBanners* banners = nullptr;
  FakeMediation* mediation = nullptr;
  eng::ui::RectTransform* root = nullptr;
  eng::ui::RectTransform* coinLayer = nullptr;
};
