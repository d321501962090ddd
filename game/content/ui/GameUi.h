#pragma once
// The game scene's interface as a scene author lays it out: the HUD (level bubbles, progress
// bar, coin counter), the lobby with its shop and album buttons and hint, the level-end panels,
// the reward and gift pop-ups, the coin layer of the coin-collect animation, the no-advert
// notice, the no-internet panel, the shop and the album. Everything is placed on a 1080×1920
// portrait reference and kept inside CanvasFit's safe box, so any window shape shows it whole.
namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class RectTransform;
}  // namespace eng::ui
class GameManager;
class UIManager;
class LoobyUI;
class GameWinPanel;
class GameRevicePanel;
class RewardPopup;
class GiftPopup;
class TutorialPanel;
class DisplayCoin;
class ShopManager;
class ArtAlbumManager;

namespace content::ui {

struct GameUi {
  DisplayCoin* coins = nullptr;
  LoobyUI* lobby = nullptr;
  GameWinPanel* win = nullptr;
  GameRevicePanel* revive = nullptr;
  RewardPopup* reward = nullptr;
  GiftPopup* gift = nullptr;
  TutorialPanel* tutorial = nullptr;
  eng::ui::Button* freeCoins = nullptr;  // the lobby's binding that opens the reward pop-up
  // Empty boxes where the settings gear and the rating prompt go.
  eng::ui::RectTransform* settingsSlot = nullptr;
  eng::ui::RectTransform* ratingSlot = nullptr;
};

/// Builds every canvas into the scene being built and wires it into `ui`. Call after the flow
/// manager exists: the lobby opens at once and reads it.
GameUi BuildGameUi(UIManager& ui, GameManager& gm);

// The parts, each on its own canvas (used by BuildGameUi).
DisplayCoin* BuildHud(UIManager& ui, eng::GameObject** levelBar);
void BuildCoinLayer(UIManager& ui);
void BuildNotices(UIManager& ui);
void BuildNoInternetPanel(UIManager& ui);
LoobyUI* BuildLobby(UIManager& ui, GameUi& out);
TutorialPanel* BuildTutorial(UIManager& ui);
GameWinPanel* BuildWinPanel(eng::ui::RectTransform& panels);
GameRevicePanel* BuildRevivePanel(eng::ui::RectTransform& panels);
RewardPopup* BuildRewardPopup(eng::ui::RectTransform& panels);
GiftPopup* BuildGiftPopup(eng::ui::RectTransform& panels);
/// The shop screen, its preview stand and camera; after the lobby and the notices.
ShopManager* BuildShop(UIManager& ui, GameManager& gm, const GameUi& parts);
/// The album screen and its pictures; after the lobby. The lobby's album button opens it.
ArtAlbumManager* BuildAlbum(UIManager& ui, GameManager& gm, const GameUi& parts);

}  // namespace content::ui
