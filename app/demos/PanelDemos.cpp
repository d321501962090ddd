// The game scene with one of its panels opened as the game would open it, for looking at the
// interface: ui-lobby, ui-win (with its medium rectangle over the banner), ui-coins (the coins in
// flight), ui-revive, ui-reward, ui-gift, ui-gift-full, ui-hint, ui-offline, ui-notice, and the
// album: ui-album (the first picture locked with two pieces uncovered), ui-album-won (won, every
// piece uncovered) and ui-album-uncovered (every piece uncovered but not won: the confetti).
#include <functional>
#include <string>

#include "Demos.h"
#include "ads/AdsController.h"
#include "ads/GoogleMobileAdsController.h"
#include "content/Content.h"
#include "content/scenes/MasterScene.h"
#include "core/GameManager.h"
#include "eng/core/Component.h"
#include "eng/core/GameObject.h"
#include "eng/core/Scene.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/ui/Button.h"
#include "eng/platform/Application.h"
#include "eng/storage/Preferences.h"
#include "progress/Helper.h"
#include "services/ads/AdNetwork.h"
#include "ui/ArtAlbumManager.h"
#include "ui/GameRevicePanel.h"
#include "ui/GameWinPanel.h"
#include "ui/InGameUI.h"
#include "ui/LoobyUI.h"
#include "ui/UIManager.h"

namespace demos {

namespace {

// Waits for the game's first frames, then does what the game would do to open the panel.
class OpenPanel : public eng::Behaviour {
 public:
  std::function<void(GameManager&, UIManager&)> open;
  float after = 0.3f;  // seconds of game time
  void Update() override {
    if (!open || eng::Time::time() < after) return;
    GameManager* gm = eng::FindObjectOfType<GameManager>();
    UIManager* ui = eng::FindObjectOfType<UIManager>();
    if (gm && ui) open(*gm, *ui);
    open = nullptr;
  }
};

void Build(eng::Scene& scene, std::function<void(GameManager&, UIManager&)> open) {
  content::RegisterAll();
  content::BuildMasterScene(scene);
  eng::GameObject::Create("Open Panel")->AddComponent<OpenPanel>()->open = std::move(open);
}

void ToLevelEnd(GameManager& gm, UIManager& ui) {
  if (ui._LoobyUI) ui._LoobyUI->_Active(false);
  ui.DisableBtn();
  gm.CurrentGameState = GameState::Win;
}

// The lobby is built when the scene is: a stored level chosen first decides what it opens.
DemoBuilder AtLevel(int stored, std::function<void(GameManager&, UIManager&)> open = {}) {
  return [stored, open](eng::Scene& scene) {
    eng::Preferences::SetInt(Helper::LEVEL, stored);
    Build(scene, open);
  };
}

const DemoRegistration kLobby("ui-lobby", [](eng::Scene& s) { Build(s, {}); });
// The banner controller over a network whose every load fills, so the win panel shows its
// medium rectangle over the bottom banner.
GoogleMobileAdsController* StartAdverts() {
  services::AdNetworkSettings s;
  s.scripted = true;
  s.loadDelaySeconds = 0.1;
  services::AdNetwork::Current().Configure(s);
  eng::GameObject::Create("AdsController")->AddComponent<AdsController>()->show_open_ads = false;
  return eng::GameObject::Create("GoogleMobileAdsController")->AddComponent<GoogleMobileAdsController>();
}

const DemoRegistration kWin("ui-win", [](eng::Scene& s) {
  eng::Preferences::OpenInMemory();
  GoogleMobileAdsController* banners = StartAdverts();
  banners->InitBanner();
  Build(s, [](GameManager& gm, UIManager& ui) {
    ToLevelEnd(gm, ui);
    gm.CurrentLevel = 3;
    ui._InGameUI->_GameWinPanel->_Active(true);
  });
});
const DemoRegistration kCoins("ui-coins", [](eng::Scene& s) {
  Build(s, [](GameManager& gm, UIManager& ui) {
    ToLevelEnd(gm, ui);
    ui._InGameUI->_GameWinPanel->_Active(true);
    ui._InGameUI->_GameWinPanel->OnClickNormalCollectCoin();
  });
});
const DemoRegistration kRevive("ui-revive", [](eng::Scene& s) {
  Build(s, [](GameManager& gm, UIManager& ui) {
    if (ui._LoobyUI) ui._LoobyUI->_Active(false);
    gm.CurrentGameState = GameState::Revice;
    ui.SetProcessRoadPass(0.64f);
    ui._InGameUI->_GameRevicePanel->_Active(true);
  });
});
const DemoRegistration kReward("ui-reward", [](eng::Scene& s) {
  Build(s, [](GameManager&, UIManager& ui) {
    // The lobby's free-coins button is the scene's binding that opens it.
    eng::Transform* button = ui._LoobyUI ? ui._LoobyUI->transform().Find("Free Coins Button") : nullptr;
    auto* press = button ? button->gameObject().GetComponent<eng::ui::Button>() : nullptr;
    if (press) press->onClick.Invoke();
  });
});
const DemoRegistration kGift("ui-gift", AtLevel(4));
const DemoRegistration kGiftFull("ui-gift-full", [](eng::Scene& s) {
  eng::Preferences::SetInt("ArtIdUnlock0", 75);
  AtLevel(5)(s);
});
const DemoRegistration kHint("ui-hint", AtLevel(3));
const DemoRegistration kOffline("ui-offline", [](eng::Scene& s) {
  eng::Application::ForceReachability(eng::NetworkReachability::NotReachable);
  Build(s, {});
});
const DemoRegistration kNotice("ui-notice", [](eng::Scene& s) {
  Build(s, [](GameManager&, UIManager& ui) { ui.ShowNoAdsAvailable(); });
});

// The album opened from the lobby by its button, with no gift or hint left to offer first.
DemoBuilder Album(std::function<void()> store, std::function<void(UIManager&)> then = {}) {
  return [store, then](eng::Scene& scene) {
    eng::Preferences::SetInt(Helper::LEVEL, 8);
    for (const char* done : {"Level8", "TutShop", "TutAlbum"}) eng::Preferences::SetInt(done, 1);
    store();
    Build(scene, [](GameManager&, UIManager& ui) { ui.ClickAlbum(); });
    if (!then) return;
    auto* later = eng::GameObject::Create("Then")->AddComponent<OpenPanel>();
    later->after = 0.8f;  // the row has brought its first picture in
    later->open = [then](GameManager&, UIManager& ui) { then(ui); };
  };
}

void UncoverPieces(int picture, std::initializer_list<int> pieces) {
  for (int i : pieces) eng::Preferences::SetInt("ID" + std::to_string(picture) + "PiceUnlock" + std::to_string(i), 1);
}

const DemoRegistration kAlbum("ui-album", Album([] {
  UncoverPieces(0, {0, 3});
  eng::Preferences::SetInt("ArtIdUnlock0", 50);
  eng::Preferences::SetInt("ID2", 1);
}));
// The last piece's advert has just paid: the album checks the picture and plays its effect.
const DemoRegistration kAlbumUncovered("ui-album-uncovered", Album([] { UncoverPieces(0, {0, 1, 2, 3, 4, 5}); },
                                                                   [](UIManager& ui) {
                                                                     if (ui.ArtPanel) ui.ArtPanel->CheckHide();
                                                                   }));
const DemoRegistration kAlbumWon("ui-album-won", Album([] {
  UncoverPieces(0, {0, 1, 2, 3, 4, 5});
  eng::Preferences::SetInt("ID0", 1);
}));

}  // namespace

}  // namespace demos
