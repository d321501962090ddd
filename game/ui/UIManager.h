#pragma once
// UIManager: the UI root of the game scene. It holds the panels and labels, keeps the level
// labels and the progress bar, shows the shop and album buttons by level, guards the game with
// the no-internet panel, slides in the no-advert notices and plays the coin-collect animation
// (a burst of coins that fly into the counter, pay, and take the game into the base).
#include <cstdint>
#include <vector>

#include "core/Singleton.h"
#include "eng/async/Routine.h"
#include "eng/audio/AudioClip.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"
#include "eng/ui/Sprite.h"

namespace eng {
class Camera;
class GameObject;
class Transform;
}  // namespace eng
namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui
class LoobyUI;
class InGameUI;
class RateUsPanel;
class GiftPopup;
class TutorialPanel;
class ArtAlbumManager;

class UIManager : public Singleton<UIManager> {
 public:
  eng::Ref<eng::Camera> mainCam;  // read by the camera-facing billboards
  eng::ui::SpriteRef UnlockBGSprite, UnlockProcessSprite, LockBGSprite, LockProcessSprite;  // spot rings
  eng::Ref<eng::ui::Text> CrrLevelText;      // the current level number beside the progress bar
  eng::Ref<eng::ui::Text> NextLevelText;     // the next level number
  eng::Ref<eng::ui::Image> ProcessRoadPass;  // the level progress bar (filled 0 to 1)
  eng::Ref<LoobyUI> _LoobyUI;
  eng::Ref<InGameUI> _InGameUI;
  eng::Ref<RateUsPanel> _RateUsPanel;
  eng::Ref<GiftPopup> _GiftPopup;
  eng::Ref<TutorialPanel> _TutPopup;
  eng::Ref<ArtAlbumManager> ArtPanel;
  // First child: the message and the retry control; second: the waiting indicator.
  eng::Ref<eng::GameObject> NoInternetPanel;
  eng::Ref<eng::GameObject> HowToMoveGO;  // the joystick hint of the base
  std::vector<eng::Ref<eng::GameObject>> coinUI;  // the coin images of the coin-collect animation
  float WaitToCollect = 0.05f;  // seconds before each coin image leaves for the counter
  eng::Ref<eng::Transform> CoinPos;  // where the coins fly to (the counter's icon)
  float MinSpeed = 0.5f, MaxSpeed = 0.9f;  // seconds of one coin's flight
  float SpeedMoveOut = 0.4f;               // seconds of the burst
  float MinRadius = 120, MaxRadius = 260;  // burst radius, in the coin images' local units
  std::vector<eng::Ref<eng::GameObject>> NoAdsAvailableTexts;
  eng::Ref<eng::ui::Button> Btn_Shop, Btn_Album;
  eng::Ref<eng::GameObject> ShopScreen;  // the shop screen the shop button's binding opens
  std::int32_t LevelOpenShop = 2;            // stored level from which the shop button shows
  std::int32_t LevelOpenArtCollection = 3;   // and the album button
  eng::AudioClipRef preAudio;  // the music playing when the shop opened

  /// Starts the coin-collect animation of `coinAmount` coins from `pos` (local position in the
  /// coin images' parent, canvas units); `POPUP` is hidden at the end. Runs on the UI manager,
  /// so it outlives the panel that asked for it.
  void CollectEvent(int coinAmount, eng::Vec3 pos, eng::Ref<eng::GameObject> POPUP);
  /// `world` (screen pixels) in the coin images' parent space, where CollectEvent starts them.
  eng::Vec3 CoinLayerPoint(eng::Vec3 world) const;
  /// Writes CurrentLevel + 1 and + 2 into the two level labels (either may be missing).
  void UpdateLevelText();
  /// `fill`: the level progress, 0 to 1 (the bar keeps it in that range).
  void SetProcessRoadPass(float fill);
  /// Adds 100000000 coins (a test control of the scene).
  void CheatCoin();
  /// Slides every idle no-advert notice in over 0.4 s of real time.
  void ShowNoAdsAvailable();
  /// Online: hides the no-internet panel and starts the advert services; offline: shows it and
  /// blocks the runner's touches.
  void CheckInternetConnection();
  /// The no-internet panel's retry: the waiting indicator, then the check 2 s of real time later.
  void OnClickCheckInternetConnection();
  void ClickShopButton();
  void ClickAlbum();
  void DisableBtn();
  void EnableBtn();

  static constexpr float kRetryWait = 2.0f;      // seconds of real time
  static constexpr float kNoticeSlide = 0.4f;    // seconds of real time
  static constexpr float kNoticeRestY = -280.0f;  // canvas units

 private:
  eng::Routine SpawmAroudAnim(int coinAmount, eng::Vec3 StartPos, eng::Ref<eng::GameObject> POPUP);
  eng::Routine CollectAnim(int coinAmount, eng::Ref<eng::GameObject> POPUP);
  eng::Routine RetryConnection();
  static eng::Vec3 DirectionFromAngle(float eulerY, float angleInDegrees);
};
